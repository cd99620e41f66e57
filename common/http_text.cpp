/*
 * Builds one GET request from the escaped address, a separator and a clock-seeded number, sends it
 * through the given client inside RunStep, and decodes the body only when the transfer completed.
 * A throw anywhere in the step leaves the returned text empty.
 */
#include "common/http_text.h"

#include <chrono>
#include <random>

#include "common/bytes_to_text.h"
#include "common/run_step.h"
#include "common/url_escape.h"

namespace velloro {
namespace {

// A fresh generator seeded from the clock on every call: no state outlives the call.
int cacheBusterNumber() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the upper 32 bits of the tick count into the lower ones before the cast drops them, so
    // the seed follows the whole count.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
    return std::uniform_int_distribution<int>(1, 9999)(generator);
}

}  // namespace

std::string GetHttpText(HttpClient& http, std::string_view address, std::string_view charset,
                        std::string_view separator, const HttpTextTimeouts& timeouts) {
    std::string text;
    RunStep([&] {
        HttpRequest request;
        // Only the address is escaped; the separator constants hold only characters EscapeForUrl
        // would keep anyway.
        request.url =
            EscapeForUrl(address) + std::string(separator) + std::to_string(cacheBusterNumber());
        request.followRedirects = true;
        request.headers = {{"If-Modified-Since", "0"}};
        request.connectTimeout = timeouts.connect;
        request.stallTimeout = timeouts.stall;
        request.totalTimeout = timeouts.total;
        const HttpResponse response = http.send(request);
        // An incomplete transfer skips decoding, so the text stays empty even though the request
        // returned.
        if (response.transferred) {
            text = BytesToText(response.body, charset);
        }
    });
    return text;
}

}  // namespace velloro
