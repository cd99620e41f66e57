#pragma once
// Fetches an address with one GET and returns its body as text. A number from 1 to 9999
// is added behind a separator so that no cache answers in the server's place. The body
// comes back whatever the status code (an error page too); the caller judges it. Any
// failure (no connection, time-out, cut-off body, unknown character set) gives "".
// What an address cannot carry (a blank in a name) is percent-encoded; redirects to http
// and https addresses are followed, at most 10.

#include <chrono>
#include <string>
#include <string_view>

#include "platform/http_client.h"

namespace velloro {

// The player's addresses already carry a query; the updater's are bare paths.
inline constexpr std::string_view kPlayerCacheBusterSeparator = "&update=";
inline constexpr std::string_view kUpdaterCacheBusterSeparator = "?update=";

// The request blocks the user-interface thread, so it is bounded: 5 s to connect, 10 s
// without a byte, 20 s for the whole transfer.
struct HttpTextTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds stall{10000};
    std::chrono::milliseconds total{20000};
};

// GETs address + separator + n with the header "If-Modified-Since: 0" and returns the
// body read in `charset` (see BytesToText).
std::string GetHttpText(HttpClient& http, std::string_view address, std::string_view charset,
                        std::string_view separator, const HttpTextTimeouts& timeouts = {});

}  // namespace velloro
