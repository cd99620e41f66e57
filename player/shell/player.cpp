/*
 * Builds every part of the main window in one constructor and routes each form event to the part
 * that handles it. Each part gets the ports it needs plus lambdas that call back into sibling
 * members, so the parts reach one another only through Player. Every handler is installed through
 * Wire, which runs it inside RunStep. Optional ports fall back to members: the system clock, a
 * menu popup that shows nothing, and the drive table of this process's environment.
 */
#include "player/shell/player.h"

#include "player/playback/media_extensions.h"

#include <cstdint>
#include <utility>

#include "common/run_step.h"
#include "platform/program_folder.h"

namespace velloro {

namespace {

// Wires `handler` to `event`; an error ends the handler without reaching the view.
template <class... Args, class Handler>
void Wire(ui::Event<Args...>& event, Handler handler) {
    // The handler is copied into the new callable. Each argument keeps its declared type, so a
    // `bool&` such as a cancel flag reaches the handler as a reference, and what the handler
    // writes goes back to the raiser of the event.
    event = [handler](Args... args) { RunStep([&] { handler(args...); }); };
}

// A tab index as the tab bar takes it (16 bits); one that does not fit names no tab.
std::int16_t TabIndex(int index) {
    // Values inside the 16-bit range pass unchanged, so 5 stays 5 and -1 stays -1. Any value
    // outside it becomes 0; for example, 40000 gives 0.
    return index >= INT16_MIN && index <= INT16_MAX ? static_cast<std::int16_t>(index) : 0;
}

}  // namespace

// Members are built in their declaration order, not in the order of this list. ports_ comes first
// so every later `ports_.x` is already valid, and systemClock_ and noMenuPopup_ come before the
// parts that may take them as fallbacks. messages_ comes before load_, which is handed it.
Player::Player(PlayerPorts ports)
    : ports_(std::move(ports)),
      form_(ports_.programFolder),
      resume_(ports_.player, InProgramFolder(ports_.programFolder, kResumePointsFile)),
      messages_(form_, ports_.services),
      load_(form_,
            MainWindowLoadPorts{ports_.http, ports_.messageBox, ports_.processes, ports_.player,
                                ports_.services, messages_, ports_.deployment, ports_.programFolder,
                                ports_.cDriveSerial, ports_.background}),
      chrome_(form_, WindowChromePorts{ports_.services, ports_.programFolder,
                                       [this](const std::string& path) { OpenMediaFile(path); }}),
      transport_(form_, TransportPorts{
                            ports_.player, ports_.messageBox, ports_.fileDialog,
                            ports_.programStarter, ports_.programFolder, ports_.deployment.siteHost,
                            [this](const std::string& name, const std::string& path) {
                                // playLists_ is built after transport_ and itself takes
                                // transport_. The transport therefore reaches the play lists only
                                // through this lambda, which names the member when it is called.
                                playLists_.AddLocalRecord(name, path);
                            },
                            [this] { ports_.services.releaseMouseCapture(form_); },
                            [this](const std::string& link) { resume_.ItemStarted(link); },
                            [this] { resume_.ItemStopping(); }}),
      playLists_(form_, PlayListsPorts{transport_, ports_.deployment.siteHost, ports_.programFolder,
                                       [this] { resume_.ResumeOpenedItem(); }}),
      layout_(form_, ports_.programFolder, ports_.services),
      continuousPlay_(form_, transport_,
                      ContinuousPlayPorts{ports_.messageBox, ports_.programFolder}),
      status_(form_, continuousPlay_,
              StatusDisplayPorts{ports_.player, ports_.clock ? *ports_.clock : systemClock_,
                                 [this](int index, const std::string& text) {
                                     // The tab bar takes a 16-bit index, so the int is narrowed by
                                     // TabIndex first.
                                     form_.TabButton1.SetText(TabIndex(index), text);
                                 }}),
      webPanes_(form_,
                WebPanesPorts{
                    transport_,
                    PlayListLinks{
                        [this](const std::string& link, const std::string& title, int seriesId,
                               const std::string& episode, int nextIndex) {
                            // The web panes add history rows and open or delete list items only
                            // through these lambdas; the play lists object is never handed to
                            // them.
                            playLists_.AddHistoryRow(link, title, seriesId, episode, nextIndex);
                        },
                        [this](const std::string& address) { playLists_.OpenListItem(address); },
                        [this](const std::string& address) { playLists_.DeleteListItem(address); }},
                    [this](const std::string& value) { continuousPlay_.SetContinuousPlay(value); },
                    ports_.deployment.siteHost, ports_.programFolder, ports_.programStarter}),
      tabFrames_(form_, ports_.player, ports_.deployment.tvHost),
      processDrives_(ProcessEnvironment()),
      listFile_(ports_.programFolder),
      mediaLibrary_(listFile_,
                    MediaLibraryPorts{ports_.drives ? *ports_.drives : processDrives_,
                                      ports_.programFolder, ports_.deployment.adHost,
                                      [this](const std::string& link, const std::string& title,
                                             const std::string& advertPage) {
                                          // A library item starts playing first and only then
                                          // brings the player frame up, so the video is not left
                                          // under a page.
                                          transport_.StartPlay(link, title, advertPage);
                                          ShowPlayerFrame();
                                      }}),
      openurl_(OpenUrlPorts{ports_.messageBox, ports_.fileDialog, transport_,
                            ports_.deployment.companyHost}),
      playabout_(ports_.deployment.siteHost),
      updateCheck_(form_,
                   UpdateCheckPorts{ports_.http, ports_.messageBox, ports_.programStarter,
                                    ports_.processes, ports_.clock ? *ports_.clock : systemClock_,
                                    ports_.deployment.updateHost, ports_.programFolder}),
      menus_(form_, opencaidan_, openurl_, playabout_,
             PopupMenusPorts{ports_.menuPopup ? *ports_.menuPopup : noMenuPopup_, ports_.fileDialog,
                             ports_.programStarter, ports_.processes, transport_,
                             ports_.deployment.siteHost, ports_.deployment.helpHost,
                             ports_.programFolder, [this]() -> ui::Form* { return &listFile_; },
                             [this] { updateCheck_.CheckForUpdate(); },
                             [this] { ShowPlayerFrame(); }}),
      textAdverts_(form_),
      pageCleanup_(form_, [this] { menus_.ShowPageMenu(); }) {
    // Load runs the load sequence, Resize runs the layout and Unload runs the message target's
    // clean-up of hooks and tray icon.
    Wire(form_.Load, [this] { load_.Form_Load(); });
    Wire(form_.Resize, [this] { layout_.Form_Resize(); });
    Wire(form_.Unload, [this] { messages_.Form_Unload(); });
    // The desktop's close (Alt+F4, a taskbar's close) does what the skin's close button
    // does: the window is minimised, which the resize handling turns into hidden where the
    // notification-area icon can bring it back, and what plays goes on.
    Wire(form_.QueryUnload, [this](bool& cancel, ui::CloseReason reason) {
        // Only a user close is turned back. For any other reason `cancel` is left as it came, so
        // the unload and its clean-up go ahead.
        if (reason == ui::CloseReason::User) {
            cancel = true;
            form_.SetWindowState(ui::WindowState::Minimized);
        }
    });
    // Each Wire step covers one group of controls; all of them run after every member exists.
    WireChrome();
    WireTransport();
    WirePlayback();
    WirePlayLists();
    WireWebPanes();
    WireMenus();
}

void Player::OpenMediaFile(const std::string& path) {
    // A failure inside the transport's open ends only that step, and the supported-file check
    // still runs.
    RunStep([&] { transport_.OpenMediaFile(path); });
    // An unsupported file leaves the frames as they are, so the current pane stays up.
    if (!IsSupportedMediaFile(path)) {
        return;
    }
    ShowPlayerFrame();
}

void Player::ShowListFile() {
    // The show runs inside RunStep, so a failure is contained there as in the other handlers.
    RunStep([this] { listFile_.Show(); });
}

// A file plays in the player frame, so bring that frame up and take the page off the
// video, as the open-file button does: a file handed over or chosen in the library while
// the site's pages were up would otherwise play unseen.
void Player::ShowPlayerFrame() {
    RunStep([this] {
        // The player frame is shown and the other two frames are hidden, along with the playhot
        // pane that could lie over the video.
        form_.PicFrm2.SetVisible(true);
        form_.PicFrm1.SetVisible(false);
        form_.PicFrm3.SetVisible(false);
        form_.playhot.SetVisible(false);
    });
}

// title bar, drag strip, window buttons -> WindowChrome
void Player::WireChrome() {
    Form1& f = form_;
    WindowChrome& c = chrome_;
    using Mouse = const ui::MouseEventArgs&;

    // The logo is part of the title bar; the strip under the video drags the window too.
    for (ui::PictureBox* bar : {&f.topbg, &f.logo}) {
        Wire(bar->MouseDown, [&c](Mouse e) { c.topbg_MouseDown(e); });
        Wire(bar->MouseMove, [&c](Mouse e) { c.topbg_MouseMove(e); });
        Wire(bar->DblClick, [&c] { c.topbg_DblClick(); });
        Wire(bar->FilesDropped, [&c](const ui::FileList& files) { c.topbg_OLEDragDrop(files); });
    }
    Wire(f.playdh.MouseDown, [&c](Mouse e) { c.topbg_MouseDown(e); });
    Wire(f.playdh.MouseMove, [this, &c](Mouse e) {
        // The strip first clears the transport row's hover state and then drags the window like
        // the title bar.
        transport_.ResetDragStripHover();
        c.topbg_MouseMove(e);
    });

    Wire(f.closed.Click, [&c] { c.closed_Click(); });
    Wire(f.zxh.Click, [&c] { c.zxh_Click(); });
    Wire(f.zdh.MouseDown, [&c](Mouse e) { c.zdh_MouseDown(e); });
    Wire(f.zdh.Click, [&c] { c.zdh_Click(); });
    Wire(f.ding.MouseDown, [&c](Mouse e) { c.ding_MouseDown(e); });

    Wire(f.rightclose.MouseMove, [&c](Mouse e) { c.rightclose_MouseMove(e); });
    Wire(f.closed.MouseMove, [&c](Mouse e) { c.closed_MouseMove(e); });
    Wire(f.zdh.MouseMove, [&c](Mouse e) { c.zdh_MouseMove(e); });
    Wire(f.zxh.MouseMove, [&c](Mouse e) { c.zxh_MouseMove(e); });
    Wire(f.opend.MouseMove, [&c](Mouse e) { c.opend_MouseMove(e); });
    Wire(f.ding.MouseMove, [&c](Mouse e) { c.ding_MouseMove(e); });
}

// transport row -> Transport
void Player::WireTransport() {
    Form1& f = form_;
    Transport& t = transport_;
    using Mouse = const ui::MouseEventArgs&;

    Wire(f.play.MouseDown, [&t](Mouse e) { t.play_MouseDown(e); });
    // Each button passes its own RowHover value; the row's background passes RowHover::Row.
    Wire(f.play.MouseMove, [&t](Mouse) { t.RowButtons_MouseMove(RowHover::Play); });
    Wire(f.playstop.MouseDown, [&t](Mouse e) { t.playstop_MouseDown(e); });
    Wire(f.playstop.MouseMove, [&t](Mouse) { t.RowButtons_MouseMove(RowHover::Stop); });
    Wire(f.playup.MouseMove, [&t](Mouse) { t.RowButtons_MouseMove(RowHover::Previous); });
    Wire(f.playnext.MouseMove, [&t](Mouse) { t.RowButtons_MouseMove(RowHover::Next); });
    Wire(f.mute.MouseDown, [&t](Mouse e) { t.mute_MouseDown(e); });
    Wire(f.mute.MouseMove, [&t](Mouse) { t.RowButtons_MouseMove(RowHover::Mute); });
    Wire(f.playac.MouseMove, [&t](Mouse) { t.RowButtons_MouseMove(RowHover::Row); });

    Wire(f.volume.MouseDown, [&t](Mouse e) { t.volume_MouseDown(e); });
    Wire(f.volume.MouseMove, [&t](Mouse e) { t.volume_MouseMove(e); });

    Wire(f.HsrlBtn2.MouseDown, [&t](Mouse e) { t.HsrlBtn2_MouseDown(e); });
    Wire(f.HsrlBtn2.MouseMove, [&t](Mouse e) { t.HsrlBtn2_MouseMove(e); });
    Wire(f.HsrlBtn2.MouseUp, [&t](Mouse e) { t.HsrlBtn2_MouseUp(e); });
    Wire(f.HsrlBack3.MouseDown, [&t](Mouse e) { t.HsrlBack3_MouseDown(e); });
    Wire(f.HsrlBack3.MouseUp, [&t](Mouse e) { t.HsrlBack3_MouseUp(e); });
    // The played part lies over the track: a click on it seeks as one on the track does.
    Wire(f.HsrlBack2.MouseDown, [&t](Mouse e) { t.HsrlBack2_MouseDown(e); });
    // The release goes to the track's own handler, so a seek begun on the played part ends the
    // same way as one begun on the track.
    Wire(f.HsrlBack2.MouseUp, [&t](Mouse e) { t.HsrlBack3_MouseUp(e); });

    Wire(f.playfull.Click, [&t] { t.playfull_Click(); });
    Wire(f.playfile.Click, [&t] { t.playfile_Click(); });
    Wire(f.playacad.MouseMove, [&t](Mouse e) { t.playacad_MouseMove(e); });
    Wire(f.playacad.Click, [&t] { t.playacad_Click(); });
}

// status timer, next and previous -> status display, continuous play
void Player::WirePlayback() {
    Form1& f = form_;
    ContinuousPlay& c = continuousPlay_;
    using Mouse = const ui::MouseEventArgs&;

    Wire(f.mdTime.Tick, [this] {
        // Resume reads the item before continuous play may replace it.
        resume_.Tick();
        status_.mdTime_Timer();
    });
    Wire(f.playnext.MouseDown, [&c](Mouse e) { c.playnext_MouseDown(e); });
    Wire(f.playup.MouseDown, [&c](Mouse e) { c.playup_MouseDown(e); });
}

// list tabs, side bar -> play lists
void Player::WirePlayLists() {
    Form1& f = form_;
    PlayLists& l = playLists_;
    Wire(f.zzplaytxt.Click, [&l] { l.zzplaytxt_Click(); });
    Wire(f.lsplaytxt.Click, [&l] { l.lsplaytxt_Click(); });
    Wire(f.favplaytxt.Click, [&l] { l.favplaytxt_Click(); });
    Wire(f.listqh.Click, [&l] { l.listqh_Click(); });
    Wire(f.openqh.Click, [&l] { l.openqh_Click(); });
}

// browser panes -> link protocol and page clean-up, tab bar -> frames
void Player::WireWebPanes() {
    Form1& f = form_;
    WebPanes& w = webPanes_;
    using Url = const std::string&;

    // Each of these four panes has its own navigation handler; the `cancel` reference lets the
    // handler stop the navigation.
    Wire(f.WebBrowser1.BeforeNavigate,
         [&w](Url url, bool& cancel) { w.WebBrowser1_BeforeNavigate(url, cancel); });
    Wire(f.playweblist.BeforeNavigate,
         [&w](Url url, bool& cancel) { w.playweblist_BeforeNavigate(url, cancel); });
    Wire(f.playhot.BeforeNavigate,
         [&w](Url url, bool& cancel) { w.playhot_BeforeNavigate(url, cancel); });
    Wire(f.playweb.BeforeNavigate,
         [&w](Url url, bool& cancel) { w.playweb_BeforeNavigate(url, cancel); });
    // All six panes share one NewWindow handler.
    for (ui::BrowserPane* pane :
         {&f.WebBrowser1, &f.playweblist, &f.playweb, &f.playhot, &f.tvweb, &f.BdWeb}) {
        Wire(pane->NewWindow, [&w](Url url) { w.NewWindow(url); });
    }

    PageCleanup& c = pageCleanup_;
    for (ui::BrowserPane* pane :
         {&f.WebBrowser1, &f.playweb, &f.playweblist, &f.playhot, &f.tvweb, &f.BdWeb}) {
        // The pane is captured by pointer, so the clean-up is told which pane's status text
        // changed.
        Wire(pane->StatusTextChange, [&c, pane](Url) { c.StatusTextChange(*pane); });
    }
    Wire(f.WebBrowser1.DownloadComplete, [&c] { c.WebBrowser1_DownloadComplete(); });
    // These sinks are assigned directly rather than through Wire. `show` is set from the
    // clean-up's answer each time the page asks for its context menu.
    f.M_Dom.oncontextmenu = [&c](bool& show) { show = c.M_Dom_oncontextmenu(); };
    f.M_Dom2.oncontextmenu = [&c](bool& show) { show = c.M_Dom2_oncontextmenu(); };

    TabFrames& t = tabFrames_;
    // The three tab clicks go to separate handlers of the tab frames.
    Wire(f.TabButton1.TabClick1, [&t] { t.TabButton1_TabClick1(); });
    Wire(f.TabButton1.TabClick2, [&t] { t.TabButton1_TabClick2(); });
    Wire(f.TabButton1.TabClick3, [&t] { t.TabButton1_TabClick3(); });
}

// open button, menu entries -> popup menus; advert timer -> text adverts
void Player::WireMenus() {
    PopupMenus& m = menus_;
    Wire(form_.opend.Click, [&m] { m.opend_Click(); });
    // notification-area icon's right button -> main menu (the window came forward first)
    Wire(messages_.PopupMainMenu, [&m] { m.ShowMainMenu(); });
    // Each entry's Index is captured by value at wiring time and passed through the member
    // pointer, so one PopupMenus handler serves a whole menu. Only the entries that Items()
    // returns now get a handler.
    const auto wireItems = [](ui::MenuItem& menu, void (PopupMenus::*handler)(int),
                              PopupMenus& target) {
        for (const auto& item : menu.Items()) {
            const int index = item->Index();
            Wire(item->Click, [&target, handler, index] { (target.*handler)(index); });
        }
    };
    // Three menus of opencaidan_ are wired this way, each to its own PopupMenus handler.
    wireItems(opencaidan_.OPop, &PopupMenus::OPops_Click, m);
    wireItems(opencaidan_.mPop, &PopupMenus::mPops_Click, m);
    wireItems(opencaidan_.ePop, &PopupMenus::ePops_Click, m);

    TextAdverts& t = textAdverts_;
    // The advert timer's tick drives the text adverts and runs inside RunStep like every other
    // handler.
    Wire(form_.TextAdTime.Tick, [&t] { t.TextAdTime_Timer(); });
}

}  // namespace velloro
