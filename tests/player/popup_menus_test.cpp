// The popup menus of `opencaidan` on a whole Player with fake ports: where each menu pops
// up, what every entry does (one table per menu), the address dialog's rules, show/hide
// both ways and the order of quitting.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/drive_table.h"
#include "player/shell/player.h"
#include "tests/fakes/fake_player_ports.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

using Calls = std::vector<std::string>;

Deployment Hosts() {
    Deployment hosts;
    hosts.siteHost = "site.example";
    hosts.companyHost = "company.example";
    hosts.helpHost = "help.example";
    hosts.updateHost = "update.example";
    return hosts;
}

// Drives whose folders do not exist: the media library finds nothing and reads no disk.
const DriveTable& NoDrives() {
    // Every drive name resolves to one missing folder. The table is static, so it outlives every
    // Player that keeps a pointer to it.
    static const DriveTable drives([](const std::string&) -> std::optional<std::string> {
        return "/nonexistent/velloro-test-drive";
    });
    return drives;
}

// Builds the fake ports with the test hosts and the given program folder, then points drives at
// the empty table; the default folder serves tests that need no settings file.
PlayerPorts Ports(FakePlayerPorts& fakes, std::filesystem::path folder = "/opt/velloro") {
    PlayerPorts ports = fakes.ports(Hosts(), std::move(folder));
    ports.drives = &NoDrives();
    return ports;
}

// A program folder with its settings file, so that the main window loads.
struct InstalledFolder {
    // The constructor body runs after the folder member is built, so the temp folder exists when
    // Version.ini is written into it.
    InstalledFolder() {
        std::ofstream(folder.path() / "Version.ini") << "[Version1]\nVersion=1.0\n";
    }
    const std::filesystem::path& path() const { return folder.path(); }
    TempFolder folder;
};

// The control calls of one play, in order: stop, set the advert page, set the link, start.
Calls kPlaySequence(const std::string& advertPage, const std::string& link) {
    return {"StopPlayback", "SetAdvertPage:" + advertPage, "SetLink:" + link, "StartPlayback"};
}

class PopupMenusTest : public ::testing::Test {
  protected:
    // The window is shown and then the calls are cleared, so each test sees only the control calls
    // its own steps make.
    PopupMenusTest() {
        form.Show();
        control.calls.clear();
    }

    std::vector<std::string> Captions(const ui::MenuItem& menu) {
        std::vector<std::string> captions;
        for (const auto& item : menu.Items()) {
            captions.push_back(item->Caption());
        }
        return captions;
    }
    // ASSERT_LT in a void helper returns only from the helper on failure; the caller carries on,
    // with the failure recorded.
    void Choose(ui::MenuItem& menu, int index) {
        ASSERT_LT(static_cast<std::size_t>(index), menu.Items().size());
        menu.Items()[static_cast<std::size_t>(index)]->Choose();
    }

    // Declaration order matters: folder and fakes must exist before player is built from them, and
    // the references are taken after player.
    InstalledFolder folder;
    FakePlayerPorts fakes;
    Player player{Ports(fakes, folder.path())};
    Form1& form = player.form();
    OpenCaidan& menus = player.opencaidan();
    OpenUrl& openurl = player.openurl();
    FakePlayerControl& control = fakes.control;
    FakeProgramStarter& starter = fakes.programStarter;
};

// The fake popup records each menu's name and captions. A click on opend pops the open menu; the
// two calls pop the main and page menus.
TEST_F(PopupMenusTest, EachMenuPopsUpWhereTheUserAsksForIt) {
    form.opend.Click();
    player.menus().ShowMainMenu();
    player.menus().ShowPageMenu();
    ASSERT_EQ(fakes.menuPopup.popups.size(), 3U);
    EXPECT_EQ(fakes.menuPopup.popups[0].menu, "OPop");
    EXPECT_EQ(fakes.menuPopup.popups[0].captions,
              (Calls{"打开本地文件(O)", "打开网络文件(U)", "打开下载文件(D)", "打开QVOD加速(Q)"}));
    EXPECT_EQ(fakes.menuPopup.popups[1].menu, "mPop");
    EXPECT_EQ(fakes.menuPopup.popups[1].captions,
              (Calls{"显示隐藏", "升级更新", "使用帮助", "软件介绍", "QVOD加速", "退出软件"}));
    EXPECT_EQ(fakes.menuPopup.popups[2].menu, "ePop");
    EXPECT_EQ(fakes.menuPopup.popups[2].captions, (Calls{"首  页", "前一页", "后一页", "刷  新"}));
    EXPECT_TRUE(menus.IsLoaded()) << "the page menu loads its window first";
    EXPECT_FALSE(menus.Visible());

    // A choice in the popped-up menu runs its entry.
    fakes.menuPopup.choices.push_back({"OPops", 1});
    form.opend.Click();
    EXPECT_TRUE(openurl.Visible());
}

