/*
 * Runs an HTTP test server on a loopback port that answers each path with a per-route body in one
 * of several misbehaving modes, and records every request head in arrival order. LoopbackServer
 * forwards to Impl, a cpp-httplib server whose listening thread starts in its constructor; each
 * connection is read through RecordingStream, which keeps the raw head so record() can parse it
 * before httplib hands the request to reply(). Routes and recorded requests share one mutex, and a
 * stop flag ends every pending wait when the server is destroyed. RefusingPort reserves a loopback
 * port that has no listener.
 */
#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace velloro::test {
namespace {

using namespace std::chrono_literals;

// Bounds each wait in waitFor; a silent client costs a worker at most this long per read or write.
constexpr auto kSocketTimeout = 5s;  // a client that sends or reads nothing for this long
// Each poll lasts one slice, so the stop flag is checked about every 50 ms.
constexpr auto kPollSlice = 50ms;    // how quickly a waiting worker notices the stop

// Byte-wise comparison after tolower; strings of different lengths are never equal, since
// std::equal here compares both ranges.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Strips spaces and tabs at both ends and a trailing carriage return, so a CRLF line split at '\n'
// loses its '\r'.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The request line and header lines of a raw request head, in order.
RecordedRequest parseHead(std::string_view head) {
    // Fields not found in the head stay empty.
    RecordedRequest request;
    bool firstLine = true;
    while (!head.empty()) {
        const auto newline = head.find('\n');
        // A final line without a newline is taken whole.
        const std::string_view line =
            trim(head.substr(0, newline == std::string_view::npos ? head.size() : newline));
        head.remove_prefix(newline == std::string_view::npos ? head.size() : newline + 1);
        if (firstLine) {
            firstLine = false;
            // The method is everything before the first space, and the target runs to the second
            // space or, without one, to the end of the line. With no space at all, the whole line
            // is the method and the target stays empty.
            const auto space = line.find(' ');
            const auto secondSpace = line.find(' ', space + 1);
            request.method = std::string(line.substr(0, space));
            if (space != std::string_view::npos) {
                request.target = std::string(line.substr(space + 1, secondSpace - space - 1));
            }
            continue;
        }
        // The blank line ends the head, so body bytes that arrived with it are never parsed as
        // headers.
        if (line.empty()) {
            break;
        }
        // Lines without a colon are skipped; repeated headers are kept in their order.
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            request.headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                         std::string(trim(line.substr(colon + 1))));
        }
    }
    return request;
}

// "bytes=first-last", "bytes=first-" or "bytes=-suffix" against a body of `size` bytes:
// the first and last byte, or nothing when the range cannot be served.
std::optional<std::pair<std::size_t, std::size_t>> singleRange(std::string_view value,
                                                               std::size_t size) {
    // Only one range is served; a list with a comma is refused as a whole.
    value = trim(value);
    if (value.substr(0, 6) != "bytes=" || value.find(',') != std::string_view::npos) {
        return std::nullopt;
    }
    value.remove_prefix(6);
    const auto dash = value.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    // At most 18 digits, so stoull cannot overflow a 64-bit size.
    const auto number = [](std::string_view digits) -> std::optional<std::size_t> {
        if (digits.empty() || digits.size() > 18 ||
            !std::all_of(digits.begin(), digits.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(std::stoull(std::string(digits)));
    };
    const auto first = number(trim(value.substr(0, dash)));
    const auto last = number(trim(value.substr(dash + 1)));
    // For a suffix range on a 10-byte body, "bytes=-3" gives (7, 9) and "bytes=-20" gives (0, 9);
    // a zero suffix or an empty body cannot be served.
    if (!first && last) {  // the last `last` bytes
        if (*last == 0 || size == 0) {
            return std::nullopt;
        }
        return std::make_pair(size - std::min(*last, size), size - 1);
    }
    // A start at or past the end, or an end before the start, is refused. "bytes=5-100" on 10
    // bytes gives (5, 9), and "bytes=8-" gives (8, 9).
    if (!first || *first >= size || (last && *last < *first)) {
        return std::nullopt;
    }
    return std::make_pair(*first, last ? std::min(*last, size - 1) : size - 1);
}

// A socket stream that waits with a time-out, gives up when the server stops, and keeps
// the raw bytes of the request head so the headers can be recorded in their order.
class RecordingStream final : public httplib::Stream {
  public:
    // `stopping` is the server's flag; the stream holds a reference, so the server must outlive
    // it.
    RecordingStream(int socket, const std::atomic<bool>& stopping)
        : socket_(socket), stopping_(stopping) {}

    bool is_readable() const override { return waitFor(POLLIN); }
    bool is_writable() const override { return waitFor(POLLOUT); }

    // A time-out or stop returns -1, which httplib treats as a failed read and ends the request.
    ssize_t read(char* ptr, size_t size) override {
        if (!is_readable()) {
            return -1;
        }
        const ssize_t count = ::recv(socket_, ptr, size, 0);
        // Bytes are kept only until a blank line appears in them; the head may end with some body
        // bytes, which parseHead ignores.
        if (count > 0 && !headComplete_) {
            head_.append(ptr, static_cast<size_t>(count));
            headComplete_ = head_.find("\r\n\r\n") != std::string::npos ||
                            head_.find("\n\n") != std::string::npos;
        }
        return count;
    }

    // MSG_NOSIGNAL makes a write to a client that hung up fail with an error instead of raising
    // SIGPIPE in the test process.
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) {
            return -1;
        }
        return ::send(socket_, ptr, size, MSG_NOSIGNAL);
    }

    // IPv4 only; when the query fails, ip and port are left as the caller passed them.
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        addressOf(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(::getsockname, ip, port);
    }
    socket_t socket() const override { return socket_; }

    const std::string& head() const { return head_; }

  private:
    // Polls in kPollSlice steps until the socket is ready, the server stops, or kSocketTimeout
    // passes. EINTR just starts the next slice; any other poll error fails at once.
    bool waitFor(short events) const {
        const auto deadline = std::chrono::steady_clock::now() + kSocketTimeout;
        while (!stopping_ && std::chrono::steady_clock::now() < deadline) {
            pollfd entry{socket_, events, 0};
            const int ready = ::poll(&entry, 1, static_cast<int>(kPollSlice.count()));
            if (ready > 0) {
                return true;
            }
            if (ready < 0 && errno != EINTR) {
                return false;
            }
        }
        return false;
    }

    template <class Query>
    void addressOf(Query query, std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        // The length is passed in and out as the socket API requires; an address longer than
        // sockaddr_in would be truncated.
        if (query(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            char text[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof(text));
            ip = text;
            port = ntohs(address.sin_port);
        }
    }

    int socket_;
    // Refers to the owning server's flag, read without the mutex since it is atomic.
    const std::atomic<bool>& stopping_;
    std::string head_;
    bool headComplete_ = false;
};

}  // namespace

