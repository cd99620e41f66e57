#pragma once
// `Player`: the composition root of the player's main window. It owns `Form1` and the
// subsystem objects that act on it, and wires every control event to its handler
// (load -> load sequence, transport row -> transport). A handler that fails ends
// quietly at the failing step instead of reaching the view.
//
// It owns none of the ports: the caller keeps them alive for the Player's lifetime.

#include <filesystem>

#include "common/deployment.h"
#include "platform/file_dialog.h"
#include "platform/http_client.h"
#include "platform/message_box.h"
#include "platform/player_control.h"
#include "platform/process_table.h"
#include "platform/program_starter.h"
#include "player/form/form1.h"
#include "player/playback/transport.h"
#include "player/shell/main_window_load.h"
#include "player/shell/shell_services.h"

namespace velloro {

struct PlayerPorts {
    HttpClient& http;
    MessageBox& messageBox;
    FileDialog& fileDialog;
    ProcessTable& processes;
    ProgramStarter& programStarter;
    PlayerControl& player;
    ShellServices& services;
    Deployment deployment;
    std::filesystem::path programFolder;
    // Volume serial of drive "c:\" for the statistics request.
    VolumeSerialReader cDriveSerial;
};

class Player {
  public:
    explicit Player(PlayerPorts ports);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Form1& form() { return form_; }

    // A local media file handed over by a later start or dropped on the title bar.
    void OpenMediaFile(const std::string& path);

    MainWindowLoad& load() { return load_; }
    Transport& transport() { return transport_; }

  private:
    void WireTransport();

    PlayerPorts ports_;
    Form1 form_;
    MainWindowLoad load_;
    Transport transport_;
};

}  // namespace velloro
