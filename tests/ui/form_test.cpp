// Forms of the model: loading, showing, closing, window geometry and state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/picture_box.h"
#include "ui/property_error.h"

namespace velloro::ui {
namespace {

class LifecycleForm : public Form {
  public:
    // Each handler appends to log so a test can check order; Load records Visible() at the moment
    // it runs, and QueryUnload copies keep_open into cancel so a test can refuse a close.
    LifecycleForm() : Form("Form1") {
        Load = [this] { log.push_back("load(visible=" + std::to_string(Visible()) + ")"); };
        QueryUnload = [this](bool& cancel, CloseReason reason) {
            log.push_back(reason == CloseReason::User ? "query(user)" : "query(code)");
            cancel = keep_open;
        };
        Unload = [this] { log.push_back("unload"); };
    }
    bool keep_open = false;
    std::vector<std::string> log;
};

TEST(FormTest, ShowRaisesLoadOnceBeforeTheFormBecomesVisible) {
    LifecycleForm form;
    EXPECT_FALSE(form.IsLoaded());
    // Show, Hide, Show leaves one entry with visible=0: Load runs only on the first Show, before
    // the form becomes visible.
    form.Show();
    form.Hide();
    form.Show();
    EXPECT_EQ(form.log, std::vector<std::string>{"load(visible=0)"});
    EXPECT_TRUE(form.Visible());
}

TEST(FormTest, CloseCanBeCancelledAndOtherwiseUnloadsAndHides) {
    LifecycleForm form;
    form.Show();
    form.keep_open = true;
    // A cancelled close returns false and leaves the form visible and loaded; Close() without an
    // argument passes a reason other than User, so it logs query(code).
    EXPECT_FALSE(form.Close(CloseReason::User));
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.IsLoaded());

    form.keep_open = false;
    EXPECT_TRUE(form.Close());
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.IsLoaded());

    form.Show();  // a closed form loads again
    EXPECT_EQ(form.log, (std::vector<std::string>{"load(visible=0)", "query(user)", "query(code)",
                                                  "unload", "load(visible=0)"}));
}

TEST(FormTest, MinimisedOrMaximisedFormRefusesToMoveOrSize) {
    LifecycleForm form;
    // In Maximized and Minimized states every geometry setter throws, the two-argument Move
    // included; back in Normal, Move(0, 15) changes only position and keeps the width of 13680.
    form.Move(1500, 1500, 13680, 8370);
    for (const auto state : {WindowState::Maximized, WindowState::Minimized}) {
        form.SetWindowState(state);
        EXPECT_THROW(form.SetLeft(0), PropertyError);
        EXPECT_THROW(form.SetWidth(12000), PropertyError);
        EXPECT_THROW(form.Move(0, 0), PropertyError);
    }
    form.SetWindowState(WindowState::Normal);
    form.Move(0, 15);
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 15);
    EXPECT_EQ(form.Width(), 13680);
    EXPECT_THROW(form.SetHeight(-15), PropertyError);
}

TEST(FormTest, ViewReportsTheRealGeometryInAnyState) {
    LifecycleForm form;
    form.SetWindowState(WindowState::Maximized);
    std::vector<Property> changes;
    form.Subscribe([&](Property p) { changes.push_back(p); });
    // SetGeometryFromView is accepted even while maximised; the identical second call raises
    // nothing, so each of the four properties is announced once, in the order Left, Top, Width,
    // Height.
    form.SetGeometryFromView(-60, 15, 24000, 15000);
    form.SetGeometryFromView(-60, 15, 24000, 15000);
    EXPECT_EQ(form.Width(), 24000);
    EXPECT_EQ(form.Height(), 15000);
    EXPECT_EQ(changes,
              (std::vector{Property::Left, Property::Top, Property::Width, Property::Height}));
}

