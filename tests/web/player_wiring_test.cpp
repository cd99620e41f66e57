// `Player` wires the panes, the site probe and the tab bar to their handlers.

#include <gtest/gtest.h>

#include <string>

#include "player/shell/player.h"
#include "tests/fakes/fake_player_ports.h"

namespace velloro {
namespace {

// Only the two hosts are set; the expected list-page and advert addresses in the tests below are
// built from them.
Deployment Hosts() {
    Deployment hosts;
    hosts.siteHost = "site.example";
    hosts.tvHost = "tv.example";
    return hosts;
}

// Members initialise in declaration order: `fakes` must exist before `player` is built from
// `fakes.ports(...)`, and `form` must come after `player`. The reference members alias the fakes'
// own recorders, so they show what `Player`'s handlers did.
class PlayerWiringTest : public ::testing::Test {
  protected:
    FakePlayerPorts fakes;
    FakeMessageBox& messageBox = fakes.messageBox;
    FakePlayerControl& control = fakes.control;
    FakeShellServices& services = fakes.services;
    Player player{fakes.ports(Hosts())};
    Form1& form = player.form();
};

TEST_F(PlayerWiringTest, ReelnetLinkInTheMainPaneStartsTheEpisode) {
    EXPECT_FALSE(form.WebBrowser1.AllowLinkClick("reelnet://qvod://A|a|&&&T&&&4&&&E1&&&1",
                                                 ui::PageValues{"reelnet://qvod://A|a|$$E1$$$"
                                                                "reelnet://qvod://B|b|$$E2",
                                                                "allplay"}));
    EXPECT_EQ(control.link, "qvod://A|a|");
    EXPECT_EQ(form.playname.Caption(), "TE1");
    EXPECT_EQ(form.hcurl.Text(), "qvod://B|b|");
    EXPECT_EQ(form.playweblist.RequestedLocation(), "http://site.example/CsplayList.asp?name_id=4");
    // An ordinary http link in the same pane is let through.
    EXPECT_TRUE(form.WebBrowser1.AllowNavigation("http://site.example/about.html"));
}

TEST_F(PlayerWiringTest, ContinuousPlaySwitchReachesContinuousPlay) {
    // The `allid` page value ends up in the `allplay` box, and one message box is raised.
    EXPECT_FALSE(form.WebBrowser1.AllowLinkClick("allplay://on", ui::PageValues{{}, "allplay"}));
    EXPECT_EQ(form.allplay.Text(), "allplay");
    ASSERT_EQ(messageBox.requests.size(), 1u);
    EXPECT_EQ(messageBox.requests[0].text, "您已开启自动连播!");
}

TEST_F(PlayerWiringTest, ProbeStatesAndTabClicksReachTheirHandlers) {
    // A failed probe points the TV pane at a local error page under the install folder's dll
    // directory.
    player.webPanes().Inet1_StateChanged(kProbeFailed);
    EXPECT_EQ(form.tvweb.RequestedLocation(), "/opt/velloro/dll/box_errtv.html");

    form.TabButton1.ImgTab1.Click();
    EXPECT_TRUE(form.PicFrm1.Visible());
    EXPECT_FALSE(form.PicFrm2.Visible());
    EXPECT_TRUE(form.TabButton1.ImgTabs2.Visible());
    EXPECT_EQ(control.calls.back(), "PausePlayback");
    EXPECT_EQ(form.tvweb.LastElementEdit().value, "http://tv.example/html/tv2/ad.htm");

    // Starting from the site brings the player frame up; the bar stays on tab 1.
    EXPECT_FALSE(form.WebBrowser1.AllowLinkClick("reelnet://x&&&T", {}));
    EXPECT_TRUE(form.PicFrm2.Visible());
    // These two checks show the bar left as the tab 1 click set it: `ImgTabs2` shown and
    // `ImgTabs1` hidden.
    EXPECT_TRUE(form.TabButton1.ImgTabs2.Visible());
    EXPECT_FALSE(form.TabButton1.ImgTabs1.Visible());
}

}  // namespace
}  // namespace velloro
