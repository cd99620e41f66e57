// The start-up window: its load steps, its 100 ms timer and the execute texts of the
// hand-over link, with fake processes, link ends and main window.

#include "player/startup/loading_form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fakes/fake_link.h"
#include "tests/fakes/fake_process_table.h"
#include "ui/manual_timer_scheduler.h"

namespace velloro {
namespace {

using std::chrono::milliseconds;

// Builds one first-instance start-up window over fakes. Each member the window refers to is
// declared before `loading`, so it already exists when the window is constructed.
class LoadingFormTest : public ::testing::Test {
  protected:
    LoadingFormTest() {
        // Counts main-window loads, so tests can tell a first load from a repeated Show.
        mainWindow.Load = [this] { ++mainLoads; };
        // Starts minimized, so a test can see Show restore it to Normal.
        mainWindow.SetWindowState(ui::WindowState::Minimized);
        // Registers the window's timers with the manual scheduler, so Advance drives Timer1
        // without a clock.
        scheduler.AddAll(loading);
        // Fills the process table before any test runs StartUp, so the first load has processes 10
        // to 12 to end.
        AddQvodProcesses();
    }

    // Stray Qvod players in any letter case, next to processes that must live on.
    void AddQvodProcesses() {
        // Only ids 10, 11 and 12 are expected to be terminated; 13 and 14 show that a similar name
        // or the player itself is left alone.
        processes.processes = {{10, "QvodPlayer.exe"},
                               {11, "QVODPLAYER.EXE"},
                               {12, "qvodplayer"},
                               {13, "QvodTerminal.exe"},
                               {14, "Velloro"}};
    }

    // What SubMain does to bring the window up.
    void StartUp() {
        // Loading runs the instance test and the process clean-up; showing alone does neither.
        loading.EnsureLoaded();
        loading.Show();
    }

    FakeProcessTable processes;
    FakeInstanceLock lock;
    FakeLinkServer server;
    FakeLinkClient client;
    std::vector<std::string> endings;
    std::vector<std::string> opened;
    ui::Form mainWindow{"Form1"};
    int mainLoads = 0;
    std::string commandLine;
    // Its first argument is the ports the window uses (processes, lock, link ends, command line,
    // ending callback); the last is the file-open callback.
    LoadingForm loading{
        {processes, lock, server, client, commandLine, [this] { endings.push_back("ended"); }},
        mainWindow,
        [this](const std::string& path) { opened.push_back(path); }};
    // Constructed after `loading`, so the constructor body can add the form's timers to it.
    ui::ManualTimerScheduler scheduler;
};

// Construction alone, before StartUp, already starts the 100 ms timer and attaches the link
// handler.
TEST_F(LoadingFormTest, IsAnInvisibleBorderlessWindowWithARunningTimer) {
    EXPECT_EQ(loading.Name(), "loading");
    EXPECT_EQ(loading.Caption(), "loading");
    EXPECT_EQ(loading.BorderStyle(), ui::BorderStyle::None);
    EXPECT_FALSE(loading.ShowInTaskbar());
    EXPECT_EQ(loading.Width(), 0);
    EXPECT_EQ(loading.Height(), 0);
    EXPECT_EQ(loading.Timer1.Interval(), 100);
    EXPECT_TRUE(loading.Timer1.IsRunning());
    EXPECT_TRUE(server.hasHandler());
}

// One execute text, whether it must bring up the main window, and the paths it must open.
struct ExecuteCase {
    const char* text;
    bool showsMain;
    std::vector<std::string> opened;

