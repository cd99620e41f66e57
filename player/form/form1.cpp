#include "player/form/form1.h"

#include <string_view>

#include "platform/program_folder.h"
#include "ui/color.h"

namespace velloro {

namespace {

// Colours of the default skin where a control shows no picture.
constexpr ui::Color kStripColour{0x18191C};   // transport row and seek strip
constexpr ui::Color kStatusColour{0x141518};  // status strip
constexpr ui::Color kSideBarColour{0x1D1E21};
constexpr ui::Color kEdgeColour{0x101113};
constexpr ui::Color kGrooveColour{0x3A3D44};  // unplayed track, volume groove
constexpr ui::Color kAccentColour{0x3EA6FF};  // played part, volume fill
constexpr ui::Color kKnobColour{0xFFFFFF};
constexpr ui::Color kTextColour{0xDBDBDB};
constexpr ui::Color kDimTextColour{0x9A9DA4};
constexpr ui::Color kVideoColour{0x000000};

void SetLabel(ui::Label& label, std::string caption, ui::Color colour = kTextColour) {
    label.SetCaption(std::move(caption));
    label.SetForeColor(colour);
    label.SetTransparent(true);
}

}  // namespace

Form1::Form1(const std::filesystem::path& programFolder)
    : ui::Form("Form1"),
      TabButton1(
          *this, "TabButton1",
          ui::TabButtonIcons{InProgramFolder(programFolder, "\\builtin\\kucon.png").string(),
                             InProgramFolder(programFolder, "\\builtin\\playcon.png").string(),
                             InProgramFolder(programFolder, "\\builtin\\tvcon.png").string()}) {
    const ProgramFiles files(programFolder);
    const auto skin = [&files](std::string_view file) { return files.Skin(file); };

    SetCaption(kProductName);
    SetBorderStyle(ui::BorderStyle::None);
    SetStartUpPosition(ui::StartUpPosition::CenterScreen);
    Move(0, 0, kDesignWidth, kDesignHeight);

    // Title bar. The button faces are part of rightclose.bmp; the four image areas show
    // a face only while the pointer is over them.
    topbg.Move(0, 0, 33210, 555);
    topbg.SetAcceptsFileDrops(true);
    logo.Move(0, 0, 2715, 555);
    logo.SetPicture(InProgramFolder(programFolder, "\\builtin\\titlelogo.png").string());
    logo.SetAcceptsFileDrops(true);
    rightclose.Move(11120, 0, 2535, 555);
    ding.Move(480, 90, 345, 345);
    ding.SetToolTip("置顶");
    ding.SetPicture(skin("ding.bmp"));
    opend.Move(930, 80, 345, 345);
    opend.SetToolTip("打开文件");
    zxh.Move(1350, 80, 345, 345);
    zxh.SetToolTip("最小化");
    zdh.Move(1690, 80, 345, 345);
    zdh.SetToolTip("最大化");
    closed.Move(2060, 75, 360, 345);
    closed.SetToolTip("关闭");
    TabButton1.Area.Move(2760, 0);

    // Frames; the panes are offset by -30 so that their borders lie outside the frame.
    PicFrm1.Move(20, 560, 13620, 7000);
    WebBrowser1.Move(-30, -30, 13680, 7060);
    PicFrm3.Move(20, 560, 13620, 7000);
    tvweb.Move(-30, -30, 13680, 7060);
    PicFrm2.Move(20, 560, 13620, 6998);
    PicFrm2.SetBackColor(kVideoColour);
    QvodCtrl1.Move(0, 0, 10605, 7700);
    playhot.Move(0, 0, 10605, 6675);

    playinfobg.Move(0, 6670, 10605, 320);
    playinfobg.SetBackColor(kStatusColour);
    mediaTime.Move(7200, 75, 3210, 180);
    SetLabel(mediaTime, "00:00 / 00:00", kDimTextColour);
    mediaTime.SetAlignment(ui::Alignment::Right);

    playlistbox.Move(10600, 0, 3030, 6998);
    playlistbox.SetBackColor(kSideBarColour);
    playlistbg.Move(0, 0, 3030, 390);
    playlistbg.SetBackColor(kSideBarColour);
    playweb.Move(0, 390, 3030, 6610);
    playweblist.Move(0, 390, 3030, 6610);
    // The history list is the one chosen at start (see playwebok).
    playweblist.SetVisible(false);
    listqh.Move(10590, 2860, 150, 870);
    listqh.SetToolTip("收起侧边栏");
    listqh.SetPicture(skin("qha.bmp"));

    // Strip under the video and the edge pictures.
    playdh.Move(0, 7560, 38700, 780);
    endbg.Move(0, 750, 45000, 30);
    endbg.SetBackColor(kEdgeColour);
    righth.Move(13650, 0, 30, 8370);
    righth.SetDock(ui::Dock::Right);  // follows the right edge over the whole height
    righth.SetBackColor(kEdgeColour);
    lefth.Move(0, 0, 30, 150000);
    lefth.SetBackColor(kEdgeColour);

    // Positions chosen for this skin. The controls below have no fixed design place;
    // they follow the images of skin/Default (see assets/skin/README.md: sizes are the
    // pixel sizes of the images × 15).
    //
    //   control       container    left   top  width height
    //   HsrlBack3     playdh          0    75  13620    60  track = rows 5-8 of the seek strip
    //   HsrlBack2     playdh          0    75     30    60  played part
    //   HsrlBtn2      playdh         30     0    270   210  knob (isPorV.bmp, 18 × 14 px)
    //   playac        playdh          0   210   4350   540  playacbg.bmp, 290 × 36 px
    //   play          playac        180     0    540   540  36 × 36 px at 12,0
    //   playstop      playac        840    75    390   390  26 × 26 px at 56,5
    //   playup        playac       1290    75    390   390  at 86,5
    //   playnext      playac       1740    75    390   390  at 116,5
    //   mute          playac       2400    75    390   390  at 160,5
    //   volumep       playac       2880   240    720    60  groove rows 16-19; width = volume 90
    //   volume        playac       3600   195    150   150  knob; left 3600 is volume 90
    //   playacad      playdh       4500   390   4350   180  advert between the two row ends
    //   playacright   playdh      10690   210   2955   540  playacright.bmp, left = 13650 - 2960
    //   lianbo        playacright    75   180    900   180  left of the divider at 128 px
    //   openqh        playacright  1050   180    780   180  side-bar toggle as a text
    //   playfile      playacright  2040    75    390   390  face at 136,5
    //   playfull      playacright  2490    75    390   390  face at 166,5
    //   playinfo      playinfobg    150    75   3000   180  status text
    //   playname      playinfobg   3300    75   3750   180  title, up to mediaTime
    //   zzplay ...    playlistbg      0/1005/2010  0  1005 390  playlistanbg.bmp, 67 × 26 px
    //   zzplaytxt ... playlistbg      0/1005/2010 105 1005 180  captions over the highlights
    //   BdWeb         form            0 150000  1200   600  far below any screen
    //   SetupCount    form         1200 150000  1200   600
    //   state boxes   form            0     0   1200   300  hidden
    HsrlBack3.Move(0, 75, 13620, 60);
    HsrlBack3.SetBackColor(kGrooveColour);
    HsrlBack2.Move(0, 75, 30, 60);
    HsrlBack2.SetBackColor(kAccentColour);
    HsrlBtn2.Move(30, 0, kSeekKnobWidth, 210);
    HsrlBtn2.SetPicture(skin("isPorV.bmp"));
    HsrlBtn2.SetBackColor(kStripColour);
    seekTravel = HsrlBack3.Width() - kSeekKnobWidth;

    playac.Move(0, 210, 4350, 540);
    playac.SetBackColor(kStripColour);
    play.Move(180, 0, 540, 540);
    play.SetPicture(skin("play.bmp"));
    playstop.Move(840, 75, 390, 390);
    playstop.SetPicture(skin("stop.bmp"));
    playup.Move(1290, 75, 390, 390);
    playup.SetPicture(skin("playup.bmp"));
    playnext.Move(1740, 75, 390, 390);
    playnext.SetPicture(skin("playnext.bmp"));
    mute.Move(2400, 75, 390, 390);
    mute.SetPicture(skin("mute.bmp"));
    volumep.Move(2880, 240, 720, 60);
    volumep.SetBackColor(kAccentColour);
    volume.Move(3600, 195, 150, 150);
    volume.SetBackColor(kKnobColour);

    playacad.Move(4500, 390, 4350, 180);
    SetLabel(playacad, "", kDimTextColour);
    playacad.SetMousePointer(ui::MousePointer::Hand);

    playacright.Move(10690, 210, 2955, 540);
    playacright.SetBackColor(kStripColour);
    lianbo.Move(75, 180, 900, 180);
    SetLabel(lianbo, "", kAccentColour);
    openqh.Move(1050, 180, 780, 180);
    SetLabel(openqh, "播放列表", kDimTextColour);
    openqh.SetMousePointer(ui::MousePointer::Hand);
    playfile.Move(2040, 75, 390, 390);
    playfile.SetToolTip("打开文件");
    playfull.Move(2490, 75, 390, 390);
    playfull.SetToolTip("全屏");

    playinfo.Move(150, 75, 3000, 180);
    SetLabel(playinfo, "准备就绪", kDimTextColour);
    playname.Move(3300, 75, 3750, 180);
    SetLabel(playname, "");

    zzplay.Move(0, 0, 1005, 390);
    lsplay.Move(1005, 0, 1005, 390);
    lsplay.SetPicture(skin("playlistanbg.bmp"));
    favplay.Move(2010, 0, 1005, 390);
    zzplaytxt.Move(0, 105, 1005, 180);
    SetLabel(zzplaytxt, "正在播放", kDimTextColour);
    lsplaytxt.Move(1005, 105, 1005, 180);
    SetLabel(lsplaytxt, "历史观看");
    favplaytxt.Move(2010, 105, 1005, 180);
    SetLabel(favplaytxt, "本地影片", kDimTextColour);
    for (ui::Label* tab : {&zzplaytxt, &lsplaytxt, &favplaytxt}) {
        tab->SetAlignment(ui::Alignment::Center);
        tab->SetMousePointer(ui::MousePointer::Hand);
    }

    BdWeb.Move(0, 150000, 1200, 600);
    SetupCount.Move(1200, 150000, 1200, 600);

    // Hidden state boxes and their design texts.
    const std::pair<ui::TextBox*, const char*> stateBoxes[] = {
        {&playall, ""},
        {&jsid, "0"},
        {&jsidup, "0"},
        {&allplay, "0"},
        {&hcurl, "缓冲下集"},
        {&playwebok, "lsplay"},
        {&AddNameOk, "AddNameOk"},
        {&playn, "play"},
        {&muten, "mute"},
        {&dingn, "ding"},
        {&textad, "0"},
        {&textadurl, "wwwurl"},
        {&VerNumber, "0"},
    };
    for (const auto& [box, text] : stateBoxes) {
        box->Move(0, 0, 1200, 300);
        box->SetVisible(false);
        box->SetText(text);
    }

    mdTime.SetInterval(300);
    TextAdTime.SetInterval(5000);
}

}  // namespace velloro
