// The libcurl client against the loopback server: what goes on the wire, what comes
// back for each way a server can answer, and how failures and time-outs are reported.

#include "platform/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/curl_global_scope.h"
#include "tests/support/loopback_server.h"

namespace velloro {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using test::ReplyMode;

// Fixture whose request() points the URL at the loopback server, with 2 s connect and stall limits
// and a 10 s total.
class CurlHttpClientTest : public ::testing::Test {
  protected:
    HttpRequest request(const std::string& method, const std::string& path) {
        HttpRequest r;
        r.method = method;
        r.url = server_.url(path);
        r.connectTimeout = 2s;
        r.stallTimeout = 2s;
        r.totalTimeout = 10s;
        return r;
    }

    CurlGlobalScope curl_;
    test::LoopbackServer server_;
    CurlHttpClient http_;
};

TEST_F(CurlHttpClientTest, SendsTheCallersHeadersInOrderAndNothingElse) {
    server_.route("/file.bin", "0123456789");
    HttpRequest r = request("GET", "/file.bin");
    r.headers = {{"Referer", server_.url("")},
                 {"Accept", "*/*"},
                 {"User-Agent", "razezuvi"},
                 {"Range", "bytes=0-3"},
                 {"Content-Type", "application/octet-stream"},
                 {"Pragma", "no-cache"},
                 {"Cache-Control", "no-cache"}};
    // libcurl puts Host first from the URL. Once that is removed, the rest must equal the caller's
    // list exactly, in the same order, so the client adds no header of its own.
    const HttpResponse response = http_.send(r);

    ASSERT_TRUE(response.transferred) << response.error;
    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/file.bin");
    auto sent = requests[0].headers;
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().first, "Host");
    sent.erase(sent.begin());
    EXPECT_EQ(sent, r.headers);
}

TEST_F(CurlHttpClientTest, AddsNoAcceptHeaderOfItsOwn) {
    server_.route("/page.html", "x");
    HttpRequest r = request("GET", "/page.html");
    // A single header keeps the list non-empty. Accept must still be missing, so the client
    // supplies none by default.
    r.headers = {{"If-Modified-Since", "0"}};
    ASSERT_TRUE(http_.send(r).transferred);
    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The server-side lookup is compared with "" for a header that was not sent.
    EXPECT_EQ(requests[0].header("Accept"), "");
    EXPECT_EQ(requests[0].header("If-Modified-Since"), "0");
}

TEST_F(CurlHttpClientTest, ReturnsStatusHeadersAndBodyOfAnErrorPage) {
    server_.route("/broken.asp", "<h1>Server Error</h1>", ReplyMode::ErrorPage);
    const HttpResponse response = http_.send(request("GET", "/broken.asp?x=1"));
    // A 500 reply still counts as transferred. The flag reports whether the exchange completed,
    // whatever the status.
    EXPECT_TRUE(response.transferred);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, "<h1>Server Error</h1>");
    // Response header lookup ignores case. 21 is the byte length of "<h1>Server Error</h1>": 4 +
    // 12 + 5.
    EXPECT_EQ(response.header("content-length"), "21");
    EXPECT_EQ(response.header("CONTENT-TYPE"), "text/html");
    // A missing response header is an empty optional, not an empty string.
    EXPECT_FALSE(response.header("X-Missing").has_value());
    EXPECT_EQ(server_.requests().at(0).target, "/broken.asp?x=1");
}

TEST_F(CurlHttpClientTest, HeadGivesTheLengthWithoutABody) {
    server_.route("/big.bin", std::string(1000000, 'x'));
    // HEAD must report the 1000000-byte length without waiting for or keeping any body.
    const HttpResponse response = http_.send(request("HEAD", "/big.bin"));
    ASSERT_TRUE(response.transferred) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.header("Content-Length"), "1000000");
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(server_.requests().at(0).method, "HEAD");
}

TEST_F(CurlHttpClientTest, HeadWithoutLengthStillTransfers) {
    server_.route("/nolength.bin", "abc", ReplyMode::HeadWithoutLength);
    const HttpResponse response = http_.send(request("HEAD", "/nolength.bin"));
    ASSERT_TRUE(response.transferred) << response.error;
    EXPECT_FALSE(response.header("Content-Length").has_value());
}

