#pragma once
// `Form1`, the player's main window, as data: every control with its name, kind,
// container, design geometry (twips) and design text or picture, and the window's own
// fields. The window is borderless, 13680 × 8370 twips, centred at start, captioned
// with the product name.
//
// It holds no behaviour: the load sequence (player/shell), the transport row
// (player/playback) and the other subsystems act on these controls, and the composition
// class `Player` wires the events to them.
//
// Controls are declared container first, in creation order, which is also the initial
// stacking (later ones lie on top within their container).

#include <cstdint>
#include <filesystem>
#include <string>

#include "player/form/toggle_counter.h"
#include "ui/browser_pane.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/picture_box.h"
#include "ui/player_host.h"
#include "ui/tab_button.h"
#include "ui/text_box.h"
#include "ui/timer.h"

namespace velloro {

// The product name: the window's caption, the tray tip and the title of message boxes
// that have none of their own.
inline constexpr char kProductName[] = "Corvina";

class Form1 final : public ui::Form {
  public:
    // `programFolder` is where the design pictures of the skin are found
    // ("<folder>/skin/Default/...").
    explicit Form1(const std::filesystem::path& programFolder);

    // --- Title bar ---------------------------------------------------------------
    ui::PictureBox& topbg = Add<ui::PictureBox>("topbg");
    // Product logo; its picture is built into the view.
    ui::PictureBox& logo = Add<ui::PictureBox>("logo");
    ui::PictureBox& rightclose = Add<ui::PictureBox>("rightclose");
    ui::PictureBox& ding = Add<ui::PictureBox>("ding", rightclose);
    ui::Image& opend = Add<ui::Image>("opend", rightclose);
    ui::Image& zxh = Add<ui::Image>("zxh", rightclose);
    ui::Image& zdh = Add<ui::Image>("zdh", rightclose);
    ui::Image& closed = Add<ui::Image>("closed", rightclose);
    // The three-tab switch of the frames (its members are controls of this form).
    ui::TabButton TabButton1;

    // --- Frames of the three tabs --------------------------------------------------
    // Tab 1: the site's main page.
    ui::PictureBox& PicFrm1 = Add<ui::PictureBox>("PicFrm1");
    ui::BrowserPane& WebBrowser1 = Add<ui::BrowserPane>("WebBrowser1", PicFrm1);
    // Tab 3: television pages.
    ui::PictureBox& PicFrm3 = Add<ui::PictureBox>("PicFrm3");
    ui::BrowserPane& tvweb = Add<ui::BrowserPane>("tvweb", PicFrm3);
    // Tab 2: the player, the pane over the video, the status strip and the side bar.
    ui::PictureBox& PicFrm2 = Add<ui::PictureBox>("PicFrm2");
    ui::PlayerHost& QvodCtrl1 = Add<ui::PlayerHost>("QvodCtrl1", PicFrm2);
    ui::BrowserPane& playhot = Add<ui::BrowserPane>("playhot", PicFrm2);

    // --- Status strip under the video (inside PicFrm2) ------------------------------
    ui::PictureBox& playinfobg = Add<ui::PictureBox>("playinfobg", PicFrm2);
    ui::Label& playinfo = Add<ui::Label>("playinfo", playinfobg);
    ui::Label& playname = Add<ui::Label>("playname", playinfobg);
    ui::Label& mediaTime = Add<ui::Label>("mediaTime", playinfobg);

    // --- Side bar with the three play lists (inside PicFrm2) ------------------------
    ui::PictureBox& playlistbox = Add<ui::PictureBox>("playlistbox", PicFrm2);
    ui::PictureBox& playlistbg = Add<ui::PictureBox>("playlistbg", playlistbox);
    ui::Image& zzplay = Add<ui::Image>("zzplay", playlistbg);
    ui::Image& lsplay = Add<ui::Image>("lsplay", playlistbg);
    ui::Image& favplay = Add<ui::Image>("favplay", playlistbg);
    ui::Label& zzplaytxt = Add<ui::Label>("zzplaytxt", playlistbg);
    ui::Label& lsplaytxt = Add<ui::Label>("lsplaytxt", playlistbg);
    ui::Label& favplaytxt = Add<ui::Label>("favplaytxt", playlistbg);
    ui::BrowserPane& playweb = Add<ui::BrowserPane>("playweb", playlistbox);
    ui::BrowserPane& playweblist = Add<ui::BrowserPane>("playweblist", playlistbox);
    ui::PictureBox& listqh = Add<ui::PictureBox>("listqh", PicFrm2);

