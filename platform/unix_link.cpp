/*
 * Implements the instance lock and the hand-over link. A later start calls
 * UnixLinkClient::execute, which connects to the socket named after service and topic, writes one
 * length-prefixed EXEC frame and reads a one-byte answer. UnixLinkServer binds that socket when
 * constructed; each processPending accepts same-user connections, answers every frame at once,
 * queues accepted texts in waiting_, and runs the handler on them only after all connections are
 * done. Non-blocking sockets and poll bound every read, write and connect by a deadline.
 */
#include "platform/unix_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

namespace velloro {
namespace {

using Clock = std::chrono::steady_clock;

// First NUL-terminated field of every payload; DecodeExecute refuses any other tag.
constexpr std::string_view kExecuteTag = "EXEC";
// Largest payload accepted in either direction, so a header cannot make ReadFrame allocate more
// than 64 KiB.
constexpr std::uint32_t kMaxFrame = 64 * 1024;
// These two caps bound one processPending call alongside its time limit: connections accepted, and
// frames read from each.
constexpr int kMaxConnectionsPerCall = 32;
constexpr int kMaxExecutesPerConnection = 64;
// Executes answered but not handled yet (a handler that shows a box lets them gather);
// beyond this they are refused, so a flood of starts cannot grow the player.
constexpr std::size_t kMaxWaitingExecutes = 256;
constexpr char kAccepted = '1';
constexpr char kRefused = '0';

// mkdir tolerates EEXIST; lstat then refuses a symlink in place of the folder, and the folder must
// be a directory owned by the effective user with no group or other bits. Example: an existing
// folder with mode 0755 fails the 077 test.
std::optional<std::filesystem::path> EnsurePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
        return std::nullopt;
    }
    return folder;
}

bool MakeAddress(const std::filesystem::path& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // sun_path must hold the path plus its NUL, so a path of sizeof(sun_path) bytes or more is
    // refused rather than cut.
    if (text.empty() || text.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Time already past becomes a poll timeout of 0, a mere check; the value is clamped so it fits
    // an int.
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 60000));
}

// Waits until `fd` is ready for `events` or the deadline passes.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, RemainingMs(deadline));
        if (ready > 0) {
            return true;
        }
        // A timeout or any error but EINTR ends the wait as failure; after EINTR it polls again
        // with the time left recomputed.
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool ReadExact(int fd, char* buffer, std::size_t size, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::recv(fd, buffer + done, size - done, MSG_DONTWAIT);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            return false;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(fd, POLLIN, deadline)) {
                return false;
            }
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < size) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE failure instead of a SIGPIPE that could
        // end the process.
        const ssize_t sent = ::send(fd, data + done, size - done, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent >= 0) {
            done += static_cast<std::size_t>(sent);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(fd, POLLOUT, deadline)) {
                return false;
            }
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> ReadFrame(int fd, Clock::time_point deadline) {
    std::array<unsigned char, 4> header{};
    if (!ReadExact(fd, reinterpret_cast<char*>(header.data()), header.size(), deadline)) {
        return std::nullopt;
    }
    // Big-endian length: header bytes 00 00 01 02 give 258.
    const std::uint32_t size = (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
                               (std::uint32_t{header[2]} << 8) | std::uint32_t{header[3]};
    if (size > kMaxFrame) {
        return std::nullopt;
    }
    std::string payload(size, '\0');
    if (!ReadExact(fd, payload.data(), payload.size(), deadline)) {
        return std::nullopt;
    }
    return payload;
}

std::string EncodeExecute(std::string_view service, std::string_view topic, std::string_view text) {
    std::string payload;
    // The tag, service and topic each end with a NUL; the text comes last, unterminated, so it may
    // itself contain NULs.
    payload.reserve(kExecuteTag.size() + service.size() + topic.size() + text.size() + 3);
    payload.append(kExecuteTag).push_back('\0');
    payload.append(service).push_back('\0');
    payload.append(topic).push_back('\0');
    payload.append(text);
    const auto size = static_cast<std::uint32_t>(payload.size());
    std::string frame{static_cast<char>((size >> 24) & 0xFF),
                      static_cast<char>((size >> 16) & 0xFF), static_cast<char>((size >> 8) & 0xFF),
                      static_cast<char>(size & 0xFF)};
    return frame + payload;
}

struct Execute {
    std::string_view service;
    std::string_view topic;
    std::string_view text;
};

// Splits off three NUL-terminated fields; everything after the third NUL, NULs included, is the
// text. The views point into `payload`, so they live only as long as that frame string.
std::optional<Execute> DecodeExecute(std::string_view payload) {
    std::array<std::string_view, 3> fields;
    for (auto& field : fields) {
        const auto nul = payload.find('\0');
        if (nul == std::string_view::npos) {
            return std::nullopt;
        }
        field = payload.substr(0, nul);
        payload.remove_prefix(nul + 1);
    }
    if (fields[0] != kExecuteTag) {
        return std::nullopt;
    }
    return Execute{fields[1], fields[2], payload};
}

bool PeerIsUs(int connection) {
    // SO_PEERCRED gives the connecting process's credentials; a connection from another user is
    // dropped without reading or answering.
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

}  // namespace

std::optional<std::filesystem::path> PrepareLinkFolder(
    const std::optional<std::string>& xdgRuntimeDir, const std::filesystem::path& fallbackBase) {
    // An empty or relative runtime folder is ignored, as is one failing the ownership and mode
    // checks; the per-uid folder under fallbackBase is then tried.
    if (xdgRuntimeDir && !xdgRuntimeDir->empty() &&
        std::filesystem::path(*xdgRuntimeDir).is_absolute()) {
        if (auto folder = EnsurePrivateFolder(std::filesystem::path(*xdgRuntimeDir) / "velloro")) {
            return folder;
        }
    }
    return EnsurePrivateFolder(fallbackBase / ("velloro-" + std::to_string(::geteuid())));
}

std::string LinkFileName(std::string_view name) {
    std::string file;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        file.push_back(plain ? c : '_');
    }
    // Names that would come out empty, "." or ".." get a leading "_" so they cannot name the
    // folder or its parent: "" gives "_", ".." gives "_..". Distinct names may share a file, as "a
    // b" and "a_b" do.
    if (file.empty() || file == "." || file == "..") {
        file.insert(0, "_");
    }
    return file;
}

