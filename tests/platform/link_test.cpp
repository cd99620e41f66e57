/*
 * Tests the Unix-socket link between player starts. A server owns one socket file per service and
 * topic in a private folder, a client sends execute texts with a timeout, and a flock lock decides
 * which start is the first one. Before each test the fixture prepares the link folder inside a
 * temporary runtime folder. Cross-process tests spawn the link peer helper and read its "ready" or
 * "second" line. In-process tests run the client on an async thread while the test thread pumps
 * the server with processPending, as a UI loop would.
 */
#include "platform/unix_link.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/child_process.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;

// The space makes this name share a socket file name with "halvor.Co_Player" (see LinkFileName
// below), which the service-refusal test depends on.
constexpr const char* kService = "halvor.Co Player";
constexpr const char* kTopic = "FormDDE";

// lstat reports a symbolic link's own mode, not its target's. The 07777 mask keeps the permission,
// setuid, setgid and sticky bits, so results compare directly with values like 0700. On failure
// the expectation is recorded and the zeroed status yields 0.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// A missing or unreadable file gives an empty vector; lines come back without their newline.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Counts this process's open descriptors through the Linux /proc listing. Every call counts the
// same way, so only a difference between two counts means a descriptor was leaked or held.
std::size_t OpenDescriptors() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// Leaves a socket file that nobody listens on, as a crashed server does.
void MakeStaleSocket(const std::filesystem::path& path) {
    // bind alone creates the socket file, and closing without listen leaves a file whose connects
    // are refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zero-initialized and strncpy copies at most size-1 bytes, so sun_path stays
    // terminated even for a long path.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // ASSERT in a void helper only returns from the helper; the calling test keeps running.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(std::filesystem::exists(path));
}

class LinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The same temporary folder serves as the runtime text and the fallback, and the folder
        // test below shows the result is its "velloro" subfolder.
        const auto prepared = PrepareLinkFolder(runtime_.path().string(), runtime_.path());
        ASSERT_TRUE(prepared);
        folder_ = *prepared;
    }

    // The peer's last argument is a text count. The order test waits for the server to exit once
    // that many texts arrived; other tests pass 1000 so the server stays up.
    std::unique_ptr<ChildProcess> startServer(int count) {
        auto peer = std::make_unique<ChildProcess>(
            VELLORO_LINK_PEER,
            std::vector<std::string>{"link_peer", "serve", folder_.string(), kService, kTopic,
                                     log_.string(), std::to_string(count)});
        EXPECT_GT(peer->pid(), 0);
        // Waiting for "ready" means the socket is listening before any client connects; a client
        // that finds no listener fails at once instead of retrying.
        EXPECT_EQ(peer->readLine(5s), "ready");
        return peer;
    }

    // Serves this process's server until `sent` is ready, as the UI thread would.
    template <class T>
    T serveUntil(UnixLinkServer& server, std::future<T>& sent) {
        // Polls the future every 1 ms and runs processPending between polls, because the client's
        // execute only completes once this thread serves it. After 5 s, get() blocks until the
        // client's own timeout ends the call.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (sent.wait_for(1ms) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline) {
            server.processPending();
        }
        return sent.get();
    }

    TempFolder runtime_;
    TempFolder work_;
    std::filesystem::path folder_;
    // Members initialize in declaration order, so work_ already exists when log_ takes its path;
    // the log sits outside the link folder.
    std::filesystem::path log_ = work_.path() / "received.txt";
};

