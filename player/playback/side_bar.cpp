#include "player/playback/side_bar.h"

#include "common/run_step.h"
#include "platform/program_folder.h"

namespace velloro {
namespace {

// How far from the player frame's right edge the list box stands, unfolded and folded.
constexpr int kUnfoldedSpace = 3050;
constexpr int kFoldedSpace = 10;

// The steps both ways share: the button's picture, the list box and the button moved, the
// video area and the status strip sized to the room left.
void PlaceSideBar(Form1& f, const std::filesystem::path& folder, const char* picture, int space,
                  int buttonSpace) {
    const auto frame = [&f] { return f.PicFrm2.Width(); };
    RunStep([&] { f.listqh.SetPicture(InProgramFolder(folder, picture).string()); });
    RunStep([&] { f.playlistbox.SetLeft(frame() - space); });
    RunStep([&] { f.listqh.SetLeft(frame() - buttonSpace); });
    RunStep([&] { f.QvodCtrl1.SetWidth(frame() - space); });
    RunStep([&] { f.playhot.SetWidth(frame() - space); });
    RunStep([&] { f.playinfobg.SetWidth(frame() - space); });
    RunStep([&] { f.mediaTime.SetLeft(f.playinfobg.Width() - 3350); });
}

}  // namespace

void FoldSideBar(Form1& f, const std::filesystem::path& programFolder) {
    PlaceSideBar(f, programFolder, "\\skin\\Default\\qh.bmp", kFoldedSpace, 170);
    RunStep([&] { f.playweb.SetVisible(false); });
    RunStep([&] { f.playweblist.SetVisible(false); });
    RunStep([&] { f.playlistbg.SetVisible(false); });
    RunStep([&] { f.listqh.SetToolTip(kUnfoldSideBarTip); });
}

void UnfoldSideBar(Form1& f, const std::filesystem::path& programFolder) {
    PlaceSideBar(f, programFolder, "\\skin\\Default\\qha.bmp", kUnfoldedSpace, 3060);
    RunStep([&] { f.listqh.SetToolTip(kFoldSideBarTip); });
    RunStep([&] { f.playlistbg.SetVisible(true); });
    RunStep([&] {
        const std::string& chosen = f.playwebok.Text();
        if (chosen == "lsplay" || chosen == "favplay") {
            f.playweb.SetVisible(true);
        } else {
            f.playweblist.SetVisible(true);
        }
    });
}

}  // namespace velloro
