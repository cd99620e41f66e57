// The main window's message target: the edge mask of each edge picture and the pointer
// for each mask, resizing at the edges (by the window system or by the pointer, down to
// 800 × 400 pixels), the smallest size while not maximised, the tray icon's
// notifications and the unload steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/shell/edge_mask.h"
#include "player/shell/player.h"
#include "player/shell/window_chrome.h"
#include "tests/fakes/fake_player_ports.h"

namespace velloro {
namespace {

struct MaskCase {
    EdgePicture picture;
    int x, y, width, height;  // pixels
    int mask;
};

class EdgeMaskTest : public ::testing::TestWithParam<MaskCase> {};

// Read across the rows, the near bands cover 0 through 3 (y 3 is top, y 4 is not) and the far
// bands the last three pixels (x 2211 of 2214 is right, 2210 is not). The right, bottom and left
// pictures report their own edge in every row shown, and the title bar never reports the bottom.
TEST_P(EdgeMaskTest, BandsOfFourPixelsAlongTheEdgesEachPictureStandsFor) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(EdgeMaskAt(c.picture, c.x, c.y, c.width, c.height), c.mask);
}

// The title bar is 2214 × 37 pixels, the right edge 2 pixels wide, the bottom edge
// 2 pixels high, the left edge 2 pixels wide; the window in these rows is 912 × 558.
INSTANTIATE_TEST_SUITE_P(
    Pictures, EdgeMaskTest,
    ::testing::Values(MaskCase{EdgePicture::TitleBar, 400, 0, 2214, 37, kTopEdge},
                      MaskCase{EdgePicture::TitleBar, 400, 3, 2214, 37, kTopEdge},
                      MaskCase{EdgePicture::TitleBar, 400, 4, 2214, 37, 0},
                      MaskCase{EdgePicture::TitleBar, 400, 36, 2214, 37, 0},  // never bottom
                      MaskCase{EdgePicture::TitleBar, 0, 20, 2214, 37, kLeftEdge},
                      MaskCase{EdgePicture::TitleBar, 3, 1, 2214, 37, kTopEdge | kLeftEdge},
                      MaskCase{EdgePicture::TitleBar, 2211, 20, 2214, 37, kRightEdge},
                      MaskCase{EdgePicture::TitleBar, 2210, 20, 2214, 37, 0},
                      MaskCase{EdgePicture::TitleBar, 2213, 0, 2214, 37, kTopEdge | kRightEdge},
                      MaskCase{EdgePicture::Right, 0, 300, 2, 558, kRightEdge},
                      MaskCase{EdgePicture::Right, 1, 0, 2, 558, kTopEdge | kRightEdge},
                      MaskCase{EdgePicture::Right, 1, 555, 2, 558, kBottomEdge | kRightEdge},
                      MaskCase{EdgePicture::Right, 1, 554, 2, 558, kRightEdge},
                      MaskCase{EdgePicture::Bottom, 400, 0, 2214, 2, kBottomEdge},
                      MaskCase{EdgePicture::Bottom, 0, 1, 2214, 2, kBottomEdge | kLeftEdge},
                      MaskCase{EdgePicture::Bottom, 2213, 1, 2214, 2, kBottomEdge | kRightEdge},
                      MaskCase{EdgePicture::Left, 1, 300, 2, 10000, kLeftEdge},
                      MaskCase{EdgePicture::Left, 1, 2, 2, 10000, kTopEdge | kLeftEdge},
                      MaskCase{EdgePicture::Left, 1, 9998, 2, 10000, kBottomEdge | kLeftEdge}));

// Single edges give the two-way arrow along their axis and corners a diagonal one: top-right
// shares with bottom-left, and top-left with bottom-right. A mask with no edge, or with top and
// bottom together, matches no case and gives the plain arrow.
TEST(PointerForEdgesTest, ArrowsAlongTheEdgeOrAcrossTheCorner) {
    using P = ui::MousePointer;
    const std::vector<std::pair<int, P>> table = {
        {0, P::Arrow},
        {kTopEdge, P::SizeNS},
        {kBottomEdge, P::SizeNS},
        {kRightEdge, P::SizeWE},
        {kLeftEdge, P::SizeWE},
        {kTopEdge | kRightEdge, P::SizeNESW},
        {kBottomEdge | kLeftEdge, P::SizeNESW},
        {kBottomEdge | kRightEdge, P::SizeNWSE},
        {kTopEdge | kLeftEdge, P::SizeNWSE},
        {kTopEdge | kBottomEdge, P::Arrow},  // no such edge
    };
    for (const auto& [mask, pointer] : table) {
        EXPECT_EQ(PointerForEdges(mask), pointer) << mask;
    }
}

class MainWindowMessagesTest : public ::testing::Test {
  protected:
    MainWindowMessagesTest() {
        form.Load = [] {};                   // the load sequence is tested on its own
        // The geometry is in units of 15 per pixel (13680 / 15 = 912, 8370 / 15 = 558), so the 800
        // × 400 floor shows up below as 12000 × 6000.
        form.Move(1500, 1500, 13680, 8370);  // 912 × 558 pixels
        // Starts from the normal state as the window system would report it; the maximised tests
        // change the zdh tool tip, not this state.
        form.SetWindowStateFromView(ui::WindowState::Normal);
    }

