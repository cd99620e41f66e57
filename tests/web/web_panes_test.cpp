// The link handlers of the four panes and the site probe: step orders per pane, the list
// state each start path writes, the continuous-play switch, the list pages' links.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/web/web_panes_fixture.h"

namespace velloro {
namespace {

using Entries = std::vector<std::string>;

// Title "星河 纪事" with a space inside, episode "第3集", series 5, next index 3.
constexpr char kLink[] =
    "reelnet://qvod://ABC|x.rmvb|&&&%u661F%u6CB3 %u7EAA%u4E8B&&&5&&&%u7B2C3%u96C6&&&3";
// Four items, escaped as the site writes them, with a trailing separator.
constexpr char kList[] =
    "reelnet://qvod://A|a|$$%u7B2C1%u96C6$$$reelnet://qvod://B|b|$$Ep2$$$"
    "reelnet://qvod://C|c|$$Ep3$$$reelnet://qvod://D|d|$$Ep4$$$";
// The advert page each start path sets on the player right after playback stops and before the new
// link is set.
const std::string kAdvert = "player:SetAdvertPage:http://site.example:8080/ad/ad.html";
// The series list page loaded into playweblist; name_id takes the link's series field, which is 5
// in kLink and 7 in the three-field link below.
const std::string kSeriesPage = "playweblist->http://site.example:8080/CsplayList.asp?name_id=5";
// The logo page that each start path loads into playhot just before playhot is hidden.
const std::string kLogo = "playhot->/opt/velloro/dll/boxlogo.html";

// One pane's start path: name labels the test, pane picks the pane through Pane(), and expected is
// the whole step log, compared in order.
struct StepOrderCase {
    const char* name;
    const char* pane;
    Entries expected;
};

class StepOrderTest : public WebPanesFixture,
                      public ::testing::WithParamInterface<StepOrderCase> {};

// Each case clicks kLink with kList as the page's urlinput and no allid; a true Click means the
// handler took the link and cancelled the navigation.
TEST_P(StepOrderTest, ReelnetLinkRunsThePanesStepsInOrder) {
    const StepOrderCase& c = GetParam();
    EXPECT_TRUE(Click(Pane(c.pane), kLink, ui::PageValues{kList, std::nullopt}));
    EXPECT_EQ(Steps(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Panes, StepOrderTest,
    ::testing::Values(
        StepOrderCase{
            "WebBrowser1",
            "WebBrowser1",
            {"playall=" + std::string(kList), "jsid=3", "player:StopPlayback", kAdvert,
             "player:SetLink:qvod://ABC|x.rmvb|", "player:StartPlayback", "playname=星河纪事第3集",
             kLogo, "playhot.visible=0", kSeriesPage, "PicFrm2.visible=1", "PicFrm1.visible=0",
             "PicFrm3.visible=0", "zzplaytxt.Click",
             "AddHistoryRow:reelnet://qvod://ABC|x.rmvb||星河纪事|5|第3集|3", "hcurl=qvod://D|d|"}},
        StepOrderCase{"playweblist",
                      "playweblist",
                      {"playall=" + std::string(kList), "jsid=3", "player:StopPlayback", kAdvert,
                       "player:SetLink:qvod://ABC|x.rmvb|", "player:StartPlayback",
                       "playname=星河 纪事第3集", kLogo, "playhot.visible=0", "hcurl=qvod://D|d|"}},
        StepOrderCase{"playhot",
                      "playhot",
                      {"jsid=3", kSeriesPage, "zzplaytxt.Click", "player:StopPlayback", kAdvert,
                       "player:SetLink:qvod://ABC|x.rmvb|", "player:StartPlayback",
                       "playname=星河 纪事第3集", kLogo, "playhot.visible=0"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Of the list state, playhot writes only jsid: the list text and the next link keep what they held
// before the click.
TEST_F(WebPanesFixture, PlayhotLeavesTheListTextAndNextLinkAsTheyWere) {
    form.playall.SetText("x$$y");
    form.hcurl.SetText("before");
    EXPECT_TRUE(Click(form.playhot, kLink, ui::PageValues{kList, std::nullopt}));
    EXPECT_EQ(form.playall.Text(), "x$$y");
    EXPECT_EQ(form.hcurl.Text(), "before");
    EXPECT_EQ(form.jsid.Text(), "3");
}

// With only the address, title and series fields, the episode is empty and the next index reads 0,
// so the name is the title alone and hcurl takes kList's first item.
TEST_F(WebPanesFixture, ThreeFieldLinkPlaysWithAnEmptyEpisodeAndNextIndexZero) {
    EXPECT_TRUE(Click(form.WebBrowser1, "reelnet://qvod://Q|q|&&&Title&&&7",
                      ui::PageValues{kList, std::nullopt}));
    EXPECT_EQ(form.jsid.Text(), "0");
    EXPECT_EQ(player.link, "qvod://Q|q|");
    EXPECT_EQ(form.playname.Caption(), "Title");
    EXPECT_EQ(form.playweblist.RequestedLocation(),
              "http://site.example:8080/CsplayList.asp?name_id=7");
    EXPECT_EQ(form.hcurl.Text(), "qvod://A|a|");
}

// Without page values the list copy is skipped, but hcurl is still taken at index 3 from the
// playall text already set.
TEST_F(WebPanesFixture, MissingUrlinputSkipsOnlyTheListCopy) {
    form.playall.SetText(kList);
    EXPECT_TRUE(Click(form.WebBrowser1, kLink));  // no page values: not from a click
    EXPECT_EQ(form.playall.Text(), kList);
    EXPECT_EQ(form.jsid.Text(), "3");
    EXPECT_EQ(player.link, "qvod://ABC|x.rmvb|");
    EXPECT_EQ(form.hcurl.Text(), "qvod://D|d|");
}

// An empty urlinput gives no items, so hcurl keeps the text the fixture's form starts with.
TEST_F(WebPanesFixture, EmptyListTextLeavesTheNextLink) {
    EXPECT_TRUE(Click(form.playweblist, kLink, ui::PageValues{"", std::nullopt}));
    EXPECT_EQ(form.hcurl.Text(), "缓冲下集");
}

// Index 9 lies past kList's four items. After index 1 has taken B, a later index 9 keeps B, while
// jsid still follows the link.
TEST_F(WebPanesFixture, NextIndexPastTheListKeepsTheItemTakenBefore) {
    const std::string past = "reelnet://z&&&T&&&1&&&e&&&9";
    // No item taken yet: the link of an empty item.
    EXPECT_TRUE(Click(form.playweblist, past, ui::PageValues{kList, std::nullopt}));
    EXPECT_EQ(form.hcurl.Text(), "");
    EXPECT_TRUE(Click(form.playweblist, "reelnet://z&&&T&&&1&&&e&&&1",
                      ui::PageValues{kList, std::nullopt}));
    EXPECT_EQ(form.hcurl.Text(), "qvod://B|b|");
    EXPECT_TRUE(Click(form.playweblist, past, ui::PageValues{kList, std::nullopt}));
    EXPECT_EQ(form.jsid.Text(), "9");
    EXPECT_EQ(form.hcurl.Text(), "qvod://B|b|");
}

// A failing player step does not stop the path: the name, the frame switch and jsid are still
// written, and the link is cancelled.
TEST_F(WebPanesFixture, FailingStepsAreSkipped) {
    player.failing = {"StartPlayback"};
    WebPanes bare{form, WebPanesPorts{transport, {}, {}, kSite, "/opt/velloro", programStarter}};
    bool cancel = false;
    bare.WebBrowser1_BeforeNavigate(kLink, cancel);  // no history row function either
    EXPECT_TRUE(cancel);
    EXPECT_EQ(form.playname.Caption(), "星河纪事第3集");
    EXPECT_FALSE(form.PicFrm1.Visible());
    EXPECT_EQ(form.jsid.Text(), "3");
}

struct OrdinaryCase {
    const char* name;
    const char* url;
};

class OrdinaryAddressTest : public WebPanesFixture,
                            public ::testing::WithParamInterface<OrdinaryCase> {};

// Each pane returns false and logs no step, even when the page holds an allid of allplay; a
// failure is tagged with the pane's name.
TEST_P(OrdinaryAddressTest, NavigatesNormallyInEveryPane) {
    for (ui::BrowserPane* pane :
         {&form.WebBrowser1, &form.playweblist, &form.playhot, &form.playweb}) {
        EXPECT_FALSE(Click(*pane, GetParam().url, ui::PageValues{kList, "allplay"}))
            << pane->Name();
    }
    EXPECT_TRUE(Steps().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OrdinaryAddressTest,
    ::testing::Values(OrdinaryCase{"Web", "http://site.example:8080/indexcs.html"},
                      OrdinaryCase{"CapitalR", "Reelnet://qvod://A|a|&&&T&&&1&&&e&&&2"},
                      OrdinaryCase{"CapitalAllplay", "ALLPLAY://on"},
                      OrdinaryCase{"UnreadableEscape", "reelnet://a'b&&&T"},
                      OrdinaryCase{"OpenElsewhere", "openx://a"}),
    [](const auto& p) { return std::string(p.param.name); });

// The prefix is tested after unescaping, so a link whose first letter is escaped still plays.
TEST_F(WebPanesFixture, EscapedPrefixIsAReelnetLinkOnceUnescaped) {
    EXPECT_TRUE(Click(form.playweblist, "%72eelnet://qvod://E|e|&&&T&&&1&&&e&&&0"));
    EXPECT_EQ(player.link, "qvod://E|e|");
}

TEST_F(WebPanesFixture, ListPageLinksElsewhereNavigateNormally) {
    EXPECT_FALSE(Click(form.WebBrowser1, "open://x"));
    EXPECT_FALSE(Click(form.playweblist, "delk://x"));
    EXPECT_FALSE(Click(form.playweb, "reelnet://a&&&T&&&1&&&e&&&1", ui::PageValues{kList, {}}));
    EXPECT_TRUE(Steps().empty());
}

struct SwitchCase {
    const char* name;
    std::optional<std::string> allid;
    Entries expected;
};

class ContinuousSwitchTest : public WebPanesFixture,
                             public ::testing::WithParamInterface<SwitchCase> {};

// The on or off in the address is ignored: the step carries the page's allid as it stands, and the
// link is cancelled even when no step is logged.
TEST_P(ContinuousSwitchTest, ReadsThePageValueAndAlwaysCancels) {
    EXPECT_TRUE(Click(form.WebBrowser1, "allplay://off", ui::PageValues{kList, GetParam().allid}));
    EXPECT_EQ(Steps(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ContinuousSwitchTest,
    ::testing::Values(SwitchCase{"On", "allplay", {"SetContinuousPlay:allplay"}},
                      SwitchCase{"Off", "allclose", {"SetContinuousPlay:allclose"}},
                      SwitchCase{"Other", "0", {"SetContinuousPlay:0"}},
                      SwitchCase{"NoElement", std::nullopt, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// playweblist lets an allplay address through. WebBrowser1 also catches one whose first letter is
// escaped and that has no // after the scheme.
TEST_F(WebPanesFixture, ContinuousSwitchIsCaughtOnlyInTheMainPane) {
    EXPECT_FALSE(Click(form.playweblist, "allplay://on", ui::PageValues{{}, "allplay"}));
    EXPECT_TRUE(Click(form.WebBrowser1, "%61llplay:on", ui::PageValues{{}, "allplay"}));
    EXPECT_EQ(Steps(), (Entries{"SetContinuousPlay:allplay"}));
}

// playweb hands delk and open addresses to the list steps with their escapes and nested separators
// untouched, and lets a file address navigate.
TEST_F(WebPanesFixture, ListLinksGoToTheListsExactlyAsWritten) {
    EXPECT_TRUE(Click(form.playweb, "delk://a%2Fb"));
    EXPECT_TRUE(Click(form.playweb, "open://reelnet://qvod://1|A|x.rmvb|$$$5$$$TEp2$$$3"));
    EXPECT_FALSE(Click(form.playweb, "file:///opt/velloro/p.htm"));
    EXPECT_EQ(Steps(),
              (Entries{"DeleteListItem:delk://a%2Fb",
                       "OpenListItem:open://reelnet://qvod://1|A|x.rmvb|$$$5$$$TEp2$$$3"}));
}

struct ProbeCase {
    const char* name;
    std::int16_t state;
    Entries expected;
};

// Named in the test list by its state, not by its bytes.
void PrintTo(const ProbeCase& c, std::ostream* out) {
    *out << c.name << " (state " << c.state << ")";
}

class ProbeStateTest : public WebPanesFixture, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeStateTest, ChoosesThePages) {
    panes.Inet1_StateChanged(GetParam().state);
    EXPECT_EQ(Steps(), GetParam().expected);
}

// Only 7, 11 and 12 move panes, each step written as pane->address. 11 loads local error pages
// into three panes, and 4, 8 and -1 log nothing.
INSTANTIATE_TEST_SUITE_P(
    States, ProbeStateTest,
    ::testing::Values(ProbeCase{"Receiving", 7, {"playhot->/opt/velloro/dll/Loading.html"}},
                      ProbeCase{"Failed",
                                11,
                                {"playhot->/opt/velloro/dll/box_err.html",
                                 "WebBrowser1->/opt/velloro/dll/box_errmv.html",
                                 "tvweb->/opt/velloro/dll/box_errtv.html"}},
                      ProbeCase{"Completed",
                                12,
                                {"playhot->http://site.example:8080/cshot.html",
                                 "WebBrowser1->http://site.example:8080/indexcs.html"}},
                      ProbeCase{"Connecting", 4, {}}, ProbeCase{"ResponseReceived", 8, {}},
                      ProbeCase{"Negative", -1, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// A page asking for a new window: web pages go to the desktop's browser, nothing else
// leaves the program and no pane moves.
struct NewWindowCase {
    const char* name;
    const char* url;
    bool opened;
};

class NewWindowTest : public WebPanesFixture,
                      public ::testing::WithParamInterface<NewWindowCase> {};

// programStarter holds exactly the one address in an opened case and nothing otherwise; no pane
// step is logged either way.
TEST_P(NewWindowTest, OnlyWebPagesOpenInTheDesktopsBrowser) {
    panes.NewWindow(GetParam().url);
    EXPECT_EQ(programStarter.addresses, GetParam().opened ? Entries{GetParam().url} : Entries{});
    EXPECT_TRUE(Steps().empty());
}

// Only http and https followed by // open, with the scheme in any case; http:/ with one slash and
// the empty address do not.
INSTANTIATE_TEST_SUITE_P(
    Addresses, NewWindowTest,
    ::testing::Values(NewWindowCase{"Http", "http://example.com/a?b=1", true},
                      NewWindowCase{"Https", "https://example.com/", true},
                      NewWindowCase{"UpperCaseScheme", "HTTPS://example.com/", true},
                      NewWindowCase{"LocalFile", "file:///etc/passwd", false},
                      NewWindowCase{"Magnet", "magnet:?xt=urn:btih:abc", false},
                      NewWindowCase{"PrivateLink", "reelnet://qvod://ABC|1|", false},
                      NewWindowCase{"NoScheme", "http:/example.com", false},
                      NewWindowCase{"Empty", "", false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velloro
