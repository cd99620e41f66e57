#include "player/playback/player_keys.h"

#include <algorithm>
#include <array>

#include "common/run_step.h"
#include "player/playback/transport.h"

namespace velloro {

namespace {

struct KeyBinding {
    PlayerKey key;
    KeyAction action;
    bool repeats;
};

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

// The knob's travel: 8 twips a step, 0..130, the top 30 folding back onto 71..100.
constexpr int kTwipsPerVolumeStep = 8;
constexpr int kVolumeFold = 30;

const ui::MouseEventArgs kLeftPress{ui::kLeftButton, 0, 0, 0};

}  // namespace

std::optional<KeyAction> ActionOfKey(PlayerKey key, bool autoRepeat) {
    for (const KeyBinding& binding : kBindings) {
        if (binding.key == key) {
            if (autoRepeat && !binding.repeats) {
                return std::nullopt;
            }
            return binding.action;
        }
    }
    return std::nullopt;
}

int VolumeOfKnob(int knobLeft) {
    const int v = (std::clamp(knobLeft, kVolumeLeft, kVolumeRight) - kVolumeLeft) /
                  kTwipsPerVolumeStep;
    return v > 100 ? v - kVolumeFold : v;
}

int KnobLeftAfterVolumeKey(int knobLeft, bool up) {
    const int volume = VolumeOfKnob(knobLeft);
    const int target = up ? std::min(100, (volume / kKeyVolumeStep + 1) * kKeyVolumeStep)
                          : std::max(0, ((volume + kKeyVolumeStep - 1) / kKeyVolumeStep - 1) *
                                            kKeyVolumeStep);
    return target == 100 ? kVolumeRight : kVolumeLeft + target * kTwipsPerVolumeStep;
}

PlayerKeys::PlayerKeys(Form1& form, PlayerControl& player) : form_(form), player_(player) {}

bool PlayerKeys::KeyDown(PlayerKey key, bool autoRepeat) {
    const std::optional<KeyAction> action = ActionOfKey(key, autoRepeat);
    if (!action) {
        // A held toggle is still this window's key: swallow it rather than pass it on.
        return ActionOfKey(key, false).has_value();
    }
    switch (*action) {
        case KeyAction::PlayPause:
            form_.play.MouseDown(kLeftPress);
            break;
        case KeyAction::SeekBack:
            RunStep([this] { Seek(-kKeySeekSeconds); });
            break;
        case KeyAction::SeekForward:
            RunStep([this] { Seek(kKeySeekSeconds); });
            break;
        case KeyAction::VolumeUp:
            StepVolume(true);
            break;
        case KeyAction::VolumeDown:
            StepVolume(false);
            break;
        case KeyAction::FullScreen:
            form_.playfull.Click();
            break;
        case KeyAction::LeaveFullScreen:
            RunStep([this] { player_.SetFullScreen(0); });
            break;
        case KeyAction::Mute:
            form_.mute.MouseDown(kLeftPress);
            break;
        case KeyAction::Previous:
            form_.playup.MouseDown(kLeftPress);
            break;
        case KeyAction::Next:
            form_.playnext.MouseDown(kLeftPress);
            break;
    }
    return true;
}

// Only an item with a known length can be sought; the target stays within it.
void PlayerKeys::Seek(int seconds) {
    const int duration = player_.GetDuration();
    if (duration <= 0) {
        return;
    }
    form_.seekTarget = std::clamp(player_.Position() + seconds, 0, duration);
    player_.SetPosition(form_.seekTarget);
}

// The knob is dragged from where it stands to the new place, as a mouse would.
void PlayerKeys::StepVolume(bool up) {
    const int from = form_.volume.Left();
    const int to = KnobLeftAfterVolumeKey(from, up);
    if (to == from) {
        return;
    }
    form_.volume.MouseDown(kLeftPress);
    form_.volume.MouseMove(ui::MouseEventArgs{ui::kLeftButton, 0, to - from, 0});
}

}  // namespace velloro