// One server behaviour with the status, body and Content-Range the client must hand back for it.
struct RangeCase {
    ReplyMode mode;
    long status;
    const char* body;
    const char* contentRange;
};

class CurlHttpClientRangeTest : public CurlHttpClientTest,
                                public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CurlHttpClientRangeTest, PassesTheRangeHeaderThrough) {
    server_.route("/file.bin", "0123456789", GetParam().mode);
    HttpRequest r = request("GET", "/file.bin");
    r.headers = {{"Range", "bytes=2-4"}};
    const HttpResponse response = http_.send(r);
    ASSERT_TRUE(response.transferred) << response.error;
    EXPECT_EQ(response.status, GetParam().status);
    EXPECT_EQ(response.body, GetParam().body);
    // value_or("") lets the IgnoresRange case compare against "" when no Content-Range arrives.
    EXPECT_EQ(response.header("Content-Range").value_or(""), GetParam().contentRange);
}

// bytes=2-4 of "0123456789" covers indices 2 to 4 inclusive, giving "234" and "bytes 2-4/10",
// where 10 is the full length. A server that ignores Range sends 200 with all ten bytes, and the
// client passes either answer through unchanged.
INSTANTIATE_TEST_SUITE_P(
    ServerBehaviours, CurlHttpClientRangeTest,
    ::testing::Values(RangeCase{ReplyMode::HonoursRange, 206, "234", "bytes 2-4/10"},
                      RangeCase{ReplyMode::IgnoresRange, 200, "0123456789", ""}));

class CurlHttpClientBodyTest : public CurlHttpClientTest,
                               public ::testing::WithParamInterface<ReplyMode> {};

TEST_P(CurlHttpClientBodyTest, ReadsTheWholeBody) {
    // The s suffix keeps the embedded zero byte, which would end a plain char literal. Together
    // with multibyte UTF-8 and CRLF, this checks that the body is kept byte for byte.
    const std::string body = "第一行\r\nsecond line\0with a zero byte"s;
    server_.route("/text.html", body, GetParam());
    const HttpResponse response = http_.send(request("GET", "/text.html"));
    ASSERT_TRUE(response.transferred) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, body);
    // bodyBytes counts raw bytes, so it equals body.size().
    EXPECT_EQ(response.bodyBytes, body.size());
}

TEST_P(CurlHttpClientBodyTest, CountsABodyItDoesNotKeep) {
    // 300 * 1024 + 7 = 307207 bytes.
    const std::string body(300 * 1024 + 7, 'b');  // more than one read of the library
    server_.route("/file.bin", body, GetParam());
    HttpRequest r = request("GET", "/file.bin");
    // With keepBody false the body is counted but not stored.
    r.keepBody = false;
    const HttpResponse response = http_.send(r);
    ASSERT_TRUE(response.transferred) << response.error;
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.bodyBytes, body.size());

    // The same route with the default keepBody shows that the default keeps the body.
    const HttpResponse kept = http_.send(request("GET", "/file.bin"));
    EXPECT_EQ(kept.body, body);
    EXPECT_EQ(kept.bodyBytes, body.size());
}

// Each body test runs against a fixed length, no length, chunked and slow replies.
INSTANTIATE_TEST_SUITE_P(ServerBehaviours, CurlHttpClientBodyTest,
                         ::testing::Values(ReplyMode::Normal, ReplyMode::NoContentLength,
                                           ReplyMode::Chunked, ReplyMode::Slow));

TEST_F(CurlHttpClientTest, POSTWithoutBodySendsALengthOfZeroAndNoFormType) {
    server_.route("/indexcs.html", "<html></html>");
    const HttpResponse response = http_.send(request("POST", "/indexcs.html"));
    ASSERT_TRUE(response.transferred) << response.error;
    EXPECT_EQ(response.body, "<html></html>");
    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // A bodiless POST must still carry Content-Length 0 and must carry no Content-Type.
    EXPECT_EQ(requests[0].header("Content-Length"), "0");
    EXPECT_EQ(requests[0].header("Content-Type"), "");
}