// Each row builds its own Player on fresh fakes, so the calls, dialogs and windows of one row
// never reach the next.
TEST_F(PopupMenusTest, OpenMenu) {
    const std::string qvod = "/opt/velloro/QvodPlayer/QvodPlayer.exe";
    // chosenFile is the file dialog's answer, nullopt meaning cancelled; the remaining fields hold
    // the expected control calls, title, address dialog, started programs and library window.
    const struct {
        int index;
        std::optional<std::string> chosenFile;
        Calls control;
        std::string title;
        bool dialogShown;
        std::vector<FakeProgramStarter::Start> started;
        bool libraryShown = false;
    } cases[] = {
        {0,
         "/films/a b.mkv",
         kPlaySequence("http://site.example/ad/ad.html", "/films/a b.mkv"),
         "/films/a b.mkv",
         false,
         {}},
        {0, std::nullopt, {}, "", false, {}},  // cancelled
        {1, std::nullopt, {}, "", true, {}},
        {2, std::nullopt, {}, "", false, {}, true},
        {3, std::nullopt, {}, "", false, {{qvod, {}}}},
    };
    for (const auto& c : cases) {
        FakePlayerPorts fresh;
        Player p{Ports(fresh)};
        fresh.fileDialog.results.push_back(c.chosenFile);
        // With starts failing, the entry that starts a program still records it, and nothing else
        // changes.
        fresh.programStarter.succeeds = false;  // a start that fails is ignored
        p.form().PicFrm1.SetVisible(true);
        Choose(p.opencaidan().OPop, c.index);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(fresh.control.calls, c.control);
        EXPECT_EQ(p.form().playname.Caption(), c.title);
        EXPECT_EQ(p.openurl().Visible(), c.dialogShown);
        EXPECT_EQ(fresh.programStarter.programs, c.started);
        EXPECT_EQ(p.listFile().Visible(), c.libraryShown);
        // Only entry 0 asks the file dialog. The cancelled row checks the request too, and its
        // player frame stays hidden behind the site.
        if (c.index == 0) {
            ASSERT_EQ(fresh.fileDialog.requests.size(), 1U);
            EXPECT_EQ(fresh.fileDialog.requests[0].filter, kOpenFileFilter);
            EXPECT_EQ(fresh.fileDialog.requests[0].filter_index, 1);
            // A file opened while the site was in front plays in the player frame.
            EXPECT_EQ(p.form().PicFrm1.Visible(), !c.chosenFile.has_value());
        }
    }
}

TEST_F(PopupMenusTest, MainMenu) {
    form.VerNumber.SetText("0");  // the update check stays quiet
    const struct {
        int index;
        Calls addresses;
        std::vector<FakeProgramStarter::Start> started;
        bool aboutShown;
    } cases[] = {
        {1, {}, {}, false},
        {2, {"http://help.example/about.html"}, {}, false},
        {3, {}, {}, true},
        {4, {}, {{"/opt/velloro/QvodPlayer/QvodPlayer.exe", {}}}, false},
    };
    // Entries 0 and 5 have their own tests. Every row here also checks that no message box appears
    // and no process is ended.
    for (const auto& c : cases) {
        FakePlayerPorts fresh;
        Player p{Ports(fresh)};
        fresh.programStarter.succeeds = false;
        Choose(p.opencaidan().mPop, c.index);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(fresh.programStarter.addresses, c.addresses);
        EXPECT_EQ(fresh.programStarter.programs, c.started);
        EXPECT_EQ(p.playabout().Visible(), c.aboutShown);
        EXPECT_TRUE(fresh.messageBox.requests.empty());
        EXPECT_TRUE(fresh.processes.terminated.empty());
    }
}

// Back and Forward send their command only when the pane's history allows it, else None; entry 0
// requests the index page and Refresh always goes through.
TEST_F(PopupMenusTest, PageMenuMovesTheMainPane) {
    using Command = ui::BrowserCommand;
    const struct {
        int index;
        bool canGoBack;
        bool canGoForward;
        Command command;
        std::string location;
    } cases[] = {
        {0, false, false, Command::None, "http://site.example/indexcs.html"},
        // "前一页" is the previous page, "后一页" the next one.
        {1, true, true, Command::Back, ""},
        {1, false, true, Command::None, ""},
        {2, true, true, Command::Forward, ""},
        {2, true, false, Command::None, ""},
        {3, false, false, Command::Refresh, ""},
    };
    for (const auto& c : cases) {
        FakePlayerPorts fresh;
        Player p{Ports(fresh)};
        ui::BrowserPane& pane = p.form().WebBrowser1;
        pane.SetHistoryState(c.canGoBack, c.canGoForward);
        EXPECT_NO_THROW(Choose(p.opencaidan().ePop, c.index));
        SCOPED_TRACE(c.index);
        EXPECT_EQ(pane.LastCommand(), c.command);
        EXPECT_EQ(pane.RequestedLocation(), c.location);
    }
}