    // Builds a move at (x, y) inside a picture whose origin sits at screen (100, 100), so the
    // screen point is the picture point plus 100; buttons and shift default to none.
    static WindowMessage Move(int x, int y, int buttons = 0, int shift = 0) {
        WindowMessage m;
        m.kind = WindowMessageKind::MouseMove;
        m.x = x;
        m.y = y;
        m.screenX = 100 + x;
        m.screenY = 100 + y;
        m.buttons = buttons;
        m.shift = shift;
        return m;
    }
    // Builds a message given only by its screen point and buttons, with x and y left at their
    // defaults, so the edge mask comes from an earlier Move.
    static WindowMessage Pointer(WindowMessageKind kind, int screenX, int screenY, int buttons) {
        WindowMessage m;
        m.kind = kind;
        m.screenX = screenX;
        m.screenY = screenY;
        m.buttons = buttons;
        return m;
    }
    // In these tests true lets the message on to the picture's own handlers and false keeps it
    // from them.
    bool Send(ui::Control* window, WindowMessage m) { return messages.Message(window, m); }
    // Presses the left button at the window's bottom-right corner (on `righth`).
    bool PressBottomRight() {
        // In the 2 × 558 right picture, (1, 556) lies in the right band and in the bottom band
        // (555 and up), so the mask becomes bottom | right before the press at screen (1012, 656).
        Send(&form.righth, Move(1, 556));
        return Send(&form.righth, Pointer(WindowMessageKind::LeftButtonDown, 1012, 656, 0));
    }
    std::vector<int> Geometry() const {
        return {form.Left(), form.Top(), form.Width(), form.Height()};
    }

