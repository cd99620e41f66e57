#pragma once
// What the entries of the three popup menus do, and where the menus pop up. The open
// menu opens a local file, the address dialog, the media library or the Qvod program;
// the main menu shows or hides the player, checks for an update, opens the help page
// and the about window, starts the Qvod program or quits; the page menu moves the main
// pane home, back, forward or reloads it. Failures are ignored step by step.
//
// It holds no window of its own: the menus belong to `opencaidan`, the dialogs are
// their own forms, and `Player` wires the entries' clicks to the handlers here.

#include <filesystem>
#include <functional>
#include <string>

#include "common/deployment.h"
#include "platform/file_dialog.h"
#include "platform/process_table.h"
#include "platform/program_starter.h"
#include "player/dialogs/open_url.h"
#include "player/dialogs/opencaidan.h"
#include "player/dialogs/play_about.h"
#include "player/form/form1.h"
#include "player/playback/transport.h"
#include "ui/menu_popup.h"

namespace velloro {

// Started, by name from the current folder, when the player quits.
inline constexpr char kQuitCompanionProgram[] = "bdunion.exe";
// The Qvod program, below the program folder.
inline constexpr char kQvodProgram[] = "\\QvodPlayer\\QvodPlayer.exe";

struct PopupMenusPorts {
    ui::MenuPopup& menuPopup;
    FileDialog& fileDialog;
    ProgramStarter& programStarter;
    ProcessTable& processes;
    Transport& transport;
    // The site's home page and the help page are on these hosts.
    std::string siteHost;
    std::string helpHost;
    std::filesystem::path programFolder;
    // The media library window `ListFile`; nullptr while the player has none.
    std::function<ui::Form*()> listFile;
    // The update check of the main menu.
    std::function<void()> checkForUpdate;
    // Brings the player frame up, for a file opened while another tab is in front.
    std::function<void()> showPlayerFrame;
};

class PopupMenus {
  public:
    PopupMenus(Form1& main, OpenCaidan& menus, OpenUrl& openurl, PlayAbout& playabout,
               PopupMenusPorts ports);

    // The open button: the open menu at the pointer.
    void opend_Click();
    // The notification-area icon's right button: the main menu at the pointer.
    void ShowMainMenu();
    // The main pane's context menu: the page menu at the pointer.
    void ShowPageMenu();

    void OPops_Click(int index);
    void mPops_Click(int index);
    void ePops_Click(int index);

    // A minimised or maximised main window comes back normal and shown; a normal one is
    // minimised and hidden, and the media library and the about window are hidden too.
    void MenuShowHide();
    // Closes the windows, starts "bdunion.exe" and ends the Qvod programs and the player.
    void Quit();

  private:
    void OpenLocalFile();
    void StartQvodProgram();

    Form1& main_;
    OpenCaidan& menus_;
    OpenUrl& openurl_;
    PlayAbout& playabout_;
    PopupMenusPorts ports_;
};

}  // namespace velloro
