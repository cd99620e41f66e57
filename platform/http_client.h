#pragma once
// HTTP port: one request in, one response out, synchronously on the calling thread.
// The response carries the status and body whatever the status code; a transport
// failure (refused, reset, time-out, cut short, aborted) is `transferred == false`.
// It follows redirects only when asked, and never decodes bodies or retries.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velloro {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";  // "GET", "HEAD", "POST" (empty body) or any other verb
    std::string url;
    HttpHeaders headers;  // sent in this order, after the Host line
    std::chrono::milliseconds connectTimeout{5000};
    // Abort when no byte arrives for this long (whole seconds; rounded up).
    std::chrono::milliseconds stallTimeout{15000};
    std::chrono::milliseconds totalTimeout{0};  // 0 = no limit on the whole transfer
    // Called on the calling thread while the transfer runs: after received chunks and
    // about once a second while waiting. `expected` is 0 while the length is unknown.
    // Returning false aborts the transfer.
    std::function<bool(std::uint64_t received, std::uint64_t expected)> onProgress;
    // False when only the length of the body matters: its bytes are counted, not kept.
    bool keepBody = true;
    // When set, the body goes here as it arrives instead of into the response (memory
    // stays flat whatever its size). `announced` is the reply's Content-Length, if any.
    // Returning false aborts the transfer.
    std::function<bool(std::string_view bytes, std::optional<std::uint64_t> announced)> onBody;
    // Follows redirects to http and https addresses, at most kMaxRedirects of them; more,
    // or one to another scheme, fails the transfer. Off: a 3xx comes back as it is.
    bool followRedirects = false;
};

inline constexpr int kMaxRedirects = 10;

// Why a transfer failed, for texts in the programs' own language.
enum class HttpFailure {
    None,
    BadAddress,  // the address cannot be sent (malformed, or a scheme other than http(s))
    Connect,     // no connection (refused, unknown host, connect time-out)
    TimedOut,    // the server stopped answering
    CutShort,    // the connection closed before the body was whole
    TooManyRedirects,
    Aborted,  // the caller stopped it (progress or body callback)
    Other,
};

struct HttpResponse {
    bool transferred = false;  // true when no transport error happened
    long status = 0;
    HttpHeaders headers;          // of the final response, in the order received
    std::string body;             // raw bytes; empty when the request did not keep them
    std::uint64_t bodyBytes = 0;  // body bytes received, kept or not
    std::string error;            // why the transfer failed; empty when transferred
    HttpFailure failure = HttpFailure::None;

    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual HttpResponse send(const HttpRequest& request) = 0;
};

}  // namespace velloro
