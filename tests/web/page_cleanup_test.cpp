// The pages' clean-up on the panes' status-text changes, as the view would run it (the
// recorded commands of each pane), and what a right-click shows in each pane as the
// document sinks move, all through `Player`'s wiring.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/shell/player.h"
#include "player/web/page_cleanup.h"
#include "tests/fakes/fake_player_ports.h"

namespace velloro {
namespace {

using Calls = std::vector<std::string>;

class PageCleanupTest : public ::testing::Test {
  protected:
    PageCleanupTest() {
        for (ui::BrowserPane* pane : Panes()) {
            pane->Subscribe([this, pane](ui::Property p) {
                if (p == ui::Property::Silent) {
                    calls[pane->Name()].push_back(std::string("Silent=") +
                                                  (pane->Silent() ? "1" : "0"));
                } else if (p == ui::Property::Command &&
                           pane->LastCommand() == ui::BrowserCommand::SetBodyStyle) {
                    calls[pane->Name()].push_back(pane->LastBodyStyle().name + "=" +
                                                  pane->LastBodyStyle().value);
                }
            });
        }
    }

    std::vector<ui::BrowserPane*> Panes() {
        return {&form.WebBrowser1, &form.playweb, &form.playweblist,
                &form.playhot,     &form.tvweb,   &form.BdWeb};
    }
    ui::BrowserPane& Pane(const std::string& name) {
        return dynamic_cast<ui::BrowserPane&>(*form.FindControl(name));
    }

