#include "player/shell/main_window_load.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/extract_text.h"
#include "common/http_text.h"
#include "common/ini.h"
#include "common/kill_process.h"
#include "common/run_step.h"
#include "platform/program_folder.h"
#include "platform/volume_serial.h"
#include "player/shell/main_window_messages.h"

namespace velloro {

std::string StatisticsBeaconAddress(const std::string& statsHost,
                                    std::optional<std::uint32_t> serial) {
    return httpAddress(statsHost) + "/StCount/key.asp?cms=tideglen&key=" + SignedSerialText(serial);
}

MainWindowLoad::MainWindowLoad(Form1& form, MainWindowLoadPorts ports)
    : form_(form), ports_(std::move(ports)), files_(ports_.programFolder) {}

std::string MainWindowLoad::GetFromIni(std::string_view section, std::string_view key,
                                       const std::filesystem::path& file) const {
    return velloro::GetFromIni(section, key, file);
}

void MainWindowLoad::Form_Load() {
    Form1& f = form_;
    ShellServices& services = ports_.services;
    const std::string site = httpAddress(ports_.deployment.siteHost);

    // 1. Qvod player processes left from an earlier run.
    RunStep([&] { KillProcessByName(ports_.processes, "QvodPlayer.exe"); });

    // 2. Window-message hooks: the window, then the title bar and the three edges.
    RunStep([&] { services.hookWindow(f, nullptr, ports_.messageTarget); });
    for (ui::PictureBox* picture : EdgePictures(f)) {
        RunStep([&] { services.hookWindow(f, picture, ports_.messageTarget); });
    }

    // 3. Frame images.
    RunStep([&] { f.topbg.SetPicture(files_.Skin("topbg.jpg")); });
    RunStep([&] { f.rightclose.SetPicture(files_.Skin("rightclose.bmp")); });
    RunStep([&] { f.playdh.SetPicture(files_.Skin("playdh.bmp")); });
    RunStep([&] { f.playac.SetPicture(files_.Skin("playacbg.bmp")); });
    RunStep([&] { f.playacright.SetPicture(files_.Skin("playacright.bmp")); });
    RunStep([&] { f.playinfobg.SetPicture(files_.Skin("playinfobg.bmp")); });

    // 4. The player frame comes first.
    RunStep([&] { f.PicFrm1.SetVisible(false); });
    RunStep([&] { f.PicFrm3.SetVisible(false); });

    // 5. Press counters.
    f.sideBarToggle.Set(1);
    f.playToggle.Set(1);
    f.muteToggle.Set(1);
    f.topMostToggle.Set(1);

    // 6.
    RunStep([&] { ports_.player.SetVolume(90); });

    // 7. Without its settings file the installation is broken: the player ends here.
    if (!CheckSettingsFile()) {
        return;
    }

    // 8. Installed version.
    RunStep([&] {
        f.installedVersion = GetFromIni("Version1", "Version", files_.Path("\\Version.ini"));
    });
    RunStep([&] { f.VerNumber.SetText(f.installedVersion); });

    // 9. Statistics request; its answer is never read.
    RunStep([&] {
        std::optional<std::uint32_t> serial;
        if (ports_.cDriveSerial) {
            RunStep([&] { serial = ports_.cDriveSerial(); });
        }
        f.SetupCount.Navigate(StatisticsBeaconAddress(ports_.deployment.statsHost, serial));
    });

    // 10. Notification-area icon, with the window's caption as tip.
    const std::filesystem::path icon = files_.Path("\\logo.ico");
    RunStep([&] { services.addTrayIcon(f, icon, f.Caption()); });

    // 11. The window's small icon (a missing icon file leaves the window without one).
    RunStep([&] {
        std::error_code error;
        if (!std::filesystem::is_regular_file(icon, error)) {
            throw std::runtime_error("no icon file");
        }
        f.smallIcon = icon.string();
        f.SetIconFile(f.smallIcon);
    });

    // 12. A maximised window covers the screen's usable area, no more.
    RunStep([&] {
        const std::optional<PixelSize> screen = services.availableScreenSize();
        if (!screen) {
            throw std::runtime_error("screen size unknown");
        }
        services.limitWindowSize(f, PixelSize{0, 0}, *screen);
    });

    // 13. First pages.
    RunStep([&] { f.WebBrowser1.Navigate("about:blank"); });
    RunStep([&] { f.playweb.Navigate(files_.File("\\p.htm")); });
    RunStep([&] { f.playweblist.Navigate(files_.File("\\p1.htm")); });

    // 14. Tab bar images.
    RunStep([&] { f.TabButton1.SetImgKu(files_.Skin("kabga.bmp")); });
    RunStep([&] { f.TabButton1.SetImgPlay(files_.Skin("kabg.bmp")); });
    RunStep([&] { f.TabButton1.SetImgTv(files_.Skin("kabgb.bmp")); });

    // 15. Site probe.
    RunStep([&] { services.startSiteProbe(site + "/indexcs.html", "post"); });

    // 16. Site, television and local-film pages.
    RunStep([&] { f.WebBrowser1.Navigate(site + "/indexcs.html"); });
    RunStep([&] { f.tvweb.Navigate(httpAddress(ports_.deployment.tvHost) + "/html/tv2/"); });
    RunStep([&] { f.BdWeb.Navigate(files_.File("\\bd.htm")); });

    // 17. Advert text.
    RunStep([&] { FillAdvertText(); });
}

bool MainWindowLoad::CheckSettingsFile() {
    std::error_code error;
    if (std::filesystem::is_regular_file(files_.Path("\\Version.ini"), error)) {
        return true;
    }
    RunStep([&] {
        ports_.messageBox.Show(kMissingSettingsText, kProductName, MessageBoxButtons::Ok,
                               MessageBoxIcon::None);
    });
    RunStep([&] { form_.Close(ui::CloseReason::Code); });
    RunStep([&] { KillProcessByName(ports_.processes, kPlayerProcessName); });
    return false;
}

// The page is fetched away from the window, which shows and answers meanwhile; the
// advert rotation waits for the text. Only what the fetch returns crosses back.
void MainWindowLoad::FillAdvertText() {
    HttpClient& http = ports_.http;
    const std::string address = httpAddress(ports_.deployment.siteHost) + "/ad/text.html?textad";
    InlineBackgroundWork inline_work;
    BackgroundWork& background = ports_.background ? *ports_.background : inline_work;
    form_.advertTextPending = true;
    background.run(
        [&http, address] {
            std::string page;
            RunStep(
                [&] { page = GetHttpText(http, address, "GB2312", kPlayerCacheBusterSeparator); });
            return page;
        },
        [this](std::string page) {
            form_.advertTextPending = false;
            RunStep([&] { StoreAdvertText(page); });
        });
}

// A failed fetch leaves the empty text; a page whose end marker is missing makes the
// cut fail, and the box keeps what it had.
void MainWindowLoad::StoreAdvertText(const std::string& page) {
    if (page.empty() || page.starts_with("<h1")) {
        form_.textad.SetText("");
        return;
    }
    form_.textad.SetText(ExtractText(page, "<!--adstar-->", "<!--adend-->", 0));
}

}  // namespace velloro