TEST_F(LinkTest, ExecutesArriveInOrderAcrossProcessesAndAreAcknowledged) {
    const std::vector<std::string> texts = {"Show", "Count", "ShowTime",
                                            "CommandLine=\"/tmp/a b.mkv\""};
    auto server = startServer(static_cast<int>(texts.size()));

    std::vector<std::string> sendArguments = {"link_peer", "send", folder_.string(), kService,
                                              kTopic};
    sendArguments.insert(sendArguments.end(), texts.begin(), texts.end());
    ChildProcess client(VELLORO_LINK_PEER, sendArguments);
    const auto clientStatus = client.wait(10s);
    ASSERT_TRUE(clientStatus);
    EXPECT_TRUE(WIFEXITED(*clientStatus));
    // The client peer exits with 0 only when every execute was accepted.
    EXPECT_EQ(WEXITSTATUS(*clientStatus), 0) << "executes not accepted";

    const auto serverStatus = server->wait(10s);
    ASSERT_TRUE(serverStatus);
    EXPECT_EQ(WEXITSTATUS(*serverStatus), 0);
    // Four texts sent as separate executes must appear in the log in sending order.
    EXPECT_EQ(ReadLines(log_), texts);
}

TEST_F(LinkTest, SecondInstanceFindsTheLockTaken) {
    // The count of 1000 keeps the first server alive, so the second peer finds the lock held and
    // reports "second".
    auto server = startServer(1000);
    ChildProcess second(VELLORO_LINK_PEER, {"link_peer", "serve", folder_.string(), kService,
                                            kTopic, log_.string(), "1"});
    EXPECT_EQ(second.readLine(5s), "second");
    FlockInstanceLock lock(folder_, kService);
    // A lock object in this process is refused as well, because the running peer still holds the
    // lock.
    EXPECT_FALSE(lock.tryAcquire());
}

