#pragma once
// The deployment values of both programs: the hosts the programs talk to.
// Each is "host" or "host:port"; callers put "http://" in front. The build sets the
// defaults; an environment variable of the same name overrides each one at run time,
// so that the demo and the tests can point the programs at a local server.

#include <string>

namespace velloro {

struct Deployment {
    std::string siteHost;     // VELLORO_SITE_HOST
    std::string tvHost;       // VELLORO_TV_HOST
    std::string updateHost;   // VELLORO_UPDATE_HOST
    std::string statsHost;    // VELLORO_STATS_HOST
    std::string companyHost;  // VELLORO_COMPANY_HOST
    std::string adHost;       // VELLORO_AD_HOST
    std::string helpHost;     // VELLORO_HELP_HOST

    // The built-in values, each replaced by its environment variable when that is set
    // and not empty.
    static Deployment fromEnvironment();
};

// "http://" + host.
std::string httpAddress(const std::string& host);

}  // namespace velloro