std::filesystem::path LinkSocketPath(const std::filesystem::path& folder, std::string_view service,
                                     std::string_view topic) {
    // Example: service "My App", topic "open" gives <folder>/My_App--open.sock.
    return folder / (LinkFileName(service) + "--" + LinkFileName(topic) + ".sock");
}

FlockInstanceLock::FlockInstanceLock(std::filesystem::path folder, std::string_view name)
    : file_(std::move(folder) / (LinkFileName(name) + ".lock")) {}

bool FlockInstanceLock::tryAcquire() {
    if (fd_.valid()) {
        return true;
    }
    // Close-on-exec: a program we start must not inherit the lock and keep it after us.
    // Only a lock that another process holds makes this start a later one. A lock that
    // cannot be made at all (no room, no file descriptors) must not keep the player from
    // starting: it then runs as the only instance, unlocked.
    UniqueFd fd(::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.valid()) {
        return true;
    }
    // Non-blocking exclusive lock: EWOULDBLOCK means another process holds it, EINTR retries, and
    // any other error leaves this start running unlocked.
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return false;
        }
        if (errno != EINTR) {
            return true;
        }
    }
    fd_ = std::move(fd);
    return true;
}

UnixLinkServer::UnixLinkServer(const std::filesystem::path& folder, std::string service,
                               std::string topic, LinkExecuteHandler handler,
                               std::chrono::milliseconds idleLimit)
    : service_(std::move(service)),
      topic_(std::move(topic)),
      handler_(std::move(handler)),
      idleLimit_(idleLimit),
      socketPath_(LinkSocketPath(folder, service_, topic_)) {
    sockaddr_un address{};
    // Each early return leaves listener_ invalid, so listening() is false and processPending and
    // the destructor do nothing.
    if (!MakeAddress(socketPath_, address)) {
        return;
    }
    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener.valid()) {
        return;
    }
    // Only the holder of the instance lock gets here, so a file in the way is the
    // leftover of an instance that died.
    ::unlink(socketPath_.c_str());
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return;
    }
    struct stat status {};
    // The socket is narrowed to its owner and its device and inode are recorded, so the destructor
    // removes only the file this server created.
    if (::chmod(socketPath_.c_str(), 0600) != 0 || ::stat(socketPath_.c_str(), &status) != 0 ||
        ::listen(listener.get(), 16) != 0) {
        ::unlink(socketPath_.c_str());
        return;
    }
    socketDevice_ = status.st_dev;
    socketInode_ = status.st_ino;
    listener_ = std::move(listener);
}

