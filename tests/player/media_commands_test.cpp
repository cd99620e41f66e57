// What the desktop's media controls ask of the player: the status mapping, play and pause
// that end in the asked state whatever the play button's press count, seeking within the
// item, the volume knob and the state shown to the desktop.

#include "player/playback/media_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "player/shell/player.h"
#include "tests/fakes/fake_player_ports.h"

namespace velloro {
namespace {

// Ready, stopped and stopping all show as stopped, buffering counts as playing, and a value
// outside the known states (42) falls back to stopped.
TEST(PlaybackStatusOf, MapsEveryPlayState) {
    const std::vector<std::pair<int, PlaybackStatus>> cases = {
        {play_state::kReady, PlaybackStatus::Stopped},
        {play_state::kStopped, PlaybackStatus::Stopped},
        {play_state::kPaused, PlaybackStatus::Paused},
        {play_state::kPlaying, PlaybackStatus::Playing},
        {play_state::kBuffering, PlaybackStatus::Playing},
        {play_state::kStopping, PlaybackStatus::Stopped},
        {42, PlaybackStatus::Stopped},
    };
    for (const auto& [state, status] : cases) {
        EXPECT_EQ(PlaybackStatusOf(state), status) << state;
    }
}

// Only playing or buffering with a picture keeps the screen awake; sound alone while playing, or a
// picture in any other state, does not.
TEST(KeepsScreenAwake, OnlyWhileAPicturePlays) {
    struct Case {
        int state;
        bool picture;
        bool awake;
    };
    const std::vector<Case> cases = {
        {play_state::kPlaying, true, true},   {play_state::kBuffering, true, true},
        {play_state::kPlaying, false, false}, {play_state::kPaused, true, false},
        {play_state::kStopped, true, false},  {play_state::kReady, true, false},
        {play_state::kStopping, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeepsScreenAwake(c.state, c.picture), c.awake) << c.state << " " << c.picture;
    }
}

// The rows fit left = 2880 + 8 × volume (35 gives 3160, left 3600 gives 90), and every volume from
// 0 to 100 survives the trip both ways.
TEST(KnobOfVolume, RoundTripsEveryVolume) {
    for (int volume = 0; volume <= 100; ++volume) {
        EXPECT_EQ(VolumeOfKnob(KnobLeftOfVolume(volume)), volume);
    }
    // Out-of-range volumes stay inside the track: −5 gives the left of volume 0, and 250 stops at
    // 3920 instead of the 4880 the formula alone would give.
    EXPECT_EQ(KnobLeftOfVolume(-5), 2880);
    EXPECT_EQ(KnobLeftOfVolume(250), 3920);
}

TEST(PositionJumped, TellsASeekFromPlayingOn) {
    struct Case {
        PlaybackStatus status;
        int before;
        int after;
        int elapsedMs;
        bool jumped;
    };
    // While playing, up to 2 seconds in 300 ms is playing on and 5 seconds either way is a jump,
    // while 10 seconds over 10 s is playing on; when paused or stopped any change is a jump.
    const std::vector<Case> cases = {
        {PlaybackStatus::Playing, 10, 10, 300, false},
        {PlaybackStatus::Playing, 10, 11, 300, false},
        {PlaybackStatus::Playing, 10, 12, 300, false},
        {PlaybackStatus::Playing, 10, 15, 300, true},
        {PlaybackStatus::Playing, 10, 5, 300, true},
        {PlaybackStatus::Playing, 10, 20, 10000, false},
        {PlaybackStatus::Paused, 10, 14, 3000, true},
        {PlaybackStatus::Stopped, 10, 0, 300, true},
    };
    for (const Case& c : cases) {
        MediaState before;
        before.status = c.status;
        before.positionSeconds = c.before;
        MediaState after = before;
        after.positionSeconds = c.after;
        EXPECT_EQ(PositionJumped(before, after, c.elapsedMs), c.jumped)
            << c.before << " -> " << c.after << " in " << c.elapsedMs << " ms";
    }
}

class MediaCommandsTest : public ::testing::Test {
  protected:
    FakePlayerPorts fakes;
    FakePlayerControl& control = fakes.control;
    Player player{fakes.ports()};
    Form1& form = player.form();
    MediaCommands commands{form, control};
};

// Whatever the press count, play starts and pause pauses, through the play button.
TEST_F(MediaCommandsTest, PlayAndPauseEndInTheAskedState) {
    // Both press counts give the same result: Play starts from paused and does nothing while
    // playing, Pause pauses from playing and does nothing while paused, and the play button's text
    // follows.
    for (int count : {0, 1}) {
        form.playToggle.Set(static_cast<std::int16_t>(count));
        control.state = play_state::kPaused;
        control.calls.clear();
        commands.Play();
        EXPECT_EQ(control.calls.back(), "StartPlayback") << count;
        EXPECT_EQ(form.playn.Text(), "pause");

        control.state = play_state::kPlaying;
        control.calls.clear();
        commands.Play();
        EXPECT_TRUE(control.calls.empty());
        commands.Pause();
        EXPECT_EQ(control.calls.back(), "PausePlayback") << count;
        EXPECT_EQ(form.playn.Text(), "play");

        control.state = play_state::kPaused;
        control.calls.clear();
        commands.Pause();
        EXPECT_TRUE(control.calls.empty());
    }
}

TEST_F(MediaCommandsTest, SeekStaysWithinTheItem) {
    control.duration = 300;
    control.position = 100;
    // 100 − 150 = −50 is held at 0, and later 999 is held at the duration 300.
    commands.SeekBy(-150);
    EXPECT_EQ(control.position, 0);
    commands.SeekTo(120);
    EXPECT_EQ(control.position, 120);
    commands.SeekTo(999);
    EXPECT_EQ(control.position, 300);
    // With no duration known, a seek sends nothing to the control at all.
    control.duration = 0;
    control.calls.clear();
    commands.SeekTo(10);
    EXPECT_TRUE(control.calls.empty());
}

TEST_F(MediaCommandsTest, VolumeDragsTheKnobAndIsShown) {
    form.volume.SetLeft(3600);
    // The knob moves from 3600 to 2880 + 8 × 35 = 3160, and the control and the status caption get
    // the same volume.
    commands.SetVolume(35);
    EXPECT_EQ(form.volume.Left(), 3160);
    EXPECT_EQ(control.volume, 35);
    EXPECT_EQ(form.playinfo.Caption(), "音量：35%");
    EXPECT_EQ(commands.State().volume, 35);
    form.muteToggle.Set(1);  // as the window's load leaves it
    // Mute sends volume 0 to the control, and State then reports 0 as well.
    commands.Mute();
    EXPECT_EQ(control.volume, 0);
    EXPECT_EQ(commands.State().volume, 0);
}

TEST_F(MediaCommandsTest, StateIsWhatTheWindowAndControlShow) {
    control.state = play_state::kBuffering;
    control.duration = 3600;
    control.position = 61;
    form.playname.SetCaption("Film 2");
    form.volume.SetLeft(3600);
    // Buffering shows as Playing, and the volume 90 matches the knob at 3600: (3600 − 2880) / 8 =
    // 90.
    const MediaState state = commands.State();
    EXPECT_EQ(state, (MediaState{PlaybackStatus::Playing, "Film 2", 3600, 61, 90}));
}

TEST_F(MediaCommandsTest, StopNextAndPreviousAreTheButtons) {
    form.playall.SetText("reelnet://a$$A$$$reelnet://b$$B$$$reelnet://c$$C");
    form.jsid.SetText("1");
    form.jsidup.SetText("0");
    commands.Next();
    EXPECT_EQ(control.link, "b");
    commands.Previous();
    EXPECT_EQ(control.link, "a");
    form.allplay.SetText("allplay");
    // Stop stops playback and switches allplay from "allplay" to "allclose".
    commands.Stop();
    EXPECT_EQ(control.calls.back(), "StopPlayback");
    EXPECT_EQ(form.allplay.Text(), "allclose");
}

}  // namespace
}  // namespace velloro