    // --- Strip under the video: seek bar and transport row --------------------------
    ui::PictureBox& playdh = Add<ui::PictureBox>("playdh");
    ui::PictureBox& HsrlBack3 = Add<ui::PictureBox>("HsrlBack3", playdh);
    ui::PictureBox& HsrlBack2 = Add<ui::PictureBox>("HsrlBack2", playdh);
    ui::PictureBox& HsrlBtn2 = Add<ui::PictureBox>("HsrlBtn2", playdh);
    ui::PictureBox& playac = Add<ui::PictureBox>("playac", playdh);
    ui::PictureBox& play = Add<ui::PictureBox>("play", playac);
    ui::PictureBox& playstop = Add<ui::PictureBox>("playstop", playac);
    ui::PictureBox& playup = Add<ui::PictureBox>("playup", playac);
    ui::PictureBox& playnext = Add<ui::PictureBox>("playnext", playac);
    ui::PictureBox& mute = Add<ui::PictureBox>("mute", playac);
    ui::PictureBox& volumep = Add<ui::PictureBox>("volumep", playac);
    ui::PictureBox& volume = Add<ui::PictureBox>("volume", playac);
    ui::Label& playacad = Add<ui::Label>("playacad", playdh);
    ui::PictureBox& playacright = Add<ui::PictureBox>("playacright", playdh);
    ui::Label& lianbo = Add<ui::Label>("lianbo", playacright);
    ui::Label& openqh = Add<ui::Label>("openqh", playacright);
    ui::Image& playfile = Add<ui::Image>("playfile", playacright);
    ui::Image& playfull = Add<ui::Image>("playfull", playacright);
    ui::PictureBox& endbg = Add<ui::PictureBox>("endbg", playdh);

    // --- Window edges (edge resizing) ------------------------------------------------
    ui::PictureBox& righth = Add<ui::PictureBox>("righth");
    ui::PictureBox& lefth = Add<ui::PictureBox>("lefth");

    // --- Panes outside the client area, never visible and never moved ----------------
    // Local films list, kept loaded for additions through its document.
    ui::BrowserPane& BdWeb = Add<ui::BrowserPane>("BdWeb");
    // Carries the statistics request at start.
    ui::BrowserPane& SetupCount = Add<ui::BrowserPane>("SetupCount");

    // --- Hidden state boxes -----------------------------------------------------------
    ui::TextBox& playall = Add<ui::TextBox>("playall");
    ui::TextBox& jsid = Add<ui::TextBox>("jsid");
    ui::TextBox& jsidup = Add<ui::TextBox>("jsidup");
    ui::TextBox& allplay = Add<ui::TextBox>("allplay");
    ui::TextBox& hcurl = Add<ui::TextBox>("hcurl");
    ui::TextBox& playwebok = Add<ui::TextBox>("playwebok");
    ui::TextBox& AddNameOk = Add<ui::TextBox>("AddNameOk");
    ui::TextBox& playn = Add<ui::TextBox>("playn");
    ui::TextBox& muten = Add<ui::TextBox>("muten");
    ui::TextBox& dingn = Add<ui::TextBox>("dingn");
    ui::TextBox& textad = Add<ui::TextBox>("textad");
    ui::TextBox& textadurl = Add<ui::TextBox>("textadurl");
    ui::TextBox& VerNumber = Add<ui::TextBox>("VerNumber");

    // --- Timers (enabled from creation) -----------------------------------------------
    // Polls the player control.
    ui::Timer& mdTime = Add<ui::Timer>("mdTime");
    // Rotates the text advert.
    ui::Timer& TextAdTime = Add<ui::Timer>("TextAdTime");

    // --- Window fields ------------------------------------------------------------------
    // Installed version, as read from Version.ini at load.
    std::string installedVersion;
    // Full path of the window's small icon file ("" until the load takes it).
    std::string smallIcon;
    // Press counters; the load sets each to 1.
    ToggleCounter sideBarToggle;
    ToggleCounter playToggle;
    ToggleCounter muteToggle;
    ToggleCounter topMostToggle;
    // Usable travel of the seek knob in twips: the width of the track minus the knob.
    // Positions are kept in int: a maximised window on today's screens is wider than
    // 32767 twips.
    int seekTravel = 0;
    // Pointer x inside the seek or volume knob when its drag began (twips).
    int grabX = 0;
    // The position in seconds last sent by a seek.
    int seekTarget = 0;
    // True while the left button is down on the seek knob.
    bool seekDragging = false;
    // The play state last read from the player control.
    int playState = 0;
    // Ticks of the advert rotation within its cycle (16 bits, as the rotation counts).
    std::int16_t advertCounter = 0;
    // True while the advert text is being fetched: the rotation waits for it.
    bool advertTextPending = false;
    // Sinks of the panes' document events: `M_Dom` serves the page of `WebBrowser1`,
    // `M_Dom2` that of whichever of the four other panes it was last attached to.
    ui::DocumentEvents M_Dom;
    ui::DocumentEvents M_Dom2;

    // Client area at design time (the window has no border, so it is also the window).
    static constexpr int kDesignWidth = 13680;
    static constexpr int kDesignHeight = 8370;
    // The knob's width, which the travel leaves out.
    static constexpr int kSeekKnobWidth = 270;
};

}  // namespace velloro
