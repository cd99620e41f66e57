// The skin's window chrome through the whole Player: dragging by the title bar, the logo
// and the drag strip, the double-click on the title bar, dropped files, the window
// buttons (`zdh` toggles through its press and click, `ding` through its press counter)
// and every row of the hover table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/shell/player.h"
#include "player/shell/window_chrome.h"
#include "tests/fakes/fake_player_ports.h"

namespace velloro {
namespace {

constexpr char kSkin[] = "/opt/velloro/skin/Default/";

class WindowChromeTest : public ::testing::Test {
  protected:
    WindowChromeTest() {
        form.Load = [] {};  // the load sequence is tested on its own
        form.Move(1500, 1500, 13680, 8370);
        form.sideBarToggle.Set(1);
        form.topMostToggle.Set(1);
    }

    static ui::MouseEventArgs Mouse(int button, int x, int y) {
        return ui::MouseEventArgs{button, 0, x, y};
    }
    // Raises Resize as the view does after the window system changed the window.
    void WindowSystemResizes() { form.Resize(); }

    FakePlayerPorts fakes;
    FakeShellServices& services = fakes.services;
    Player player{fakes.ports()};
    Form1& form = player.form();
};

struct DragCase {
    const char* name;
    int button;      // held during the move
    bool maximised;  // zdh's tool tip reads "还原"
    bool windowManager;
    // Expected: where the window is afterwards, and whether the window system was asked.
    int left;
    int top;
    bool systemMoveAsked;
};

class DragTest : public WindowChromeTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, TheLeftButtonAloneDragsANormalWindow) {
    const DragCase& c = GetParam();
    for (ui::PictureBox* bar : {&form.topbg, &form.logo, &form.playdh}) {
        services.windowManager = c.windowManager;
        services.calls.clear();
        form.Move(1500, 1500);
        form.zdh.SetToolTip(c.maximised ? kRestoreTip : kMaximiseTip);
        bar->MouseDown(Mouse(ui::kLeftButton, 300, 150));
        bar->MouseMove(Mouse(c.button, 450, 180));
        bar->MouseMove(Mouse(c.button, 600, 120));
        EXPECT_EQ(form.Left(), c.left) << bar->Name();
        EXPECT_EQ(form.Top(), c.top) << bar->Name();
        EXPECT_EQ(services.count("startSystemMove"), c.systemMoveAsked ? 1 : 0) << bar->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DragTest,
    ::testing::Values(
        // Without a window manager the window follows the pointer's travel: each move puts
        // the pressed point back under the pointer.
        DragCase{"LeftByPointer", ui::kLeftButton, false, false, 1500 + 150 + 300, 1500 + 30 - 30,
                 true},
        DragCase{"LeftByWindowManager", ui::kLeftButton, false, true, 1500, 1500, true},
        DragCase{"Right", ui::kRightButton, false, false, 1500, 1500, false},
        DragCase{"LeftAndRight", ui::kLeftButton | ui::kRightButton, false, false, 1500, 1500,
                 false},
        DragCase{"Middle", ui::kMiddleButton, false, false, 1500, 1500, false},
        DragCase{"LeftWhileMaximised", ui::kLeftButton, true, false, 1500, 1500, false}),
    [](const ::testing::TestParamInfo<DragCase>& param) { return std::string(param.param.name); });

TEST_F(WindowChromeTest, ThePressRemembersWhereTheDragBegan) {
    form.topbg.MouseDown(Mouse(ui::kRightButton, 90, 45));
    EXPECT_EQ(player.chrome().dragOrigin.x, 90);
    EXPECT_EQ(player.chrome().dragOrigin.y, 45);
}

// The first double-click after start leaves a normal window normal (the counter starts
// at 1 and is advanced first); the next maximises, the one after restores.
TEST_F(WindowChromeTest, DoubleClicksOnTheTitleBarToggleByTheCountersParity) {
    form.topbg.DblClick();
    EXPECT_EQ(form.WindowState(), ui::WindowState::Normal);
    EXPECT_EQ(form.zdh.ToolTip(), kMaximiseTip);
    form.logo.DblClick();
    EXPECT_EQ(form.WindowState(), ui::WindowState::Maximized);
    EXPECT_EQ(form.zdh.ToolTip(), kRestoreTip);
    form.topbg.DblClick();
    EXPECT_EQ(form.WindowState(), ui::WindowState::Normal);
    EXPECT_EQ(form.zdh.ToolTip(), kMaximiseTip);
}

TEST_F(WindowChromeTest, AfterOneSideBarClickTheNextDoubleClickMaximises) {
    form.listqh.Click();
    form.topbg.DblClick();
    EXPECT_EQ(form.WindowState(), ui::WindowState::Maximized);
    EXPECT_EQ(form.zdh.ToolTip(), kRestoreTip);
}

TEST_F(WindowChromeTest, OfTheDroppedFilesOnlyTheLastOpens) {
    for (ui::PictureBox* bar : {&form.topbg, &form.logo}) {
        fakes.control.calls.clear();
        bar->FilesDropped(ui::FileList{"/m/one.avi", "/m/two.mkv", "/m/three.mp4"});
        EXPECT_EQ(fakes.control.calls, std::vector<std::string>{"SetLink:/m/three.mp4"})
            << bar->Name();
    }
    fakes.control.calls.clear();
    form.topbg.FilesDropped(ui::FileList{});
    EXPECT_TRUE(fakes.control.calls.empty());
}

// A press on a normal window maximises it; the click that completes that press does not
// restore it (the button has moved away from the pointer). In the maximised window the
// press changes nothing and the click restores.
TEST_F(WindowChromeTest, MaximiseButtonTogglesThroughPressAndClick) {
    form.zdh.MouseDown(Mouse(ui::kLeftButton, 30, 30));
    EXPECT_EQ(form.WindowState(), ui::WindowState::Maximized);
    EXPECT_EQ(form.zdh.ToolTip(), kRestoreTip);
    form.zdh.Click();
    EXPECT_EQ(form.WindowState(), ui::WindowState::Maximized);

    form.zdh.MouseDown(Mouse(ui::kLeftButton, 30, 30));
    EXPECT_EQ(form.WindowState(), ui::WindowState::Maximized);
    form.zdh.Click();
    EXPECT_EQ(form.WindowState(), ui::WindowState::Normal);
    EXPECT_EQ(form.zdh.ToolTip(), kMaximiseTip);
}

TEST_F(WindowChromeTest, PressingDingTwiceReturnsToTheNormalBand) {
    form.ding.MouseDown(Mouse(ui::kLeftButton, 30, 30));
    EXPECT_TRUE(form.TopMost());
    EXPECT_EQ(form.dingn.Text(), "dingclose");
    EXPECT_EQ(form.ding.ToolTip(), kLeaveTopMostTip);
    form.ding.MouseMove(Mouse(0, 30, 30));
    EXPECT_EQ(form.ding.Picture(), std::string(kSkin) + "dingclosea.bmp");

    form.ding.MouseDown(Mouse(ui::kLeftButton, 30, 30));
    EXPECT_FALSE(form.TopMost());
    EXPECT_EQ(form.dingn.Text(), "ding");
    EXPECT_EQ(form.ding.ToolTip(), kTopMostTip);
    form.ding.MouseMove(Mouse(0, 30, 30));
    EXPECT_EQ(form.ding.Picture(), std::string(kSkin) + "dinga.bmp");
    // Position and size stay.
    EXPECT_EQ(form.Left(), 1500);
    EXPECT_EQ(form.Width(), 13680);
}

TEST_F(WindowChromeTest, CloseAndMinimiseHideTheWindowToTheTray) {
    for (ui::Image* button : {&form.closed, &form.zxh}) {
        form.SetWindowState(ui::WindowState::Normal);
        form.Show();
        button->Click();
        EXPECT_EQ(form.WindowState(), ui::WindowState::Minimized) << button->Name();
        WindowSystemResizes();
        EXPECT_FALSE(form.Visible()) << button->Name();
    }
}

TEST_F(WindowChromeTest, WithoutANotificationAreaClosingOnlyMinimises) {
    services.trayShown = false;
    form.Show();
    form.closed.Click();
    WindowSystemResizes();
    EXPECT_EQ(form.WindowState(), ui::WindowState::Minimized);
    EXPECT_TRUE(form.Visible());

    form.SetWindowState(ui::WindowState::Normal);
    bool cancel = false;
    form.QueryUnload(cancel, ui::CloseReason::User);  // Alt+F4
    WindowSystemResizes();
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(form.Visible());
}

struct HoverCase {
    const char* name;  // the control the pointer is over
    // Pictures afterwards ("" none, "old" untouched) of closed, zdh, zxh, opend, ding.
    std::vector<std::string> pictures;
};

class HoverTest : public WindowChromeTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTest, EachButtonShowsItsHoverPictureAndClearsTheOthers) {
    const HoverCase& c = GetParam();
    for (ui::Image* image : {&form.closed, &form.zdh, &form.zxh, &form.opend}) {
        image->SetPicture("old");
    }
    form.ding.SetPicture("old");
    form.FindControl(c.name)->MouseMove(Mouse(0, 30, 30));
    const auto name = [](const std::string& picture) {
        const std::string skin = kSkin;
        return picture.rfind(skin, 0) == 0 ? picture.substr(skin.size()) : picture;
    };
    EXPECT_EQ((std::vector{name(form.closed.Picture()), name(form.zdh.Picture()),
                           name(form.zxh.Picture()), name(form.opend.Picture()),
                           name(form.ding.Picture())}),
              c.pictures);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HoverTest,
    ::testing::Values(HoverCase{"rightclose", {"", "", "", "", "ding.bmp"}},
                      HoverCase{"closed", {"close.bmp", "", "old", "old", "old"}},
                      HoverCase{"zdh", {"", "zdh.bmp", "", "old", "ding.bmp"}},
                      HoverCase{"zxh", {"", "", "zxh.bmp", "", "ding.bmp"}},
                      HoverCase{"opend", {"", "", "", "opend.bmp", "ding.bmp"}},
                      HoverCase{"ding", {"old", "old", "old", "old", "dinga.bmp"}}),
    [](const ::testing::TestParamInfo<HoverCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace velloro
