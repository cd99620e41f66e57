#pragma once
// What the desktop may ask of the player besides its own buttons (keys, the desktop's
// media controls), done through the same handlers as the transport row: the play, stop,
// mute, previous and next buttons, the full-screen button and the volume knob get their
// own mouse events raised, so a remote command and a click never behave differently.
// Seeking by or to a number of seconds has no button; it goes straight to the player
// control, within the item. Also the state the desktop is shown (status, title, times,
// volume), read from the window and the control.

#include <string>

#include "platform/player_control.h"
#include "player/form/form1.h"

namespace velloro {

enum class PlaybackStatus { Playing, Paused, Stopped };

// The desktop's status of a play state: loading counts as playing, anything unknown or
// ended as stopped.
PlaybackStatus PlaybackStatusOf(int playState);

// Whether the screen must stay awake: while a video plays (or loads on while playing) with
// a picture on screen; not while paused or stopped, nor for sound alone.
bool KeepsScreenAwake(int playState, bool hasPicture);

struct MediaState {
    PlaybackStatus status = PlaybackStatus::Stopped;
    std::string title;  // as the window shows it
    int lengthSeconds = 0;
    int positionSeconds = 0;
    int volume = 0;  // 0..100; 0 while muted

    friend bool operator==(const MediaState&, const MediaState&) = default;
};

// Whether the position moved other than by playing on between two reads `elapsedMs`
// apart (a seek, from here or from the window): more than two seconds off the expected.
bool PositionJumped(const MediaState& before, const MediaState& after, int elapsedMs);

// The volume the knob's left edge stands for, as a drag of the knob sets it.
int VolumeOfKnob(int knobLeft);
// The knob's left edge that stands for `volume` (clamped to 0..100); 100 is the right end.
int KnobLeftOfVolume(int volume);

class MediaCommands {
  public:
    MediaCommands(Form1& form, PlayerControl& player);

    // Pauses what plays, else starts: through the play button, pressed until it did
    // that (its press count need not match the state, e.g. after a handed-over file).
    void PlayPause();
    // Press the play button until it has started (or paused) what is loaded: at most
    // twice, and not at all when the player already is in that state.
    void Play();
    void Pause();
    void Stop();
    void Next();
    void Previous();
    void Mute();
    void FullScreen();
    void LeaveFullScreen();
    // Moves by `seconds` (negative: back) or to `seconds`, within the item; nothing for an
    // item of unknown length.
    void SeekBy(int seconds);
    void SeekTo(int seconds);
    // Drags the volume knob to the place of `volume` (0..100).
    void SetVolume(int volume);

    MediaState State() const;
    // Where the volume knob's left edge stands (twips).
    int KnobLeft() const { return form_.volume.Left(); }

  private:
    Form1& form_;
    PlayerControl& player_;
};

}  // namespace velloro
