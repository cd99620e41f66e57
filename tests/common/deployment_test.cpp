/*
 * Checks that Deployment::fromEnvironment takes the hosts from environment variables and keeps the
 * built-in host when a variable is empty.
 */
#include "common/deployment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace velloro {
namespace {

TEST(Deployment, EnvironmentOverridesBuiltInHostsAndEmptyKeepsThem) {
    const Deployment builtIn = Deployment::fromEnvironment();
    ::setenv("VELLORO_SITE_HOST", "127.0.0.1:9", 1);
    ::setenv("VELLORO_TV_HOST", "", 1);
    // The variables are unset before any check, so a failed expectation cannot leave them set for
    // later tests.
    const Deployment overridden = Deployment::fromEnvironment();
    ::unsetenv("VELLORO_SITE_HOST");
    ::unsetenv("VELLORO_TV_HOST");

    EXPECT_EQ(overridden.siteHost, "127.0.0.1:9");
    EXPECT_EQ(overridden.tvHost, builtIn.tvHost);
    EXPECT_EQ(httpAddress(overridden.siteHost), "http://127.0.0.1:9");
}

}  // namespace
}  // namespace velloro