TEST_F(CurlHttpClientTest, ConnectionDroppedMidBodyIsNotTransferred) {
    server_.route("/cut.bin", std::string(100000, 'z'), ReplyMode::DropMidBody);
    const HttpResponse response = http_.send(request("GET", "/cut.bin"));
    EXPECT_FALSE(response.transferred);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsNotTransferred) {
    test::RefusingPort refusing;
    HttpRequest r = request("GET", "/");
    r.url = refusing.url("/");
    const HttpResponse response = http_.send(r);
    EXPECT_FALSE(response.transferred);
    // No reply arrives, so the status stays 0 and only error describes the failure.
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(CurlHttpClientTest, AnAddressThatIsNotHttpIsRefused) {
    HttpRequest r = request("GET", "/");
    r.url = "file:///etc/passwd";
    const HttpResponse response = http_.send(r);
    EXPECT_FALSE(response.transferred);
    // The non-HTTP address is not fetched at all, so no body comes back.
    EXPECT_TRUE(response.body.empty());
}

TEST_F(CurlHttpClientTest, ProgressReportsTheBytesAndTheExpectedLength) {
    const std::string body(300000, 'p');
    server_.route("/big.bin", body);
    HttpRequest r = request("GET", "/big.bin");
    std::uint64_t lastReceived = 0;
    std::uint64_t lastExpected = 0;
    // Received counts must never go down. The last call must show all 300000 bytes, with expected
    // equal to the announced length. Returning true lets the transfer go on.
    r.onProgress = [&](std::uint64_t received, std::uint64_t expected) {
        EXPECT_GE(received, lastReceived);
        lastReceived = received;
        lastExpected = expected;
        return true;
    };
    const HttpResponse response = http_.send(r);
    ASSERT_TRUE(response.transferred) << response.error;
    EXPECT_EQ(response.body.size(), body.size());
    EXPECT_EQ(lastReceived, body.size());
    EXPECT_EQ(lastExpected, body.size());
}

TEST_F(CurlHttpClientTest, ProgressCallbackCanAbort) {
    test::Route slow;
    slow.body = std::string(1000, 's');
    slow.mode = ReplyMode::Slow;
    slow.delay = 2s;
    server_.route("/slow.bin", slow);
    HttpRequest r = request("GET", "/slow.bin");
    int calls = 0;
    r.onProgress = [&](std::uint64_t, std::uint64_t) {
        ++calls;
        // Returning false on the first call ends the transfer. calls == 1 shows no further calls
        // follow, and the time bound shows the 2 s server delay was not waited out.
        return false;
    };
    const auto began = std::chrono::steady_clock::now();
    const HttpResponse response = http_.send(r);
    EXPECT_FALSE(response.transferred);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
}

// A server that accepts and then says nothing must not hold the caller for ever.
TEST_F(CurlHttpClientTest, StalledServerEndsAfterTheStallTime) {
    test::Route stall;
    stall.mode = ReplyMode::Stall;
    server_.route("/stall", stall);
    HttpRequest r = request("GET", "/stall");
    r.stallTimeout = 1s;
    // With the total limit at 0 ms, the test relies on the 1 s stall limit to end the transfer
    // within 5 s.
    r.totalTimeout = 0ms;
    const auto began = std::chrono::steady_clock::now();
    const HttpResponse response = http_.send(r);
    EXPECT_FALSE(response.transferred);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
}

TEST_F(CurlHttpClientTest, TotalTimeoutEndsATransfer) {
    test::Route stall;
    stall.mode = ReplyMode::Stall;
    server_.route("/stall", stall);
    HttpRequest r = request("GET", "/stall");
    // The reverse of the previous test: the stall limit is 0 ms, so the 300 ms total must end the
    // transfer within 3 s.
    r.stallTimeout = 0ms;
    r.totalTimeout = 300ms;
    const auto began = std::chrono::steady_clock::now();
    const HttpResponse response = http_.send(r);
    EXPECT_FALSE(response.transferred);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 3s);
}

