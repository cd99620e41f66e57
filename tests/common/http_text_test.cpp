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

// The tests fetch this with the "GB2312" charset and expect the UTF-8 text "2.1版" back, so a body
// is converted from the named charset before it is returned.
const std::string kGbkVersion = "2.1\xB0\xE6";  // "2.1版" in GBK

class GetHttpTextTest : public ::testing::Test {
  protected:
    // Short enough that the failure cases end quickly.
    static HttpTextTimeouts quick() { return {1000ms, 1000ms, 3000ms}; }

    // Declared first, so it is constructed before server_ and http_ and destroyed after both,
    // keeping whatever global state it sets up alive for the whole test.
    CurlGlobalScope curl_;
    test::LoopbackServer server_;
    CurlHttpClient http_;
};

// Twenty fetches of one address must each send a GET whose target is the path plus "?update=" and
// a number, with If-Modified-Since set to "0", and the numbers must not all be equal.
TEST_F(GetHttpTextTest, UpdaterAddressGetsQuestionMarkAndANumber) {
    server_.route("/player/update/Version.html", kGbkVersion);
    std::set<std::string> numbers;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(GetHttpText(http_, server_.url("/player/update/Version.html"), "GB2312",
                              kUpdaterCacheBusterSeparator),
                  "2.1版");
    }
    // The captured number starts with 1-9 and has at most three more digits, so it lies between 1
    // and 9999 with no leading zero.
    const std::regex form(R"(/player/update/Version\.html\?update=([1-9][0-9]{0,3}))");
    for (const auto& request : server_.requests()) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(request.target, match, form)) << request.target;
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.header("If-Modified-Since"), "0");
        numbers.insert(match[1]);
    }
    EXPECT_EQ(server_.requests().size(), 20u);
    // A number fixed across calls would leave one entry in the set; more than one entry shows it
    // varies, though repeats are allowed.
    EXPECT_GT(numbers.size(), 1u) << "the number should change between calls";
}

// The address already carries the query "?textad", and with the player separator the number
// follows an "&", so the existing query stays first.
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

// A route served as an error page still yields its body; the unrouted path gets the loopback
// server's own reply, whose body starts with "<h1", and that comes back too rather than empty
// text.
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

// Four different failures: a refused connection, a body cut off part-way, an unknown charset name
// and text that is no address; each must give empty text, never a partial body.
TEST_F(GetHttpTextTest, EveryFailureGivesEmptyText) {
    test::RefusingPort refusing;
    // The server closes the connection part-way through this 50000-byte body, so the bytes read
    // before the cut must not be returned.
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

// The server never answers, so only the timeouts end the call; the 5s bound equals the sum of the
// three quick() values (1000 + 1000 + 3000 ms).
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

// The route is named with a blank, yet the request target must carry it as %20 followed by the
// "?update=" number, and the body still arrives.
TEST_F(GetHttpTextTest, ABlankInTheAddressIsSentEscaped) {
    server_.route("/player/update/new list.html", "a|b");
    EXPECT_EQ(GetHttpText(http_, server_.url("/player/update/new list.html"), "GB2312",
                          kUpdaterCacheBusterSeparator, quick()),
              "a|b");
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_TRUE(server_.requests()[0].target.starts_with("/player/update/new%20list.html?update="))
        << server_.requests()[0].target;
}

// Redirects to http and https addresses are followed, ten at most; other schemes never.
TEST_F(GetHttpTextTest, RedirectsAreFollowedWithinTheirRules) {
    // A second server on its own port, so a redirect can point at an absolute address elsewhere.
    test::LoopbackServer other;
    other.route("/elsewhere.html", "elsewhere");
    server_.route("/final.html", "final");
    // Builds a route that answers with the given redirect status and Location header.
    const auto redirect = [](int status, std::string location) {
        test::Route route;
        route.mode = ReplyMode::Redirect;
        route.status = status;
        route.location = std::move(location);
        return route;
    };
    // A chain of `links` redirects from /chainN/0 to /final.html.
    const auto chain = [&](const std::string& name, int links) {
        // Link i points to link i + 1 and the last to /final.html; for links = 10 that is /ten/0
        // through /ten/9, ten redirects in all, while 11 links need eleven and pass the limit.
        for (int i = 0; i < links; ++i) {
            server_.route("/" + name + "/" + std::to_string(i),
                          redirect(302, i + 1 < links ? "/" + name + "/" + std::to_string(i + 1)
                                                      : "/final.html"));
        }
        // The entry point of the chain, used as the case path.
        return "/" + name + "/0";
    };
    struct Case {
        const char* label;
        std::string path;
        std::string text;
    };
    server_.route("/moved.html", redirect(301, "/final.html"));
    server_.route("/found.html", redirect(302, "/final.html"));
    server_.route("/temporary.html", redirect(307, "/final.html"));
    server_.route("/other-port.html", redirect(302, other.url("/elsewhere.html")));
    // Points at itself, so only the redirect limit ends it and the result is empty.
    server_.route("/loop.html", redirect(302, "/loop.html"));
    // A non-http scheme in Location is not followed, so the fetch gives empty text.
    server_.route("/file.html", redirect(302, "file:///etc/hostname"));
    // chain() runs while this array is built, so its routes exist before any request is made.
    const Case cases[] = {
        {"301 to a path", "/moved.html", "final"},
        {"302 to a path", "/found.html", "final"},
        {"307 to a path", "/temporary.html", "final"},
        {"302 to another port", "/other-port.html", "elsewhere"},
        {"a chain of 10", chain("ten", 10), "final"},
        {"a chain of 11", chain("eleven", 11), ""},
        {"a loop", "/loop.html", ""},
        {"to a file: address", "/file.html", ""},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case it came from, since all cases share one assertion.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(GetHttpText(http_, server_.url(c.path), "GB2312", kUpdaterCacheBusterSeparator,
                              quick()),
                  c.text);
    }
}

}  // namespace
}  // namespace velloro
