#pragma once
// The keyboard of the main window: which key does what, done through MediaCommands (the
// handlers of the transport row's buttons and the volume knob), so a key and a click can
// never behave differently. The view decides when keys reach here (the main window has
// focus and no text field or web page does) and maps its key codes to PlayerKey.

#include <optional>

#include "player/playback/media_commands.h"

namespace velloro {

enum class PlayerKey { Space, Left, Right, Up, Down, F, Enter, Escape, M, PageUp, PageDown };

enum class KeyAction {
    PlayPause,
    SeekBack,
    SeekForward,
    VolumeUp,
    VolumeDown,
    FullScreen,
    LeaveFullScreen,
    Mute,
    Previous,
    Next,
};

// Seconds one press of Left or Right moves.
inline constexpr int kKeySeekSeconds = 5;
// Volume one press of Up or Down changes (the bar's 0..100).
inline constexpr int kKeyVolumeStep = 10;

// The action of a key, or nothing for a held key whose action must not repeat (toggles
// and item changes act once per press; seeking and volume repeat while held).
std::optional<KeyAction> ActionOfKey(PlayerKey key, bool autoRepeat);

// Where one step up or down of the volume puts the knob's left edge: the next multiple of
// kKeyVolumeStep, within 0..100; 100 is the right end of the track.
int KnobLeftAfterVolumeKey(int knobLeft, bool up);

class PlayerKeys {
  public:
    explicit PlayerKeys(MediaCommands& commands);

    // Runs the key's action; false when the key does nothing (then the view passes it on).
    bool KeyDown(PlayerKey key, bool autoRepeat);

  private:
    MediaCommands& commands_;
};

}  // namespace velloro