    // Declaration order matters: the fakes must exist before the player is built from their ports,
    // and the references below bind to objects the player owns.
    FakePlayerPorts fakes;
    FakeShellServices& services = fakes.services;
    Player player{fakes.ports()};
    Form1& form = player.form();
    MainWindowMessages& messages = player.messages();
};

TEST_F(MainWindowMessagesTest, APlainMoveSetsTheMaskAndThePointer) {
    // y 2 of the 37-pixel title bar is in the top band, so the mask is top and the pointer the
    // up-down arrow.
    EXPECT_TRUE(Send(&form.topbg, Move(400, 2)));
    EXPECT_EQ(messages.edgeMask, kTopEdge);
    EXPECT_EQ(form.topbg.MousePointer(), ui::MousePointer::SizeNS);
    // The mask is one field shared by all pictures, so each move replaces what the last picture
    // set.
    Send(&form.righth, Move(1, 1));
    EXPECT_EQ(messages.edgeMask, kTopEdge | kRightEdge);
    EXPECT_EQ(form.righth.MousePointer(), ui::MousePointer::SizeNESW);
    Send(&form.endbg, Move(400, 1));
    EXPECT_EQ(form.endbg.MousePointer(), ui::MousePointer::SizeNS);
    Send(&form.lefth, Move(1, 300));
    EXPECT_EQ(form.lefth.MousePointer(), ui::MousePointer::SizeWE);
    // y 20 is in no band and x 400 is far from both sides, so the mask clears and the arrow
    // returns.
    Send(&form.topbg, Move(400, 20));
    EXPECT_EQ(messages.edgeMask, 0);
    EXPECT_EQ(form.topbg.MousePointer(), ui::MousePointer::Arrow);
}

TEST_F(MainWindowMessagesTest, MovesWithAButtonOrShiftOrCtrlLeaveTheMask) {
    Send(&form.topbg, Move(400, 2));
    for (const WindowMessage& move :
         {Move(400, 20, ui::kLeftButton), Move(400, 20, 0, ui::kShiftKey),
          Move(400, 20, 0, ui::kCtrlKey)}) {
        EXPECT_TRUE(Send(&form.topbg, move));
        EXPECT_EQ(messages.edgeMask, kTopEdge);
    }
    Send(&form.topbg, Move(400, 20, 0, ui::kAltKey));  // Alt is no reason
    EXPECT_EQ(messages.edgeMask, 0);
}

TEST_F(MainWindowMessagesTest, APressOnAnEdgeStartsTheWindowSystemsResize) {
    // With a window manager the press is handed over as one startSystemResize call for Form1, and
    // the message is swallowed.
    services.windowManager = true;
    EXPECT_FALSE(PressBottomRight());  // the picture's own handlers do not see it
    EXPECT_EQ(services.count("startSystemResize:Form1|6"), 1);
    EXPECT_EQ(form.righth.MousePointer(), ui::MousePointer::SizeNWSE);

    services.calls.clear();
    // Moving to y 20 clears the mask first, so the press then returns true and asks for no resize.
    Send(&form.topbg, Move(400, 20));
    EXPECT_TRUE(Send(&form.topbg, Pointer(WindowMessageKind::LeftButtonDown, 500, 120, 0)));
    EXPECT_EQ(services.count("startSystemResize"), 0);  // not at an edge: a drag may begin
}

TEST_F(MainWindowMessagesTest, WithoutAWindowManagerThePointerResizesDownTo800By400) {
    EXPECT_FALSE(PressBottomRight());
    // 100 pixels right and 50 down from the press at (1012, 656); at 15 units a pixel that adds
    // 1500 to the width and 750 to the height, with left and top unchanged.
    EXPECT_FALSE(Send(&form.righth, Pointer(WindowMessageKind::MouseMove, 1112, 706, 1)));
    EXPECT_EQ(Geometry(), (std::vector{1500, 1500, 13680 + 1500, 8370 + 750}));
    // From the press, (500, 200) would leave the window below 800 × 400 pixels, so it stops at
    // 12000 × 6000.
    EXPECT_FALSE(Send(&form.righth, Pointer(WindowMessageKind::MouseMove, 500, 200, 1)));
    EXPECT_EQ(Geometry(), (std::vector{1500, 1500, 12000, 6000}));
    // The release ends the resize and, unlike the moves during it, returns true.
    EXPECT_TRUE(Send(&form.righth, Pointer(WindowMessageKind::LeftButtonUp, 500, 200, 0)));
    // After the release a move with the left button held is nobody's resize.
    EXPECT_TRUE(Send(&form.righth, Pointer(WindowMessageKind::MouseMove, 900, 900, 1)));
    EXPECT_EQ(Geometry(), (std::vector{1500, 1500, 12000, 6000}));
}

TEST_F(MainWindowMessagesTest, TheLeftAndTopEdgesMoveWhileTheOppositeEdgesStay) {
    Send(&form.topbg, Move(1, 1));
    ASSERT_EQ(messages.edgeMask, kTopEdge | kLeftEdge);
    Send(&form.topbg, Pointer(WindowMessageKind::LeftButtonDown, 101, 101, 0));
    // 20 pixels left and 40 down from the press: left moves by −300 and width grows by 300, top
    // moves by +600 and height shrinks by 600, so the right and bottom edges stay at 15180 and
    // 9870.
    Send(&form.topbg, Pointer(WindowMessageKind::MouseMove, 81, 141, 1));
    EXPECT_EQ(Geometry(), (std::vector{1500 - 300, 1500 + 600, 13680 + 300, 8370 - 600}));
    // 400 pixels right and down would leave 7680 × 2370; both are raised to 12000 × 6000, and left
    // and top are set back from the fixed edges: 15180 − 12000 = 3180 and 9870 − 6000 = 3870.
    Send(&form.topbg, Pointer(WindowMessageKind::MouseMove, 501, 501, 1));
    // Stopped at 800 × 400 with the right and bottom edges where they were.
    EXPECT_EQ(Geometry(), (std::vector{1500 + 13680 - 12000, 1500 + 8370 - 6000, 12000, 6000}));
}

TEST_F(MainWindowMessagesTest, WhileMaximisedTheEdgesDoNothing) {
    // Maximised is read from the zdh button showing the restore tip; the pointer is preset so the
    // test can see the edge code leave it alone.
    form.zdh.SetToolTip(kRestoreTip);
    form.righth.SetMousePointer(ui::MousePointer::Default);
    services.windowManager = true;
    // With the edges off the press is not swallowed, no mask is set and no system resize is asked
    // for, even with a window manager present.
    EXPECT_TRUE(PressBottomRight());
    EXPECT_EQ(messages.edgeMask, 0);
    EXPECT_EQ(form.righth.MousePointer(), ui::MousePointer::Default);
    EXPECT_EQ(services.count("startSystemResize"), 0);
}

TEST_F(MainWindowMessagesTest, TheSmallestWindowIs800By400UnlessMaximised) {
    struct Row {
        bool maximised;
        int width, height, keptWidth, keptHeight;
    };
    // Width and height are raised on their own: 799 × 600 keeps 600, 1000 × 399 keeps 1000; when
    // maximised any size passes, even 0 × 0.
    for (const Row& row : {Row{false, 0, 0, 800, 400}, Row{false, 799, 600, 800, 600},
                           Row{false, 1000, 399, 1000, 400}, Row{false, 1000, 500, 1000, 500},
                           Row{true, 0, 0, 0, 0}, Row{true, 500, 300, 500, 300}}) {
        form.zdh.SetToolTip(row.maximised ? kRestoreTip : kMaximiseTip);
        WindowMessage m;
        m.kind = WindowMessageKind::SizeChanging;
        m.width = row.width;
        m.height = row.height;
        // Message writes into m itself, which is why m is read back after the call.
        EXPECT_TRUE(messages.Message(nullptr, m));
        EXPECT_EQ(m.width, row.keptWidth) << row.width << "x" << row.height;
        EXPECT_EQ(m.height, row.keptHeight) << row.width << "x" << row.height;
    }
}

WindowMessage Tray(int event) {
    WindowMessage m;
    m.kind = WindowMessageKind::TrayIcon;
    m.trayEvent = event;
    return m;
}

TEST_F(MainWindowMessagesTest, ATrayDoubleClickHidesAndShowsTheWindow) {
    form.Show();
    // From a shown normal window the double-click hides it, sets the minimised state and puts the
    // maximise tip back on zdh.
    Send(nullptr, Tray(kTrayLeftDoubleClick));
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.WindowState(), ui::WindowState::Minimized);
    EXPECT_EQ(form.zdh.ToolTip(), kMaximiseTip);
    Send(nullptr, Tray(kTrayLeftDoubleClick));
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.WindowState(), ui::WindowState::Normal);

    // A hidden window comes back, whatever state the window system reported for it.
    Send(nullptr, Tray(kTrayLeftDoubleClick));
    // The window system now reports the hidden window as normal; the next double-click still shows
    // it rather than hiding it.
    form.SetWindowStateFromView(ui::WindowState::Normal);
    Send(nullptr, Tray(kTrayLeftDoubleClick));
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.WindowState(), ui::WindowState::Normal);

    // A maximised window comes back normal.
    form.SetWindowState(ui::WindowState::Maximized);
    // The window is shown and maximised here, yet the double-click leaves it visible, normal and
    // with the maximise tip instead of hiding it.
    form.zdh.SetToolTip(kRestoreTip);
    Send(nullptr, Tray(kTrayLeftDoubleClick));
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.WindowState(), ui::WindowState::Normal);
    EXPECT_EQ(form.zdh.ToolTip(), kMaximiseTip);
}