UnixLinkServer::~UnixLinkServer() {
    if (!listener_.valid()) {
        return;
    }
    struct stat status {};
    // Removes the socket file only while it is still the one bound here; a file another instance
    // has since put at the path is left alone.
    if (::stat(socketPath_.c_str(), &status) == 0 && status.st_dev == socketDevice_ &&
        status.st_ino == socketInode_) {
        ::unlink(socketPath_.c_str());
    }
}

void UnixLinkServer::processPending() {
    if (!listener_.valid()) {
        return;
    }
    // One call may keep the UI thread for one idle limit in all, however many clients
    // wait or however slowly they write; whoever is left is served on the next call.
    const Clock::time_point callEnd = Clock::now() + idleLimit_;
    // Stops after kMaxConnectionsPerCall accepts or when the call's time is up; accept never
    // blocks, as the listener is non-blocking.
    for (int served = 0; served < kMaxConnectionsPerCall && Clock::now() < callEnd; ++served) {
        const int accepted =
            ::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            break;  // nothing more waiting (or a transient failure; the fd stays readable)
        }
        UniqueFd connection(accepted);
        if (PeerIsUs(connection.get())) {
            serve(connection.get(), callEnd);
        }
    }
    // Handlers run only after every connection of this call has been answered and closed, so no
    // client waits on a handler.
    runHandlers();
}

void UnixLinkServer::serve(int connection, Clock::time_point callEnd) {
    for (int count = 0; count < kMaxExecutesPerConnection && Clock::now() < callEnd; ++count) {
        // Each frame must arrive within one idle limit, and never after the end of the whole call.
        const auto frame = ReadFrame(connection, std::min(Clock::now() + idleLimit_, callEnd));
        if (!frame) {
            return;
        }
        const auto execute = DecodeExecute(*frame);
        // Refused without queuing: undecodable frames, another service or topic, no handler set,
        // or a full queue; every frame still gets its one-byte answer.
        const bool accepted = execute && execute->service == service_ && execute->topic == topic_ &&
                              handler_ && waiting_.size() < kMaxWaitingExecutes;
        if (accepted) {
            waiting_.emplace_back(execute->text);
        }
        const char answer = accepted ? kAccepted : kRefused;
        if (!WriteAll(connection, &answer, 1, Clock::now() + idleLimit_)) {
            return;
        }
    }
}

void UnixLinkServer::runHandlers() {
    if (handling_) {
        return;  // the outer call handles what was queued
    }
    handling_ = true;
    while (!waiting_.empty()) {
        // Taken off the queue before the handler runs, so texts that a nested processPending adds
        // are kept and this one is not handled twice.
        const std::string text = std::move(waiting_.front());
        waiting_.pop_front();
        // A copy: the handler may replace itself while it runs. A handler removed meanwhile
        // drops what was still waiting for it.
        const LinkExecuteHandler handler = handler_;
        if (!handler) {
            waiting_.clear();
            break;
        }
        // The handler is the program's code; whatever it throws must not end the server.
        try {
            handler(text);
        } catch (...) {  // NOLINT(bugprone-empty-catch): the client was answered already
        }
    }
    handling_ = false;
}

UnixLinkClient::UnixLinkClient(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool UnixLinkClient::execute(std::string_view service, std::string_view topic,
                             std::string_view text, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    sockaddr_un address{};
    if (!MakeAddress(LinkSocketPath(folder_, service, topic), address)) {
        return false;
    }
    const std::string frame = EncodeExecute(service, topic, text);
    // Refused before connecting when the payload exceeds what the server's ReadFrame accepts.
    if (frame.size() - 4 > kMaxFrame) {
        return false;
    }
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid()) {
        return false;
    }
    // A missing or stale socket file fails here at once (ENOENT, ECONNREFUSED). A full
    // backlog (EAGAIN) is retried briefly until the deadline.
    for (;;) {
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
            0) {
            break;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        // A non-blocking connect in progress completes when the socket turns writable; SO_ERROR
        // then tells whether it succeeded.
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t size = sizeof error;
            if (!WaitFor(socket.get(), POLLOUT, deadline) ||
                ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 ||
                error != 0) {
                return false;
            }
            break;
        }
        return false;
    }
    if (!WriteAll(socket.get(), frame.data(), frame.size(), deadline)) {
        return false;
    }
    // Starts as refused, so only an explicit '1' from the server counts as success.
    char answer = kRefused;
    return ReadExact(socket.get(), &answer, 1, deadline) && answer == kAccepted;
}

}  // namespace velloro
