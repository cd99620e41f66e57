// The composition class: control events reach their handlers, a failing handler never
// reaches the view, and a handed-over media file goes to the player control.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/shell/player.h"
#include "tests/fakes/fake_player_ports.h"

namespace velloro {
namespace {

class PlayerTest : public ::testing::Test {
  protected:
    FakePlayerPorts fakes;
    FakeMessageBox& messageBox = fakes.messageBox;
    FakePlayerControl& control = fakes.control;
    FakeShellServices& services = fakes.services;
    Player player{fakes.ports()};
    ui::MouseEventArgs left{ui::kLeftButton, 0, 0, 0};
};

TEST_F(PlayerTest, TransportEventsReachTheirHandlers) {
    Form1& form = player.form();
    form.playToggle.Set(1);
    form.play.MouseDown(left);
    form.playstop.MouseDown(left);
    form.playfull.Click();
    EXPECT_EQ(control.calls,
              (std::vector<std::string>{"StartPlayback", "StopPlayback", "SetFullScreen:-1"}));
    form.play.MouseMove(left);
    EXPECT_EQ(form.play.Picture(), "/opt/velloro/skin/Default/pausea.bmp");

    // A volume drag to the end lets go of the mouse through the shell services.
    form.volume.MouseDown(left);
    form.volume.MouseMove(ui::MouseEventArgs{ui::kLeftButton, 0, 2000, 0});
    EXPECT_EQ(services.count("releaseMouseCapture"), 1);
}

TEST_F(PlayerTest, AFailingHandlerEndsQuietly) {
    control.failing = {"StartPlayback", "StopPlayback"};
    Form1& form = player.form();
    form.playToggle.Set(1);
    EXPECT_NO_THROW(form.play.MouseDown(left));
    EXPECT_EQ(form.playn.Text(), "play");  // the step after the failure did not run
    EXPECT_NO_THROW(form.playstop.MouseDown(left));
    EXPECT_EQ(form.allplay.Text(), "0");
}

TEST_F(PlayerTest, TheDesktopsCloseMinimisesTheWindowAndPlaybackGoesOn) {
    Form1& form = player.form();
    bool cancel = false;
    form.QueryUnload(cancel, ui::CloseReason::User);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(form.WindowState(), ui::WindowState::Minimized);
    EXPECT_TRUE(control.calls.empty());

    // The program itself still closes it.
    form.SetWindowState(ui::WindowState::Normal);
    cancel = false;
    form.QueryUnload(cancel, ui::CloseReason::Code);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(form.WindowState(), ui::WindowState::Normal);
}

TEST_F(PlayerTest, OpenMediaFileHandsTheFileToTheControl) {
    player.OpenMediaFile("/home/u/clip.avi");
    EXPECT_EQ(control.calls, std::vector<std::string>{"SetLink:/home/u/clip.avi"});
    EXPECT_EQ(player.form().playname.Caption(), "clip.avi");
    player.OpenMediaFile("/home/u/clip.AVI");
    EXPECT_EQ(messageBox.requests.size(), 1U);
}

TEST_F(PlayerTest, AHandedOverFileIsSeenInThePlayerFrame) {
    Form1& form = player.form();
    form.PicFrm1.SetVisible(true);
    form.PicFrm2.SetVisible(false);
    form.playhot.SetVisible(true);

    player.OpenMediaFile("/home/u/clip.AVI");  // refused: nothing moves
    EXPECT_TRUE(form.PicFrm1.Visible());
    EXPECT_TRUE(form.playhot.Visible());

    player.OpenMediaFile("/home/u/clip.avi");
    EXPECT_TRUE(form.PicFrm2.Visible());
    EXPECT_FALSE(form.PicFrm1.Visible());
    EXPECT_FALSE(form.PicFrm3.Visible());
    EXPECT_FALSE(form.playhot.Visible());
}

}  // namespace
}  // namespace velloro
