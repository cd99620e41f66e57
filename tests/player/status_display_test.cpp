// The status timer's tick: the time texts, the seek knob arithmetic, the status line for
// every state code, the clock while nothing plays, the knob left alone while dragged,
// full screen left on stop and on an end without continuous play, and continuous play
// started at the end of an item.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "player/playback/status_display.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_file_dialog.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_player_control.h"
#include "tests/fakes/fake_program_starter.h"

namespace velloro {
namespace {

// The time point of a local time of day (today's date does not matter to the clock text).
std::chrono::system_clock::time_point LocalTime(int hour, int minute, int second) {
    // Fills a tm in local time with the year counted from 1900 and the month from zero; tm_isdst
    // of -1 lets mktime decide daylight saving itself, so the hour, minute and second read back by
    // ClockText are the ones set here.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 14;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Hours are not cut to two digits (360000 becomes 100:00:00) and a negative count shows as zero.
// Worked case: 45296 is 12*3600 + 34*60 + 56, giving 12:34:56.
TEST(TimeTextTest, HoursMinutesAndSecondsOfTwoDigits) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},       {59, "00:00:59"},    {60, "00:01:00"},    {1507, "00:25:07"},
        {3590, "00:59:50"},    {3599, "00:59:59"},  {3600, "01:00:00"},  {5400, "01:30:00"},
        {21599, "05:59:59"},   {21600, "06:00:00"}, {45296, "12:34:56"}, {359999, "99:59:59"},
        {360000, "100:00:00"}, {-5, "00:00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TimeText(seconds), text) << seconds;
    }
}

// Each time goes through mktime and back, so the texts prove ClockText reads local time and pads
// every part to two digits, midnight included.
TEST(TimeTextTest, ClockTextIsTheLocalTimeOfDay) {
    EXPECT_EQ(ClockText(LocalTime(21, 5, 9)), "21:05:09");
    EXPECT_EQ(ClockText(LocalTime(0, 0, 0)), "00:00:00");
    EXPECT_EQ(ClockText(LocalTime(23, 59, 59)), "23:59:59");
}

// The rate is wrapped in parentheses with a KB/S unit, and zero is still shown rather than left
// out.
TEST(TimeTextTest, SpeedPart) {
    EXPECT_EQ(SpeedPart(0), "(0 KB/S)");
    EXPECT_EQ(SpeedPart(35), "(35 KB/S)");
}

// The expected left is the floor of position*travel/duration, raised to 30 when smaller. Worked
// case: 1507*13380 = 20163660, divided by 5400 gives 3734 with 60 left over. In the last case
// 359999*60000 is past the 32-bit int range, so 59999 only comes out if the product is taken
// wider.
TEST(SeekKnobTest, WholePartOfTheShareOfTheTravelNeverLeftOf30) {
    struct Case {
        int position, duration, travel, left;
    };
    const Case cases[] = {
        {0, 100, 3000, 30},
        {1, 100, 3000, 30},
        {2, 100, 3000, 60},
        {50, 100, 3000, 1500},
        {100, 100, 3000, 3000},
        {1, 3, 3000, 1000},
        {2, 3, 100, 66},
        {1507, 5400, 13380, 3734},
        // A position past the length stays at the end of the track.
        {150, 100, 3000, 3000},
        // No length (a stream, or not known yet): the knob stays at the start.
        {10, 0, 3000, 30},
        {10, -1, 3000, 30},
        // A window too narrow for the track.
        {50, 100, -100, 30},
        // Long items at a wide track do not overflow.
        {359999, 360000, 60000, 59999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeekKnobLeft(c.position, c.duration, c.travel), c.left)
            << c.position << "/" << c.duration << " of " << c.travel;
    }
}

// Members are built in declaration order: Transport needs form and player, ContinuousPlay needs
// transport, and StatusDisplay needs continuous, so moving a member above what it uses breaks
// construction. The clock and the seek travel are set before any tick reads them.
class StatusDisplayTest : public ::testing::Test {
  protected:
    StatusDisplayTest() {
        clock.time = LocalTime(21, 5, 9);
        form.seekTravel = 13380;
    }

