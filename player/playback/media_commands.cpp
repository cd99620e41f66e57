/*
 * Maps the desktop's commands onto the form's own controls by raising the same mouse events a
 * click would. It also reads back a MediaState from the player control and the window. Free
 * functions convert play states to statuses and translate between volumes 0..100 and the volume
 * knob's left edge in twips. Play and Pause check the player first and then read the playn box to
 * see whether one press of the play button was enough. Seeks skip the buttons and go to
 * PlayerControl, keeping the clamped target in form_.seekTarget.
 */
#include "player/playback/media_commands.h"

#include <algorithm>
#include <cstdlib>

#include "common/run_step.h"
#include "player/playback/transport.h"

namespace velloro {

namespace {

// The knob's travel: 8 twips a step, 0..130, the top 30 folding back onto 71..100.
constexpr int kTwipsPerVolumeStep = 8;
constexpr int kVolumeFold = 30;

// A left-button press with the remaining fields zero, used for every simulated click.
const ui::MouseEventArgs kLeftPress{ui::kLeftButton, 0, 0, 0};

}  // namespace

PlaybackStatus PlaybackStatusOf(int playState) {
    switch (playState) {
        // Buffering counts as playing, so a load in progress is not reported as a stop.
        case play_state::kPlaying:
        case play_state::kBuffering:
            return PlaybackStatus::Playing;
        case play_state::kPaused:
            return PlaybackStatus::Paused;
        default:
            return PlaybackStatus::Stopped;
    }
}

bool KeepsScreenAwake(int playState, bool hasPicture) {
    return hasPicture && PlaybackStatusOf(playState) == PlaybackStatus::Playing;
}

bool PositionJumped(const MediaState& before, const MediaState& after, int elapsedMs) {
    // Example: at 100 s while playing, 3500 ms later the expected position is 103 (integer
    // seconds). A read of 105 is not a jump, but 106 is. While paused or stopped, the expected
    // position stays at 100.
    const int played = before.status == PlaybackStatus::Playing ? elapsedMs / 1000 : 0;
    const int expected = before.positionSeconds + played;
    return std::abs(after.positionSeconds - expected) > 2;
}

int VolumeOfKnob(int knobLeft) {
    const int v =
        (std::clamp(knobLeft, kVolumeLeft, kVolumeRight) - kVolumeLeft) / kTwipsPerVolumeStep;
    // Example: step 120 reads as 90. Steps 101..130 become 71..100, so both 100 and 130 read as
    // 100.
    return v > 100 ? v - kVolumeFold : v;
}

int KnobLeftOfVolume(int volume) {
    volume = std::clamp(volume, 0, 100);
    // 100 goes to the right end, which VolumeOfKnob reads as step 130 and folds back to 100.
    // Example: 50 gives kVolumeLeft + 400, which reads back as 50.
    return volume == 100 ? kVolumeRight : kVolumeLeft + volume * kTwipsPerVolumeStep;
}

MediaCommands::MediaCommands(Form1& form, PlayerControl& player) : form_(form), player_(player) {}

void MediaCommands::PlayPause() {
    if (PlaybackStatusOf(player_.GetPlayState()) == PlaybackStatus::Playing) {
        Pause();
    } else {
        Play();
    }
}

// After a press the button's picture tells what the press did: "pause" when it started.
void MediaCommands::Play() {
    if (PlaybackStatusOf(player_.GetPlayState()) == PlaybackStatus::Playing) {
        return;
    }
    form_.play.MouseDown(kLeftPress);
    // A first press that did not leave the picture at "pause" is followed by exactly one more.
    if (form_.playn.Text() != "pause") {
        form_.play.MouseDown(kLeftPress);
    }
}

void MediaCommands::Pause() {
    if (PlaybackStatusOf(player_.GetPlayState()) != PlaybackStatus::Playing) {
        return;
    }
    form_.play.MouseDown(kLeftPress);
    if (form_.playn.Text() != "play") {
        form_.play.MouseDown(kLeftPress);
    }
}

void MediaCommands::Stop() {
    form_.playstop.MouseDown(kLeftPress);
}

void MediaCommands::Next() {
    form_.playnext.MouseDown(kLeftPress);
}

void MediaCommands::Previous() {
    form_.playup.MouseDown(kLeftPress);
}

void MediaCommands::Mute() {
    form_.mute.MouseDown(kLeftPress);
}

void MediaCommands::FullScreen() {
    form_.playfull.Click();
}

void MediaCommands::LeaveFullScreen() {
    RunStep([this] { player_.SetFullScreen(0); });
}

void MediaCommands::SeekBy(int seconds) {
    // The sum is clamped inside SeekTo. Example: at 10 s, a move of -30 asks for -20 and lands on
    // 0.
    RunStep([&] { SeekTo(player_.Position() + seconds); });
}

void MediaCommands::SeekTo(int seconds) {
    RunStep([&] {
        const int duration = player_.GetDuration();
        // A length of 0 or less means the length is unknown, and the seek is dropped.
        if (duration <= 0) {
            return;
        }
        // Example: for a 300 s item, a request for 500 s goes to 300.
        form_.seekTarget = std::clamp(seconds, 0, duration);
        player_.SetPosition(form_.seekTarget);
    });
}

// The knob is dragged from where it stands to the new place, as a mouse would.
void MediaCommands::SetVolume(int volume) {
    const int from = form_.volume.Left();
    const int to = KnobLeftOfVolume(volume);
    // Nothing is raised when the knob already stands there.
    if (to == from) {
        return;
    }
    form_.volume.MouseDown(kLeftPress);
    // The move carries the horizontal offset from the knob's place. Example: from kVolumeLeft +
    // 400 to the right end.
    form_.volume.MouseMove(ui::MouseEventArgs{ui::kLeftButton, 0, to - from, 0});
}

MediaState MediaCommands::State() const {
    MediaState state;
    // Each read from the control is a separate step, so a failing read leaves its field at the
    // default while the others are still filled.
    RunStep([&] { state.status = PlaybackStatusOf(player_.GetPlayState()); });
    state.title = form_.playname.Caption();
    RunStep([&] { state.lengthSeconds = std::max(0, player_.GetDuration()); });
    RunStep([&] { state.positionSeconds = std::max(0, player_.Position()); });
    // When the mute box reads "muteclose", the volume is reported as 0 whatever the knob shows.
    state.volume = form_.muten.Text() == "muteclose" ? 0 : VolumeOfKnob(form_.volume.Left());
    return state;
}

}  // namespace velloro
