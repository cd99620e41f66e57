// GetHttpText against the loopback server: the address it asks for, the header it sends,
// bodies returned whatever the status, and the empty text for every failure.

#include "common/http_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <string>

#include "platform/curl_global_scope.h"
#include "platform/curl_http_client.h"
#include "tests/support/loopback_server.h"

namespace velloro {
namespace {

using namespace std::chrono_literals;
using test::ReplyMode;

const std::string kGbkVersion = "2.1\xB0\xE6";  // "2.1版" in GBK

class GetHttpTextTest : public ::testing::Test {
  protected:
    // Short enough that the failure cases end quickly.
    static HttpTextTimeouts quick() { return {1000ms, 1000ms, 3000ms}; }

    CurlGlobalScope curl_;
    test::LoopbackServer server_;
    CurlHttpClient http_;
};

TEST_F(GetHttpTextTest, UpdaterAddressGetsQuestionMarkAndANumber) {
    server_.route("/player/update/Version.html", kGbkVersion);
    std::set<std::string> numbers;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(GetHttpText(http_, server_.url("/player/update/Version.html"), "GB2312",
                              kUpdaterCacheBusterSeparator),
                  "2.1版");
    }
    const std::regex form(R"(/player/update/Version\.html\?update=([1-9][0-9]{0,3}))");
    for (const auto& request : server_.requests()) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(request.target, match, form)) << request.target;
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.header("If-Modified-Since"), "0");
        numbers.insert(match[1]);
    }
    EXPECT_EQ(server_.requests().size(), 20u);
    EXPECT_GT(numbers.size(), 1u) << "the number should change between calls";
}

TEST_F(GetHttpTextTest, PlayerAddressGetsAmpersandAndANumber) {
    server_.route("/ad/text.html", "<!--adstar-->广告<!--adend-->");
    EXPECT_EQ(GetHttpText(http_, server_.url("/ad/text.html?textad"), "utf-8",
                          kPlayerCacheBusterSeparator),
              "<!--adstar-->广告<!--adend-->");
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_TRUE(std::regex_match(server_.requests()[0].target,
                                 std::regex(R"(/ad/text\.html\?textad&update=[1-9][0-9]{0,3})")))
        << server_.requests()[0].target;
}

TEST_F(GetHttpTextTest, ErrorPageIsReturnedAsItIs) {
    server_.route("/player/update/list.html", "<h1>Server Error</h1>", ReplyMode::ErrorPage);
    EXPECT_EQ(GetHttpText(http_, server_.url("/player/update/list.html"), "GB2312",
                          kUpdaterCacheBusterSeparator),
              "<h1>Server Error</h1>");
    EXPECT_EQ(
        GetHttpText(http_, server_.url("/nowhere.html"), "GB2312", kUpdaterCacheBusterSeparator)
            .substr(0, 3),
        "<h1");
}

TEST_F(GetHttpTextTest, EveryFailureGivesEmptyText) {
    test::RefusingPort refusing;
    server_.route("/cut.html", std::string(50000, 'x'), ReplyMode::DropMidBody);
    server_.route("/fine.html", "fine");
    EXPECT_EQ(GetHttpText(http_, refusing.url("/v.html"), "GB2312", kUpdaterCacheBusterSeparator,
                          quick()),
              "");
    EXPECT_EQ(GetHttpText(http_, server_.url("/cut.html"), "GB2312", kUpdaterCacheBusterSeparator,
                          quick()),
              "");
    EXPECT_EQ(GetHttpText(http_, server_.url("/fine.html"), "no-such-charset",
                          kUpdaterCacheBusterSeparator, quick()),
              "");
    EXPECT_EQ(GetHttpText(http_, "not an address", "GB2312", kUpdaterCacheBusterSeparator, quick()),
              "");
}

TEST_F(GetHttpTextTest, StalledServerGivesEmptyTextWithinTheTimeouts) {
    test::Route stall;
    stall.mode = ReplyMode::Stall;
    server_.route("/player/update/Version.html", stall);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(GetHttpText(http_, server_.url("/player/update/Version.html"), "GB2312",
                          kUpdaterCacheBusterSeparator, quick()),
              "");
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
}

}  // namespace
}  // namespace velloro
