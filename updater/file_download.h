#pragma once
// The two passes over one file of an update: the progress pass (a HEAD for the length,
// then range requests of 409600 bytes that move the progress bar; their bytes are not
// kept) and the fetch of the whole file that is then saved. The requests, their order and
// their headers are what the update server has always seen.

#include <cstdint>
#include <functional>
#include <string>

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

// The progress pass. Ends early, without error, when the server gives no usable length,
// answers a range with something other than that range (a 200 with the whole body counts
// as the whole file), returns no bytes, or the request fails: the save runs in any case.
void TrackProgress(HttpClient& http, const std::string& address, const ProgressCallbacks& callbacks,
                   const TransferLimits& limits = {});

struct FetchedFile {
    bool ok = false;
    std::string body;
    std::string error;  // why the file could not be fetched, for the user
};

// One plain GET of the whole file. Only a complete 2xx reply counts: a transport error,
// an error status, or a body shorter or longer than its Content-Length is a failure.
FetchedFile GetHttpBytes(HttpClient& http, const std::string& address,
                         const std::function<void()>& letEventsRun,
                         const TransferLimits& limits = {});

}  // namespace velloro