TEST_F(LinkTest, CrashedServerLeavesNothingThatLooksLikeARunningPlayer) {
    {
        auto crashed = startServer(1000);
        // SIGKILL runs no destructors, so the server cannot remove its socket file.
        ASSERT_EQ(::kill(crashed->pid(), SIGKILL), 0);
        const auto status = crashed->wait(5s);
        ASSERT_TRUE(status);
        ASSERT_TRUE(WIFSIGNALED(*status));
    }
    const auto socketPath = LinkSocketPath(folder_, kService, kTopic);
    ASSERT_TRUE(std::filesystem::exists(socketPath)) << "the crash should leave its socket file";

    FlockInstanceLock lock(folder_, kService);
    EXPECT_TRUE(lock.tryAcquire()) << "the kernel drops the lock of a dead process";

    UnixLinkClient client(folder_);
    const auto start = std::chrono::steady_clock::now();
    // Connecting to a file with no listener is refused immediately, so the call fails far inside
    // its 1000 ms timeout.
    EXPECT_FALSE(client.execute(kService, kTopic, "Show", 1000ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);

    std::vector<std::string> received;
    UnixLinkServer server(folder_, kService, kTopic,
                          [&](std::string_view text) { received.emplace_back(text); });
    // Constructing a server over the leftover file must succeed, so the constructor removes the
    // stale file before binding.
    ASSERT_TRUE(server.listening()) << "the stale socket file is replaced";
    // execute runs on another thread because the server answers only inside processPending on this
    // one; calling it here would wait out its whole timeout.
    auto sent = std::async(std::launch::async,
                           [&] { return client.execute(kService, kTopic, "Show", 2000ms); });
    EXPECT_TRUE(serveUntil(server, sent));
    EXPECT_EQ(received, std::vector<std::string>{"Show"});
}

TEST_F(LinkTest, ClientFailsFastWithoutAServer) {
    UnixLinkClient client(folder_);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.execute(kService, kTopic, "Show", 5000ms));
    // With no socket file the client must not wait out its 5000 ms timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "no socket file";

    MakeStaleSocket(LinkSocketPath(folder_, kService, kTopic));
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.execute(kService, kTopic, "Show", 5000ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "stale socket file";
}

TEST_F(LinkTest, ClientGivesUpOnAServerThatNeverAnswers) {
    // The kernel accepts the connection into the backlog, but without processPending no answer is
    // ever sent, so only the 300 ms timeout ends the call.
    UnixLinkServer server(folder_, kService, kTopic, [](std::string_view) {});
    ASSERT_TRUE(server.listening());
    UnixLinkClient client(folder_);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(
        client.execute(kService, kTopic, "Show", 300ms));  // processPending is never called
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST_F(LinkTest, ServerRefusesAnotherServiceOrTopic) {
    std::vector<std::string> received;
    UnixLinkServer server(folder_, kService, kTopic,
                          [&](std::string_view text) { received.emplace_back(text); });
    ASSERT_TRUE(server.listening());
    UnixLinkClient client(folder_);
    const auto send = [&](const char* service, const char* topic, const char* text) {
        auto sent = std::async(std::launch::async,
                               [&] { return client.execute(service, topic, text, 2000ms); });
        return serveUntil(server, sent);
    };
    // "halvor.Co_Player" shares the socket file of "halvor.Co Player"; the server must still tell
    // them apart.
    EXPECT_FALSE(send("halvor.Co_Player", kTopic, "Show"));
    // A topic that only adds a suffix to the real one is refused as well.
    EXPECT_FALSE(send(kService, "FormDDE2", "Show"));
    // An empty text is a valid execute and reaches the handler as one empty entry.
    EXPECT_TRUE(send(kService, kTopic, ""));
    EXPECT_EQ(received, (std::vector<std::string>{""}));
}

// A handler that shows a box runs the box's own event loop, which serves the link again.
// Every start that comes meanwhile has its answer at once and its connection closed;
// handlers never nest, the texts that came run after the box in their order, and a flood
// beyond what may wait is refused instead of kept.
TEST_F(LinkTest, AHandlerThatWaitsHoldsNoConnectionAndHandlersNeverNest) {
    // 1200 starts is far above the 256 that may wait, so most of the flood must be refused.
    constexpr int kStarts = 1200;
    constexpr int kMayWait = 256;
    std::vector<std::string> received;
    std::vector<bool> answers;
    int depth = 0;
    int deepest = 0;
    std::size_t descriptorsInBox = 0;
    std::unique_ptr<UnixLinkServer> server;
    // The handler captures the unique_ptr by reference so it can pump this same server from inside
    // itself, as a box's event loop would.
    server =
        std::make_unique<UnixLinkServer>(folder_, kService, kTopic, [&](std::string_view text) {
            received.emplace_back(text);
            // depth rises on entry and falls on exit, so deepest stays 1 only if processPending
            // never calls the handler while it is already running.
            deepest = std::max(deepest, ++depth);
            if (text == "box") {
                // The flood sends its starts one after another from another thread while the
                // handler serves the link until all have been answered.
                auto flood = std::async(std::launch::async, [this] {
                    UnixLinkClient client(folder_);
                    std::vector<bool> results;
                    for (int i = 0; i < kStarts; ++i) {
                        results.push_back(client.execute(
                            kService, kTopic, "CommandLine=" + std::to_string(i), 2000ms));
                    }
                    return results;
                });
                answers = serveUntil(*server, flood);
                // Counted inside the handler after the flood; a value equal to before shows no
                // accepted connection is held for the texts that wait.
                descriptorsInBox = OpenDescriptors();
            }
            --depth;
        });
    ASSERT_TRUE(server->listening());
    const std::size_t before = OpenDescriptors();

    UnixLinkClient client(folder_);
    auto box = std::async(std::launch::async,
                          [&] { return client.execute(kService, kTopic, "box", 2000ms); });
    EXPECT_TRUE(serveUntil(*server, box));

    ASSERT_EQ(answers.size(), static_cast<std::size_t>(kStarts));
    EXPECT_EQ(std::count(answers.begin(), answers.end(), true), kMayWait);
    EXPECT_TRUE(std::all_of(answers.begin(), answers.begin() + kMayWait, [](bool a) { return a; }));
    EXPECT_EQ(descriptorsInBox, before) << "connections held while the box is up";
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(deepest, 1);
    // The box text plus the 256 waiting texts, run after the box in order: received[1] is
    // "CommandLine=0" and the last is "CommandLine=255".
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kMayWait + 1));
    EXPECT_EQ(received.front(), "box");
    EXPECT_EQ(received[1], "CommandLine=0");
    EXPECT_EQ(received.back(), "CommandLine=" + std::to_string(kMayWait - 1));

    // Once the box is gone the link takes starts again.
    auto later = std::async(std::launch::async,
                            [&] { return client.execute(kService, kTopic, "Show", 2000ms); });
    // A start after the box is served at once, showing the wait limit is not left used up.
    EXPECT_TRUE(serveUntil(*server, later));
    EXPECT_EQ(received.back(), "Show");
}

