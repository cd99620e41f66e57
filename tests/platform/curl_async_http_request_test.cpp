// The pumped request against the loopback server: the order of the state codes that the
// site probe reacts to, and that a finished request can start the next from its callback.

#include "platform/curl_async_http_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/curl_global_scope.h"
#include "tests/support/loopback_server.h"

namespace velloro {
namespace {

using namespace std::chrono_literals;
using test::ReplyMode;

// Fixture holding the curl global scope, a loopback server, the request object under test and the
// state codes its callbacks record. Members are built in declared order and destroyed in reverse,
// so curl_ outlives the request.
class CurlAsyncHttpRequestTest : public ::testing::Test {
  protected:
    // Short connect (2 s) and stall (1 s) limits under a 10 s total let failing cases end well
    // inside the 10 s deadline of pumpUntilDone.
    HttpRequest request(const std::string& method, const std::string& url) {
        HttpRequest r;
        r.method = method;
        r.url = url;
        r.connectTimeout = 2s;
        r.stallTimeout = 1s;
        r.totalTimeout = 10s;
        return r;
    }

    // What an event loop does: pump from a timer until the request is over.
    void pumpUntilDone() {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The deadline keeps a request that never ends from hanging the test. The check below then
        // reports it.
        while (async_.busy() && std::chrono::steady_clock::now() < deadline) {
            async_.pump();
            std::this_thread::sleep_for(5ms);
        }
        // ASSERT_FALSE returns only from this helper, so the calling test runs on to its own
        // checks after a failure here.
        ASSERT_FALSE(async_.busy()) << "the request never ended";
    }

    // The probe reacts only to these three codes.
    std::vector<int> probeStates() const {
        std::vector<int> seen;
        for (const int state : states_) {
            // Every other code the callback reports is dropped. Expectations such as {7, 12}
            // therefore hold whatever codes come between.
            if (state == 7 || state == 11 || state == 12) {
                seen.push_back(state);
            }
        }
        return seen;
    }

    std::function<void(int)> recordStates() {
        // The lambda captures this, so it may run only while the fixture lives.
        return [this](int state) { states_.push_back(state); };
    }

    CurlGlobalScope curl_;
    test::LoopbackServer server_;
    CurlAsyncHttpRequest async_;
    std::vector<int> states_;
};

TEST_F(CurlAsyncHttpRequestTest, PostReceivesThenCompletes) {
    server_.route("/indexcs.html", "<html>site</html>");
    async_.start(request("POST", server_.url("/indexcs.html")), recordStates());
    EXPECT_TRUE(async_.busy());
    // The callback has not run by the time start() returns. Codes show up only once pump() is
    // called.
    EXPECT_TRUE(states_.empty()) << "states arrive only through pump()";
    pumpUntilDone();

    EXPECT_EQ(probeStates(), (std::vector<int>{7, 12}));
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(server_.requests()[0].method, "POST");
}

TEST_F(CurlAsyncHttpRequestTest, AnErrorStatusStillCompletes) {
    // /missing.html has no route, yet the server's answer still gives 7 then 12, the same as a
    // routed page.
    async_.start(request("GET", server_.url("/missing.html")), recordStates());
    pumpUntilDone();
    EXPECT_EQ(probeStates(), (std::vector<int>{7, 12}));
}

TEST_F(CurlAsyncHttpRequestTest, RefusedConnectionIsACommunicationError) {
    test::RefusingPort refusing;
    async_.start(request("POST", refusing.url("/indexcs.html")), recordStates());
    pumpUntilDone();
    // No connection is made, so no 7 comes before the 11.
    EXPECT_EQ(probeStates(), (std::vector<int>{11}));
}

TEST_F(CurlAsyncHttpRequestTest, StalledServerIsACommunicationErrorAfterTheStallTime) {
    test::Route stall;
    stall.mode = ReplyMode::Stall;
    server_.route("/indexcs.html", stall);
    const auto began = std::chrono::steady_clock::now();
    async_.start(request("POST", server_.url("/indexcs.html")), recordStates());
    pumpUntilDone();
    EXPECT_EQ(probeStates(), (std::vector<int>{11}));
    // The stall limit is 1 s. Ending in under 5 s shows the stall limit ended the request, not the
    // 10 s total.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
}

TEST_F(CurlAsyncHttpRequestTest, CutOffBodyIsACommunicationErrorAfterReceiving) {
    // 100000 bytes let part of the body arrive before the drop, so 7 comes before 11.
    server_.route("/indexcs.html", std::string(100000, 'x'), ReplyMode::DropMidBody);
    async_.start(request("GET", server_.url("/indexcs.html")), recordStates());
    pumpUntilDone();
    EXPECT_EQ(probeStates(), (std::vector<int>{7, 11}));
}

TEST_F(CurlAsyncHttpRequestTest, CallbackMayStartTheNextRequest) {
    server_.route("/first", "1");
    server_.route("/second", "2");
    std::vector<int> second;
    // The callback starts the next request on the same object while the first is being finished.
    async_.start(request("GET", server_.url("/first")), [&](int state) {
        states_.push_back(state);
        if (state == 12) {
            async_.start(request("GET", server_.url("/second")),
                         [&](int next) { second.push_back(next); });
        }
    });
    pumpUntilDone();  // ends the first, which starts the second
    // If the loop above already carried the second request to its end, this loop returns at once.
    pumpUntilDone();
    EXPECT_EQ(probeStates(), (std::vector<int>{7, 12}));
    ASSERT_FALSE(second.empty());
    // Only the last code of the second request is checked.
    EXPECT_EQ(second.back(), 12);
    EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(CurlAsyncHttpRequestTest, StartingAgainDropsTheRequestUnderWay) {
    test::Route slow;
    slow.body = "late";
    slow.mode = ReplyMode::Slow;
    slow.delay = 300ms;
    server_.route("/slow", slow);
    server_.route("/fast", "now");
    std::vector<int> dropped;
    async_.start(request("GET", server_.url("/slow")), [&](int s) { dropped.push_back(s); });
    // One pump lets the slow transfer get under way before it is replaced.
    async_.pump();
    async_.start(request("GET", server_.url("/fast")), recordStates());
    pumpUntilDone();
    // The replaced request's callback must never see 11 or 12, while the new request still gets 7
    // then 12.
    EXPECT_TRUE(
        std::none_of(dropped.begin(), dropped.end(), [](int s) { return s == 11 || s == 12; }));
    EXPECT_EQ(probeStates(), (std::vector<int>{7, 12}));
}

}  // namespace
}  // namespace velloro
