// Controls of the form model: change notification, units, refused values, containers.

#include <gtest/gtest.h>

#include <vector>

#include "ui/browser_pane.h"
#include "ui/form.h"
#include "ui/geometry.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/picture_box.h"
#include "ui/progress_bar.h"
#include "ui/property_error.h"
#include "ui/text_box.h"

namespace velloro::ui {
namespace {

// Members are initialised in declaration order after the Form base, so each Add runs on a built
// form and frame exists before inner names it as container; this order is also the order
// Controls() reports, seven entries with frame first.
class SampleForm : public Form {
  public:
    SampleForm() : Form("sample") {}
    PictureBox& frame = Add<PictureBox>("frame");
    PictureBox& inner = Add<PictureBox>("inner", frame);
    Image& button = Add<Image>("button", inner);
    Label& title = Add<Label>("title");
    TextBox& state = Add<TextBox>("state");
    ProgressBar& bar = Add<ProgressBar>("bar");
    BrowserPane& pane = Add<BrowserPane>("pane");
};

// Records every property an observer is told about.
struct Recorder {
    // The lambda captures this, so a Recorder must stay where it was built; declared after the
    // form, it is destroyed first and unsubscribes while the subject still exists.
    explicit Recorder(Observable& observed) : subject(observed) {
        id = subject.Subscribe([this](Property p) { changes.push_back(p); });
    }
    ~Recorder() { subject.Unsubscribe(id); }
    Observable& subject;
    ObserverId id = 0;
    std::vector<Property> changes;
};

TEST(ControlTest, NotifiesEachChangeOnceAndNotForTheSameValue) {
    SampleForm form;
    Recorder rec(form.title);

    // Each setter runs twice with the same value and only the first call may notify; the empty
    // tooltip and visible true raise nothing here either, since they match the label's current
    // state.
    form.title.SetCaption("播放中");
    form.title.SetCaption("播放中");
    form.title.SetLeft(7200);
    form.title.SetLeft(7200);
    form.title.SetFontUnderline(true);
    form.title.SetFontUnderline(true);
    form.title.SetToolTip("");
    form.title.SetVisible(true);

    // Underline is announced as a change of the whole Font property.
    EXPECT_EQ(rec.changes, (std::vector{Property::Caption, Property::Left, Property::Font}));
    EXPECT_EQ(form.title.Caption(), "播放中");
    EXPECT_TRUE(form.title.Font().underline);
}

TEST(ControlTest, UnsubscribedObserverHearsNothing) {
    SampleForm form;
    int calls = 0;
    const ObserverId id = form.state.Subscribe([&](Property) { ++calls; });
    form.state.SetText("a");
    form.state.Unsubscribe(id);
    form.state.SetText("b");
    EXPECT_EQ(calls, 1);
}

TEST(ControlTest, TextBoxRaisesChangeOnlyWhenTheTextChanges) {
    SampleForm form;
    std::vector<std::string> seen;
    // Change is a callback separate from Subscribe, and Text() already holds the new value when it
    // runs.
    form.state.Change = [&] { seen.push_back(form.state.Text()); };
    form.state.SetText("allplay");
    form.state.SetText("allplay");
    form.state.SetText("allclose");
    EXPECT_EQ(seen, (std::vector<std::string>{"allplay", "allclose"}));
}

TEST(ControlTest, TwipsConvertToWholePixels) {
    struct Case {
        int twips;
        int pixels;
    };
    // Fifteen twips make one pixel, rounded to nearest: 7/15 ≈ 0.47 gives 0, 8/15 ≈ 0.53 gives 1,
    // 13680/15 = 912, and -30 gives -2; the reverse is exact, 800 × 15 = 12000.
    for (const Case c : {Case{0, 0}, Case{15, 1}, Case{13680, 912}, Case{-30, -2}, Case{7, 0},
                         Case{8, 1}, Case{8370, 558}}) {
        EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
    }
    EXPECT_EQ(PixelsToTwips(800), 12000);
}

TEST(ControlTest, NegativeSizeIsRefusedAndLeavesTheControlAsItWas) {
    SampleForm form;
    form.frame.Move(20, 560, 13620, 7000);
    Recorder rec(form.frame);

    // A refused size throws PropertyError before anything is stored or announced, so the recorder
    // sees only the later Left change, and a Move with one bad argument leaves top at 560.
    EXPECT_THROW(form.frame.SetWidth(-30), PropertyError);
    EXPECT_THROW(form.frame.SetHeight(-1), PropertyError);
    EXPECT_THROW(form.frame.Move(0, 0, 100, -1), PropertyError);
    form.frame.SetLeft(-30);  // positions may be negative

    EXPECT_EQ(form.frame.Width(), 13620);
    EXPECT_EQ(form.frame.Height(), 7000);
    EXPECT_EQ(form.frame.Top(), 560);
    EXPECT_EQ(rec.changes, std::vector{Property::Left});
}

TEST(ControlTest, HiddenContainerHidesItsContentsButKeepsTheirSetting) {
    SampleForm form;
    EXPECT_EQ(form.button.Container(), &form.inner);
    EXPECT_EQ(form.inner.Container(), &form.frame);
    EXPECT_EQ(form.frame.Container(), nullptr);
    ASSERT_TRUE(form.button.IsShown());

    // Visible is the control's own setting, while IsShown also needs every container up the chain
    // to be visible; hiding frame hides inner and button without changing their flags.
    form.frame.SetVisible(false);
    EXPECT_TRUE(form.button.Visible());
    EXPECT_FALSE(form.button.IsShown());
    EXPECT_FALSE(form.inner.IsShown());

    form.frame.SetVisible(true);
    form.button.SetVisible(false);
    EXPECT_FALSE(form.button.IsShown());
    EXPECT_TRUE(form.inner.IsShown());
}

TEST(ControlTest, ContainerMustBelongToTheSameForm) {
    SampleForm form;
    Form other("other");
    // The rejected Add leaves no half-made control in the other form.
    EXPECT_THROW(other.Add<Image>("stray", form.frame), std::invalid_argument);
    EXPECT_TRUE(other.Controls().empty());
}

TEST(ControlTest, FormFindsControlsByNameInCreationOrder) {
    SampleForm form;
    EXPECT_EQ(form.FindControl("button"), &form.button);
    EXPECT_EQ(form.FindControl("nothing"), nullptr);
    ASSERT_EQ(form.Controls().size(), 7u);
    EXPECT_EQ(form.Controls().front().get(), &form.frame);
}

TEST(ControlTest, StackingCommandsAreAlwaysPassedOn) {
    SampleForm form;
    Recorder rec(form.frame);
    // Unlike property setters, repeated stacking commands each notify; ZOrderToFront then reflects
    // only the last command, SendToBack.
    form.frame.BringToFront();
    form.frame.BringToFront();
    form.frame.SendToBack();
    EXPECT_EQ(rec.changes.size(), 3u);
    EXPECT_FALSE(form.frame.ZOrderToFront());
}

TEST(ControlTest, ProgressBarKeepsItsValueInsideTheRange) {
    SampleForm form;
    form.bar.SetMax(1'000'000);
    form.bar.SetValue(819'200);
    EXPECT_THROW(form.bar.SetValue(1'000'001), PropertyError);
    EXPECT_THROW(form.bar.SetMax(0), PropertyError);  // the maximum must stay above 0
    // Lowering the maximum below the value pulls the value down with it: 819200 becomes 409600.
    form.bar.SetMax(409'600);
    EXPECT_EQ(form.bar.Value(), 409'600);
    // Range and value go beyond 32 bits, so 4999999999 must come back unchanged.
    form.bar.SetMax(5'000'000'000);  // larger than 32 bits
    form.bar.SetValue(4'999'999'999);
    EXPECT_EQ(form.bar.Value(), 4'999'999'999);
}

TEST(ControlTest, BrowserPanePassesEveryNavigateAndGuardsItsHistory) {
    SampleForm form;
    Recorder rec(form.pane);
    form.pane.Navigate("http://127.0.0.1/indexcs.html");
    // Navigating to the same URL twice is counted and announced twice, unlike a repeated property
    // value.
    form.pane.Navigate("http://127.0.0.1/indexcs.html");
    EXPECT_EQ(form.pane.NavigateCount(), 2);
    EXPECT_EQ(rec.changes, (std::vector{Property::RequestedLocation, Property::RequestedLocation}));

    // With no forward history the command throws; after SetHistoryState(true, false) the back
    // command is accepted and recorded.
    EXPECT_THROW(form.pane.GoForward(), BrowserHistoryError);
    form.pane.SetHistoryState(true, false);
    form.pane.GoBack();
    EXPECT_EQ(form.pane.LastCommand(), BrowserCommand::Back);
}

TEST(ControlTest, BrowserPaneLetsAHandlerCancelANavigation) {
    SampleForm form;
    std::vector<std::string> asked;
    // AllowNavigation returns false when the handler sets cancel, and the handler receives the URL
    // exactly as given.
    form.pane.BeforeNavigate = [&](const std::string& url, bool& cancel) {
        asked.push_back(url);
        cancel = url.starts_with("reelnet:");
    };
    EXPECT_FALSE(form.pane.AllowNavigation("reelnet://qvod://ABC/x|1|"));
    EXPECT_TRUE(form.pane.AllowNavigation("http://127.0.0.1/a.html"));
    EXPECT_EQ(asked.front(), "reelnet://qvod://ABC/x|1|");
}

}  // namespace
}  // namespace velloro::ui