    friend void PrintTo(const ExecuteCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class ExecuteTest : public LoadingFormTest, public ::testing::WithParamInterface<ExecuteCase> {};

// Every text is accepted. Only the exact text "Show" shows the main window, and only a leading,
// case-sensitive "CommandLine=" opens what follows it with every quote removed. For example,
// `CommandLine="/tmp/a b.mkv" x ""` opens `/tmp/a b.mkv x `.
TEST_P(ExecuteTest, ActsOnlyOnItsOwnTextsAndAcceptsEveryExecute) {
    const ExecuteCase& c = GetParam();
    StartUp();

    // deliver returns what the handler answers, so true here means the execute was accepted even
    // when nothing happened.
    EXPECT_TRUE(server.deliver(c.text));

    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(mainWindow.Visible(), c.showsMain);
    EXPECT_EQ(mainLoads, c.showsMain ? 1 : 0);
    if (c.showsMain) {
        EXPECT_EQ(mainWindow.WindowState(), ui::WindowState::Normal);
        // Showing the main window also hides the start-up window and stops its timer, so it cannot
        // fire a second time.
        EXPECT_FALSE(loading.Visible());
        EXPECT_FALSE(loading.Timer1.IsRunning());
    } else {
        EXPECT_EQ(mainWindow.WindowState(), ui::WindowState::Minimized);
        EXPECT_TRUE(loading.Visible());
        EXPECT_TRUE(loading.Timer1.IsRunning());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExecuteTest,
    ::testing::Values(
        ExecuteCase{"Show", true, {}}, ExecuteCase{"Count", false, {}},
        ExecuteCase{"ShowTime", false, {}},
        ExecuteCase{"CommandLine=\"/tmp/a b.mkv\"", false, {"/tmp/a b.mkv"}},
        ExecuteCase{"CommandLine=/tmp/clip.avi", false, {"/tmp/clip.avi"}},
        // several arguments arrive as one path, every quote removed
        ExecuteCase{"CommandLine=\"/tmp/a b.mkv\" x \"\"", false, {"/tmp/a b.mkv x "}},
        ExecuteCase{"CommandLine=", false, {""}},
        ExecuteCase{"CommandLine=CommandLine=a", false, {"CommandLine=a"}},
        ExecuteCase{"commandline=/tmp/a.mkv", false, {}},
        ExecuteCase{"CommandLinex/tmp/a.mkv", false, {}}, ExecuteCase{"CommandLine", false, {}},
        ExecuteCase{" CommandLine=/tmp/a.mkv", false, {}}, ExecuteCase{"show", false, {}},
        ExecuteCase{"Show ", false, {}}, ExecuteCase{"ShowCommandLine=/tmp/a.mkv", false, {}},
        ExecuteCase{"", false, {}}));

// The open callback throws; the execute must still be answered with true, so the exception does
// not reach the link.
TEST_F(LoadingFormTest, AFailingOpenIsSwallowedAndStillAccepted) {
    LoadingForm throwing({processes, lock, server, client, "", [] {}}, mainWindow,
                         [](const std::string&) { throw std::runtime_error("no player"); });
    EXPECT_TRUE(server.deliver("CommandLine=/tmp/a.mkv"));
}

TEST_F(LoadingFormTest, FirstInstanceEndsQvodPlayersAndStops) {
    StartUp();
    // Only the processes whose names match in any letter case are ended; 13 and 14 remain.
    EXPECT_EQ(processes.terminated, (std::vector<int>{10, 11, 12}));
    // A first instance hands nothing over and does not end itself.
    EXPECT_TRUE(client.executes.empty());
    EXPECT_TRUE(endings.empty());
    EXPECT_TRUE(loading.Visible());
    EXPECT_FALSE(mainWindow.Visible());
}

TEST_F(LoadingFormTest, TimerShowsTheMainWindowOnceAndReloadsItselfHidden) {
    StartUp();
    // Restores the process list before the timer's reload, so that reload's terminations appear as
    // a second 10, 11, 12.
    AddQvodProcesses();
    // At 99 ms the 100 ms timer has not yet fired.
    scheduler.Advance(milliseconds(99));
    EXPECT_FALSE(mainWindow.Visible());

    scheduler.Advance(milliseconds(1));
    EXPECT_TRUE(mainWindow.Visible());
    EXPECT_EQ(mainLoads, 1);
    EXPECT_TRUE(loading.IsLoaded());
    EXPECT_FALSE(loading.Visible());
    EXPECT_FALSE(loading.Timer1.IsRunning());
    // The load ran again: the Qvod players ended a second time, the instance test again.
    EXPECT_EQ(processes.terminated, (std::vector<int>{10, 11, 12, 10, 11, 12}));
    // Two lock attempts show that the instance test ran in both the first load and the reload.
    EXPECT_EQ(lock.attempts, 2);

    // A long further advance changes nothing, which shows the timer fires only once.
    scheduler.Advance(milliseconds(1000));
    EXPECT_EQ(mainLoads, 1);
    EXPECT_EQ(lock.attempts, 2);
    // Still the link's receiving end.
    EXPECT_TRUE(server.deliver("CommandLine=/tmp/b.mkv"));
    EXPECT_EQ(opened, std::vector<std::string>{"/tmp/b.mkv"});
}

TEST_F(LoadingFormTest, ShowWithinTheFirst100MsStopsTheTimer) {
    StartUp();
    scheduler.Advance(milliseconds(50));
    // Hidden first, so the Show execute visibly brings the window back.
    mainWindow.Hide();
    EXPECT_TRUE(server.deliver("Show"));
    EXPECT_TRUE(mainWindow.Visible());

    scheduler.Advance(milliseconds(1000));
    EXPECT_EQ(mainLoads, 1);
    EXPECT_FALSE(loading.Visible());
    EXPECT_TRUE(loading.IsLoaded());
    EXPECT_EQ(lock.attempts, 1);  // not closed and loaded again
}

// The timer has already loaded and shown the main window; a later Show must restore it from hidden
// and maximized without loading it again.
TEST_F(LoadingFormTest, ShowRestoresAHiddenMainWindowLaterOn) {
    StartUp();
    scheduler.Advance(milliseconds(100));
    mainWindow.SetWindowState(ui::WindowState::Maximized);
    mainWindow.Hide();

    EXPECT_TRUE(server.deliver("Show"));
    EXPECT_TRUE(mainWindow.Visible());
    EXPECT_EQ(mainWindow.WindowState(), ui::WindowState::Normal);
    EXPECT_EQ(mainLoads, 1);
}

// A later start's command line and the execute texts it must send, in order.
struct LaterStartCase {
    const char* commandLine;
    std::vector<std::string> sent;

    friend void PrintTo(const LaterStartCase& c, std::ostream* out) {
        *out << '"' << c.commandLine << '"';
    }
};

class LaterStartTest : public ::testing::TestWithParam<LaterStartCase> {};

TEST_P(LaterStartTest, HandsOverAndEndsWithoutShowingAnything) {
    FakeProcessTable processes;
    processes.processes = {{10, "QvodPlayer.exe"}};
    FakeInstanceLock lock;
    // The lock is not acquired, so this start is not the first.
    lock.first = false;
    FakeLinkServer server;
    FakeLinkClient client;
    client.accepts = false;  // a first instance that refuses changes nothing
    ui::Form mainWindow("Form1");
    int endings = 0;
    LoadingForm loading(
        {processes, lock, server, client, GetParam().commandLine, [&] { ++endings; }}, mainWindow,
        [](const std::string&) {});

    // EnsureLoaded alone does the whole hand-over: it ends the stray processes, sends the texts,
    // and calls the ending callback once, without any Show.
    loading.EnsureLoaded();

    EXPECT_EQ(processes.terminated, std::vector<int>{10});
    EXPECT_EQ(client.texts(), GetParam().sent);
    for (const auto& execute : client.executes) {
        EXPECT_EQ(execute.service, "halvor.Co Player");
        EXPECT_EQ(execute.topic, "FormDDE");
    }
    EXPECT_EQ(endings, 1);
    // The handler stays unattached, so this process never handles the executes it sends.
    EXPECT_FALSE(server.hasHandler()) << "a later start must not answer its own executes";
    EXPECT_FALSE(mainWindow.IsLoaded());
}

// "CommandLine=…" is sent only when the command line is not empty; the three fixed texts are
// always sent.
INSTANTIATE_TEST_SUITE_P(CommandLines, LaterStartTest,
                         ::testing::Values(LaterStartCase{"", {"Show", "Count", "ShowTime"}},
                                           LaterStartCase{"\"/tmp/a b.mkv\"",
                                                          {"Show", "Count", "ShowTime",
                                                           "CommandLine=\"/tmp/a b.mkv\""}}));

// The handler is attached for the form's lifetime only; after destruction the server has none and
// a delivery returns false.
TEST(LoadingFormLifetime, LeavesTheLinkWithoutAHandlerWhenItGoes) {
    FakeProcessTable processes;
    FakeInstanceLock lock;
    FakeLinkServer server;
    FakeLinkClient client;
    ui::Form mainWindow("Form1");
    {
        LoadingForm loading({processes, lock, server, client, "", [] {}}, mainWindow,
                            [](const std::string&) {});
        // Answered while the form exists, so the false later comes from the detach alone.
        EXPECT_TRUE(server.deliver("Count"));
    }
    EXPECT_FALSE(server.hasHandler());
    EXPECT_FALSE(server.deliver("Show"));
}

}  // namespace
}  // namespace velloro
