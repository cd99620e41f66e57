/*
 * Runs two HTTP passes over one update file. TrackProgress first asks HEAD for the length, then
 * walks the file in ranges of kProgressChunkBytes with the bodies thrown away, only to drive the
 * progress callbacks. GetHttpBytes then fetches the whole file in one GET, hands each piece to a
 * writer, and checks the total against the announced or known length. Both build their requests
 * through requestFor, which escapes the address, follows redirects, applies the TransferLimits
 * timeouts and installs a throttled event pump. Failures come back as user-facing texts.
 */
#include "updater/file_download.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <optional>

#include "common/url_escape.h"

namespace velloro {
namespace {

// Accepts only a whole unsigned decimal after trimming leading spaces and trailing spaces or
// carriage returns. Empty text, a sign, trailing characters, or a value beyond 64 bits give
// nothing.
std::optional<std::uint64_t> parseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "bytes first-last/size" → first and last.
std::optional<std::pair<std::uint64_t, std::uint64_t>> parseContentRange(std::string_view value) {
    constexpr std::string_view kUnit = "bytes ";
    if (value.substr(0, kUnit.size()) != kUnit) {
        return std::nullopt;
    }
    value.remove_prefix(kUnit.size());
    const auto dash = value.find('-');
    const auto slash = value.find('/');
    // A missing dash or slash, or a slash ahead of the dash, is refused.
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash) {
        return std::nullopt;
    }
    const auto first = parseNumber(value.substr(0, dash));
    const auto last = parseNumber(value.substr(dash + 1, slash - dash - 1));
    if (!first || !last) {
        return std::nullopt;
    }
    return std::make_pair(*first, *last);
}

// Lets window events run while a request is under way, at most every 50 ms.
std::function<bool(std::uint64_t, std::uint64_t)> eventPump(
    const std::function<void()>& letEventsRun) {
    // No pump is installed when there is nothing to call.
    if (!letEventsRun) {
        return {};
    }
    // The lambda returns true on every call, so the pump never stops a transfer; it only throttles
    // how often events run.
    return [letEventsRun, last = std::chrono::steady_clock::time_point()](std::uint64_t,
                                                                          std::uint64_t) mutable {
        const auto now = std::chrono::steady_clock::now();
        if (now - last >= std::chrono::milliseconds(50)) {
            last = now;
            letEventsRun();
        }
        return true;
    };
}

HttpRequest requestFor(const std::string& method, const std::string& address,
                       const TransferLimits& limits, const std::function<void()>& letEventsRun) {
    HttpRequest request;
    request.method = method;
    // The address is escaped here, so callers pass it as written.
    request.url = EscapeForUrl(address);
    request.followRedirects = true;
    request.connectTimeout = limits.connect;
    request.stallTimeout = limits.stall;
    request.onProgress = eventPump(letEventsRun);
    return request;
}

}  // namespace

std::string RefererOf(const std::string& address) {
    const auto scheme = address.find("//");
    const auto start = scheme == std::string::npos ? 0 : scheme + 2;
    const auto slash = address.find('/', start);
    return slash == std::string::npos ? address : address.substr(0, slash);
}

std::optional<std::uint64_t> TrackProgress(HttpClient& http, const std::string& address,
                                           const ProgressCallbacks& callbacks,
                                           const TransferLimits& limits) {
    const HttpResponse head =
        http.send(requestFor("HEAD", address, limits, callbacks.letEventsRun));
    // A failed HEAD ends the pass before started is called, so no progress is shown.
    if (!head.transferred) {
        return std::nullopt;
    }
    const auto length = head.header("Content-Length");
    const std::optional<std::uint64_t> total = length ? parseNumber(*length) : std::nullopt;
    // A zero length or one beyond the signed 64-bit range is as unusable as a missing or malformed
    // header.
    if (!total || *total == 0 ||
        *total > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;  // nothing to measure progress against; the save still runs
    }
    if (callbacks.started) {
        callbacks.started(*total);
    }

    std::uint64_t done = 0;
    while (done < *total) {
        // Ranges are inclusive. For a total of 1000000, the requests ask for 0-409599,
        // 409600-819199 and 819200-999999.
        const std::uint64_t last = done + std::min(kProgressChunkBytes, *total - done) - 1;
        HttpRequest request = requestFor("GET", address, limits, callbacks.letEventsRun);
        request.keepBody = false;  // the pass measures; the fetch afterwards keeps the file
        request.headers = {
            {"Referer", RefererOf(address)},
            {"Accept", "*/*"},
            {"User-Agent", "razezuvi"},
            {"Range", "bytes=" + std::to_string(done) + "-" + std::to_string(last)},
            {"Content-Type", "application/octet-stream"},
            {"Pragma", "no-cache"},
            {"Cache-Control", "no-cache"},
        };
        const HttpResponse reply = http.send(request);
        bool goOn = false;
        if (reply.transferred && reply.status == 200) {
            // The server ignored the range and sent what it holds as the whole file: count
            // what arrived, and ask no further range of a server that serves none.
            done = std::min(*total, done + reply.bodyBytes);
        } else if (reply.transferred && reply.status == 206 && reply.bodyBytes > 0) {
            const auto range = reply.header("Content-Range");
            const auto sent = range ? parseContentRange(*range) : std::nullopt;
            // A 206 counts only when its Content-Range starts exactly where the pass stands, stays
            // within the asked range, and matches the bytes received. Anything else stops the pass
            // with done unchanged.
            if (sent && sent->first == done && sent->second <= last &&
                sent->second - sent->first + 1 == reply.bodyBytes) {
                done += reply.bodyBytes;
                goOn = true;
            }
        }
        // Events run and the chunk callback reports after every reply, including the one that ends
        // the pass.
        if (callbacks.letEventsRun) {
            callbacks.letEventsRun();
        }
        if (callbacks.chunk) {
            callbacks.chunk(done, *total);
        }
        if (!goOn) {
            break;
        }
    }
    // The HEAD length is returned even when the pass stopped early, so the fetch can still check
    // against it.
    return total;
}

