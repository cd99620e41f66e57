// The main window's load sequence: its order, the missing settings file, the installed
// version, the statistics request, the advert text fetched from a loopback site, and
// steps that fail without stopping the rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/curl_global_scope.h"
#include "platform/curl_http_client.h"
#include "player/shell/player.h"
#include "tests/fakes/fake_file_dialog.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_player_control.h"
#include "tests/fakes/fake_process_table.h"
#include "tests/fakes/fake_program_starter.h"
#include "tests/fakes/fake_shell_services.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

using Log = std::vector<std::string>;

// Decorators that write every call into one shared log, so that the order across ports
// and form properties can be checked.
class LoggingPlayer final : public PlayerControl {
  public:
    // Each wrapper forwards to a fake and writes into the one shared log. Calls from the player,
    // processes, message box, HTTP client, shell services and observed properties therefore line
    // up in a single order.
    LoggingPlayer(FakePlayerControl& inner, Log& log) : inner_(inner), log_(log) {}
    // Reads pass straight through and are not logged, so the log lists only commands sent to the
    // player.
    int GetPlayState() const override { return inner_.GetPlayState(); }
    void SetLink(const std::string& link) override {
        Forward([&] { inner_.SetLink(link); });
    }
    void SetAdvertPage(const std::string& url) override {
        Forward([&] { inner_.SetAdvertPage(url); });
    }
    void StartPlayback() override {
        Forward([&] { inner_.StartPlayback(); });
    }
    void PausePlayback() override {
        Forward([&] { inner_.PausePlayback(); });
    }
    void StopPlayback() override {
        Forward([&] { inner_.StopPlayback(); });
    }
    void SetFullScreen(int mode) override {
        Forward([&] { inner_.SetFullScreen(mode); });
    }
    void SetVolume(int volume) override {
        Forward([&] { inner_.SetVolume(volume); });
    }
    int GetDuration() const override { return inner_.GetDuration(); }
    int Position() const override { return inner_.Position(); }
    void SetPosition(int seconds) override {
        Forward([&] { inner_.SetPosition(seconds); });
    }
    int GetSpeed() const override { return inner_.GetSpeed(); }
    void HintNextLink(const std::string& link) override {
        Forward([&] { inner_.HintNextLink(link); });
    }

  private:
    template <class F>
    void Forward(F call) {
        // The fake appends one entry per call. The index taken before the call points at the entry
        // this call adds, e.g. "SetVolume:90", which is logged as "player:SetVolume:90".
        const std::size_t before = inner_.calls.size();
        try {
            call();
        } catch (...) {
            log_.push_back("player:" + inner_.calls.at(before));
            throw;
        }
        log_.push_back("player:" + inner_.calls.at(before));
    }
    FakePlayerControl& inner_;
    Log& log_;
};

class LoggingProcesses final : public ProcessTable {
  public:
    LoggingProcesses(FakeProcessTable& inner, Log& log) : inner_(inner), log_(log) {}
    std::optional<std::vector<ProcessEntry>> snapshot() override { return inner_.snapshot(); }
    int selfPid() const override { return inner_.selfPid(); }
    // Only termination is logged, and before forwarding. An attempt appears in the log whether or
    // not the fake reports success.
    bool terminate(int pid) override {
        log_.push_back("terminate:" + std::to_string(pid));
        return inner_.terminate(pid);
    }

  private:
    FakeProcessTable& inner_;
    Log& log_;
};

class LoggingMessageBox final : public MessageBox {
  public:
    LoggingMessageBox(FakeMessageBox& inner, Log& log) : inner_(inner), log_(log) {}
    MessageBoxAnswer Show(const std::string& text, const std::string& title,
                          MessageBoxButtons buttons, MessageBoxIcon icon) override {
        // The message is logged by its text alone. The full request, with title, buttons and icon,
        // stays in the fake's requests.
        log_.push_back("message:" + text);
        return inner_.Show(text, title, buttons, icon);
    }

  private:
    FakeMessageBox& inner_;
    Log& log_;
};

class LoggingHttp final : public HttpClient {
  public:
    LoggingHttp(HttpClient& inner, Log& log) : inner_(inner), log_(log) {}
    HttpResponse send(const HttpRequest& request) override {
        // Only the part before '?' is logged, so varying query text cannot change the expected
        // log. When there is no '?', find gives npos and substr keeps the whole URL.
        log_.push_back("http:" + request.url.substr(0, request.url.find('?')));
        return inner_.send(request);
    }

