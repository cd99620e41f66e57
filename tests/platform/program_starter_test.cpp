/*
 * Tests the starter that launches helper programs, scripts and an address opener. Each fixture
 * test makes a fresh temporary folder the current directory and writes recorder scripts there; a
 * recorder writes how it was called to out.txt, which the test polls. The program rules prefer an
 * exact file name, otherwise drop a ".exe" suffix in any letter case. Started children must be
 * reaped.
 */
#include "platform/spawn_program_starter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <thread>

#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

using namespace std::chrono_literals;

void WriteScript(const std::filesystem::path& file, const std::string& body) {
    // The shebang line and the 0755 mode let the program be executed directly.
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(file, std::filesystem::perms(0755));
}

// The first line of `file` once it appears (within 5 s).
std::optional<std::string> AwaitLine(const std::filesystem::path& file) {
    // 500 tries 10 ms apart give the 5 s limit.
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(file);
        std::string line;
        if (in && std::getline(in, line)) {
            return line;
        }
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

// True when this process has no child left, not even one that ended and waits to be reaped.
bool HasNoChildren() {
    // With WNOHANG, waitpid fails with ECHILD only when no child exists at all. An ended but
    // unreaped child is reaped here and returns its pid, so the result is false.
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class ProgramStarterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The current folder is process-wide, so it is restored in TearDown for the tests that
        // follow.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    // A script that writes its arguments (after a marker) into `out`, via a temporary file
    // so that the test never reads half of it.
    void writeRecorder(const std::string& name, const std::string& marker) {
        // mv renames within one folder, so AwaitLine sees either no file or the whole line.
        WriteScript(folder_.path() / name, "echo \"" + marker + " $*\" > \"" + out_.string() +
                                               ".tmp\" && mv \"" + out_.string() + ".tmp\" \"" +
                                               out_.string() + "\"");
    }

    TempFolder folder_;
    std::filesystem::path out_ = folder_.path() / "out.txt";
    std::filesystem::path previous_;
    // The starter's search path is limited to /usr/bin and /bin.
    SpawnProgramStarter starter_{"/usr/bin:/bin"};
};

TEST_F(ProgramStarterTest, StartsTheBareNameForAnExeFromTheCurrentFolderAndLeavesNoZombie) {
    writeRecorder("Update", "bare");
    // No file "Update.exe" exists, so the bare "Update" runs. $* joins the arguments with spaces,
    // giving "bare a b c".
    EXPECT_TRUE(starter_.startProgram("Update.exe", {"a b", "c"}));
    EXPECT_EQ(AwaitLine(out_), "bare a b c");
    // The pause lets the script end, so it would remain as a zombie unless the starter reaped it.
    std::this_thread::sleep_for(50ms);  // the program has ended by now
    EXPECT_TRUE(HasNoChildren());
}

TEST_F(ProgramStarterTest, PrefersTheExactFileName) {
    writeRecorder("Orlenta.exe", "exact");
    writeRecorder("Orlenta", "bare");
    EXPECT_TRUE(starter_.startProgram("Orlenta.exe", {}));
    // The trailing space comes from "$*" with no arguments.
    EXPECT_EQ(AwaitLine(out_), "exact ");
}

TEST_F(ProgramStarterTest, FailsSilentlyWhenNothingCanBeStarted) {
    EXPECT_FALSE(starter_.startProgram("Missing.exe", {}));
    EXPECT_FALSE(starter_.startProgram("", {}));
    std::ofstream(folder_.path() / "NotExecutable") << "#!/bin/sh\n";
    // The file exists without an execute bit, so it is refused, and no child is left behind by any
    // failed start.
    EXPECT_FALSE(starter_.startProgram("NotExecutable.exe", {}));
    EXPECT_TRUE(HasNoChildren());
}

TEST_F(ProgramStarterTest, OpensAnAddressWithTheOpener) {
    writeRecorder("opener", "open");
    SpawnProgramStarter starter(folder_.path().string(), "opener");
    EXPECT_TRUE(starter.openAddress("http://127.0.0.1/x?a=1&b=2"));
    EXPECT_EQ(AwaitLine(out_), "open http://127.0.0.1/x?a=1&b=2");
    // The opener is looked up only on the given path, so a missing folder fails.
    EXPECT_FALSE(SpawnProgramStarter("/nonexistent", "opener").openAddress("http://127.0.0.1/"));
}

TEST_F(ProgramStarterTest, RunsAScriptThroughTheShell) {
    // Not executable: the shell reads it.
    std::ofstream(folder_.path() / "QvodReg.bat")
        << "echo registered > \"" << out_.string() << "\"\n";
    // The script is not executable and has no shebang line, yet runs because the shell reads it.
    EXPECT_TRUE(starter_.runScript(folder_.path() / "QvodReg.bat"));
    EXPECT_EQ(AwaitLine(out_), "registered");
    EXPECT_FALSE(starter_.runScript(folder_.path() / "absent.bat"));
}

TEST(ResolveProgram, FollowsTheExeRule) {
    TempFolder folder;
    for (const char* name : {"Velloro", "Both.exe", "Both"}) {
        std::ofstream(folder.path() / name) << "";
    }
    std::filesystem::create_directory(folder.path() / "Dir");
    const auto& f = folder.path();
    EXPECT_EQ(ResolveProgram(f, "Velloro.exe"), f / "Velloro");
    EXPECT_EQ(ResolveProgram(f, "Velloro.EXE"), f / "Velloro");
    EXPECT_EQ(ResolveProgram(f, "Velloro"), f / "Velloro");
    EXPECT_EQ(ResolveProgram(f, "Both.exe"), f / "Both.exe");
    // Case differs from the file "Velloro", and no lookup ignores case, so nothing is found.
    EXPECT_EQ(ResolveProgram(f, "velloro.exe"), std::nullopt) << "Linux file names keep their case";
    EXPECT_EQ(ResolveProgram(f, "Dir"), std::nullopt);
    EXPECT_EQ(ResolveProgram(f, ".exe"), std::nullopt);
    EXPECT_EQ(ResolveProgram(f, ""), std::nullopt);
    // A relative name with a slash resolves against the given base folder.
    EXPECT_EQ(ResolveProgram("/", "bin/sh"), std::filesystem::path("/bin/sh"));
    // A path keeps the rule: the program folder's "Update.exe" is its "Update".
    EXPECT_EQ(ResolveProgram("/", (f / "Velloro.exe").string()), f / "Velloro");
    EXPECT_EQ(ResolveProgram("/", (f / "Both.exe").string()), f / "Both.exe");
    EXPECT_EQ(ResolveProgram("/", (f / "Dir" / "Missing.exe").string()), std::nullopt);
}

}  // namespace
}  // namespace velloro
