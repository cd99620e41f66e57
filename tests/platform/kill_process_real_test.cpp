// KillProcessByName against real processes that the test starts itself.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "common/kill_process.h"
#include "platform/proc_process_table.h"
#include "tests/platform/child_process.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;

TEST(ProcProcessTable, ListsTheCallingProcessUnderItsExecutableName) {
    ProcProcessTable table;
    const auto entries = table.snapshot();
    ASSERT_TRUE(entries);
    const auto self =
        std::find_if(entries->begin(), entries->end(),
                     [&](const ProcessEntry& entry) { return entry.pid == table.selfPid(); });
    ASSERT_NE(self, entries->end());
    // The test binary must be named platform_tests for this to match.
    EXPECT_EQ(self->executableName, "platform_tests");
}

TEST(ProcProcessTable, LeavesOutZombiesWhichNoSignalEnds) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    // Not reaped yet: a zombie until waitpid below.
    siginfo_t info{};
    // WNOWAIT waits for the exit without reaping, so the child stays a zombie while the snapshot
    // is taken. waitpid then reaps it.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    ProcProcessTable table;
    const auto entries = table.snapshot();
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(entries);
    // The zombie must be left out, while the caller still appears.
    EXPECT_TRUE(std::none_of(entries->begin(), entries->end(),
                             [&](const ProcessEntry& entry) { return entry.pid == child; }));
    EXPECT_TRUE(std::any_of(entries->begin(), entries->end(), [&](const ProcessEntry& entry) {
        return entry.pid == table.selfPid();
    }));
}

TEST(ProcProcessTable, NoSnapshotWithoutProcfs) {
    ProcProcessTable table("/nonexistent/proc");
    // A missing procfs root gives no snapshot at all, not an empty list.
    EXPECT_EQ(table.snapshot(), std::nullopt);
}

TEST(ProcProcessTable, RefusesIdsThatAddressGroups) {
    ProcProcessTable table;
    // For kill(), 0 addresses the caller's process group and -1 every process it may signal, so
    // terminate refuses both.
    EXPECT_FALSE(table.terminate(0));
    EXPECT_FALSE(table.terminate(-1));
}

TEST(ExecutableNameOf, FallsBackFromExeToCommandLineToCommand) {
    TempFolder proc;
    const auto write = [](const std::filesystem::path& file, std::string_view content) {
        std::ofstream(file, std::ios::binary) << content;
    };
    const auto full = proc.path() / "1";
    std::filesystem::create_directory(full);
    // The exe link's target ends in " (deleted)". The name is that target's file name without the
    // suffix, and cmdline is ignored.
    std::filesystem::create_symlink("/opt/q/QvodPlayer.exe (deleted)", full / "exe");
    // The explicit length keeps the zero byte: 14 + 1 + 3 = 18.
    write(full / "cmdline", std::string_view("/usr/bin/other\0arg", 18));
    EXPECT_EQ(ExecutableNameOf(full), "QvodPlayer.exe") << "exe link, \" (deleted)\" dropped";

    const auto hidden = proc.path() / "2";
    std::filesystem::create_directory(hidden);
    // There is no exe link, so argv[0]'s file name is used: 17 + 1 + 3 + 1 = 22 bytes. comm holds
    // the shorter "QvodPlay", which is not used.
    write(hidden / "cmdline", std::string_view("/opt/q/QvodPlayer\0--x\0", 22));
    write(hidden / "comm", "QvodPlay\n");
    EXPECT_EQ(ExecutableNameOf(hidden), "QvodPlayer") << "exe unreadable: argv[0]";

    const auto kernel = proc.path() / "3";
    std::filesystem::create_directory(kernel);
    write(kernel / "cmdline", "");
    write(kernel / "comm", "kthreadd\n");
    // An empty cmdline falls back to comm, without its newline.
    EXPECT_EQ(ExecutableNameOf(kernel), "kthreadd") << "no command line: comm";

    // A process folder that does not exist gives "".
    EXPECT_EQ(ExecutableNameOf(proc.path() / "4"), "");
}

TEST(KillProcessByName, EndsRealProcessesByFileNameIgnoringCase) {
    TempFolder folder;
    // Copies of /bin/sleep under chosen names, so each running process shows that name as its
    // executable.
    const auto copy = [&](const char* name) {
        const auto file = folder.path() / name;
        std::filesystem::copy_file("/bin/sleep", file);
        std::filesystem::permissions(file, std::filesystem::perms(0755));
        return file.string();
    };
    ChildProcess exact(copy("QvodPlayer.exe"), {"QvodPlayer.exe", "30"});
    ChildProcess bare(copy("QVODPLAYER"), {"QVODPLAYER", "30"});
    ChildProcess longer(copy("QvodPlayerX"), {"QvodPlayerX", "30"});
    ASSERT_GT(exact.pid(), 0);
    ASSERT_GT(bare.pid(), 0);
    ASSERT_GT(longer.pid(), 0);
    // Give the children time to exec, so that /proc shows the new names.
    std::this_thread::sleep_for(100ms);

    ProcProcessTable table;
    // "qvodplayer.exe" must match "QvodPlayer.exe" ignoring case, and also "QVODPLAYER", which
    // lacks the .exe suffix. It must not match "QvodPlayerX".
    KillProcessByName(table, "qvodplayer.exe");

    const auto exactStatus = exact.wait(5s);
    const auto bareStatus = bare.wait(5s);
    ASSERT_TRUE(exactStatus);
    ASSERT_TRUE(bareStatus);
    EXPECT_TRUE(WIFSIGNALED(*exactStatus) && WTERMSIG(*exactStatus) == SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(*bareStatus) && WTERMSIG(*bareStatus) == SIGKILL);
    // Still running after 200 ms means the longer name was left alone.
    EXPECT_EQ(longer.wait(200ms), std::nullopt) << "a longer name must not match";
}

TEST(KillProcessByName, EndsOthersFirstAndThenTheCallerWithExitCodeZero) {
    // A helper and a sleeping process share a name unique to this test; the helper ends
    // all processes of that name, itself last.
    TempFolder folder;
    // Adding the test's pid makes the name unique to this run.
    const std::string name = "Velloro" + std::to_string(::getpid());
    std::filesystem::create_directory(folder.path() / "a");
    std::filesystem::create_directory(folder.path() / "b");
    std::filesystem::copy_file("/bin/sleep", folder.path() / "a" / name);
    std::filesystem::copy_file(VELLORO_LINK_PEER, folder.path() / "b" / name);
    ChildProcess other((folder.path() / "a" / name).string(), {name, "30"});
    ASSERT_GT(other.pid(), 0);
    std::this_thread::sleep_for(100ms);

    // The helper at VELLORO_LINK_PEER runs in its kill mode under the shared name, asking for name
    // + ".EXE". Exiting with 0 rather than returning shows it ended itself after the sleeping copy
    // was killed.
    ChildProcess caller((folder.path() / "b" / name).string(), {name, "kill", name + ".EXE"});
    const auto callerStatus = caller.wait(5s);
    ASSERT_TRUE(callerStatus);
    EXPECT_TRUE(WIFEXITED(*callerStatus));
    EXPECT_EQ(WEXITSTATUS(*callerStatus), 0);
    const auto otherStatus = other.wait(5s);
    ASSERT_TRUE(otherStatus);
    EXPECT_TRUE(WIFSIGNALED(*otherStatus) && WTERMSIG(*otherStatus) == SIGKILL);
}

}  // namespace
}  // namespace velloro
