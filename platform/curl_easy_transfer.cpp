/*
 * Wraps one libcurl easy handle. The constructor turns an HttpRequest into handle options and
 * registers static callbacks that find the object again through their user pointer; libcurl then
 * drives onHeader, onBody and onTransferInfo while it performs. finish() turns the result code,
 * the parsed headers and the body into an HttpResponse. Headers are parsed as they arrive and
 * reported as FirstByte and HeadersComplete milestones. The body goes to the caller's onBody
 * stream, or is kept when both owner and request ask for it, or else is only counted. A failed
 * setup is held in setupError_ and comes out of finish().
 */
#include "platform/curl_easy_transfer.h"

#include <algorithm>
#include <string_view>

#include "common/text_pieces.h"
#include "platform/ascii.h"

namespace velloro {
namespace {

// Names compare without ASCII case, so a caller's "accept" header also stops the blank Accept
// line.
bool hasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& header) {
        return EqualsIgnoringAsciiCase(header.first, name);
    });
}

// Maps libcurl result codes onto the port's coarser failure classes; any code not listed becomes
// Other.
HttpFailure failureOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpFailure::None;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpFailure::BadAddress;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpFailure::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return HttpFailure::CutShort;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpFailure::TooManyRedirects;
        default:
            return HttpFailure::Other;
    }
}

// libcurl's low-speed time is in whole seconds: 1500 ms becomes 2, and 2000 ms stays 2.
long wholeSecondsRoundedUp(std::chrono::milliseconds duration) {
    return static_cast<long>((duration.count() + 999) / 1000);
}

}  // namespace

CurlEasyTransfer::CurlEasyTransfer(const HttpRequest& request,
                                   std::function<void(Milestone)> onMilestone, bool keepBody)
    : easy_(curl_easy_init()),
      onProgress_(request.onProgress),
      onBody_(request.onBody),
      onMilestone_(std::move(onMilestone)),
      keepBody_(keepBody && request.keepBody) {
    // keepBody_ needs both the owner and the request to ask, so an owner passing false never
    // stores a body.
    CURL* easy = easy_.get();
    if (easy == nullptr) {
        // No options are set without a handle; finish() returns this message with
        // HttpFailure::Other.
        setupError_ = "the HTTP library could not make a request";
        return;
    }

    // The request carries exactly the caller's headers: libcurl's own "Accept: */*" and
    // the form Content-Type of a POST are switched off unless the caller sets them.
    curl_slist* list = nullptr;
    auto append = [&](const std::string& line) {
        // A failed append leaves the list as it was, so only that one line is lost.
        if (curl_slist* grown = curl_slist_append(list, line.c_str())) {
            list = grown;
        }
    };
    for (const auto& [name, value] : request.headers) {
        // "Name;" is libcurl's way of sending a header with an empty value.
        append(value.empty() ? name + ";" : name + ": " + value);
    }
    if (!hasHeader(request.headers, "Accept")) {
        append("Accept:");
    }
    if (!hasHeader(request.headers, "Content-Type")) {
        append("Content-Type:");
    }
    // headerList_ keeps the list alive as long as the transfer, as libcurl reads it through
    // CURLOPT_HTTPHEADER while it performs.
    headerList_.reset(list);

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Other schemes fail with CURLE_UNSUPPORTED_PROTOCOL, which failureOf maps to BadAddress.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, as the transfer may run off the main
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (request.followRedirects) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        // Followed redirects are capped at kMaxRedirects and kept to http and https; one more ends
        // with TooManyRedirects.
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList_.get());
    // finish() prefers this detailed message to the code's generic text.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_);
    // Large bodies (update files) arrive in fewer, larger reads, as the curl tool reads them.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 100L * 1024L);

    // POST sends an explicitly empty body; any method other than GET, HEAD and POST goes out as a
    // custom verb with no body set.
    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    if (request.stallTimeout.count() > 0) {
        // Below one byte per second for the whole stall time counts as no byte at all.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, wholeSecondsRoundedUp(request.stallTimeout));
    }

    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlEasyTransfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlEasyTransfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // The progress callback is switched on only when the caller asked for progress.
    if (onProgress_) {
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlEasyTransfer::onTransferInfo);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    }
}

CurlEasyTransfer::~CurlEasyTransfer() = default;

