#pragma once
// The main window's load: the seventeen start steps of `Form1` in their fixed order
// (stray Qvod processes, hooks, frame images, counters, volume, the settings file,
// the statistics request, tray and window icon, size limit, first pages, tab images,
// site probe, site pages, advert text), and `GetFromIni`, the window's settings reader.
//
// Every step runs on its own: one that fails is skipped and the next runs. The one
// exception is a missing Version.ini, which is reported, closes the window and ends
// every player process; nothing after it runs. Layout, chrome, hook and tray behaviour,
// the probe's answers and the advert rotation belong to their own subsystems.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/deployment.h"
#include "platform/background_work.h"
#include "platform/http_client.h"
#include "platform/message_box.h"
#include "platform/player_control.h"
#include "platform/process_table.h"
#include "platform/program_folder.h"
#include "player/form/form1.h"
#include "player/shell/shell_services.h"

namespace velloro {

// Reads the volume serial of drive "c:\"; nothing (or a throw) when it cannot be read.
using VolumeSerialReader = std::function<std::optional<std::uint32_t>()>;

struct MainWindowLoadPorts {
    HttpClient& http;
    MessageBox& messageBox;
    ProcessTable& processes;
    PlayerControl& player;
    ShellServices& services;
    // Where the hooks route the window's messages (it outlives the hooks).
    clsWndMsg& messageTarget;
    Deployment deployment;
    std::filesystem::path programFolder;
    VolumeSerialReader cDriveSerial;
    // Where the advert text is fetched, so that the window does not wait for it;
    // nullptr fetches it during the load.
    BackgroundWork* background = nullptr;
};

// The message shown when the settings file is missing, and the process name then ended.
inline constexpr char kMissingSettingsText[] = "错误.根目录下Version.ini不存在,请重新安装Nimbrel";
inline constexpr char kPlayerProcessName[] = "Velloro.exe";

// "http://" + stats host + "/StCount/key.asp?cms=tideglen&key=" + the serial as a
// signed 32-bit decimal number (0 when unread).
std::string StatisticsBeaconAddress(const std::string& statsHost,
                                    std::optional<std::uint32_t> serial);

class MainWindowLoad {
  public:
    MainWindowLoad(Form1& form, MainWindowLoadPorts ports);

    // The load sequence; `Player` wires it to the window's Load.
    void Form_Load();

    // One value of an INI file, "" when the file, section or key is missing, cut to
    // 254 characters.
    std::string GetFromIni(std::string_view section, std::string_view key,
                           const std::filesystem::path& file) const;

  private:
    // Step 7: false when the settings file is missing (the player is then ending).
    bool CheckSettingsFile();
    void FillAdvertText();
    void StoreAdvertText(const std::string& page);

    Form1& form_;
    MainWindowLoadPorts ports_;
    ProgramFiles files_;
};

}  // namespace velloro
