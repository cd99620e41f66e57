#pragma once
// An HTTP server for tests, on 127.0.0.1 at a port the system picks, answering on its
// own threads. Each path gets a body and a way of replying (normal, error page, slow,
// cut off, without length, range handling, stalled). Every request is recorded with its
// method, target and headers in the order they were sent. One request per connection.
// The destructor stops the server, cutting short any delayed reply.
// Paths without a route get a 404 whose body begins with "<h1".

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velloro::test {

enum class ReplyMode {
    Normal,             // 200 with Content-Length; a Range is honoured as in HonoursRange
    ErrorPage,          // 500; an empty body is replaced by "<h1>500 Internal Server Error</h1>"
    Slow,               // headers at once, the body after `delay`
    DropMidBody,        // Content-Length of the whole body, half of it sent, then closed
    NoContentLength,    // no Content-Length and not chunked: the close ends the body
    Chunked,            // Transfer-Encoding: chunked
    IgnoresRange,       // 200 with the whole body whatever Range asks
    HonoursRange,       // one satisfiable range: 206 with Content-Range; unsatisfiable: 416
    HeadWithoutLength,  // a HEAD gets no Content-Length; a GET is Normal
    Stall,              // reads the request, sends nothing for `delay`, then replies Normal
    CutOff,             // `cutAfter` bytes of the body, then the connection closes; the GET
                        // announces the whole length when `announceLength`, otherwise the
                        // close ends the body; a HEAD announces the whole length
    Redirect,           // `status` (3xx) to `location`
};

struct Route {
    std::string body;
    ReplyMode mode = ReplyMode::Normal;
    // Slow and Stall only; zero means 200 ms for Slow and 30 s for Stall.
    std::chrono::milliseconds delay{0};
    std::string contentType = "text/html";
    std::size_t cutAfter = 0;    // CutOff
    bool announceLength = true;  // CutOff
    int status = 302;            // Redirect
    std::string location{};      // Redirect
    // When set, a HEAD announces this Content-Length instead of the body's (any mode).
    std::optional<std::size_t> headLength{};
};

struct RecordedRequest {
    std::string method;
    std::string target;                                        // path with query, as sent
    std::vector<std::pair<std::string, std::string>> headers;  // in the order sent

    // The first header of that name, ignoring case; "" when missing.
    std::string header(std::string_view name) const;
};

class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" followed by `pathAndQuery`.
    std::string url(std::string_view pathAndQuery) const;

    // Adds or replaces the route of `path` (without query). Safe while serving.
    void route(const std::string& path, Route route);
    void route(const std::string& path, std::string body, ReplyMode mode = ReplyMode::Normal);

    std::vector<RecordedRequest> requests() const;
    void clearRequests();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// A loopback port that refuses every connection (bound, never listening) for as long as
// the object lives, so no other program can take it meanwhile.
class RefusingPort {
  public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }
    std::string url(std::string_view pathAndQuery) const;

  private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace velloro::test
