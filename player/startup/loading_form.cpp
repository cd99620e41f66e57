#include "player/startup/loading_form.h"

#include <string>
#include <utility>

#include "common/kill_process.h"
#include "common/run_step.h"
#include "player/startup/hand_over.h"
#include "player/startup/link_names.h"

namespace velloro {

LoadingForm::LoadingForm(LoadingFormPorts ports, ui::Form& mainWindow,
                         OpenMediaFileFunction openMediaFile)
    : ui::Form("loading"),
      ports_(std::move(ports)),
      mainWindow_(mainWindow),
      openMediaFile_(std::move(openMediaFile)) {
    SetCaption("loading");
    SetBorderStyle(ui::BorderStyle::None);
    SetShowInTaskbar(false);
    SetWidth(0);
    SetHeight(0);
    Timer1.SetInterval(100);
    Timer1.SetEnabled(true);

    Load = [this] { Form_Load(); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    ports_.linkServer.setHandler([this](std::string_view text) { Form_LinkExecute(text); });
}

LoadingForm::~LoadingForm() {
    // The link server outlives this window; it must not call into it afterwards.
    ports_.linkServer.setHandler({});
}

void LoadingForm::Form_Load() {
    RunStep([&] { KillProcessByName(ports_.processes, kQvodPlayerProcess); });

    bool first = true;
    RunStep([&] { first = ports_.instanceLock.tryAcquire(); });
    if (first) {
        return;
    }
    // A later start: it must never answer its own executes.
    RunStep([&] { ports_.linkServer.setHandler({}); });
    HandOverToFirstInstance(ports_.linkClient, ports_.commandLine);
    RunStep([&] { ports_.endProcess(); });
}

void LoadingForm::Timer1_Timer() {
    Close();
    // In the first player the window is needed again at once, as the link's receiving
    // end: it is loaded again, hidden, and its load steps run a second time.
    Timer1.SetEnabled(false);
    EnsureLoaded();
    mainWindow_.Show();
}

void LoadingForm::Form_LinkExecute(std::string_view text) {
    if (text == kExecuteShow) {
        RunStep([&] { Hide(); });
        RunStep([&] { Timer1.SetEnabled(false); });
        RunStep([&] { mainWindow_.SetWindowState(ui::WindowState::Normal); });
        RunStep([&] { mainWindow_.Show(); });
    }
    // "Count" and "ShowTime" have no visible effect.
    if (text.substr(0, kExecuteCommandLine.size()) == kExecuteCommandLine) {
        RunStep([&] {
            std::string path(text.substr(kExecuteCommandLine.size()));
            std::erase(path, '"');
            openMediaFile_(path);
        });
    }
}

}  // namespace velloro