// libcurl calls this once per header line, including each status line and the blank line ending
// each block; returning the full length keeps the transfer going.
size_t CurlEasyTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlEasyTransfer*>(self);
    const size_t length = size * count;
    const std::string_view line(data, length);
    // The first header line of any kind counts as the first byte.
    if (!transfer.sawFirstByte_) {
        transfer.sawFirstByte_ = true;
        if (transfer.onMilestone_) {
            transfer.onMilestone_(Milestone::FirstByte);
        }
    }
    auto& headers = transfer.response_.headers;
    if (line.substr(0, 5) == "HTTP/") {
        headers.clear();  // an interim (1xx) response went before; keep only the final one
    } else if (TrimAsciiWhitespace(line).empty()) {
        if (transfer.onMilestone_) {
            transfer.onMilestone_(Milestone::HeadersComplete);
        }
    } else if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
        headers.back().second += " ";
        headers.back().second += TrimAsciiWhitespace(line);  // a folded continuation line
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        headers.emplace_back(std::string(TrimAsciiWhitespace(line.substr(0, colon))),
                             std::string(TrimAsciiWhitespace(line.substr(colon + 1))));
    }
    return length;
}

size_t CurlEasyTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlEasyTransfer*>(self);
    const size_t length = size * count;
    // Every byte is counted even when nothing is kept, so bodyBytes gives the received size in all
    // three modes.
    transfer.response_.bodyBytes += length;
    if (transfer.onBody_) {
        curl_off_t announced = -1;
        // An unknown length comes back as -1 and reaches the caller as nullopt.
        curl_easy_getinfo(transfer.easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (!transfer.onBody_(
                std::string_view(data, length),
                announced >= 0 ? std::optional<std::uint64_t>(announced) : std::nullopt)) {
            transfer.abortedByCaller_ = true;
            return 0;  // libcurl ends the transfer with a write error
        }
    } else if (transfer.keepBody_) {
        std::string& body = transfer.response_.body;
        // Reserves only once, before the first chunk is appended.
        if (body.empty()) {
            transfer.reserveForLength();
        }
        body.append(data, length);
    }
    return length;
}

void CurlEasyTransfer::reserveForLength() {
    // One allocation for a body of announced length instead of a chain of ever larger
    // copies; a length beyond the cap (perhaps false) only grows the string as it comes.
    constexpr curl_off_t kLargestReservation = 64 << 20;
    curl_off_t length = -1;
    // An announced 5,000,000-byte body reserves 5,000,000 bytes; an announced 1,000,000,000
    // reserves only the cap of 67,108,864.
    if (curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length > 0) {
        response_.body.reserve(static_cast<size_t>(std::min(length, kLargestReservation)));
    }
}

int CurlEasyTransfer::onTransferInfo(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t,
                                     curl_off_t) {
    auto& transfer = *static_cast<CurlEasyTransfer*>(self);
    // Negative counts become 0, so an unknown total reads as 0.
    const bool goOn =
        transfer.onProgress_(static_cast<std::uint64_t>(std::max<curl_off_t>(dlNow, 0)),
                             static_cast<std::uint64_t>(std::max<curl_off_t>(dlTotal, 0)));
    if (!goOn) {
        transfer.abortedByCaller_ = true;
        // A non-zero return makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
        return 1;
    }
    return 0;
}

HttpResponse CurlEasyTransfer::finish(CURLcode code) {
    // The collected response is moved out and an empty one left behind, so a second call does not
    // repeat headers or body.
    HttpResponse response = std::move(response_);
    response_ = HttpResponse{};
    if (!easy_) {
        response.error = setupError_;
        response.failure = HttpFailure::Other;
        return response;
    }
    long status = 0;
    // The code of the last response received, or 0 when none came back.
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    response.transferred = code == CURLE_OK;
    // A caller's abort wins over the write or callback error that libcurl reports for it.
    response.failure = abortedByCaller_ ? HttpFailure::Aborted : failureOf(code);
    if (!response.transferred) {
        if (abortedByCaller_) {
            response.error = "aborted by the caller";
        } else if (errorText_[0] != '\0') {
            response.error = errorText_;
        } else {
            response.error = curl_easy_strerror(code);
        }
    }
    return response;
}

}  // namespace velloro
