#pragma once
// `Player`: the composition root of the player's main window. It owns `Form1` and the
// subsystem objects that act on it, and wires every control event to its handler
// (load -> load sequence, resize -> layout, title bar and window buttons -> chrome,
// window messages and unload -> the window's message target, transport row -> transport,
// status timer ->
// status display, next and previous -> continuous play, list tabs and side bar -> play
// lists, browser panes and site probe -> link protocol and page clean-up, tab bar ->
// frames, open button and menu entries -> popup menus, advert timer -> text adverts). It
// also owns the windows the menus open: `opencaidan` (the menus), `openurl` and
// `playabout`. A handler
// that fails ends quietly at the failing step instead of reaching the view.
//
// It owns none of the ports: the caller keeps them alive for the Player's lifetime. (The
// system clock stands in when no clock is passed.)

#include <filesystem>

#include "common/deployment.h"
#include "platform/background_work.h"
#include "platform/clock.h"
#include "platform/drive_table.h"
#include "platform/file_dialog.h"
#include "platform/http_client.h"
#include "platform/message_box.h"
#include "platform/player_control.h"
#include "platform/process_table.h"
#include "platform/program_starter.h"
#include "player/dialogs/open_url.h"
#include "player/dialogs/opencaidan.h"
#include "player/dialogs/play_about.h"
#include "player/dialogs/popup_menus.h"
#include "player/form/form1.h"
#include "player/library/list_file.h"
#include "player/library/media_library.h"
#include "player/playback/continuous_play.h"
#include "player/playback/play_lists.h"
#include "player/playback/resume_tracker.h"
#include "player/playback/status_display.h"
#include "player/playback/transport.h"
#include "player/shell/layout.h"
#include "player/shell/main_window_load.h"
#include "player/shell/main_window_messages.h"
#include "player/shell/shell_services.h"
#include "player/shell/window_chrome.h"
#include "player/update/update_check.h"
#include "player/web/page_cleanup.h"
#include "player/web/tab_frames.h"
#include "player/web/text_adverts.h"
#include "player/web/web_panes.h"
#include "ui/menu_popup.h"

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
    // The wall clock of the time label; nullptr for the system clock.
    const Clock* clock = nullptr;
    // Shows the popup menus; nullptr shows none.
    ui::MenuPopup* menuPopup = nullptr;
    // Runs the advert fetch away from the window; nullptr fetches it during the load.
    BackgroundWork* background = nullptr;
    // The drive table of the media library; nullptr for the one of this process's
    // environment.
    const DriveTable* drives = nullptr;
};

class Player {
  public:
    explicit Player(PlayerPorts ports);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Form1& form() { return form_; }

    // A local media file handed over by a later start or dropped on the title bar.
    void OpenMediaFile(const std::string& path);
    // Shows the media library window (loading it first when it is not loaded).
    void ShowListFile();

    MainWindowLoad& load() { return load_; }
    // The window's message target (edges, size limits, tray icon).
    MainWindowMessages& messages() { return messages_; }
    // Title bar and window buttons (the open button's menu is the popup menus').
    WindowChrome& chrome() { return chrome_; }
    Transport& transport() { return transport_; }
    PlayLists& playLists() { return playLists_; }
    Layout& layout() { return layout_; }
    StatusDisplay& status() { return status_; }
    ContinuousPlay& continuousPlay() { return continuousPlay_; }
    // The link protocol; the view hands it the site probe's state codes.
    WebPanes& webPanes() { return webPanes_; }
    TabFrames& tabFrames() { return tabFrames_; }
    // The media library window and its handlers.
    ListFile& listFile() { return listFile_; }
    MediaLibrary& mediaLibrary() { return mediaLibrary_; }
    PageCleanup& pageCleanup() { return pageCleanup_; }

    // The popup menus and what their entries do; the view calls ShowMainMenu on the
    // notification-area icon's right button; the main pane's sink `M_Dom` calls
    // ShowPageMenu for its context menu.
    PopupMenus& menus() { return menus_; }
    OpenCaidan& opencaidan() { return opencaidan_; }
    OpenUrl& openurl() { return openurl_; }
    PlayAbout& playabout() { return playabout_; }
    UpdateCheck& updateCheck() { return updateCheck_; }
    TextAdverts& textAdverts() { return textAdverts_; }

  private:
    void WireChrome();
    void WireTransport();
    void WirePlayback();
    void WirePlayLists();
    void WireWebPanes();
    void WireMenus();
    // Brings the player frame up and takes the page off the video.
    void ShowPlayerFrame();

    PlayerPorts ports_;
    SystemClock systemClock_;
    ui::NoMenuPopup noMenuPopup_;
    Form1 form_;
    ResumeTracker resume_;
    MainWindowMessages messages_;
    MainWindowLoad load_;
    WindowChrome chrome_;
    Transport transport_;
    PlayLists playLists_;
    Layout layout_;
    ContinuousPlay continuousPlay_;
    StatusDisplay status_;
    WebPanes webPanes_;
    TabFrames tabFrames_;
    DriveTable processDrives_;
    ListFile listFile_;
    MediaLibrary mediaLibrary_;
    OpenCaidan opencaidan_;
    OpenUrl openurl_;
    PlayAbout playabout_;
    UpdateCheck updateCheck_;
    PopupMenus menus_;
    TextAdverts textAdverts_;
    PageCleanup pageCleanup_;
};

}  // namespace velloro
