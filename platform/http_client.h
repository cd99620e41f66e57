#pragma once
// HTTP port: one request in, one response out, synchronously on the calling thread.
// The response carries the status and body whatever the status code; a transport
// failure (refused, reset, time-out, cut short, aborted) is `transferred == false`.
// It does not follow redirects, decode bodies or retry.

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
};

struct HttpResponse {
    bool transferred = false;  // true when no transport error happened
    long status = 0;
    HttpHeaders headers;          // of the final response, in the order received
    std::string body;             // raw bytes; empty when the request did not keep them
    std::uint64_t bodyBytes = 0;  // body bytes received, kept or not
    std::string error;            // why the transfer failed; empty when transferred

    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual HttpResponse send(const HttpRequest& request) = 0;
};

}  // namespace velloro
