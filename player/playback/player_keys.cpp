/*
 * Maps the main window's keys to player actions and carries them out through MediaCommands. A
 * fixed table pairs each key with one action and whether holding the key repeats it. ActionOfKey
 * scans that table, and PlayerKeys::KeyDown turns the resulting action into exactly one command
 * call. The volume keys move the knob to the next volume step and then set the volume that the new
 * knob position stands for.
 */
#include "player/playback/player_keys.h"

#include <algorithm>
#include <array>

namespace velloro {

namespace {

struct KeyBinding {
    PlayerKey key;
    KeyAction action;
    bool repeats;
};

// Each key appears once in this table; F and Enter both go to full screen.
constexpr std::array kBindings{
    KeyBinding{PlayerKey::Space, KeyAction::PlayPause, false},
    KeyBinding{PlayerKey::Left, KeyAction::SeekBack, true},
    KeyBinding{PlayerKey::Right, KeyAction::SeekForward, true},
    KeyBinding{PlayerKey::Up, KeyAction::VolumeUp, true},
    KeyBinding{PlayerKey::Down, KeyAction::VolumeDown, true},
    KeyBinding{PlayerKey::F, KeyAction::FullScreen, false},
    KeyBinding{PlayerKey::Enter, KeyAction::FullScreen, false},
    KeyBinding{PlayerKey::Escape, KeyAction::LeaveFullScreen, false},
    KeyBinding{PlayerKey::M, KeyAction::Mute, false},
    KeyBinding{PlayerKey::PageUp, KeyAction::Previous, false},
    KeyBinding{PlayerKey::PageDown, KeyAction::Next, false},
};

}  // namespace

std::optional<KeyAction> ActionOfKey(PlayerKey key, bool autoRepeat) {
    for (const KeyBinding& binding : kBindings) {
        if (binding.key == key) {
            // A bound key that is held down but does not repeat yields nothing here, even though
            // the key has an action.
            if (autoRepeat && !binding.repeats) {
                return std::nullopt;
            }
            return binding.action;
        }
    }
    return std::nullopt;
}

int KnobLeftAfterVolumeKey(int knobLeft, bool up) {
    const int volume = VolumeOfKnob(knobLeft);
    // Steps go to the next multiple of kKeyVolumeStep. From volume 37, up gives (3+1)*10=40 and
    // down gives ((37+9)/10-1)*10=30. From 40, up gives 50 and down gives 30. At 100, up stays
    // 100; at 0, down computes -10 and is clamped to 0.
    const int target =
        up ? std::min(100, (volume / kKeyVolumeStep + 1) * kKeyVolumeStep)
           : std::max(0, ((volume + kKeyVolumeStep - 1) / kKeyVolumeStep - 1) * kKeyVolumeStep);
    return KnobLeftOfVolume(target);
}

PlayerKeys::PlayerKeys(MediaCommands& commands) : commands_(commands) {}

bool PlayerKeys::KeyDown(PlayerKey key, bool autoRepeat) {
    const std::optional<KeyAction> action = ActionOfKey(key, autoRepeat);
    if (!action) {
        // A held toggle is still this window's key: swallow it rather than pass it on.
        return ActionOfKey(key, false).has_value();
    }
    switch (*action) {
        case KeyAction::PlayPause:
            commands_.PlayPause();
            break;
        case KeyAction::SeekBack:
            commands_.SeekBy(-kKeySeekSeconds);
            break;
        case KeyAction::SeekForward:
            commands_.SeekBy(kKeySeekSeconds);
            break;
        case KeyAction::VolumeUp:
        case KeyAction::VolumeDown: {
            // The knob's new left edge is turned back into a volume, so the control gets the
            // volume read from where the knob now stands.
            const int left =
                KnobLeftAfterVolumeKey(commands_.KnobLeft(), *action == KeyAction::VolumeUp);
            commands_.SetVolume(VolumeOfKnob(left));
            break;
        }
        case KeyAction::FullScreen:
            commands_.FullScreen();
            break;
        case KeyAction::LeaveFullScreen:
            commands_.LeaveFullScreen();
            break;
        case KeyAction::Mute:
            commands_.Mute();
            break;
        case KeyAction::Previous:
            commands_.Previous();
            break;
        case KeyAction::Next:
            commands_.Next();
            break;
    }
    // Every key that reached an action is consumed.
    return true;
}

}  // namespace velloro