  private:
    HttpClient& inner_;
    Log& log_;
};

// Read as a signed 32-bit value, this serial is 2712847316 − 4294967296 = −1582119980. That is the
// key the statistics test expects for it.
constexpr std::uint32_t kSerial = 0xA1B2C3D4;

class LoadSequenceTest : public ::testing::Test {
  protected:
    // Sets up a complete installation in the temp folder and an advert page on the loopback
    // server. It also sets up a process list and host names. Each test removes or changes one
    // piece of this setup.
    LoadSequenceTest() {
        WriteFile("Version.ini", "[Version1]\nVersion=2026.12.1\nupdate=http://u.example\n");
        WriteFile("logo.ico", "icon");
        std::filesystem::create_directories(folder.path() / "skin" / "Default");
        for (const char* bar : {"kabga.bmp", "kabg.bmp", "kabgb.bmp"}) {
            // The bar pictures only need to exist; "BM" is all the content they are given.
            WriteFile(std::string("skin/Default/") + bar, "BM");
        }
        server.route("/ad/text.html",
                     "<html><!--adstar-->A$http://a.example$$$B$b<!--adend--></html>");
        // Pid 5 is the stray player ended in every load. Pids 1 and 7 are ended only when
        // Version.ini is missing. Pid 9 is never touched.
        processes.processes = {
            {1, "Velloro"}, {5, "QvodPlayer.exe"}, {7, "velloro.exe"}, {9, "bash"}};
        // Self is pid 1, so in the missing-ini case this process is ended last, after pid 7.
        processes.self = 1;
        // Every shell-service call is written into the same log, as a name with its arguments.
        services.onCall = [this](const std::string& call) { log.push_back(call); };
        // The site host points at the loopback server's port. The advert fetch and the site probe
        // URL therefore use the test server.
        deployment.siteHost = "127.0.0.1:" + std::to_string(server.port());
        deployment.tvHost = "tv.example";
        deployment.statsHost = "stats.example";
    }

    void WriteFile(const std::string& name, const std::string& text) {
        // Binary mode keeps the "\r\n" line ends of the ini cases exactly as written.
        std::ofstream(folder.path() / name, std::ios::binary) << text;
    }

    Player& MakePlayer() {
        // Assigning replaces and destroys any earlier Player, so looping tests start each
        // iteration with a new one. The serial lambda reads the fixture's member at call time, so
        // setting serial before this call takes effect.
        player = std::make_unique<Player>(PlayerPorts{
            loggingHttp, loggingMessageBox, fileDialog, loggingProcesses, programStarter,
            loggingPlayer, services, deployment, folder.path(), [this] { return serial; }});
        return *player;
    }

    // Records pictures, visibility, texts and navigations of every control, the window's
    // icon and its unload.
    void Observe(Form1& form) {
        // Observe must run before Show, because Show runs the load sequence and its property
        // changes are what gets recorded.
        for (const auto& owned : form.Controls()) {
            ui::Control* c = owned.get();
            c->Subscribe([this, c](ui::Property p) {
                // Properties that Name maps to "" are dropped. Geometry and other changes do not
                // enter the log.
                const std::string name = Name(p);
                if (!name.empty()) {
                    log.push_back(c->Name() + "." + name);
                }
            });
        }
        form.Subscribe([this](ui::Property p) {
            if (p == ui::Property::IconFile) {
                log.push_back("Form1.IconFile");
            }
        });
        // Assigning this callback records the window's unload in the log.
        form.Unload = [this] { log.push_back("Form1.Unload"); };
    }

    static std::string Name(ui::Property p) {
        switch (p) {
            case ui::Property::Picture:
                return "Picture";
            case ui::Property::Visible:
                return "Visible";
            case ui::Property::Text:
                return "Text";
            // A requested navigation is logged as "Navigate", e.g. "tvweb.Navigate".
            case ui::Property::RequestedLocation:
                return "Navigate";
            default:
                return "";
        }
    }

    std::string InFolder(const std::string& relative) const {
        return (folder.path() / relative).string();
    }