    FakePlayerPorts fakes;
    Player player{fakes.ports(Deployment{})};
    Form1& form = player.form();
    std::map<std::string, Calls> calls;
};

struct CleanupCase {
    const char* pane;
    Calls expected;
    bool servedBySecondSink;
};

class PaneCleanupTest : public PageCleanupTest,
                        public ::testing::WithParamInterface<CleanupCase> {};

TEST_P(PaneCleanupTest, EachStatusTextChangeCleansThePaneAsItsRowSays) {
    ui::BrowserPane& pane = Pane(GetParam().pane);
    pane.StatusTextChange("http://site.example/a.html");
    EXPECT_EQ(calls[GetParam().pane], GetParam().expected);
    EXPECT_EQ(form.M_Dom2.Serves(pane), GetParam().servedBySecondSink);
    // Only that pane, and each repetition sets the styles again (Silent stays set).
    EXPECT_EQ(calls.size(), 1u);
    pane.StatusTextChange("");
    Calls twice = GetParam().expected;
    twice.insert(twice.end(), GetParam().expected.begin() + 1, GetParam().expected.end());
    EXPECT_EQ(calls[GetParam().pane], twice);
}

INSTANTIATE_TEST_SUITE_P(
    Panes, PaneCleanupTest,
    ::testing::Values(
        CleanupCase{"WebBrowser1", {"Silent=1", "border=0px", "margin=0px"}, false},
        CleanupCase{"playweb", {"Silent=1", "border=0px", "margin=0px"}, true},
        CleanupCase{"playweblist", {"Silent=1", "border=0px", "margin=0px"}, true},
        CleanupCase{"playhot", {"Silent=1", "border=0px", "overflow=hidden", "margin=0px"}, true},
        CleanupCase{"tvweb", {"Silent=1", "border=0px", "overflow=hidden", "margin=0px"}, true},
        CleanupCase{"BdWeb", {"Silent=1", "border=0px", "overflow=hidden", "margin=0px"}, false}),
    [](const auto& p) { return std::string(p.param.pane); });

TEST_F(PageCleanupTest, BeforeAnyChangeEveryPaneShowsTheBrowsersMenu) {
    for (ui::BrowserPane* pane : Panes()) {
        EXPECT_TRUE(pane->ContextMenu()) << pane->Name();
    }
}

TEST_F(PageCleanupTest, TheMainPaneLoadedShowsNoBrowserMenu) {
    form.WebBrowser1.NewDocument();
    EXPECT_TRUE(form.WebBrowser1.ContextMenu());  // still loading: not served yet
    form.WebBrowser1.DownloadComplete();
    EXPECT_FALSE(form.WebBrowser1.ContextMenu());
    EXPECT_FALSE(form.WebBrowser1.ContextMenu());
    // Its status-text changes leave `M_Dom2` where it was.
    form.WebBrowser1.StatusTextChange("");
    EXPECT_FALSE(form.M_Dom2.Serves(form.WebBrowser1));
    // The next page is served once its download completes.
    form.WebBrowser1.NewDocument();
    EXPECT_TRUE(form.WebBrowser1.ContextMenu());
    form.WebBrowser1.DownloadComplete();
    EXPECT_FALSE(form.WebBrowser1.ContextMenu());
}

TEST_F(PageCleanupTest, APaneJustHoveredShowsNoMenuAtAll) {
    form.tvweb.StatusTextChange("http://tv.example/html/tv2/1.html");
    EXPECT_FALSE(form.tvweb.ContextMenu());
}

// `M_Dom2` serves one document at a time: the pane hovered last.
TEST_F(PageCleanupTest, TheSecondSinkLeavesThePaneBeforeForTheLastOneReporting) {
    form.playhot.StatusTextChange("");
    form.playweb.StatusTextChange("open://x");
    EXPECT_TRUE(form.playhot.ContextMenu());
    EXPECT_FALSE(form.playweb.ContextMenu());
    EXPECT_TRUE(form.WebBrowser1.ContextMenu());

    // A new page in the pane served: the browser's menu until its next change.
    form.playweb.NewDocument();
    EXPECT_TRUE(form.playweb.ContextMenu());
    form.playweb.StatusTextChange("");
    EXPECT_FALSE(form.playweb.ContextMenu());
}

// The main pane's page, loaded: a right-click pops up the page menu `ePop`, whose
// "刷  新" reloads the page, and the browser's own menu stays away.
TEST_F(PageCleanupTest, ARightClickOnTheMainPaneShowsThePageMenu) {
    form.WebBrowser1.NewDocument();
    form.WebBrowser1.DownloadComplete();
    fakes.menuPopup.choices.push_back({"ePops", 3});
    int refreshes = 0;
    form.WebBrowser1.Subscribe([&](ui::Property p) {
        if (p == ui::Property::Command &&
            form.WebBrowser1.LastCommand() == ui::BrowserCommand::Refresh) {
            ++refreshes;
        }
    });

    EXPECT_FALSE(form.WebBrowser1.ContextMenu());
    ASSERT_EQ(fakes.menuPopup.popups.size(), 1u);
    EXPECT_EQ(fakes.menuPopup.popups[0].menu, "ePop");
    EXPECT_EQ(fakes.menuPopup.popups[0].captions,
              (std::vector<std::string>{"首  页", "前一页", "后一页", "刷  新"}));
    EXPECT_EQ(refreshes, 1);

    // In a pane `M_Dom2` serves, no menu at all.
    form.playhot.StatusTextChange("");
    EXPECT_FALSE(form.playhot.ContextMenu());
    EXPECT_EQ(fakes.menuPopup.popups.size(), 1u);
}

// The page menu's popup returns when the menu has closed; the browser's menu is kept
// away even when the menu cannot show.
TEST(PageMenuTest, TheMainPanesSinkShowsThePageMenuAndCancelsTheBrowsers) {
    Form1 form{"/opt/velloro"};
    int shown = 0;
    PageCleanup cleanup{form, [&shown] { ++shown; }};
    EXPECT_FALSE(cleanup.M_Dom_oncontextmenu());
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(cleanup.M_Dom2_oncontextmenu());
    EXPECT_EQ(shown, 1);

    PageCleanup failing{form, [] { throw std::runtime_error("no menu window"); }};
    EXPECT_FALSE(failing.M_Dom_oncontextmenu());
    PageCleanup none{form, {}};
    EXPECT_FALSE(none.M_Dom_oncontextmenu());
}

// A sink attached to a pane that goes away serves nothing and detaches quietly.
TEST(DocumentEventsTest, ASinkOutlivingItsPaneServesNothing) {
    ui::DocumentEvents sink;
    {
        Form1 form{"/opt/velloro"};
        sink.Attach(form.tvweb);
        EXPECT_TRUE(sink.Serves(form.tvweb));
    }
    sink.Detach();
}

}  // namespace
}  // namespace velloro
