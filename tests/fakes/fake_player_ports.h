#pragma once
// Every port of the player's composition class as a fake, for tests that build a whole
// `Player`: HTTP answers nothing, the rest record what they were asked.

#include <filesystem>
#include <utility>

#include "platform/http_client.h"
#include "player/shell/player.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_dialog.h"
#include "tests/fakes/fake_menu_popup.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_player_control.h"
#include "tests/fakes/fake_process_table.h"
#include "tests/fakes/fake_program_starter.h"
#include "tests/fakes/fake_shell_services.h"

namespace velloro {

class NoHttp final : public HttpClient {
  public:
    HttpResponse send(const HttpRequest&) override { return {}; }
};

struct FakePlayerPorts {
    NoHttp http;
    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeProcessTable processes;
    FakeProgramStarter programStarter;
    FakePlayerControl control;
    FakeShellServices services;
    FakeClock clock;
    FakeMenuPopup menuPopup;

    // The ports with these hosts and program folder; the time label reads `clock`.
    PlayerPorts ports(Deployment hosts = {}, std::filesystem::path programFolder = "/opt/velloro") {
        return PlayerPorts{http,      messageBox,       fileDialog,
                           processes, programStarter,   control,
                           services,  std::move(hosts), std::move(programFolder),
                           {},        &clock,           &menuPopup};
    }
};

}  // namespace velloro
