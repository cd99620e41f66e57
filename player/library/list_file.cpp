/*
 * Lays out the media library window in twips: a body and side edges, a title bar with logo and
 * close image, the drive combo and hint, the file list and the message box in the same place,
 * three image buttons along the bottom, and a 100 ms timer. It only sets geometry, pictures and
 * text; skin pictures are looked up through `ProgramFiles`.
 */
#include "player/library/list_file.h"

#include <string>
#include <string_view>

#include "platform/program_folder.h"
#include "ui/color.h"

namespace velloro {

namespace {

constexpr ui::Color kBodyColour{0x1D1E21};
constexpr ui::Color kEdgeColour{0x101113};
constexpr ui::Color kDimTextColour{0x9A9DA4};

}  // namespace

ListFile::ListFile(const std::filesystem::path& programFolder) : ui::Form("ListFile") {
    const ProgramFiles files(programFolder);
    const auto skin = [&files](std::string_view file) { return files.Skin(file); };

    SetCaption("媒体库");
    SetBorderStyle(ui::BorderStyle::None);
    SetStartUpPosition(ui::StartUpPosition::CenterScreen);
    Move(0, 0, 7200, 6000);

    Picture1.Move(0, 0, 7200, 6000);
    Picture1.SetBackColor(kBodyColour);
    // The edges are 15 wide at each side (7185 = 7200 − 15) and run from below the 555-high title
    // bar to the bottom (555 + 5445 = 6000).
    lefth.Move(0, 555, 15, 5445);
    lefth.SetBackColor(kEdgeColour);
    righth.Move(7185, 555, 15, 5445);
    righth.SetBackColor(kEdgeColour);

    // The title bar carries the close face at rest; `closed` shows one only under the pointer.
    topbg.Move(0, 0, 7200, 555);
    topbg.SetPicture(skin("filetop.jpg"));
    filelogo.Move(180, 135, 210, 210);
    filelogo.SetStretch(true);
    filelogo.SetPicture(InProgramFolder(programFolder, "\\builtin\\kucon.png").string());
    // Ends at 7125, 75 from the right edge; it starts without a picture, and the handlers set and
    // clear its hover face.
    closed.Move(6765, 75, 360, 345);
    closed.SetToolTip("关闭");

    CBO.Move(180, 705, 2400, ui::XPCombo::kHeight);
    CBO.SetProgramFolder(programFolder);
    // Starts 180 to the right of the combo, which ends at 180 + 2400 = 2580.
    Label1.Move(2760, 765, 4200, 300);
    Label1.SetCaption("提示：双击选定影片播放");
    Label1.SetForeColor(kDimTextColour);
    Label1.SetTransparent(true);

    List1.Move(180, 1140, 6840, 4050);
    List1.SetMultiSelect(ui::MultiSelect::Extended);
    // Has the same rectangle as `List1`, so the empty-library message appears in the list's place
    // when the list is hidden.
    Text1.Move(180, 1140, 6840, 4050);
    Text1.SetVisible(false);
    lj.SetVisible(false);

    // The three buttons are 1200 wide with 120 between them: 180, 1500, 2820.
    delan.Move(180, 5370, 1200, 360);
    delan.SetPicture(skin("delan.bmp"));
    delan.SetMousePointer(ui::MousePointer::Hand);
    allxz.Move(1500, 5370, 1200, 360);
    allxz.SetPicture(skin("allxz.bmp"));
    allxz.SetMousePointer(ui::MousePointer::Hand);
    allc.Move(2820, 5370, 1200, 360);
    allc.SetPicture(skin("allc.bmp"));
    allc.SetMousePointer(ui::MousePointer::Hand);

    // Only the interval is set here; `MediaLibrary` enables the timer on load and disables it on
    // unload.
    Timer1.SetInterval(100);
}

}  // namespace velloro