// An empty address raises one error box and leaves the dialog open. A typed address plays with the
// company advert page, unlike the site page a chosen file gets.
TEST_F(PopupMenusTest, AddressDialog) {
    // Its expected title has 25 characters, eight of them before eleven Chinese ones, so the
    // trimming counts characters and not UTF-8 bytes.
    const std::string longAddress =
        "qvod://123456789:ABCDEF0123456789:电影名字很长的一部片子.rmvb|";
    const struct {
        std::string typed;
        Calls control;
        std::string title;
        bool staysOpen;
        size_t errors;
    } cases[] = {
        {"", {}, "", true, 1},
        {"http://v.example/a.flv",
         kPlaySequence("http://company.example/ad/ad.html", "http://v.example/a.flv"),
         "http://v.example/a.flv", false, 0},
        // Exactly 25 characters stay whole; longer ones keep their last 25 characters.
        {"abcdefghijklmnopqrstuvwxy",
         kPlaySequence("http://company.example/ad/ad.html", "abcdefghijklmnopqrstuvwxy"),
         "abcdefghijklmnopqrstuvwxy", false, 0},
        {longAddress, kPlaySequence("http://company.example/ad/ad.html", longAddress),
         "3456789:电影名字很长的一部片子.rmvb|", false, 0},
    };
    for (const auto& c : cases) {
        FakePlayerPorts fresh;
        Player p{Ports(fresh)};
        OpenUrl& dialog = p.openurl();
        dialog.Show();
        dialog.Combo1.SetText(c.typed);
        dialog.Command1.Click();
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(fresh.control.calls, c.control);
        EXPECT_EQ(p.form().playname.Caption(), c.title);
        EXPECT_EQ(dialog.Visible(), c.staysOpen);
        // A dialog that accepted an address is unloaded, not only hidden.
        EXPECT_EQ(dialog.IsLoaded(), c.staysOpen);
        ASSERT_EQ(fresh.messageBox.requests.size(), c.errors);
        if (c.errors != 0) {
            EXPECT_EQ(fresh.messageBox.requests[0],
                      (FakeMessageBox::Request{"请输入网络地址!", "错误!", MessageBoxButtons::Ok,
                                               MessageBoxIcon::Error}));
        }
    }
    // The captions are read from the fixture's own dialog, which this test never showed.
    EXPECT_EQ(openurl.Caption(), "打开网络文件");
    EXPECT_EQ(openurl.Label1.Caption(), "打开：");
    EXPECT_EQ(openurl.Command1.Caption(), "确定(O)");
    EXPECT_EQ(openurl.Command2.Caption(), "取消(C)");
    EXPECT_EQ(openurl.Command3.Caption(), "打开.Torrent文件(T)...");
}

TEST_F(PopupMenusTest, AddressDialogTorrentAndCancel) {
    openurl.Show();
    // No result is queued, so the fake file dialog answers as cancelled.
    openurl.Command3.Click();  // the file dialog is cancelled: the dialog stays
    EXPECT_TRUE(openurl.Visible());
    ASSERT_EQ(fakes.fileDialog.requests.size(), 1U);
    EXPECT_EQ(fakes.fileDialog.requests[0].filter,
              "BT种子文件(*.torrent)|*.torrent|Qvod种子文件(*.qsed)|*.qsed");
    EXPECT_EQ(fakes.fileDialog.requests[0].filter_index, 1);
    EXPECT_TRUE(control.calls.empty());

    // Only the file name becomes the title, and a chosen torrent plays with the site advert page,
    // not the company one.
    fakes.fileDialog.results.push_back("/home/u/种子/film.torrent");
    openurl.Command3.Click();
    EXPECT_EQ(control.calls,
              kPlaySequence("http://site.example/ad/ad.html", "/home/u/种子/film.torrent"));
    EXPECT_EQ(form.playname.Caption(), "film.torrent");
    EXPECT_FALSE(openurl.IsLoaded());

    openurl.Show();
    openurl.Combo1.SetText("typed");
    // Cancel unloads the dialog, which drops the typed text.
    openurl.Command2.Click();
    EXPECT_FALSE(openurl.IsLoaded());
    openurl.Show();
    EXPECT_EQ(openurl.Combo1.Text(), "") << "a dialog shown again starts empty";
}

