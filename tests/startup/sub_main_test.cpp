// The start-up procedure: a whole installation brings up the start-up window; a player
// component that cannot be made is reported and the registration script is started.

#include "player/startup/sub_main.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <stdexcept>

#include "tests/fakes/fake_link.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_process_table.h"
#include "tests/fakes/fake_program_starter.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

// A program folder, fakes for every port, and a first-instance start-up window; tests decide
// whether the registration script exists.
class SubMainTest : public ::testing::Test {
  protected:
    // Writes the registration script at QvodPlayer/QvodReg.bat under the program folder, the path
    // the damaged case expects to be started.
    void AddRegistrationScript() {
        std::filesystem::create_directories(program.path() / "QvodPlayer");
        std::ofstream(program.path() / "QvodPlayer" / "QvodReg.bat") << "true\n";
    }

    TempFolder program;
    FakeMessageBox messages;
    FakeProgramStarter starter;
    FakeProcessTable processes;
    FakeInstanceLock lock;
    FakeLinkServer server;
    FakeLinkClient client;
    ui::Form mainWindow{"Form1"};
    LoadingForm loading{
        {processes, lock, server, client, "", [] {}}, mainWindow, [](const std::string&) {}};
    // Holds the message-box and starter fakes and the temporary program folder by reference for
    // SubMain.
    SubMainPorts ports{messages, starter, program.path()};
};

TEST_F(SubMainTest, AWholeInstallationBringsUpTheZeroSizeStartUpWindow) {
    AddRegistrationScript();
    // A non-zero width shows that SubMain itself sets the window back to zero size.
    loading.SetWidth(1200);

    EXPECT_EQ(SubMain(
                  loading, [] { return true; }, ports),
              StartupOutcome::Running);

    EXPECT_TRUE(loading.IsLoaded());
    EXPECT_TRUE(loading.Visible());
    EXPECT_EQ(loading.Width(), 0);
    EXPECT_EQ(loading.Height(), 0);
    // One attempt shows the window was loaded exactly once.
    EXPECT_EQ(lock.attempts, 1);
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_TRUE(starter.scripts.empty());
}

// A component factory that returns false, throws, or is empty, named for test output.
struct DamagedCase {
    const char* name;
    PlayerComponentFactory factory;

    friend void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedTest : public SubMainTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedTest, ReportsAndRunsTheRegistrationScript) {
    AddRegistrationScript();

    // Each of the three factory outcomes counts as damaged components.
    EXPECT_EQ(SubMain(loading, GetParam().factory, ports), StartupOutcome::ComponentsDamaged);

    // The exact message text and caption shown, with an OK button and an error icon.
    const FakeMessageBox::Request expected{"播放器组件损坏，重启软件即可恢复！", "运行时发生错误！",
                                           MessageBoxButtons::Ok, MessageBoxIcon::Error};
    EXPECT_EQ(messages.requests, std::vector<FakeMessageBox::Request>{expected});
    EXPECT_EQ(starter.scripts,
              std::vector<std::filesystem::path>{program.path() / "QvodPlayer" / "QvodReg.bat"});
    // SubMain stops before loading the start-up window, so it is neither loaded nor shown.
    EXPECT_FALSE(loading.IsLoaded());
    EXPECT_FALSE(loading.Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Factories, DamagedTest,
    ::testing::Values(DamagedCase{"refused", [] { return false; }},
                      DamagedCase{"throws", []() -> bool { throw std::runtime_error("339"); }},
                      DamagedCase{"missing", {}}));

// The message is still shown when the script does not exist, but no start of it is attempted.
TEST_F(SubMainTest, WithoutTheRegistrationScriptOnlyTheMessageIsShown) {
    EXPECT_EQ(SubMain(
                  loading, [] { return false; }, ports),
              StartupOutcome::ComponentsDamaged);
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(starter.scripts.empty());
}

}  // namespace
}  // namespace velloro
