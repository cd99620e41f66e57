#pragma once
// The hand-over link over a Unix stream socket, and the instance lock over flock(2),
// both in a private folder of the user (mode 0700, owned by us). Plain POSIX only: the
// second start of the player runs this before any toolkit is loaded.
//
// The first instance takes the lock and then creates the server, which replaces any
// socket file that a crashed instance left behind. A crashed instance leaves no lock:
// the kernel drops a flock when its holder dies.
//
// One execute on the wire: a 4-byte big-endian length, then "EXEC" NUL service NUL
// topic NUL text. The server answers one byte at once: '1' accepted, '0' refused (a
// service or topic that is not its own, no handler, or too many executes waiting). It
// closes the connection before any handler runs; the accepted texts are then handled in
// the order they came.

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/link.h"
#include "platform/unique_fd.h"

namespace velloro {

// The private folder of the link: `xdgRuntimeDir`/velloro, or when that variable is
// unset or unusable, `fallbackBase`/velloro-<uid>. Created with mode 0700; a folder that
// is not ours or that others may enter is refused. Nothing when no folder can be had.
std::optional<std::filesystem::path> PrepareLinkFolder(
    const std::optional<std::string>& xdgRuntimeDir,
    const std::filesystem::path& fallbackBase = "/tmp");

// A file name made of `name`: letters, digits, ".", "-" and "_" kept, others become "_".
std::string LinkFileName(std::string_view name);

// The socket file of a service and topic in `folder`.
std::filesystem::path LinkSocketPath(const std::filesystem::path& folder, std::string_view service,
                                     std::string_view topic);

class FlockInstanceLock final : public InstanceLock {
  public:
    // The lock file is `folder`/<name>.lock; it is created on first use and never removed.
    FlockInstanceLock(std::filesystem::path folder, std::string_view name);
    bool tryAcquire() override;

  private:
    std::filesystem::path file_;
    UniqueFd fd_;
};

class UnixLinkServer final : public LinkServer {
  public:
    // Listens at once; listening() tells whether that worked. `idleLimit` bounds how long
    // one processPending() call may wait for clients' executes, all connections together.
    UnixLinkServer(const std::filesystem::path& folder, std::string service, std::string topic,
                   LinkExecuteHandler handler,
                   std::chrono::milliseconds idleLimit = std::chrono::milliseconds(250));
    ~UnixLinkServer() override;
    UnixLinkServer(const UnixLinkServer&) = delete;
    UnixLinkServer& operator=(const UnixLinkServer&) = delete;

    bool listening() const { return listener_.valid(); }
    int fd() const override { return listener_.get(); }
    void processPending() override;
    void setHandler(LinkExecuteHandler handler) override { handler_ = std::move(handler); }

  private:
    void serve(int connection, std::chrono::steady_clock::time_point callEnd);
    void runHandlers();

    std::string service_;
    std::string topic_;
    LinkExecuteHandler handler_;
    // Accepted texts whose handler has not run yet.
    std::deque<std::string> waiting_;
    // Set while handlers run: a call from inside a handler (a nested event loop) only
    // answers clients and queues, so handlers never nest.
    bool handling_ = false;
    std::chrono::milliseconds idleLimit_;
    std::filesystem::path socketPath_;
    UniqueFd listener_;
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
};

class UnixLinkClient final : public LinkClient {
  public:
    explicit UnixLinkClient(std::filesystem::path folder);
    bool execute(std::string_view service, std::string_view topic, std::string_view text,
                 std::chrono::milliseconds timeout) override;

  private:
    std::filesystem::path folder_;
};

}  // namespace velloro