    // Members are built in declaration order and destroyed in reverse. The curl scope therefore
    // exists before the HTTP client is made and until after it is gone.
    CurlGlobalScope curl;
    TempFolder folder;
    test::LoopbackServer server;
    // The log and each fake are declared before the wrappers holding references to them, so those
    // references are always to built objects.
    Log log;
    CurlHttpClient http;
    LoggingHttp loggingHttp{http, log};
    FakeMessageBox messageBox;
    LoggingMessageBox loggingMessageBox{messageBox, log};
    FakeFileDialog fileDialog;
    FakeProcessTable processes;
    LoggingProcesses loggingProcesses{processes, log};
    FakeProgramStarter programStarter;
    FakePlayerControl control;
    LoggingPlayer loggingPlayer{control, log};
    FakeShellServices services;
    Deployment deployment;
    // The serial defaults to kSerial. Tests may change it before MakePlayer.
    std::optional<std::uint32_t> serial = kSerial;
    // Declared last, the player is destroyed first, while the fakes and ports it refers to still
    // exist.
    std::unique_ptr<Player> player;
};

TEST_F(LoadSequenceTest, RunsTheSeventeenStepsInTheirOrder) {
    Form1& form = MakePlayer().form();
    Observe(form);
    form.Show();

    // The whole log is compared at once, so any extra, missing or reordered entry fails.
    // WebBrowser1 is navigated twice: once before and once after the site probe starts.
    const Log expected = {
        "terminate:5",  // stray Qvod player
        "hookWindow:Form1",
        "hookWindow:topbg",
        "hookWindow:righth",
        "hookWindow:endbg",
        "hookWindow:lefth",
        "topbg.Picture",
        "rightclose.Picture",
        "playdh.Picture",
        "playac.Picture",
        "playacright.Picture",
        "playinfobg.Picture",
        "PicFrm1.Visible",
        "PicFrm3.Visible",
        "player:SetVolume:90",
        "VerNumber.Text",
        "SetupCount.Navigate",
        "addTrayIcon:Form1|" + InFolder("logo.ico") + "|Corvina",
        "Form1.IconFile",
        "availableScreenSize",
        "limitWindowSize:Form1|0x0-1920x1040",
        "WebBrowser1.Navigate",
        "playweb.Navigate",
        "playweblist.Navigate",
        "ImgTabs2.Picture",
        "ImgTabs1.Picture",
        "ImgTabs3.Picture",
        "startSiteProbe:http://" + deployment.siteHost + "/indexcs.html|post",
        "WebBrowser1.Navigate",
        "tvweb.Navigate",
        "BdWeb.Navigate",
        "http:http://" + deployment.siteHost + "/ad/text.html",
        "textad.Text",
    };
    EXPECT_EQ(log, expected);

    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.topbg.Picture(), InFolder("skin/Default/topbg.jpg"));
    EXPECT_EQ(form.playac.Picture(), InFolder("skin/Default/playacbg.bmp"));
    EXPECT_EQ(form.TabButton1.ImgTabs2.Picture(), InFolder("skin/Default/kabga.bmp"));
    EXPECT_EQ(form.TabButton1.ImgTabs1.Picture(), InFolder("skin/Default/kabg.bmp"));
    EXPECT_EQ(form.TabButton1.ImgTabs3.Picture(), InFolder("skin/Default/kabgb.bmp"));
    EXPECT_FALSE(form.PicFrm1.Visible());
    EXPECT_FALSE(form.PicFrm3.Visible());
    EXPECT_TRUE(form.PicFrm2.Visible());
    for (const ToggleCounter* counter :
         {&form.sideBarToggle, &form.playToggle, &form.muteToggle, &form.topMostToggle}) {
        // The four toggle counters all read 1 after the load.
        EXPECT_EQ(counter->Value(), 1);
    }
    EXPECT_EQ(control.volume, 90);
    // The version comes from the "Version" key under "[Version1]" written by the fixture.
    EXPECT_EQ(form.installedVersion, "2026.12.1");
    EXPECT_EQ(form.VerNumber.Text(), "2026.12.1");
    EXPECT_EQ(form.smallIcon, InFolder("logo.ico"));
    EXPECT_EQ(form.IconFile(), InFolder("logo.ico"));
    EXPECT_EQ(form.playweb.RequestedLocation(), InFolder("p.htm"));
    EXPECT_EQ(form.playweblist.RequestedLocation(), InFolder("p1.htm"));
    EXPECT_EQ(form.WebBrowser1.RequestedLocation(),
              "http://" + deployment.siteHost + "/indexcs.html");
    EXPECT_EQ(form.tvweb.RequestedLocation(), "http://tv.example/html/tv2/");
    EXPECT_EQ(form.BdWeb.RequestedLocation(), InFolder("bd.htm"));
    EXPECT_EQ(form.textad.Text(), "A$http://a.example$$$B$b");
    EXPECT_TRUE(messageBox.requests.empty());
    // The Qvod player was ended, the players were left alone.
    EXPECT_EQ(processes.terminated, std::vector<int>{5});
}

