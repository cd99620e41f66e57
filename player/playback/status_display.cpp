/*
 * Formats the status texts (elapsed time, time of day, download speed) and runs the per-tick
 * status update. mdTime_Timer stores the control's play state on the form and branches on it. Each
 * known state rewrites the status line, and an unknown state shows the clock. The ready branch is
 * where an ended item hands over to continuous play; the playing branch rewrites the time label,
 * the knob's tool tip and, when no drag is under way, the knob and its played part.
 */
#include "player/playback/status_display.h"

#include <ctime>
#include <utility>

namespace velloro {

namespace {

// Only right for 0..99, e.g. 7 gives "07"; every caller passes minutes, seconds, clock fields or
// hours under 100.
void AppendTwoDigits(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

std::string WithSpeed(const char* text, int speed) {
    return std::string(text).append(SpeedPart(speed));
}

}  // namespace

std::string TimeText(int seconds) {
    const int t = seconds < 0 ? 0 : seconds;
    // 3725 s gives "01:02:05"; 360000 s gives 100 hours and so "100:00:00".
    const int hours = t / 3600;
    std::string out;
    out.reserve(12);
    if (hours < 100) {
        AppendTwoDigits(out, hours);
    } else {
        out.append(std::to_string(hours));
    }
    out.push_back(':');
    AppendTwoDigits(out, t % 3600 / 60);
    out.push_back(':');
    AppendTwoDigits(out, t % 60);
    return out;
}

std::string ClockText(std::chrono::system_clock::time_point when) {
    const std::time_t time = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        // If the local time cannot be had, the raw time value modulo one day is shown instead.
        return TimeText(static_cast<int>(time % 86400));
    }
    std::string out;
    out.reserve(8);
    AppendTwoDigits(out, local.tm_hour);
    out.push_back(':');
    AppendTwoDigits(out, local.tm_min);
    out.push_back(':');
    // A leap second reads 60 and shows so.
    AppendTwoDigits(out, local.tm_sec);
    return out;
}

std::string SpeedPart(int kilobytesPerSecond) {
    return "(" + std::to_string(kilobytesPerSecond) + " KB/S)";
}

int SeekKnobLeft(int position, int duration, int travel) {
    long long left = 0;
    if (duration > 0) {
        // Whole part of position / duration * travel, in exact integer arithmetic.
        left = static_cast<long long>(position) * travel / duration;
        if (left > travel) {
            left = travel;  // a position past the reported length stays on the track
        }
    }
    // Anything at or below the minimum, including the 0 of an item without a length, rests at 30.
    return left <= kSeekKnobMinLeft ? kSeekKnobMinLeft : static_cast<int>(left);
}

StatusDisplay::StatusDisplay(Form1& form, ContinuousPlay& continuousPlay, StatusDisplayPorts ports)
    : form_(form), continuousPlay_(continuousPlay), ports_(std::move(ports)) {}

void StatusDisplay::mdTime_Timer() {
    const PlayerControl& player = ports_.player;
    form_.playState = player.GetPlayState();
    switch (form_.playState) {
        case play_state::kReady:
            ShowReady();
            break;
        case play_state::kStopped:
            ShowStopped();
            break;
        case play_state::kPaused:
            form_.playinfo.SetCaption(WithSpeed(kPausedText, player.GetSpeed()));
            break;
        case play_state::kPlaying:
            ShowPlaying();
            break;
        case play_state::kBuffering:
            form_.playinfo.SetCaption(WithSpeed(kBufferingText, player.GetSpeed()));
            break;
        case play_state::kStopping:
            form_.playinfo.SetCaption(kStoppingText);
            break;
        default:
            ShowClock();
            break;
    }
}

// Nothing loaded, or the item has ended: this is where continuous play moves on.
void StatusDisplay::ShowReady() {
    form_.playinfo.SetCaption(kReadyText);
    SetPlayerTab(kPlayerTabIdle);
    form_.playname.SetCaption("");
    ShowClock();
    ResetSeekBar();
    form_.playhot.SetVisible(true);
    // Continuous play runs only when the play-all list text is non-empty and continuous play is
    // switched on.
    if (!form_.playall.Text().empty() && form_.allplay.Text() == ContinuousPlay::kOn) {
        // The next item starts still in full screen.
        continuousPlay_.AdvanceContinuous();
    } else {
        ports_.player.SetFullScreen(0);
    }
}

void StatusDisplay::ShowStopped() {
    form_.playinfo.SetCaption(kStoppedText);
    ResetSeekBar();
    ports_.player.SetFullScreen(0);
}

void StatusDisplay::ShowPlaying() {
    PlayerControl& player = ports_.player;
    const int length = player.GetDuration();
    const int position = player.Position();
    form_.playinfo.SetCaption(WithSpeed(kPlayingText, player.GetSpeed()));
    form_.playhot.SetVisible(false);
    SetPlayerTab(kPlayerTabPlaying);
    player.HintNextLink(form_.hcurl.Text());

    std::string positionText = TimeText(position);
    form_.mediaTime.SetCaption(positionText + " / " + TimeText(length));
    form_.HsrlBtn2.SetToolTip(std::move(positionText));

    // While the knob is dragged it follows the pointer only.
    if (!form_.seekDragging) {
        form_.HsrlBtn2.SetLeft(
            SeekKnobLeft(player.Position(), player.GetDuration(), form_.seekTravel));
        // The played part's width tracks the knob's left edge.
        form_.HsrlBack2.SetWidth(form_.HsrlBtn2.Left());
    }
}

void StatusDisplay::SetPlayerTab(const char* caption) {
    if (ports_.setTabText) {
        // Tab 2 is the player tab.
        ports_.setTabText(2, caption);
    }
}

void StatusDisplay::ResetSeekBar() {
    form_.HsrlBtn2.SetLeft(kSeekKnobMinLeft);
    form_.HsrlBack2.SetWidth(kSeekKnobMinLeft);
}

void StatusDisplay::ShowClock() {
    form_.mediaTime.SetCaption(ClockText(ports_.clock.now()));
}

}  // namespace velloro