std::string TransferFailureText(const HttpResponse& reply) {
    std::string text;
    switch (reply.failure) {
        case HttpFailure::BadAddress:
            text = "文件地址无效";
            break;
        case HttpFailure::Connect:
            text = "无法连接服务器";
            break;
        case HttpFailure::TimedOut:
            text = "服务器长时间无响应";
            break;
        case HttpFailure::CutShort:
            text = "连接中断，文件不完整";
            break;
        case HttpFailure::TooManyRedirects:
            text = "服务器转向次数过多";
            break;
        case HttpFailure::Aborted:
            text = "下载被中止";
            break;
        // None and Other both give the generic failure text.
        case HttpFailure::None:
        case HttpFailure::Other:
            text = "下载失败";
            break;
    }
    // The client's own error text is appended in full-width brackets when there is one.
    return reply.error.empty() ? text : text + "（" + reply.error + "）";
}

std::string GetHttpBytes(HttpClient& http, const std::string& address,
                         const std::function<bool(std::string_view)>& write,
                         std::optional<std::uint64_t> knownLength,
                         const std::function<void()>& letEventsRun, const TransferLimits& limits) {
    HttpRequest request = requestFor("GET", address, limits, letEventsRun);
    std::uint64_t received = 0;
    std::optional<std::uint64_t> expected;
    bool tooLong = false;
    bool writeFailed = false;
    // Each piece is measured against the length the reply announces, or else the one from the
    // progress pass; a false return is how the body is cut off. For example, with 1000 expected
    // and 900 received, a 200-byte piece sets tooLong and received stays 900.
    request.onBody = [&](std::string_view bytes, std::optional<std::uint64_t> announced) {
        expected = announced ? announced : knownLength;
        if (expected && received + bytes.size() > *expected) {
            tooLong = true;  // more than the file can hold: none of it is kept
            return false;
        }
        received += bytes.size();
        if (!write(bytes)) {
            writeFailed = true;
            return false;
        }
        return true;
    };
    const HttpResponse reply = http.send(request);
    // An error status is reported ahead of write and length errors. A status of 0 is not treated
    // as one here and falls through.
    if (reply.status != 0 && (reply.status < 200 || reply.status > 299)) {
        return "服务器返回错误 " + std::to_string(reply.status);
    }
    if (writeFailed) {
        return "无法写入文件";  // the writer knows why; its reason is shown instead
    }
    if (tooLong) {
        return "文件长度超过服务器所报的 " + std::to_string(*expected) + " 字节";
    }
    // Transport failure is checked after the causes found locally, so a transfer the writer or the
    // length check cut short reports that cause instead.
    if (!reply.transferred) {
        return TransferFailureText(reply);
    }
    if (!expected) {
        // No byte arrived: the length is still to be learnt from the reply or the pass.
        const auto length = reply.header("Content-Length");
        expected = length ? parseNumber(*length) : knownLength;
    }
    // With no length known at all, any byte count is accepted. For example, 900 received of 1000
    // expected reports an incomplete file with both numbers.
    if (expected && received != *expected) {
        return "文件不完整（收到 " + std::to_string(received) + " 字节，应为 " +
               std::to_string(*expected) + " 字节）";
    }
    // An empty text means success.
    return {};
}

}  // namespace velloro