TEST_F(LoadSequenceTest, WithoutVersionIniReportsClosesAndEndsEveryPlayerProcess) {
    // Removing Version.ini before the player is made means the load finds no settings file.
    std::filesystem::remove(folder.path() / "Version.ini");
    Form1& form = MakePlayer().form();
    Observe(form);
    form.Show();

    ASSERT_EQ(messageBox.requests.size(), 1U);
    EXPECT_EQ(messageBox.requests[0],
              (FakeMessageBox::Request{"错误.根目录下Version.ini不存在,请重新安装Nimbrel",
                                       "Corvina", MessageBoxButtons::Ok, MessageBoxIcon::None}));
    // The message comes after the volume; then the window closes and the players end,
    // this one last; nothing else follows.
    const auto message = std::find(log.begin(), log.end(),
                                   "message:错误.根目录下Version.ini不存在,请重新安装Nimbrel");
    ASSERT_NE(message, log.end());
    // The message comes right after the volume step, so every step before it has already run.
    EXPECT_EQ(*(message - 1), "player:SetVolume:90");
    // After the message the log holds only the unload and two terminations, this process last. The
    // later steps, tray icon, probe and advert fetch, never run.
    EXPECT_EQ(Log(message + 1, log.end()), (Log{"Form1.Unload", "terminate:7", "terminate:1"}));

    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(form.Visible());
    // The design texts "0" stay in place because the steps that set them never run.
    EXPECT_EQ(form.VerNumber.Text(), "0");
    EXPECT_EQ(form.textad.Text(), "0");
    EXPECT_TRUE(form.SetupCount.RequestedLocation().empty());
    EXPECT_EQ(services.count("addTrayIcon"), 0);
    // The loopback server got no request, so the advert was never fetched.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LoadSequenceTest, InstalledVersionComesFromVersionIni) {
    struct Case {
        const char* name;
        std::string ini;
        std::string expected;
    };
    const std::string longValue(300, 'v');
    // Section and key match in any letter case and with "\r\n" line ends. A missing section or key
    // gives "", which overwrites the design "0". A 300-character value is cut to 254.
    const Case cases[] = {
        {"plain", "[Version1]\nVersion=3.1\n", "3.1"},
        {"section and key in other case", "[version1]\r\nVERSION=3.2\r\n", "3.2"},
        {"no section gives empty, not 0", "[Other]\nVersion=9\n", ""},
        {"no key", "[Version1]\nupdate=http://u\n", ""},
        {"value cut to 254 characters", "[Version1]\nVersion=" + longValue + "\n",
         std::string(254, 'v')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the file and builds a new player, so each load reads only that case's
        // text.
        WriteFile("Version.ini", c.ini);
        Form1& form = MakePlayer().form();
        form.Show();
        EXPECT_EQ(form.VerNumber.Text(), c.expected);
        EXPECT_EQ(form.installedVersion, c.expected);
        // GetFromIni is called directly on the same file and must agree with what the load stored.
        EXPECT_EQ(player->load().GetFromIni("Version1", "Version", folder.path() / "Version.ini"),
                  c.expected);
    }
}

TEST_F(LoadSequenceTest, StatisticsRequestCarriesTheSignedSerialOfDriveC) {
    struct Case {
        std::optional<std::uint32_t> serial;
        const char* key;
    };
    // The drive serial is read as a signed 32-bit number: 0x80000000 becomes −2147483648,
    // 0x7FFFFFFF stays positive, and no serial gives 0.
    const Case cases[] = {
        {0xA1B2C3D4, "-1582119980"},
        {0x80000000, "-2147483648"},
        {0x7FFFFFFF, "2147483647"},
        {std::nullopt, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        serial = c.serial;
        Form1& form = MakePlayer().form();
        form.Show();
        EXPECT_EQ(form.SetupCount.RequestedLocation(),
                  std::string("http://stats.example/StCount/key.asp?cms=tideglen&key=") + c.key);
    }
}

TEST_F(LoadSequenceTest, AnUnreadableSerialSendsKeyZero) {
    player = std::make_unique<Player>(PlayerPorts{
        loggingHttp, loggingMessageBox, fileDialog, loggingProcesses, programStarter, loggingPlayer,
        services, deployment, folder.path(),
        []() -> std::optional<std::uint32_t> { throw std::runtime_error("no drive"); }});
    player->form().Show();
    EXPECT_EQ(player->form().SetupCount.RequestedLocation(),
              "http://stats.example/StCount/key.asp?cms=tideglen&key=0");
}

TEST_F(LoadSequenceTest, AdvertTextIsCutBetweenItsMarkers) {
    struct Case {
        const char* name;
        std::string body;
        test::ReplyMode mode;
        std::string expected;
    };
    // The markers match in any letter case, and everything between them, "\r\n" included, is kept.
    // Without an end marker the design "0" stays. Without a start marker, with an error page, or
    // with a cut connection the text becomes "".
    const Case cases[] = {
        {"markers in capitals", "head<!--ADSTAR-->\r\nX$u$$$Y$v<!--ADEND-->tail",
         test::ReplyMode::Normal, "\r\nX$u$$$Y$v"},
        {"no end marker keeps the design text", "<!--adstar-->X$u", test::ReplyMode::Normal, "0"},
        {"no start marker", "nothing here", test::ReplyMode::Normal, ""},
        {"error page", "", test::ReplyMode::ErrorPage, ""},
        {"connection cut", std::string(4000, 'x'), test::ReplyMode::DropMidBody, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/ad/text.html", c.body, c.mode);
        // The server persists across iterations, so its request list is cleared before each case
        // to count only this load's fetch.
        server.clearRequests();
        Form1& form = MakePlayer().form();
        form.Show();
        EXPECT_EQ(form.textad.Text(), c.expected);
        const auto requests = server.requests();
        // Exactly one fetch is made per load, even when the body is cut off midway.
        ASSERT_EQ(requests.size(), 1U);
        // rfind with position 0 checks that the request target starts with the advert path and its
        // query.
        EXPECT_EQ(requests[0].target.rfind("/ad/text.html?textad&update=", 0), 0U)
            << requests[0].target;
    }
}

TEST_F(LoadSequenceTest, AdvertFromAnUnreachableSiteIsEmpty) {
    // A port that refuses connections makes the fetch fail. The advert text is left empty and the
    // window still shows.
    test::RefusingPort refusing;
    deployment.siteHost = "127.0.0.1:" + std::to_string(refusing.port());
    Form1& form = MakePlayer().form();
    form.Show();
    EXPECT_EQ(form.textad.Text(), "");
    EXPECT_TRUE(form.Visible());
}

TEST_F(LoadSequenceTest, AFailingStepIsSkippedAndTheNextRuns) {
    // Named shell calls, the screen size query and SetVolume all fail, and two files are removed.
    // Each of these steps is skipped while the later ones still run.
    services.failing = {"hookWindow", "addTrayIcon", "startSiteProbe"};
    services.screen = std::nullopt;
    control.failing = {"SetVolume"};
    std::filesystem::remove(folder.path() / "logo.ico");
    std::filesystem::remove(folder.path() / "skin/Default/kabg.bmp");
    Form1& form = MakePlayer().form();
    form.Show();

    // The hookWindow call is made for all five windows even though every call fails.
    EXPECT_EQ(services.count("hookWindow"), 5);  // each hook is tried
    EXPECT_EQ(form.topbg.Picture(), InFolder("skin/Default/topbg.jpg"));
    EXPECT_EQ(form.VerNumber.Text(), "2026.12.1");
    // Without logo.ico, both the small icon and the window icon stay empty.
    EXPECT_EQ(form.smallIcon, "");
    EXPECT_EQ(form.IconFile(), "");
    // With no screen size available, the window size limit is never set.
    EXPECT_EQ(services.count("limitWindowSize"), 0);
    // A bar picture that cannot be loaded leaves its image as it was; the next loads.
    EXPECT_EQ(form.TabButton1.ImgTabs1.Picture(), "");
    EXPECT_EQ(form.TabButton1.ImgTabs3.Picture(), InFolder("skin/Default/kabgb.bmp"));
    EXPECT_EQ(form.BdWeb.RequestedLocation(), InFolder("bd.htm"));
    EXPECT_EQ(form.textad.Text(), "A$http://a.example$$$B$b");
    EXPECT_TRUE(messageBox.requests.empty());
    EXPECT_TRUE(form.Visible());
}

}  // namespace
}  // namespace velloro