TEST_F(LinkTest, SilentClientsCannotHoldTheServer) {
    int handled = 0;
    UnixLinkServer server(folder_, kService, kTopic, [&](std::string_view) { ++handled; });
    ASSERT_TRUE(server.listening());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, LinkSocketPath(folder_, kService, kTopic).c_str(),
                 sizeof address.sun_path - 1);
    // Each waits in the backlog with half a frame header, then sends nothing; one call
    // must not wait for each of them in turn.
    std::vector<int> silent;
    for (int i = 0; i < 8; ++i) {
        silent.push_back(::socket(AF_UNIX, SOCK_STREAM, 0));
        ASSERT_EQ(
            ::connect(silent.back(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
            0);
        // Two zero bytes are less than a full frame header, so each connection leaves the server
        // with a frame it can never finish.
        ASSERT_EQ(::send(silent.back(), "\0\0", 2, 0), 2);
    }

    const auto start = std::chrono::steady_clock::now();
    // A single call over eight such connections must finish within 1 s.
    server.processPending();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    // Closing the silent sockets lets the server see end of stream on any it still holds before
    // the next client.
    for (const int fd : silent) {
        ::close(fd);
    }

    // The server still serves the next client.
    UnixLinkClient client(folder_);
    auto sent = std::async(std::launch::async,
                           [&] { return client.execute(kService, kTopic, "Show", 2000ms); });
    EXPECT_TRUE(serveUntil(server, sent));
    // handled of 1 shows the partial frames never reached the handler; only the later "Show" did.
    EXPECT_EQ(handled, 1);
}

TEST_F(LinkTest, ProcessPendingReturnsAtOnceWhenNobodyWaits) {
    UnixLinkServer server(folder_, kService, kTopic, [](std::string_view) {});
    ASSERT_TRUE(server.listening());
    const auto start = std::chrono::steady_clock::now();
    server.processPending();
    // The 50 ms bound means processPending only serves connections that are already waiting and
    // never blocks for a new one.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms);
}

TEST_F(LinkTest, FolderAndSocketAreOwnerOnly) {
    EXPECT_EQ(folder_, runtime_.path() / "velloro");
    EXPECT_EQ(ModeOf(folder_), 0700u);
    UnixLinkServer server(folder_, kService, kTopic, [](std::string_view) {});
    ASSERT_TRUE(server.listening());
    EXPECT_EQ(ModeOf(LinkSocketPath(folder_, kService, kTopic)), 0600u);
}

TEST_F(LinkTest, ServerRemovesItsSocketFileWhenItEnds) {
    const auto socketPath = LinkSocketPath(folder_, kService, kTopic);
    {
        UnixLinkServer server(folder_, kService, kTopic, [](std::string_view) {});
        ASSERT_TRUE(std::filesystem::exists(socketPath));
    }
    // Leaving the scope destroys the server, which removes the socket file it created.
    EXPECT_FALSE(std::filesystem::exists(socketPath));
}

TEST(InstanceLock, IsHeldUntilItsOwnerGoesAway) {
    TempFolder folder;
    // Held through unique_ptr so reset can destroy it mid-test and release the lock.
    auto first = std::make_unique<FlockInstanceLock>(folder.path(), kService);
    FlockInstanceLock second(folder.path(), kService);
    // A different service name takes its own lock, independent of kService.
    FlockInstanceLock otherService(folder.path(), "Update");
    EXPECT_TRUE(first->tryAcquire());
    // Calling tryAcquire again on the holder keeps the lock and returns true.
    EXPECT_TRUE(first->tryAcquire()) << "asking again keeps it";
    // A second object for the same service is refused even within one process.
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_TRUE(otherService.tryAcquire());
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(InstanceLock, ALockThatCannotBeMadeLetsTheStartRunAsTheOnlyOne) {
    // Only a lock another process holds makes a start a later one; a missing folder
    // must not keep the player from starting.
    FlockInstanceLock lock("/nonexistent/velloro", kService);
    // A lock file that cannot be created counts as acquired, so the start goes on as the only
    // instance.
    EXPECT_TRUE(lock.tryAcquire());
}

TEST(PrepareLinkFolder, RefusesFoldersOthersCouldEnterOrThatAreNotOurs) {
    TempFolder runtime;
    TempFolder fallback;
    // The fallback candidate is "velloro-" followed by the effective user id, inside the fallback
    // folder.
    const auto fallbackFolder = fallback.path() / ("velloro-" + std::to_string(::geteuid()));
    // A folder of ours that others may enter is refused, and so is a symbolic link
    // (even to a private folder).
    std::filesystem::create_directory(runtime.path() / "velloro");
    std::filesystem::permissions(runtime.path() / "velloro", std::filesystem::perms(0755));
    std::filesystem::create_directory(fallback.path() / "private");
    std::filesystem::permissions(fallback.path() / "private", std::filesystem::perms(0700));
    std::filesystem::create_directory_symlink(fallback.path() / "private", fallbackFolder);
    // The 0755 runtime folder and the symlinked fallback are both refused, so no folder is
    // returned.
    EXPECT_EQ(PrepareLinkFolder(runtime.path().string(), fallback.path()), std::nullopt);

    // Changing a folder's owner needs root; non-root runs skip the ownership half.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    // Private folders that belong to someone else are refused.
    std::filesystem::permissions(runtime.path() / "velloro", std::filesystem::perms(0700));
    // The symlink is replaced by a real 0700 folder, so only the owner differs from an accepted
    // folder.
    std::filesystem::remove(fallbackFolder);
    std::filesystem::create_directory(fallbackFolder);
    std::filesystem::permissions(fallbackFolder, std::filesystem::perms(0700));
    ASSERT_EQ(::chown((runtime.path() / "velloro").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(fallbackFolder.c_str(), 65534, 65534), 0);
    EXPECT_EQ(PrepareLinkFolder(runtime.path().string(), fallback.path()), std::nullopt);
}

TEST(PrepareLinkFolder, FallsBackWhenTheRuntimeFolderIsUnsetOrUnusable) {
    TempFolder fallback;
    const auto expected = fallback.path() / ("velloro-" + std::to_string(::geteuid()));
    // Unset, empty, relative and missing runtime values each count as unusable and lead to the
    // same fallback folder.
    for (const std::optional<std::string>& runtime :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/dir"),
          std::optional<std::string>("/nonexistent/run/user")}) {
        EXPECT_EQ(PrepareLinkFolder(runtime, fallback.path()), expected)
            << runtime.value_or("(unset)");
    }
    // The created fallback folder is made owner-only.
    EXPECT_EQ(ModeOf(expected), 0700u);
}

// Spaces and slashes become '_' and dots are kept. A bare ".." gets a leading '_' so it cannot
// name the parent entry, and an empty name becomes "_".
TEST(LinkFileName, KeepsPlainCharactersOnly) {
    EXPECT_EQ(LinkFileName("halvor.Co Player"), "halvor.Co_Player");
    EXPECT_EQ(LinkFileName("a/../b"), "a_.._b");
    EXPECT_EQ(LinkFileName(".."), "_..");
    EXPECT_EQ(LinkFileName(""), "_");
}

}  // namespace
}  // namespace velloro