// A body sink gets the body in order as it arrives, with the announced length, and the
// response keeps none of it.
TEST_F(CurlHttpClientTest, ABodySinkGetsTheBodyAsItArrivesAndNothingIsKept) {
    const std::string body(300 * 1024 + 7, 'k');
    // A server behaviour and the length the sink must be told. Only the fixed-length reply
    // announces one.
    struct Case {
        ReplyMode mode;
        std::optional<std::uint64_t> announced;
    };
    for (const Case& c :
         {Case{ReplyMode::Normal, body.size()}, Case{ReplyMode::NoContentLength, std::nullopt},
          Case{ReplyMode::Chunked, std::nullopt}}) {
        // The mode's number in the trace shows which case failed.
        SCOPED_TRACE(static_cast<int>(c.mode));
        server_.route("/file.bin", body, c.mode);
        HttpRequest r = request("GET", "/file.bin");
        std::string arrived;
        int pieces = 0;
        r.onBody = [&](std::string_view bytes, std::optional<std::uint64_t> announced) {
            EXPECT_EQ(announced, c.announced);
            arrived += bytes;
            ++pieces;
            return true;
        };
        const HttpResponse response = http_.send(r);
        ASSERT_TRUE(response.transferred) << response.error;
        EXPECT_EQ(arrived, body);
        // 307207 bytes arrive over several calls, so the sink is fed as data arrives, not once at
        // the end.
        EXPECT_GT(pieces, 1);
        EXPECT_TRUE(response.body.empty());
        EXPECT_EQ(response.bodyBytes, body.size());
    }
}

// Each way a transfer fails is told apart, so the programs can say it in their words.
TEST_F(CurlHttpClientTest, FailuresAreToldApart) {
    test::RefusingPort refusing;
    server_.route("/cut.bin", std::string(100000, 'z'), ReplyMode::DropMidBody);
    test::Route stall;
    stall.mode = ReplyMode::Stall;
    server_.route("/stall", stall);
    server_.route("/file.bin", std::string(1000, 'f'));
    test::Route loop;
    loop.mode = ReplyMode::Redirect;
    loop.location = "/loop";
    server_.route("/loop", loop);
    // One URL that fails in one way, whether the sink refuses the body, whether redirects are
    // followed, and the failure expected.
    struct Case {
        const char* label;
        std::string url;
        bool refuseBody;
        bool follow;
        HttpFailure failure;
    };
    // "a blank" carries an unescaped space, which counts as a bad address. A sink that returns
    // false counts as Aborted. /loop redirects to itself, so following it runs out of redirects.
    // "fine" must report None.
    const Case cases[] = {
        {"refused", refusing.url("/"), false, false, HttpFailure::Connect},
        {"cut short", server_.url("/cut.bin"), false, false, HttpFailure::CutShort},
        {"stalled", server_.url("/stall"), false, false, HttpFailure::TimedOut},
        {"not http", "file:///etc/hostname", false, false, HttpFailure::BadAddress},
        {"a blank", server_.url("/a b"), false, false, HttpFailure::BadAddress},
        {"sink refused", server_.url("/file.bin"), true, false, HttpFailure::Aborted},
        {"endless redirects", server_.url("/loop"), false, true, HttpFailure::TooManyRedirects},
        {"fine", server_.url("/file.bin"), false, false, HttpFailure::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HttpRequest r = request("GET", "/");
        r.url = c.url;
        // A 1 s stall limit makes the stalled row end quickly.
        r.stallTimeout = 1s;
        r.followRedirects = c.follow;
        if (c.refuseBody) {
            r.onBody = [](std::string_view, std::optional<std::uint64_t>) { return false; };
        }
        const HttpResponse response = http_.send(r);
        EXPECT_EQ(response.failure, c.failure) << response.error;
        // For every row, transferred is true exactly when failure is None.
        EXPECT_EQ(response.transferred, c.failure == HttpFailure::None);
    }
}

// Without the request's leave, a redirect comes back as it is.
TEST_F(CurlHttpClientTest, RedirectsAreFollowedOnlyWhenAsked) {
    server_.route("/final.html", "final");
    test::Route moved;
    moved.mode = ReplyMode::Redirect;
    moved.status = 301;
    moved.location = "/final.html";
    server_.route("/moved.html", moved);
    HttpRequest r = request("GET", "/moved.html");
    HttpResponse response = http_.send(r);
    // Without followRedirects the 301 itself comes back, with its Location header.
    EXPECT_EQ(response.status, 301);
    EXPECT_EQ(response.header("Location"), "/final.html");
    r.followRedirects = true;
    response = http_.send(r);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "final");
    // After the redirect is followed, the response carries only the final page's headers, so no
    // Location remains.
    EXPECT_FALSE(response.header("Location").has_value());
}

}  // namespace
}  // namespace velloro