// Returns the first header whose name matches in any case, or an empty string, so a missing header
// and an empty one look the same.
std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameIgnoringCase(key, name)) {
            return value;
        }
    }
    return {};
}

class LoopbackServer::Impl final : public httplib::Server {
  public:
    Impl() {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            reply(request, response);
        };
        // Every path goes through one handler, and reply looks the exact path up itself. HEAD
        // requests reach the GET handler in httplib, which is why reply checks for them.
        Get(".*", handler);
        Post(".*", handler);
        // The kernel picks a free port on the loopback address; a port of zero or less means
        // binding failed.
        port_ = bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            throw std::runtime_error("the loopback server could not bind a port");
        }
        thread_ = std::thread([this] { listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // Waits up to 5 s for the listener to run, so a client connecting straight after
        // construction is served and the destructor's stop() takes effect.
        while (!is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
    }

    ~Impl() override {
        {
            // Setting the flag under the mutex means a pause() between its predicate check and its
            // wait cannot miss the notification.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wakeUp_.notify_all();
        // stop() only acts on a running server; the constructor waited for that.
        stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    int port() const { return port_; }

    void setRoute(const std::string& path, Route route) {
        // Built outside the lock; a route replaced later stays alive for any reply still holding
        // the old pointer.
        auto shared = std::make_shared<const Route>(std::move(route));
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(shared);
    }

    std::vector<RecordedRequest> requests() const {
        std::lock_guard lock(mutex_);
        // Returns a copy, so callers can read it while workers keep appending.
        return requests_;
    }

    void clearRequests() {
        std::lock_guard lock(mutex_);
        requests_.clear();
    }

  private:
    // Replaces httplib's connection loop: one request per connection, read through a
    // stream that records the head.
    bool process_and_close_socket(socket_t socket) override {
        // Connections are closed after each request, so a client must reconnect for the next one.
        bool ok = false;
        {
            // Scoped so the stream is gone before the socket it refers to is closed.
            RecordingStream stream(socket, stopping_);
            bool connectionClosed = false;
            ok = process_request(stream, /*close_connection=*/true, connectionClosed,
                                 [&](httplib::Request& request) { record(stream, request); });
        }
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return ok;
    }

    // Runs after the head is parsed, before routing.
    void record(const RecordingStream& stream, httplib::Request& request) {
        {
            std::lock_guard lock(mutex_);
            // Recorded before routing, so even 404 and stalled requests appear in arrival order.
            requests_.push_back(parseHead(stream.head()));
        }
        // httplib would cut the body to the range itself, even under a 200; the routes
        // decide about ranges on their own.
        request.ranges.clear();
    }

    // Waits up to `delay`; false when the server is stopping.
    bool pause(std::chrono::milliseconds delay) {
        // Returns true when the full delay passed, and false as soon as the destructor sets
        // stopping_.
        std::unique_lock lock(mutex_);
        return !wakeUp_.wait_for(lock, delay, [this] { return stopping_.load(); });
    }

    // Sends `length` bytes of the shared body from `first` on, without copying them: a
    // benchmark's megabytes cost the server no more than the kernel's copy.
    static void sendPart(const std::shared_ptr<const std::string>& body, size_t first,
                         size_t length, const std::string& contentType,
                         httplib::Response& response) {
        // A zero-length part is sent as empty content, not through a provider.
        if (length == 0) {
            response.set_content("", contentType);
            return;
        }
        // The lambda holds a share of the body, so it outlives a route replacement. Each call
        // sends at most 256 KiB, and httplib calls again with a larger offset until `length` bytes
        // are out.
        response.set_content_provider(
            length, contentType,
            [body, first](size_t offset, size_t left, httplib::DataSink& sink) {
                // `left` is what remains of the part, never more than the body holds.
                return sink.write(body->data() + first + offset,
                                  std::min<size_t>(left, 256 * 1024));
            });
    }

    static void replyWhole(const Route& route, const std::shared_ptr<const std::string>& body,
                           httplib::Response& response) {
        response.status = 200;
        sendPart(body, 0, body->size(), route.contentType, response);
    }

    static void replyRange(const httplib::Request& request, const Route& route,
                           const std::shared_ptr<const std::string>& body,
                           httplib::Response& response) {
        if (!request.has_header("Range")) {
            replyWhole(route, body, response);
            return;
        }
        const auto range = singleRange(request.get_header_value("Range"), route.body.size());
        if (!range) {
            response.status = 416;
            response.set_header("Content-Range", "bytes */" + std::to_string(route.body.size()));
            return;
        }
        response.status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(range->first) + "-" +
                                                 std::to_string(range->second) + "/" +
                                                 std::to_string(route.body.size()));
        sendPart(body, range->first, range->second - range->first + 1, route.contentType, response);
    }

    void reply(const httplib::Request& request, httplib::Response& response) {
        std::shared_ptr<const Route> found;
        {
            std::lock_guard lock(mutex_);
            // httplib's path excludes the query, so "/a?x=1" finds the route "/a".
            if (const auto it = routes_.find(request.path); it != routes_.end()) {
                found = it->second;
            }
        }
        if (!found) {
            response.status = 404;
            response.set_content("<h1>404 Not Found</h1>", "text/html");
            return;
        }
        const Route& route = *found;
        // Aliases the route's body with the route's ownership, so the body stays valid as long as
        // any provider holds it.
        const std::shared_ptr<const std::string> body(found, &found->body);
        // Runs for a HEAD request that needs a stated length: the route's headLength, or the body
        // size for a CutOff route that announces none on GET.
        if (request.method == "HEAD" &&
            (route.headLength || (route.mode == ReplyMode::CutOff && !route.announceLength))) {
            // httplib sends the header of a known length and no body for a HEAD.
            response.status = 200;
            response.set_content_provider(route.headLength.value_or(body->size()),
                                          route.contentType,
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        switch (route.mode) {
            case ReplyMode::Normal:
            case ReplyMode::HonoursRange:
                replyRange(request, route, body, response);
                return;
            // Sends the whole body with 200 even when a Range header is present.
            case ReplyMode::IgnoresRange:
                replyWhole(route, body, response);
                return;
            case ReplyMode::ErrorPage:
                response.status = 500;
                response.set_content(
                    route.body.empty() ? "<h1>500 Internal Server Error</h1>" : route.body,
                    route.contentType);
                return;
            case ReplyMode::Slow: {
                // A zero or negative delay means 200 ms.
                const auto delay = route.delay.count() > 0 ? route.delay : 200ms;
                response.status = 200;
                response.set_content_provider(
                    body->size(), route.contentType,
                    [this, body, delay](size_t offset, size_t, httplib::DataSink& sink) {
                        // Waits only before the first byte; if the server stops meanwhile, the
                        // provider fails and nothing is sent.
                        if (offset == 0 && !pause(delay)) {
                            return false;
                        }
                        return sink.write(body->data() + offset, body->size() - offset);
                    });
                return;
            }
            case ReplyMode::DropMidBody:
                response.status = 200;
                // Announces the full length but writes only half: a 10-byte body sends 5 bytes and
                // then the connection closes.
                response.set_content_provider(
                    body->size(), route.contentType,
                    [body](size_t offset, size_t, httplib::DataSink& sink) {
                        if (offset == 0) {
                            sink.write(body->data(), body->size() / 2);
                        }
                        return false;  // httplib closes the connection
                    });
                return;
            case ReplyMode::NoContentLength:
                response.status = 200;
                // Given no length, httplib sends no Content-Length, and the body's end is marked
                // by closing the connection after done().
                response.set_content_provider(
                    route.contentType, [body](size_t offset, httplib::DataSink& sink) {
                        if (offset < body->size()) {
                            return sink.write(body->data() + offset, body->size() - offset);
                        }
                        sink.done();
                        return true;
                    });
                return;
            case ReplyMode::Chunked:
                response.status = 200;
                response.set_chunked_content_provider(
                    route.contentType, [body](size_t offset, httplib::DataSink& sink) {
                        if (offset < body->size()) {
                            // Two chunks when there is enough to split.
                            const size_t piece = std::max<size_t>(1, body->size() / 2);
                            return sink.write(body->data() + offset,
                                              std::min(piece, body->size() - offset));
                        }
                        sink.done();
                        return true;
                    });
                return;
            case ReplyMode::HeadWithoutLength:
                // Only HEAD goes without a length; GET gets the whole body with 200.
                if (request.method == "HEAD") {
                    response.status = 200;
                    response.set_content_provider(route.contentType,
                                                  [](size_t, httplib::DataSink& sink) {
                                                      sink.done();
                                                      return true;
                                                  });
                    return;
                }
                replyWhole(route, body, response);
                return;
            case ReplyMode::CutOff: {
                response.status = 200;
                // A 1000-byte body with cutAfter 400 sends 400 bytes, in pieces of at most 256
                // KiB, then closes the connection.
                const size_t cut = std::min(route.cutAfter, body->size());
                auto provider = [body, cut](size_t offset, httplib::DataSink& sink) {
                    if (offset < cut) {
                        return sink.write(body->data() + offset,
                                          std::min<size_t>(cut - offset, 256 * 1024));
                    }
                    return false;  // httplib closes the connection
                };
                // With announceLength the full body size is stated, so the client sees a short
                // body; without it, no length is stated and the close looks like a normal end.
                if (route.announceLength) {
                    response.set_content_provider(
                        body->size(), route.contentType,
                        [provider](size_t offset, size_t, httplib::DataSink& sink) {
                            return provider(offset, sink);
                        });
                } else {
                    response.set_content_provider(route.contentType, provider);
                }
                return;
            }
            case ReplyMode::Redirect:
                // Status and Location come straight from the route; no body is sent.
                response.status = route.status;
                response.set_header("Location", route.location);
                return;
            case ReplyMode::Stall:
                // Waits 30 s when no delay is set; a stop during the wait ends the request with
                // 503.
                if (!pause(route.delay.count() > 0 ? route.delay : 30s)) {
                    response.status = 503;
                    return;
                }
                replyWhole(route, body, response);
                return;
        }
    }

    int port_ = 0;
    std::thread thread_;
    // Guards routes_, requests_ and the stop flag's change for the condition variable; mutable so
    // requests() can lock it.
    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    // Read by every RecordingStream and by pause's predicate.
    std::atomic<bool> stopping_{false};
    // Keyed by exact path; setting a path again replaces its route.
    std::map<std::string, std::shared_ptr<const Route>> routes_;
    std::vector<RecordedRequest> requests_;
};

// Throws when no port can be bound, so a constructed server is always listening.
LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {}
LoopbackServer::~LoopbackServer() = default;

int LoopbackServer::port() const {
    return impl_->port();
}

// The caller's text is appended as given, so it should begin with '/'.
std::string LoopbackServer::url(std::string_view pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port()) + std::string(pathAndQuery);
}

void LoopbackServer::route(const std::string& path, Route route) {
    impl_->setRoute(path, std::move(route));
}

// The route's other fields keep their defaults.
void LoopbackServer::route(const std::string& path, std::string body, ReplyMode mode) {
    Route route;
    route.body = std::move(body);
    route.mode = mode;
    impl_->setRoute(path, std::move(route));
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    return impl_->requests();
}

void LoopbackServer::clearRequests() {
    impl_->clearRequests();
}

// Binds a TCP socket to a kernel-chosen loopback port but never listens on it, so connections to
// that port are refused. The binding stays held for the object's lifetime, so no other bind can
// take the port.
RefusingPort::RefusingPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // Any failing step closes what was opened and throws, so a constructed object always holds a
    // port.
    if (socket_ < 0 ||
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socket_ >= 0) {
            ::close(socket_);
        }
        throw std::runtime_error("no loopback port could be reserved");
    }
    port_ = ntohs(address.sin_port);
}

// Closing releases the port for reuse.
RefusingPort::~RefusingPort() {
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

// Builds a URL of the same form as LoopbackServer::url, for tests that need a connection to be
// refused.
std::string RefusingPort::url(std::string_view pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

}  // namespace velloro::test
