#pragma once
// The two passes over one file of an update: the progress pass (a HEAD for the length,
// then range requests of 409600 bytes that move the progress bar; their bytes are not
// kept) and the fetch of the whole file, whose bytes go to the disk as they arrive. The
// requests, their order and their headers are what the update server has always seen;
// addresses are percent-encoded where they cannot carry a name's characters, and
// redirects to http and https addresses are followed (at most 10).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http_client.h"

namespace velloro {

inline constexpr std::uint64_t kProgressChunkBytes = 409600;

// Time-outs of the updater's requests: a server that stops sending ends the request.
struct TransferLimits {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds stall{15000};
};

struct ProgressCallbacks {
    std::function<void(std::uint64_t total)> started;                    // after the HEAD
    std::function<void(std::uint64_t done, std::uint64_t total)> chunk;  // after each range
    std::function<void()> letEventsRun;  // between chunks and while a request runs
};

// The scheme and host of an address: the text before the first "/" after its "//".
std::string RefererOf(const std::string& address);

// The progress pass. Returns the file's length as the HEAD request gave it, when usable.
// Ends early, without error, when the server gives no usable length, answers a range with
// something other than that range (a 200 counts the bytes it brought and ends the pass),
// returns no bytes, or the request fails: the save runs in any case.
std::optional<std::uint64_t> TrackProgress(HttpClient& http, const std::string& address,
                                           const ProgressCallbacks& callbacks,
                                           const TransferLimits& limits = {});

// One plain GET of the whole file; its body goes to `write` as it arrives. Only a complete
// 2xx reply counts: a transport error, an error status, or a body shorter or longer than
// its Content-Length or, when the reply announces none, than `knownLength` (the length the
// progress pass learnt) is a failure, and a body longer than either is cut off at once.
// Returns why the file could not be fetched, in the user's words; "" on success.
std::string GetHttpBytes(HttpClient& http, const std::string& address,
                         const std::function<bool(std::string_view)>& write,
                         std::optional<std::uint64_t> knownLength,
                         const std::function<void()>& letEventsRun,
                         const TransferLimits& limits = {});

// Why a transfer failed, in the user's words, with the system's own text in brackets.
std::string TransferFailureText(const HttpResponse& reply);

}  // namespace velloro