    Form1 form{"/opt/velloro"};
    FakePlayerControl player;
    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeProgramStarter programStarter;
    FakeClock clock;
    std::vector<std::pair<int, std::string>> tabTexts;
    // The host given here is the one the advert page address in the continuous-play test is built
    // from.
    Transport transport{form, TransportPorts{player,
                                             messageBox,
                                             fileDialog,
                                             programStarter,
                                             "/opt/velloro",
                                             "site.example",
                                             {},
                                             {}}};
    ContinuousPlay continuous{form, transport, ContinuousPlayPorts{messageBox, "/opt/velloro"}};
    StatusDisplay status{
        form, continuous,
        StatusDisplayPorts{player, clock, [this](int index, const std::string& text) {
                               tabTexts.emplace_back(index, text);
                           }}};
};

TEST_F(StatusDisplayTest, StatusLineForEveryStateCode) {
    struct Case {
        int state;
        int speed;
        const char* playinfo;
    };
    const Case cases[] = {
        {play_state::kReady, 5, "准备就绪"},
        {play_state::kStopped, 5, "已停止"},
        {play_state::kPaused, 35, "已暂停(35 KB/S)"},
        {play_state::kPaused, 0, "已暂停(0 KB/S)"},
        {play_state::kPlaying, 120, "播放中(120 KB/S)"},
        {play_state::kBuffering, 7, "正在缓冲(7 KB/S)"},
        {play_state::kStopping, 5, "正在停止"},
    };
    // The caption is reset to a marker on each pass, so a state whose text is never written would
    // leave the marker and fail. The length is set so the speed part, shown only for paused,
    // playing and buffering, is not confused with a no-length case.
    for (const Case& c : cases) {
        form.playinfo.SetCaption("before");
        player.state = c.state;
        player.speed = c.speed;
        player.duration = 100;
        status.mdTime_Timer();
        EXPECT_EQ(form.playinfo.Caption(), c.playinfo) << c.state;
        EXPECT_EQ(form.playState, c.state);
    }
}

// Code 7 matches none of the known states: the tick still records it in playState and shows the
// clock, but sends no control call and no tab text.
TEST_F(StatusDisplayTest, AnUnknownStateShowsTheClockAndChangesNothingElse) {
    form.playinfo.SetCaption("播放中(1 KB/S)");
    form.playname.SetCaption("Title");
    player.state = 7;
    status.mdTime_Timer();
    EXPECT_EQ(form.playinfo.Caption(), "播放中(1 KB/S)");
    EXPECT_EQ(form.playname.Caption(), "Title");
    EXPECT_EQ(form.mediaTime.Caption(), "21:05:09");
    EXPECT_EQ(form.playState, 7);
    EXPECT_TRUE(player.calls.empty());
    EXPECT_TRUE(tabTexts.empty());
}

// Starting from the fake's default state, one tick clears the title, puts knob and fill back at
// 30, shows the playhot page and names tab 2.
TEST_F(StatusDisplayTest, NothingLoadedShowsReadyAndTheClock) {
    form.playname.SetCaption("Title");
    form.playhot.SetVisible(false);
    form.HsrlBtn2.SetLeft(900);
    form.HsrlBack2.SetWidth(900);
    status.mdTime_Timer();
    EXPECT_EQ(form.playinfo.Caption(), "准备就绪");
    EXPECT_EQ(form.playname.Caption(), "");
    EXPECT_EQ(form.mediaTime.Caption(), "21:05:09");
    EXPECT_EQ(form.HsrlBtn2.Left(), 30);
    EXPECT_EQ(form.HsrlBack2.Width(), 30);
    EXPECT_TRUE(form.playhot.Visible());
    EXPECT_EQ(tabTexts, (std::vector<std::pair<int, std::string>>{{2, "播放器"}}));
}

// hcurl holds the next link, which is handed to the control as a hint while playing; the playhot
// page is hidden.
TEST_F(StatusDisplayTest, PlayingShowsPositionLengthKnobAndHintsTheNextLink) {
    form.hcurl.SetText("http://127.0.0.1:8765/media/s1e2.mp4");
    form.playhot.SetVisible(true);
    player.state = play_state::kPlaying;
    player.duration = 5400;  // 90 minutes
    player.position = 1507;  // 25:07
    player.speed = 64;
    status.mdTime_Timer();

    EXPECT_EQ(form.playinfo.Caption(), "播放中(64 KB/S)");
    EXPECT_EQ(form.mediaTime.Caption(), "00:25:07 / 01:30:00");
    EXPECT_EQ(form.HsrlBtn2.ToolTip(), "00:25:07");
    EXPECT_EQ(form.HsrlBtn2.Left(), 1507 * 13380 / 5400);
    EXPECT_EQ(form.HsrlBack2.Width(), form.HsrlBtn2.Left());
    EXPECT_FALSE(form.playhot.Visible());
    EXPECT_EQ(tabTexts, (std::vector<std::pair<int, std::string>>{{2, "正在播放"}}));
    EXPECT_EQ(player.calls,
              std::vector<std::string>{"HintNextLink:http://127.0.0.1:8765/media/s1e2.mp4"});

    status.mdTime_Timer();  // the hint goes out on every tick while playing
    // Two ticks give two hints, so the hint is not sent only once per item.
    EXPECT_EQ(player.count("HintNextLink:http://127.0.0.1:8765/media/s1e2.mp4"), 2);
}

// 3590 and 3600 check the carry from minutes into the hour part of the length text.
TEST_F(StatusDisplayTest, LengthsAroundOneHour) {
    player.state = play_state::kPlaying;
    player.position = 0;
    player.duration = 3590;
    status.mdTime_Timer();
    EXPECT_EQ(form.mediaTime.Caption(), "00:00:00 / 00:59:50");
    player.duration = 3600;
    status.mdTime_Timer();
    EXPECT_EQ(form.mediaTime.Caption(), "00:00:00 / 01:00:00");
}

// A zero length must not be divided by; the texts still show the position and the knob keeps its
// floor of 30.
TEST_F(StatusDisplayTest, AStreamWithoutLengthKeepsTheKnobAtTheStart) {
    player.state = play_state::kPlaying;
    player.position = 42;
    player.duration = 0;
    EXPECT_NO_THROW(status.mdTime_Timer());
    EXPECT_EQ(form.mediaTime.Caption(), "00:00:42 / 00:00:00");
    EXPECT_EQ(form.HsrlBtn2.Left(), 30);
    EXPECT_EQ(form.HsrlBack2.Width(), 30);
}

// With seekDragging set, the knob and its fill keep the values the drag gave them, while the time
// text and tooltip follow the control.
TEST_F(StatusDisplayTest, WhileTheKnobIsDraggedOnlyTheTextsFollow) {
    form.HsrlBtn2.SetLeft(5000);
    form.HsrlBack2.SetWidth(777);
    form.seekDragging = true;
    player.state = play_state::kPlaying;
    player.duration = 5400;
    player.position = 60;
    status.mdTime_Timer();
    EXPECT_EQ(form.mediaTime.Caption(), "00:01:00 / 01:30:00");
    EXPECT_EQ(form.HsrlBtn2.ToolTip(), "00:01:00");
    EXPECT_EQ(form.HsrlBtn2.Left(), 5000);
    EXPECT_EQ(form.HsrlBack2.Width(), 777);
}

// Stop sends exactly one call that turns full screen off and puts the knob and fill back at their
// 30 floor.
TEST_F(StatusDisplayTest, StopLeavesFullScreenAndResetsTheSeekBar) {
    player.fullScreen = -1;
    form.HsrlBtn2.SetLeft(900);
    player.state = play_state::kStopped;
    status.mdTime_Timer();
    EXPECT_EQ(player.fullScreen, 0);
    EXPECT_EQ(player.calls, std::vector<std::string>{"SetFullScreen:0"});
    EXPECT_EQ(form.HsrlBtn2.Left(), 30);
    EXPECT_EQ(form.HsrlBack2.Width(), 30);
}

// None of these states sends any control call, so full screen and everything else stay as they
// were.
TEST_F(StatusDisplayTest, PausedBufferingAndStoppingKeepFullScreen) {
    for (const int state : {play_state::kPaused, play_state::kBuffering, play_state::kStopping}) {
        player.state = state;
        status.mdTime_Timer();
    }
    EXPECT_TRUE(player.calls.empty());
}

// An item that ended without continuous play: full screen is left, nothing starts.
TEST_F(StatusDisplayTest, AnEndWithoutContinuousPlayLeavesFullScreen) {
    // Calls are cleared on each pass so each value must give exactly one SetFullScreen:0. Only
    // "allplay" turns continuous play on, and that pass gets an empty list, so the playhot page is
    // never navigated.
    for (const char* allplay : {"allclose", "0", "allplay"}) {
        player.calls.clear();
        form.allplay.SetText(allplay);
        // With continuous play on but no list there is nothing to continue either.
        form.playall.SetText(std::string(allplay) == "allplay" ? "" : "reelnet://a$$A");
        status.mdTime_Timer();
        EXPECT_EQ(player.calls, std::vector<std::string>{"SetFullScreen:0"}) << allplay;
        EXPECT_EQ(form.playhot.NavigateCount(), 0);
    }
}

TEST_F(StatusDisplayTest, AnEndWithContinuousPlayStartsTheItemAtJsid) {
    player.fullScreen = -1;
    form.playall.SetText("reelnet://a$$A$$$reelnet://b$$B$$$reelnet://c$$C$$$");
    form.jsid.SetText("1");
    form.jsidup.SetText("0");
    form.allplay.SetText("allplay");
    status.mdTime_Timer();

    EXPECT_EQ(player.calls, (std::vector<std::string>{
                                "StopPlayback", "SetAdvertPage:http://site.example/ad/ad.html",
                                "SetLink:b", "StartPlayback"}));
    EXPECT_EQ(player.fullScreen, -1);  // the next item starts still in full screen
    EXPECT_EQ(form.playname.Caption(), "B");
    EXPECT_EQ(form.jsid.Text(), "2");
    EXPECT_EQ(form.jsidup.Text(), "1");
    EXPECT_EQ(form.playhot.RequestedLocation(), "/opt/velloro/dll/playnext.html");
    EXPECT_TRUE(form.playhot.Visible());
    EXPECT_EQ(form.playinfo.Caption(), "准备就绪");
}

// With no tab callback given, ticks while playing and while ready must not try to call one.
TEST_F(StatusDisplayTest, ATickWithoutATabBarStillRuns) {
    StatusDisplay bare{form, continuous, StatusDisplayPorts{player, clock, {}}};
    player.state = play_state::kPlaying;
    player.duration = 10;
    player.position = 5;
    EXPECT_NO_THROW(bare.mdTime_Timer());
    player.state = play_state::kReady;
    EXPECT_NO_THROW(bare.mdTime_Timer());
    EXPECT_EQ(form.playinfo.Caption(), "准备就绪");
}

}  // namespace
}  // namespace velloro
