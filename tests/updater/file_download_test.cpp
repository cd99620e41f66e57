// The progress pass against servers whose HEAD answer gives no usable length.

#include "updater/file_download.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/http_client.h"

namespace velloro {
namespace {

// Answers a HEAD with the given Content-Length and records every request.
class HeadOnlyServer final : public HttpClient {
  public:
    explicit HeadOnlyServer(std::string length) : length_(std::move(length)) {}

    // Answers every request with 200 and the fixed Content-Length, whatever the method or URL, and
    // logs the method.
    HttpResponse send(const HttpRequest& request) override {
        methods.push_back(request.method);
        HttpResponse response;
        response.transferred = true;
        response.status = 200;
        response.headers = {{"Content-Length", length_}};
        return response;
    }

    std::vector<std::string> methods;

  private:
    std::string length_;
};

TEST(TrackProgressTest, ALengthNoCounterCanHoldEndsThePassBeforeAnyRange) {
    // The values are 2⁶⁴ − 1, 2⁶³, a number above 2⁶⁴, a negative, zero and one with trailing
    // letters. For each, started must never run, and HEAD must be the only request, so no range
    // request follows.
    for (const char* length : {"18446744073709551615", "9223372036854775808",
                               "99999999999999999999999", "-1", "0", "12abc"}) {
        SCOPED_TRACE(length);
        HeadOnlyServer server(length);
        bool started = false;
        ProgressCallbacks callbacks;
        callbacks.started = [&](std::uint64_t) { started = true; };
        // The fake never uses the URL; it only passes through TrackProgress.
        TrackProgress(server, "http://127.0.0.1:1/player/update/a.bin", callbacks);
        EXPECT_FALSE(started);
        EXPECT_EQ(server.methods, std::vector<std::string>{"HEAD"});
    }
}

}  // namespace
}  // namespace velloro
