#include "player/shell/layout.h"

#include "player/playback/side_bar.h"

#include <utility>

#include "common/run_step.h"
#include "platform/program_folder.h"
#include "ui/geometry.h"
#include "ui/round_corners.h"

namespace velloro {

namespace {

// The side bar and the gap beside it: the video area is this much narrower than its frame.
constexpr int kSideBarSpace = 3050;

}  // namespace

Layout::Layout(Form1& form, std::filesystem::path programFolder, ShellServices& services)
    : form_(form), programFolder_(std::move(programFolder)), services_(services) {}

void Layout::Form_Resize() {
    Form1& f = form_;
    // Each assignment is a step of its own, and the window's size is read again for each.
    const auto width = [&f] { return f.Width(); };
    const auto height = [&f] { return f.Height(); };

    RunStep([&] { ui::RoundWindowCorners(f, 4, 4); });
    RunStep([&] { f.rightclose.SetLeft(width() - 2500); });
    RunStep([&] { f.playdh.SetTop(height() - 800); });
    RunStep([&] { f.PicFrm1.SetWidth(width() - 30); });
    RunStep([&] { f.PicFrm1.SetHeight(height() - 1370); });
    RunStep([&] { f.PicFrm3.SetWidth(width() - 30); });
    RunStep([&] { f.PicFrm3.SetHeight(height() - 1370); });
    RunStep([&] { f.tvweb.SetWidth(f.PicFrm1.Width() + 40); });
    RunStep([&] { f.tvweb.SetHeight(height() - 1300); });
    RunStep([&] { f.WebBrowser1.SetWidth(f.PicFrm1.Width() + 40); });
    RunStep([&] { f.WebBrowser1.SetHeight(height() - 1300); });
    RunStep([&] { f.PicFrm2.SetWidth(width() - 30); });
    RunStep([&] { f.PicFrm2.SetHeight(height() - 1350); });
    RunStep([&] { f.QvodCtrl1.SetHeight(height() - 700); });
    RunStep([&] { f.QvodCtrl1.SetWidth(f.PicFrm2.Width() - kSideBarSpace); });
    RunStep([&] { f.playhot.SetWidth(f.PicFrm2.Width() - kSideBarSpace); });
    RunStep([&] { f.playhot.SetHeight(height() - 1680); });
    RunStep([&] { f.playlistbox.SetHeight(height() - 1300); });
    RunStep([&] { f.playlistbox.SetLeft(f.PicFrm2.Width() - kSideBarSpace); });
    RunStep([&] { f.playweb.SetHeight(f.playlistbox.Height() - 440); });
    RunStep([&] { f.playweblist.SetHeight(f.playlistbox.Height() - 440); });
    RunStep([&] { f.listqh.SetTop(f.PicFrm2.Height() / 2 - 500); });
    RunStep([&] { f.listqh.SetLeft(f.PicFrm2.Width() - 3060); });
    RunStep([&] { f.playinfobg.SetTop(height() - 1680); });
    RunStep([&] { f.playinfobg.SetWidth(f.PicFrm2.Width() - kSideBarSpace); });
    RunStep([&] { f.playacright.SetLeft(f.PicFrm2.Width() - 2960); });
    RunStep([&] { f.HsrlBack3.SetWidth(f.PicFrm2.Width()); });
    RunStep([&] { f.seekTravel = f.HsrlBack3.Width() - Form1::kSeekKnobWidth; });
    // A minimised window leaves the task bar too when the tray icon can bring it back;
    // without a notification area a hidden window could not be reached at all.
    RunStep([&] {
        if (f.WindowState() == ui::WindowState::Minimized && services_.trayIconShown()) {
            f.Hide();
        }
    });
    RunStep([&] {
        if (f.listqh.ToolTip() == kUnfoldSideBarTip) {
            ExpandSideBar();
        }
    });
    RunStep([&] { f.mediaTime.SetLeft(f.playinfobg.Width() - 3350); });
}

// A collapsed side bar lasts only until the next resize.
void Layout::ExpandSideBar() {
    UnfoldSideBar(form_, programFolder_);
    RunStep([&] { form_.listqh.SetVisible(true); });
}

}  // namespace velloro
