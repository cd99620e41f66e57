// Forms of the model: loading, showing, closing, window geometry and state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/property_error.h"

namespace velloro::ui {
namespace {

class LifecycleForm : public Form {
  public:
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
    form.SetWindowState(WindowState::Normal);
    form.SetRegion(std::nullopt);
    EXPECT_EQ(changes, (std::vector{Property::Region, Property::TopMost, Property::Region}));
    EXPECT_FALSE(form.Region().has_value());
}

}  // namespace
}  // namespace velloro::ui
