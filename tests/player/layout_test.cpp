// The main window's layout: positions for several window sizes, the rounded region,
// the seek travel, steps the model refuses on a tiny window, hiding when minimised and
// the side bar expanded again by every resize.

#include <gtest/gtest.h>

#include <string>

#include "player/playback/side_bar.h"
#include "player/shell/layout.h"
#include "tests/fakes/fake_shell_services.h"

namespace velloro {
namespace {

class LayoutTest : public ::testing::Test {
  protected:
    void ResizeTo(int width, int height) {
        form.SetGeometryFromView(0, 0, width, height);
        layout.Form_Resize();
    }
    void Collapse() {
        // What the side-bar button leaves behind when it folds the bar away.
        form.listqh.SetToolTip(kUnfoldSideBarTip);
        form.listqh.SetPicture("/opt/velloro/skin/Default/qh.bmp");
        form.playlistbg.SetVisible(false);
        form.playweb.SetVisible(false);
        form.playweblist.SetVisible(false);
        form.QvodCtrl1.SetWidth(form.PicFrm2.Width() - 10);
    }

    Form1 form{"/opt/velloro"};
    FakeShellServices services;
    Layout layout{form, "/opt/velloro", services};
};

struct Geometry {
    int windowWidth;
    int windowHeight;
    // Expected results.
    int rightcloseLeft;
    int playdhTop;
    int frameWidth;    // PicFrm1, PicFrm3, PicFrm2
    int webHeight;     // PicFrm1, PicFrm3
    int paneWidth;     // WebBrowser1, tvweb
    int frame2Height;  // PicFrm2
    int videoWidth;    // QvodCtrl1, playhot, playinfobg
    int listqhTop;
    int seekTravel;
    int mediaTimeLeft;
};

class LayoutTableTest : public LayoutTest, public ::testing::WithParamInterface<Geometry> {};

TEST_P(LayoutTableTest, PlacesEveryControlItAnchors) {
    const Geometry& g = GetParam();
    ResizeTo(g.windowWidth, g.windowHeight);
    const int h = g.windowHeight;

    EXPECT_EQ(form.rightclose.Left(), g.rightcloseLeft);
    EXPECT_EQ(form.playdh.Top(), g.playdhTop);
    for (const ui::PictureBox* frame : {&form.PicFrm1, &form.PicFrm3}) {
        EXPECT_EQ(frame->Width(), g.frameWidth) << frame->Name();
        EXPECT_EQ(frame->Height(), g.webHeight) << frame->Name();
    }
    for (const ui::BrowserPane* pane : {&form.WebBrowser1, &form.tvweb}) {
        EXPECT_EQ(pane->Width(), g.paneWidth) << pane->Name();
        EXPECT_EQ(pane->Height(), h - 1300) << pane->Name();
    }
    EXPECT_EQ(form.PicFrm2.Width(), g.frameWidth);
    EXPECT_EQ(form.PicFrm2.Height(), g.frame2Height);
    EXPECT_EQ(form.QvodCtrl1.Width(), g.videoWidth);
    EXPECT_EQ(form.QvodCtrl1.Height(), h - 700);
    EXPECT_EQ(form.playhot.Width(), g.videoWidth);
    EXPECT_EQ(form.playhot.Height(), h - 1680);
    EXPECT_EQ(form.playlistbox.Left(), g.videoWidth);
    EXPECT_EQ(form.playlistbox.Height(), h - 1300);
    EXPECT_EQ(form.playweb.Height(), h - 1740);
    EXPECT_EQ(form.playweblist.Height(), h - 1740);
    EXPECT_EQ(form.listqh.Top(), g.listqhTop);
    EXPECT_EQ(form.listqh.Left(), g.frameWidth - 3060);
    EXPECT_EQ(form.playinfobg.Top(), h - 1680);
    EXPECT_EQ(form.playinfobg.Width(), g.videoWidth);
    EXPECT_EQ(form.playacright.Left(), g.frameWidth - 2960);
    EXPECT_EQ(form.HsrlBack3.Width(), g.frameWidth);
    EXPECT_EQ(form.seekTravel, g.seekTravel);
    EXPECT_EQ(form.mediaTime.Left(), g.mediaTimeLeft);
    // Controls the handler does not name keep their design places; the right edge
    // picture is docked to the right edge and spans the height.
    EXPECT_EQ(form.topbg.Width(), 33210);
    EXPECT_EQ(form.righth.Left(), g.windowWidth - 30);
    EXPECT_EQ(form.righth.Top(), 0);
    EXPECT_EQ(form.righth.Width(), 30);
    EXPECT_EQ(form.righth.Height(), h);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LayoutTableTest,
    ::testing::Values(
        // The design size.
        Geometry{13680, 8370, 11180, 7570, 13650, 7000, 13690, 7020, 10600, 3010, 13380, 7250},
        // The smallest window the size limit allows (800 × 400 pixels).
        Geometry{12000, 6000, 9500, 5200, 11970, 4630, 12010, 4650, 8920, 1825, 11700, 5570},
        // A maximised window on a 1920 × 1080 screen.
        Geometry{28800, 16200, 26300, 15400, 28770, 14830, 28810, 14850, 25720, 6925, 28500, 22370},
        // An odd frame height: the half is a whole number of twips.
        Geometry{15000, 9001, 12500, 8201, 14970, 7631, 15010, 7651, 11920, 3325, 14700, 8570}),
    [](const ::testing::TestParamInfo<Geometry>& param) {
        return std::to_string(param.param.windowWidth) + "x" +
               std::to_string(param.param.windowHeight);
    });

TEST_F(LayoutTest, RoundsTheCornersOverTheWholeWindowInPixels) {
    ResizeTo(13680, 8370);
    ASSERT_TRUE(form.Region().has_value());
    EXPECT_EQ(*form.Region(), (ui::WindowRegion{0, 0, 913, 559, 4, 4}));
}

// A window smaller than the constants gives negative sizes: those steps are refused and
// skipped, every other step still runs.
TEST_F(LayoutTest, StepsTheModelRefusesAreSkipped) {
    ResizeTo(1200, 600);
    EXPECT_EQ(form.rightclose.Left(), -1300);
    EXPECT_EQ(form.playdh.Top(), -200);
    EXPECT_EQ(form.PicFrm1.Width(), 1170);
    EXPECT_EQ(form.PicFrm1.Height(), 7000);  // 600 - 1370 refused: design height kept
    EXPECT_EQ(form.PicFrm2.Width(), 1170);
    EXPECT_EQ(form.QvodCtrl1.Width(), 10605);  // 1170 - 3050 refused
    EXPECT_EQ(form.playlistbox.Left(), 1170 - 3050);
    EXPECT_EQ(form.seekTravel, 1170 - 270);
    EXPECT_EQ(form.mediaTime.Left(), 10605 - 3350);
}

TEST_F(LayoutTest, AMinimisedWindowIsHidden) {
    form.Show();
    ASSERT_TRUE(form.Visible());
    form.SetWindowStateFromView(ui::WindowState::Minimized);
    layout.Form_Resize();
    EXPECT_FALSE(form.Visible());
}

// Where no notification area shows the tray icon, a hidden window could not be reached:
// the minimised window stays in the task bar.
TEST_F(LayoutTest, AMinimisedWindowStaysShownWithoutATrayIcon) {
    services.trayShown = false;
    form.Show();
    form.SetWindowStateFromView(ui::WindowState::Minimized);
    layout.Form_Resize();
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.WindowState(), ui::WindowState::Minimized);
}

TEST_F(LayoutTest, ANormalWindowStaysShown) {
    form.Show();
    ResizeTo(13680, 8370);
    EXPECT_TRUE(form.Visible());
}

TEST_F(LayoutTest, AResizeExpandsACollapsedSideBar) {
    form.sideBarToggle.Set(2);
    Collapse();
    form.playwebok.SetText("zzplay");
    form.SetWindowStateFromView(ui::WindowState::Maximized);
    ResizeTo(28800, 16200);

    EXPECT_EQ(form.listqh.ToolTip(), kFoldSideBarTip);
    EXPECT_EQ(form.listqh.Picture(), "/opt/velloro/skin/Default/qha.bmp");
    EXPECT_EQ(form.QvodCtrl1.Width(), 28770 - 3050);
    EXPECT_EQ(form.playlistbox.Left(), 28770 - 3050);
    EXPECT_TRUE(form.playlistbg.Visible());
    EXPECT_TRUE(form.listqh.Visible());
    EXPECT_TRUE(form.playweblist.Visible());  // the now-playing list was chosen
    EXPECT_FALSE(form.playweb.Visible());
    EXPECT_EQ(form.sideBarToggle.Value(), 2);  // the button's own counter is untouched
}

TEST_F(LayoutTest, TheExpandedSideBarShowsTheChosenFileList) {
    for (const std::string chosen : {"lsplay", "favplay"}) {
        Collapse();
        form.playwebok.SetText(chosen);
        ResizeTo(13680, 8370);
        EXPECT_TRUE(form.playweb.Visible()) << chosen;
        EXPECT_FALSE(form.playweblist.Visible()) << chosen;
    }
}

TEST_F(LayoutTest, AnExpandedSideBarIsLeftAsItIs) {
    form.playweb.SetVisible(false);
    form.playweblist.SetVisible(false);
    ResizeTo(13680, 8370);
    EXPECT_FALSE(form.playweb.Visible());
    EXPECT_FALSE(form.playweblist.Visible());
}

}  // namespace
}  // namespace velloro