TEST(FormTest, WindowPropertiesNotifyOnChangeOnly) {
    LifecycleForm form;
    std::vector<Property> changes;
    form.Subscribe([&](Property p) { changes.push_back(p); });
    const WindowRegion corners{0, 0, 913, 559, 4, 4};
    form.SetRegion(corners);
    form.SetRegion(corners);
    form.SetTopMost(true);
    form.SetTopMost(true);
    // Setting Normal raises nothing here, and clearing the region with nullopt notifies Region
    // again.
    form.SetWindowState(WindowState::Normal);
    form.SetRegion(std::nullopt);
    EXPECT_EQ(changes, (std::vector{Property::Region, Property::TopMost, Property::Region}));
    EXPECT_FALSE(form.Region().has_value());
}

// A docked box keeps its thickness and spans the form along its edge: Bottom on a 6000-high form
// gives top 6000 − 150 = 5850, then 9000 − 150 = 8850 after growing; Right gives 12000 − 300 =
// 11700, then 14700.
struct DockCase {
    Dock dock;
    // Where a 300 × 150 box lies on a 12000 × 6000 form, and after it grows to 15000 × 9000.
    int left, top, width, height;
    int grownLeft, grownTop, grownWidth, grownHeight;
};

class DockTest : public ::testing::TestWithParam<DockCase> {};

TEST_P(DockTest, ADockedBoxFollowsItsEdgeAndSpansTheForm) {
    const DockCase& c = GetParam();
    Form form("Form1");
    form.Move(0, 0, 12000, 6000);
    PictureBox& box = form.Add<PictureBox>("edge");
    box.Move(4500, 450, 300, 150);
    // Docking takes effect at once, before any resize.
    box.SetDock(c.dock);
    EXPECT_EQ((std::vector{box.Left(), box.Top(), box.Width(), box.Height()}),
              (std::vector{c.left, c.top, c.width, c.height}));

    // The form's own left and top of 1500 do not shift the box, since its coordinates are relative
    // to the form.
    form.SetGeometryFromView(1500, 1500, 15000, 9000);
    EXPECT_EQ((std::vector{box.Left(), box.Top(), box.Width(), box.Height()}),
              (std::vector{c.grownLeft, c.grownTop, c.grownWidth, c.grownHeight}));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, DockTest,
    ::testing::Values(DockCase{Dock::None, 4500, 450, 300, 150, 4500, 450, 300, 150},
                      DockCase{Dock::Top, 0, 0, 12000, 150, 0, 0, 15000, 150},
                      DockCase{Dock::Bottom, 0, 5850, 12000, 150, 0, 8850, 15000, 150},
                      DockCase{Dock::Left, 0, 0, 300, 6000, 0, 0, 300, 9000},
                      DockCase{Dock::Right, 11700, 0, 300, 6000, 14700, 0, 300, 9000}));

TEST(FormTest, SizingTheFormInCodeMovesDockedBoxesToo) {
    Form form("Form1");
    form.Move(0, 0, 12000, 6000);
    PictureBox& box = form.Add<PictureBox>("edge");
    box.Move(0, 0, 30, 100);
    box.SetDock(Dock::Right);
    // Setting width and height separately in code also re-lays docked boxes: left becomes 13680 −
    // 30 = 13650 and height follows to 8370.
    form.SetWidth(13680);
    form.SetHeight(8370);
    EXPECT_EQ((std::vector{box.Left(), box.Top(), box.Width(), box.Height()}),
              (std::vector{13650, 0, 30, 8370}));
}

TEST(FormTest, ABoxInsideAContainerIsNotDocked) {
    Form form("Form1");
    form.Move(0, 0, 12000, 6000);
    PictureBox& frame = form.Add<PictureBox>("frame");
    PictureBox& inner = form.Add<PictureBox>("inner", frame);
    inner.Move(60, 60, 30, 30);
    // Only a box placed directly on the form docks; for one inside a container Dock reads None at
    // the check, and its position and size stay as set.
    inner.SetDock(Dock::Right);
    form.SetGeometryFromView(0, 0, 15000, 9000);
    EXPECT_EQ(inner.Dock(), Dock::None);
    EXPECT_EQ(inner.Left(), 60);
    EXPECT_EQ(inner.Height(), 30);
}

}  // namespace
}  // namespace velloro::ui
