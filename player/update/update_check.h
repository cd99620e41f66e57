#pragma once
// The player's update check, run only from the main menu's "升级更新": it asks the
// update host which version it publishes; the same version is reported, an unreachable
// host or an error page is reported, and a different version hands over to the updater
// `Update` and ends the player (no window of it is unloaded first).
//
// The request is synchronous; the HTTP port bounds it with its time-outs (the view's
// port keeps the window painted meanwhile).

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/message_box.h"
#include "platform/process_table.h"
#include "platform/program_starter.h"
#include "player/form/form1.h"

namespace velloro {

inline constexpr char kNoConnectionText[] = "无法连接,请检查网络或访问：";
inline constexpr char kNoConnectionTail[] = "查看详情！";
inline constexpr char kUpToDateText[] = "最新版本,无须升级！";
// The updater, started from the program folder.
inline constexpr char kUpdaterProgram[] = "Update.exe";

struct UpdateCheckPorts {
    HttpClient& http;
    MessageBox& messageBox;
    ProgramStarter& programStarter;
    ProcessTable& processes;
    const Clock& clock;
    // "host" or "host:port" of the update server.
    std::string updateHost;
    std::filesystem::path programFolder;
};

// A moment as the system writes a date and time in general: "2026/12/13 5:06:07"
// (local time, no leading zero on month, day and hour).
std::string GeneralDateText(std::chrono::system_clock::time_point when);

class UpdateCheck {
  public:
    UpdateCheck(Form1& form, UpdateCheckPorts ports);

    void CheckForUpdate();

  private:
    Form1& form_;
    UpdateCheckPorts ports_;
};

}  // namespace velloro