TEST_F(PopupMenusTest, AboutWindow) {
    PlayAbout& about = player.playabout();
    // Entry 3 of the main menu shows the about window.
    Choose(menus.mPop, 3);
    EXPECT_TRUE(about.Visible());
    EXPECT_EQ(about.Caption(), "关于Corvina");
    EXPECT_EQ(about.Label2.Caption(), "site.example");
    EXPECT_NE(about.Label1.Caption().find("site.example"), std::string::npos);
    about.Command1.Click();
    EXPECT_FALSE(about.IsLoaded());
}

TEST_F(PopupMenusTest, ShowHideBothWays) {
    PlayAbout& about = player.playabout();
    about.Show();
    player.listFile().Show();
    ASSERT_EQ(form.WindowState(), ui::WindowState::Normal);
    // Hiding minimises and hides the main window and the other shown windows; the about window
    // stays loaded.
    Choose(menus.mPop, 0);
    EXPECT_EQ(form.WindowState(), ui::WindowState::Minimized);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(about.Visible());
    EXPECT_FALSE(player.listFile().Visible());
    EXPECT_TRUE(about.IsLoaded());

    Choose(menus.mPop, 0);
    EXPECT_EQ(form.WindowState(), ui::WindowState::Normal);
    EXPECT_TRUE(form.Visible());

    // From a maximized window the entry restores to Normal, not back to maximized.
    form.SetWindowState(ui::WindowState::Maximized);
    Choose(menus.mPop, 0);
    EXPECT_EQ(form.WindowState(), ui::WindowState::Normal);
    EXPECT_TRUE(form.Visible());

    // Hiding loads the about window first, so it is there (hidden) afterwards.
    FakePlayerPorts fresh;
    // A new player with only the main window shown shows that hiding loads the about and library
    // windows hidden.
    Player p{Ports(fresh, folder.path())};
    p.form().Show();
    p.menus().MenuShowHide();
    EXPECT_TRUE(p.playabout().IsLoaded());
    EXPECT_FALSE(p.playabout().Visible());
    EXPECT_TRUE(p.listFile().IsLoaded());
    EXPECT_FALSE(p.listFile().Visible());
}

// Records the quit's steps in one log, across the windows and the ports.
class OrderedStarter final : public ProgramStarter {
  public:
    // Each start is logged and reported as failed; openAddress and runScript log nothing.
    explicit OrderedStarter(Calls& log) : log_(log) {}
    bool startProgram(std::string_view fileName, const std::vector<std::string>&) override {
        log_.push_back("start " + std::string(fileName));
        return false;  // a start that fails is ignored
    }
    bool openAddress(std::string_view) override { return false; }
    bool runScript(const std::filesystem::path&) override { return false; }

  private:
    Calls& log_;
};

class OrderedProcesses final : public ProcessTable {
  public:
    explicit OrderedProcesses(Calls& log) : log_(log) {}
    // Four processes, pid 1 being the player itself through selfPid.
    std::optional<std::vector<ProcessEntry>> snapshot() override {
        return std::vector<ProcessEntry>{
            {1, "Velloro"}, {7, "QvodPlayer.exe"}, {8, "qvodterminal.exe"}, {9, "Velloro.exe"}};
    }
    int selfPid() const override { return 1; }
    // Each end is logged by pid and reported as done.
    bool terminate(int pid) override {
        log_.push_back("end " + std::to_string(pid));
        return true;
    }

  private:
    Calls& log_;
};

TEST(PopupMenusQuit, ClosesTheWindowsThenStartsTheCompanionThenEndsTheProcesses) {
    InstalledFolder folder;
    Calls log;
    OrderedStarter starter(log);
    OrderedProcesses processes(log);
    FakePlayerPorts fakes;
    PlayerPorts ports{fakes.http,    fakes.messageBox, fakes.fileDialog, processes,     starter,
                      fakes.control, fakes.services,   Hosts(),          folder.path(), {},
                      &fakes.clock,  &fakes.menuPopup};
    Player player(ports);
    player.form().Show();
    player.playabout().Show();
    log.clear();  // the load ends stray Qvod players
    // The unload hooks log into the same list as the starter and the process table, so their order
    // against the other steps can be checked.
    player.form().Unload = [&log] { log.push_back("unload Form1"); };
    player.playabout().Unload = [&log] { log.push_back("unload playabout"); };

    // Entry 5 is the quit entry.
    player.opencaidan().mPop.Items()[5]->Choose();
    // Both windows unload, the companion program starts and its failed start is ignored, then pids
    // 8, 7 and 9 end, and the player's own pid 1 ends last.
    EXPECT_EQ(log, (Calls{"unload Form1", "unload playabout", "start bdunion.exe", "end 8", "end 7",
                          "end 9", "end 1"}));
    EXPECT_FALSE(player.form().IsLoaded());
    EXPECT_FALSE(player.listFile().IsLoaded());
}

}  // namespace
}  // namespace velloro
