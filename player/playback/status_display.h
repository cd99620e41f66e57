#pragma once
// The playback status display: the tick of the main window's `mdTime` timer (every
// 300 ms for the life of the window). It asks the player control for its play state and
// rewrites the status line, the title, the time label, the seek knob and its played part,
// the player tab's caption and the pane over the video; it leaves full screen when an
// item has stopped or ended without continuous play, hints the next item's link while
// one plays, and runs continuous play when an item has ended.
//
// This tick is the only place where the end of an item is noticed. It keeps no state of
// its own beyond the play state stored on the form, and it is cheap: a handful of control
// reads and caption writes that notify the view only when a value changed.

#include <chrono>
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/player_control.h"
#include "player/form/form1.h"
#include "player/playback/continuous_play.h"

namespace velloro {

// Sets the caption of one tab of the tab bar (index 1..3; others change nothing).
using TabTextFunction = std::function<void(int index, const std::string& text)>;

struct StatusDisplayPorts {
    PlayerControl& player;
    const Clock& clock;
    // The tab bar's SetText; may be empty while the window has no tab bar.
    TabTextFunction setTabText;
};

// Status line texts by play state.
inline constexpr char kReadyText[] = "准备就绪";
inline constexpr char kStoppedText[] = "已停止";
inline constexpr char kPausedText[] = "已暂停";
inline constexpr char kPlayingText[] = "播放中";
inline constexpr char kBufferingText[] = "正在缓冲";
inline constexpr char kStoppingText[] = "正在停止";
// Captions of the player tab (tab 2).
inline constexpr char kPlayerTabIdle[] = "播放器";
inline constexpr char kPlayerTabPlaying[] = "正在播放";
// The seek knob and the played part never go left of this (twips).
inline constexpr int kSeekKnobMinLeft = 30;

// A number of seconds as "hh:mm:ss". The hour field is the whole hours, at least two
// digits: items of six hours and more show their real hours ("06", "100").
// Negative times show as 00:00:00.
std::string TimeText(int seconds);

// The local time of day of `when` as "hh:mm:ss" (24-hour clock).
std::string ClockText(std::chrono::system_clock::time_point when);

// "(" speed " KB/S)", the speed in whole KB/s.
std::string SpeedPart(int kilobytesPerSecond);

// The seek knob's left edge for a position in an item: the whole part of
// position ÷ length × travel, never left of kSeekKnobMinLeft nor right of the travel's
// end. An item without a length (0 or less) keeps the knob at the start.
int SeekKnobLeft(int position, int duration, int travel);

class StatusDisplay {
  public:
    StatusDisplay(Form1& form, ContinuousPlay& continuousPlay, StatusDisplayPorts ports);

    // The timer's tick; `Player` wires it to mdTime's Tick.
    void mdTime_Timer();

  private:
    void ShowReady();
    void ShowStopped();
    void ShowPlaying();
    void SetPlayerTab(const char* caption);
    void ResetSeekBar();
    void ShowClock();

    Form1& form_;
    ContinuousPlay& continuousPlay_;
    StatusDisplayPorts ports_;
};

}  // namespace velloro
