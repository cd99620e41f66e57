// The launcher with real processes: a program folder holding the launcher and a stub
// player app library, a link folder of the test's own. The first start loads the app
// and serves the link; later starts hand over and end without loading it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/unix_link.h"
#include "player/startup/link_names.h"
#include "tests/platform/child_process.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class LauncherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // A copy, not a link: the launcher finds its folder through /proc/self/exe.
        fs::copy_file(VELLORO_LAUNCHER, launcher_);
        fs::copy_file(VELLORO_STUB_APP, program_.path() / "libvelloro_player_app.so");
        ASSERT_EQ(::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1), 0);
        ASSERT_EQ(::setenv("VELLORO_STUB_LOG", log_.c_str(), 1), 0);
        ASSERT_EQ(::setenv("VELLORO_STUB_MARKER", marker_.c_str(), 1), 0);
    }

    std::unique_ptr<ChildProcess> startFirst() {
        auto first =
            std::make_unique<ChildProcess>(launcher_.string(), std::vector<std::string>{"Velloro"});
        EXPECT_GT(first->pid(), 0);
        EXPECT_EQ(first->readLine(10s), "ready");
        return first;
    }

    // Starts the launcher with `arguments` and expects it to end with status 0.
    void startLater(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "Velloro");
        ChildProcess later(launcher_.string(), arguments);
        const auto status = later.wait(5s);
        ASSERT_TRUE(status) << "a later start did not end";
        EXPECT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 0);
    }

    // The log once it has `count` lines (or whatever it has after 5 s).
    std::vector<std::string> logWith(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        auto lines = ReadLines(log_);
        while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
            lines = ReadLines(log_);
        }
        return lines;
    }

    TempFolder program_;
    TempFolder runtime_;  // mode 0700, as a real runtime folder
    TempFolder work_;
    std::filesystem::path launcher_ = program_.path() / "Velloro";
    std::filesystem::path log_ = work_.path() / "log.txt";
    std::filesystem::path marker_ = work_.path() / "marker.txt";
};

TEST_F(LauncherTest, LaterStartsHandOverInOrderAndNeverLoadTheApp) {
    auto first = startFirst();

    startLater({"/tmp/a b.mkv"});
    startLater({});

    const std::vector<std::string> expected = {
        "execute Show",      "execute Count",
        "execute ShowTime",  "execute CommandLine=\"/tmp/a b.mkv\"",
        "open /tmp/a b.mkv", "execute Show",
        "execute Count",     "execute ShowTime"};
    EXPECT_EQ(logWith(expected.size()), expected);
    EXPECT_EQ(ReadLines(marker_),
              std::vector<std::string>{"loaded " + std::to_string(first->pid())});
    EXPECT_FALSE(first->wait(0ms)) << "the first player ended";
}

TEST_F(LauncherTest, AKilledFirstPlayerDoesNotStopTheNextStartFromBeingFirst) {
    auto crashed = startFirst();
    ASSERT_EQ(::kill(crashed->pid(), SIGKILL), 0);
    ASSERT_TRUE(crashed->wait(5s));
    // Its socket file is left behind, as after any crash.
    EXPECT_TRUE(std::filesystem::exists(
        LinkSocketPath(runtime_.path() / "velloro", kLinkService, kLinkTopic)));

    auto next = startFirst();
    startLater({"/tmp/clip.avi"});

    EXPECT_EQ(logWith(5).size(), 5u);
    EXPECT_EQ(ReadLines(marker_).size(), 2u);
}

TEST_F(LauncherTest, AMissingAppLibraryEndsTheFirstStartWithAnError) {
    std::filesystem::remove(program_.path() / "libvelloro_player_app.so");
    ChildProcess first(launcher_.string(), {"Velloro"});
    const auto status = first.wait(5s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
}

}  // namespace
}  // namespace velloro
