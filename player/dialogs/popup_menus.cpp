/*
 * Maps each popup menu's entry index to an action. Indices outside a menu's range do nothing. Each
 * menu pops up through `menuPopup`, and only the page menu makes sure `opencaidan` is loaded
 * first. Window and process steps are wrapped in RunStep one by one, so a later step runs even if
 * an earlier one fails.
 */
#include "player/dialogs/popup_menus.h"

#include <optional>
#include <utility>

#include "common/kill_process.h"
#include "common/run_step.h"
#include "platform/program_folder.h"
#include "player/form/exit_processes.h"

namespace velloro {

PopupMenus::PopupMenus(Form1& main, OpenCaidan& menus, OpenUrl& openurl, PlayAbout& playabout,
                       PopupMenusPorts ports)
    : main_(main),
      menus_(menus),
      openurl_(openurl),
      playabout_(playabout),
      ports_(std::move(ports)) {}

void PopupMenus::opend_Click() {
    ports_.menuPopup.Popup(menus_.OPop);
}

void PopupMenus::ShowMainMenu() {
    ports_.menuPopup.Popup(menus_.mPop);
}

void PopupMenus::ShowPageMenu() {
    // The page menu loads the menu window before popping up; the other two menus pop up without
    // this step.
    menus_.EnsureLoaded();
    ports_.menuPopup.Popup(menus_.ePop);
}

void PopupMenus::OPops_Click(int index) {
    switch (index) {
        case 0:
            OpenLocalFile();
            break;
        case 1:
            openurl_.Show();
            break;
        case 2:
            // An empty `listFile` function and a nullptr result both leave the entry without
            // effect.
            if (ui::Form* listFile = ports_.listFile ? ports_.listFile() : nullptr) {
                listFile->Show();
            }
            break;
        case 3:
            StartQvodProgram();
            break;
        default:
            break;
    }
}

void PopupMenus::mPops_Click(int index) {
    switch (index) {
        case 0:
            MenuShowHide();
            break;
        case 1:
            if (ports_.checkForUpdate) {
                ports_.checkForUpdate();
            }
            break;
        case 2:
            // The help page is "/about.html" on `helpHost`, opened through the program starter.
            RunStep([&] {
                ports_.programStarter.openAddress(httpAddress(ports_.helpHost) + "/about.html");
            });
            break;
        case 3:
            playabout_.Show();
            break;
        case 4:
            StartQvodProgram();
            break;
        case 5:
            Quit();
            break;
        default:
            break;
    }
}

// "前一页" (previous page) goes back and "后一页" (next page) forward, as their captions
// say. Without history in that direction nothing happens.
void PopupMenus::ePops_Click(int index) {
    // This always acts on tab 1's pane, `WebBrowser1`, whichever tab is in front.
    ui::BrowserPane& pane = main_.WebBrowser1;
    switch (index) {
        case 0:
            // The home page is "/indexcs.html" on `siteHost`. Home and reload are called directly;
            // only back and forward go through RunStep.
            pane.Navigate(httpAddress(ports_.siteHost) + "/indexcs.html");
            break;
        case 1:
            RunStep([&] { pane.GoBack(); });
            break;
        case 2:
            RunStep([&] { pane.GoForward(); });
            break;
        case 3:
            pane.Refresh();
            break;
        default:
            break;
    }
}

void PopupMenus::MenuShowHide() {
    // Any state other than Normal counts as shown, so both minimised and maximised windows are
    // restored.
    if (main_.WindowState() != ui::WindowState::Normal) {
        main_.SetWindowState(ui::WindowState::Normal);
        main_.Show();
        return;
    }
    main_.SetWindowState(ui::WindowState::Minimized);
    main_.Hide();
    if (ui::Form* listFile = ports_.listFile ? ports_.listFile() : nullptr) {
        RunStep([&] {
            // The form is loaded before it is hidden, and hiding it runs as its own step so that a
            // failure here still lets the about window be hidden.
            listFile->EnsureLoaded();
            listFile->Hide();
        });
    }
    RunStep([&] {
        playabout_.EnsureLoaded();
        playabout_.Hide();
    });
}

void PopupMenus::Quit() {
    // The main window and the other windows close first; only then is the companion program
    // started and the processes ended.
    RunStep([&] { main_.Close(ui::CloseReason::Code); });
    if (ui::Form* listFile = ports_.listFile ? ports_.listFile() : nullptr) {
        RunStep([&] { listFile->Close(ui::CloseReason::Code); });
    }
    RunStep([&] { playabout_.Close(ui::CloseReason::Code); });
    RunStep([&] { ports_.programStarter.startProgram(kQuitCompanionProgram, {}); });
    // The names are ended in array order. The last one is the player itself, so the steps after it
    // may never run.
    for (const char* name : kExitProcesses) {
        RunStep([&] { KillProcessByName(ports_.processes, name); });
    }
}

void PopupMenus::OpenLocalFile() {
    // A cancelled choice returns before the player frame is brought up.
    const std::optional<std::string> chosen = ChooseMediaFile(ports_.fileDialog);
    if (!chosen) {
        return;
    }
    if (ports_.showPlayerFrame) {
        RunStep([&] { ports_.showPlayerFrame(); });
    }
    // The chosen path serves as both the address and the title.
    ports_.transport.StartPlay(*chosen, *chosen, ports_.transport.AdvertPage());
}

void PopupMenus::StartQvodProgram() {
    RunStep([&] {
        // The program's path is the program folder joined with `kQvodProgram`, which begins with a
        // backslash. It is started with no arguments.
        ports_.programStarter.startProgram(
            InProgramFolder(ports_.programFolder, kQvodProgram).string(), {});
    });
}

}  // namespace velloro
