// The composition class wires the window's resize to the layout, the status timer to the
// status display and the next and previous buttons to continuous play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/shell/player.h"
#include "tests/fakes/fake_player_ports.h"

namespace velloro {
namespace {

class PlaybackWiringTest : public ::testing::Test {
  protected:
    FakePlayerPorts fakes;
    FakePlayerControl& control = fakes.control;
    FakeShellServices& services = fakes.services;
    FakeClock& clock = fakes.clock;
    Player player{fakes.ports()};
    Form1& form = player.form();
    ui::MouseEventArgs left{ui::kLeftButton, 0, 0, 0};
};

TEST_F(PlaybackWiringTest, ResizeLaysTheWindowOut) {
    form.SetGeometryFromView(0, 0, 12000, 6000);
    form.Resize();
    EXPECT_EQ(form.rightclose.Left(), 9500);
    EXPECT_EQ(form.listqh.Top(), 1825);
    EXPECT_EQ(form.seekTravel, 11700);
}

TEST_F(PlaybackWiringTest, TheStatusTimerPollsTheControl) {
    EXPECT_EQ(form.mdTime.Interval(), 300);
    control.state = play_state::kPlaying;
    control.duration = 3600;
    control.position = 61;
    form.mdTime.Tick();
    EXPECT_EQ(form.mediaTime.Caption(), "00:01:01 / 01:00:00");
    EXPECT_EQ(form.playinfo.Caption(), "播放中(0 KB/S)");
}

TEST_F(PlaybackWiringTest, NextAndPreviousMoveThroughTheList) {
    form.playall.SetText("reelnet://a$$A$$$reelnet://b$$B$$$");
    form.jsid.SetText("1");
    form.jsidup.SetText("0");
    form.playnext.MouseDown(left);
    EXPECT_EQ(control.link, "b");
    EXPECT_EQ(form.playname.Caption(), "B");
    form.playup.MouseDown(left);
    EXPECT_EQ(control.link, "a");
    EXPECT_EQ(form.jsid.Text(), "1");
    EXPECT_EQ(form.jsidup.Text(), "0");
}

// The played part lies over the left of the track: a click there seeks as one on the track.
TEST_F(PlaybackWiringTest, AClickOnThePlayedPartSeeksLikeOneOnTheTrack) {
    form.seekTravel = 3000;
    control.duration = 3600;
    control.position = 1800;
    form.grabX = 0;
    form.HsrlBack2.SetWidth(1530);
    form.HsrlBtn2.SetLeft(1530);
    form.HsrlBack2.MouseDown(ui::MouseEventArgs{ui::kLeftButton, 0, 630, 30});
    EXPECT_EQ(form.HsrlBtn2.Left(), 600);
    form.HsrlBack2.MouseUp(ui::MouseEventArgs{ui::kLeftButton, 0, 630, 30});
    EXPECT_EQ(form.seekTarget, 720);
    EXPECT_EQ(control.position, 720);
}

TEST_F(PlaybackWiringTest, AFailingTickEndsQuietly) {
    control.failing = {"SetFullScreen"};
    EXPECT_NO_THROW(form.mdTime.Tick());
    EXPECT_EQ(form.playinfo.Caption(), "准备就绪");
}

}  // namespace
}  // namespace velloro
