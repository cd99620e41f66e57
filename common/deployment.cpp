#include "common/deployment.h"

#include <cstdlib>

namespace velloro {
namespace {

// An unset variable and one set to the empty string both give the built-in value; for example,
// VELLORO_TV_HOST set to "" yields VELLORO_DEFAULT_TV_HOST.
std::string valueOf(const char* variable, const char* builtIn) {
    const char* value = std::getenv(variable);
    return (value != nullptr && *value != '\0') ? std::string(value) : std::string(builtIn);
}

}  // namespace

Deployment Deployment::fromEnvironment() {
    return Deployment{
        .siteHost = valueOf("VELLORO_SITE_HOST", VELLORO_DEFAULT_SITE_HOST),
        .tvHost = valueOf("VELLORO_TV_HOST", VELLORO_DEFAULT_TV_HOST),
        .updateHost = valueOf("VELLORO_UPDATE_HOST", VELLORO_DEFAULT_UPDATE_HOST),
        .statsHost = valueOf("VELLORO_STATS_HOST", VELLORO_DEFAULT_STATS_HOST),
        .companyHost = valueOf("VELLORO_COMPANY_HOST", VELLORO_DEFAULT_COMPANY_HOST),
        .adHost = valueOf("VELLORO_AD_HOST", VELLORO_DEFAULT_AD_HOST),
        .helpHost = valueOf("VELLORO_HELP_HOST", VELLORO_DEFAULT_HELP_HOST),
    };
}

std::string httpAddress(const std::string& host) {
    return "http://" + host;
}

}  // namespace velloro