TEST_F(MainWindowMessagesTest, ATrayRightPressBringsTheWindowForwardAndOpensTheMenu) {
    int menus = 0;
    messages.PopupMainMenu = [&menus] { ++menus; };
    Send(nullptr, Tray(kTrayRightButtonDown));  // also while the window is hidden
    // The form was never shown in this test, and bringing it forward does not make it visible.
    EXPECT_EQ(services.count("bringToFront:Form1"), 1);
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(form.Visible());
    Send(nullptr, Tray(513));  // other notifications are ignored
    EXPECT_EQ(menus, 1);
}

TEST_F(MainWindowMessagesTest, LoadHooksFiveWindowsAndUnloadUnhooksThemThenTheIcon) {
    player.load().Form_Load();  // hooks first (no settings file here: it ends after step 7)
    // Every hook targets the same MainWindowMessages object.
    EXPECT_EQ(services.hooks.size(), 5u);
    for (const auto& [name, target] : services.hooks) {
        EXPECT_EQ(target, &messages) << name;
    }
    form.Show();
    // Only the calls made by closing are kept: Form1 and then the four edge pictures are unhooked,
    // and the tray icon is removed after them all.
    services.calls.clear();
    form.Close();
    EXPECT_EQ(services.calls, (std::vector<std::string>{"unhookWindow:Form1", "unhookWindow:topbg",
                                                        "unhookWindow:righth", "unhookWindow:endbg",
                                                        "unhookWindow:lefth", "removeTrayIcon"}));
}

}  // namespace
}  // namespace velloro
