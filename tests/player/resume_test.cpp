// Resume through the whole player on a program folder of its own: items opened from the
// local-film and history lists go on where they were stopped; short items, the last 5 %,
// live links and P2P links are not kept; the list files stay as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/durable_file.h"
#include "player/lists/resume_points.h"
#include "player/playback/resume_tracker.h"
#include "player/shell/player.h"
#include "tests/fakes/fake_player_ports.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

namespace fs = std::filesystem;

class ResumeTest : public ::testing::Test {
  protected:
    ResumeTest() {
        const fs::path assets = fs::path(VELLORO_SOURCE_DIR) / "assets" / "list";
        fs::copy_file(assets / "p.htm", folder / "p.htm");
        fs::copy_file(assets / "bd.htm", folder / "bd.htm");
    }

    // The player control has loaded the item and plays it at `position` of `duration`.
    void Playing(int position, int duration) {
        control.state = play_state::kPlaying;
        control.position = position;
        control.duration = duration;
        Tick();
    }
    void Stopped() {
        control.state = play_state::kStopped;
        control.position = 0;
        control.duration = 0;
        Tick();
    }
    void Tick() { player.form().mdTime.Tick(); }
    void Open(const std::string& target) {
        control.state = play_state::kBuffering;
        control.calls.clear();
        player.playLists().OpenListItem("open://" + target);
        Tick();
    }
    std::vector<std::string> Seeks() const {
        std::vector<std::string> seeks;
        std::copy_if(control.calls.begin(), control.calls.end(), std::back_inserter(seeks),
                     [](const std::string& c) { return c.starts_with("SetPosition"); });
        return seeks;
    }
    std::vector<ResumePoint> Kept() const {
        const fs::path file = folder / "resume.txt";
        return fs::exists(file) ? ParseResumePoints(ReadFileContent(file))
                                : std::vector<ResumePoint>{};
    }

    TempFolder temp;
    fs::path folder = temp.path();
    FakePlayerPorts fakes;
    FakePlayerControl& control = fakes.control;
    Player player{fakes.ports({}, folder)};
};

TEST_F(ResumeTest, ALocalFilmOpenedAgainGoesOnWhereItWasStopped) {
    const std::string film = (folder / "film.mp4").string();
    const std::string lists =
        ReadFileContent(folder / "p.htm") + ReadFileContent(folder / "bd.htm");
    Open(film);
    Playing(0, 600);
    Playing(1, 600);
    EXPECT_TRUE(Kept().empty());
    // The user seeks, watches a little and stops.
    Playing(200, 600);
    Playing(203, 600);
    Stopped();
    EXPECT_EQ(Kept(), (std::vector<ResumePoint>{{film, 203}}));

    Open(film);
    EXPECT_TRUE(Seeks().empty());  // not before the item is loaded
    Playing(0, 600);
    EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition:203"});
    // The tick after the seek may still read the old position: it changes nothing.
    control.position = 0;
    Tick();
    Playing(204, 600);
    Stopped();
    EXPECT_EQ(Kept(), (std::vector<ResumePoint>{{film, 204}}));
    EXPECT_EQ(ReadFileContent(folder / "p.htm") + ReadFileContent(folder / "bd.htm"), lists);
}

TEST_F(ResumeTest, TheStopButtonNotesWhereTheItemIsWhenItIsPressed) {
    Open("/m/film.mp4");
    Playing(0, 600);
    Playing(100, 600);
    control.position = 101;  // played on since the last tick
    player.form().playstop.MouseDown(ui::MouseEventArgs{ui::kLeftButton, 0, 0, 0});
    Stopped();
    EXPECT_EQ(Kept(), (std::vector<ResumePoint>{{"/m/film.mp4", 101}}));
}

// The user seeks on at once after the resume seek: the first tick after it already counts.
TEST_F(ResumeTest, ASeekRightAfterTheResumeSeekCounts) {
    ResumePoints(folder / "resume.txt").Remember("/m/film.mp4", 41);
    Open("/m/film.mp4");
    Playing(0, 90);
    ASSERT_EQ(Seeks(), std::vector<std::string>{"SetPosition:41"});
    Playing(87, 90);
    Stopped();
    EXPECT_TRUE(Kept().empty());
}

// A stop pressed while the control still seeks (it reports buffering) notes where the seek
// went, not where the last tick saw the item.
TEST_F(ResumeTest, AStopDuringASeekNotesWhereTheSeekWent) {
    Open("/m/film.mp4");
    Playing(0, 600);
    Playing(100, 600);
    control.state = play_state::kBuffering;
    control.position = 590;
    player.form().playstop.MouseDown(ui::MouseEventArgs{ui::kLeftButton, 0, 0, 0});
    Stopped();
    EXPECT_TRUE(Kept().empty());

    Open("/m/film.mp4");
    Playing(0, 600);
    Playing(100, 600);
    control.state = play_state::kBuffering;
    control.position = 300;
    player.form().playstop.MouseDown(ui::MouseEventArgs{ui::kLeftButton, 0, 0, 0});
    Stopped();
    EXPECT_EQ(Kept(), (std::vector<ResumePoint>{{"/m/film.mp4", 300}}));
}

TEST_F(ResumeTest, AHistoryItemResumesByItsAddress) {
    const std::string item = "reelnet://http://127.0.0.1:8765/media/s1e1.mp4$$$1$$$Ep1$$$1";
    Open(item);
    Playing(0, 1200);
    Playing(700, 1200);
    Stopped();
    EXPECT_EQ(Kept(), (std::vector<ResumePoint>{{"http://127.0.0.1:8765/media/s1e1.mp4", 700}}));
    Open(item);
    Playing(0, 1200);
    EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition:700"});
}

TEST_F(ResumeTest, PositionsAreNotedWhilePlayingAndWhenAnotherItemStarts) {
    Open("/m/a.mp4");
    Playing(0, 600);
    Playing(kResumeNoteInterval - 1, 600);
    EXPECT_TRUE(Kept().empty());
    Playing(kResumeNoteInterval, 600);
    EXPECT_EQ(Kept(), (std::vector<ResumePoint>{{"/m/a.mp4", kResumeNoteInterval}}));
    Playing(kResumeNoteInterval + 2, 600);
    // A file handed over by a later start is tracked too.
    player.OpenMediaFile("/m/b.mp4");
    EXPECT_EQ(Kept(), (std::vector<ResumePoint>{{"/m/a.mp4", kResumeNoteInterval + 2}}));
    Playing(0, 600);
    Playing(90, 600);
    Stopped();
    EXPECT_EQ(Kept(),
              (std::vector<ResumePoint>{{"/m/a.mp4", kResumeNoteInterval + 2}, {"/m/b.mp4", 90}}));
}

TEST_F(ResumeTest, AFilmChosenInTheOpenDialogResumesFromTheLocalList) {
    const std::string film = (folder / "chosen.mp4").string();
    fakes.fileDialog.results.push_back(film);
    player.form().playfile.Click();
    control.state = play_state::kBuffering;
    Tick();
    Playing(0, 3000);
    Playing(1500, 3000);
    Stopped();
    // The dialog's film went into the local list; its row opens it again.
    ASSERT_NE(ReadFileContent(folder / "bd.htm").find("open://" + film), std::string::npos);
    Open(film);
    Playing(0, 3000);
    EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition:1500"});
}

struct ForgottenCase {
    const char* name;
    std::string target;
    int position;
    int duration;
    // Whether the link is one that is resumed at all.
    bool resumable;
};

void PrintTo(const ForgottenCase& c, std::ostream* out) {
    *out << c.name;
}

class ResumeForgets : public ResumeTest, public testing::WithParamInterface<ForgottenCase> {};

TEST_P(ResumeForgets, WhatIsNotWorthComingBackTo) {
    const ForgottenCase& c = GetParam();
    // A position kept from before is dropped, so the item starts from its beginning.
    if (c.resumable) {
        ResumePoints(folder / "resume.txt").Remember(c.target, 40);
    }
    Open(c.target);
    Playing(0, c.duration);
    if (c.resumable) {
        EXPECT_EQ(Seeks(), std::vector<std::string>{"SetPosition:40"});
    }
    Playing(c.position, c.duration);
    Playing(c.position, c.duration);
    Stopped();
    EXPECT_TRUE(Kept().empty()) << c.name;
    Open(c.target);
    Playing(0, c.duration);
    EXPECT_TRUE(Seeks().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResumeForgets,
    testing::Values(ForgottenCase{"short clip", "/m/clip.mp4", 45, 59, true},
                    ForgottenCase{"last 5 %", "/m/film.mp4", 580, 600, true},
                    ForgottenCase{"ended", "/m/film.mp4", 600, 600, true},
                    // A stream that reports no length is never noted.
                    ForgottenCase{"live stream", "http://h/live.m3u8", 300, 0, false},
                    ForgottenCase{"live link", "rtmp://h/live", 300, 600, false},
                    ForgottenCase{"P2P", "reelnet://qvod://1|A|x.rmvb|$$$5$$$T$$$3", 300, 600,
                                  false}),
    [](const testing::TestParamInfo<ForgottenCase>& param) {
        std::string name = param.param.name;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
        return name;
    });

TEST(ResumeStartTest, ATemporaryOfANoteCutShortIsRemovedAtStart) {
    TempFolder temp;
    WriteWholeFile(temp.path() / ".resume.txt.Ab12Cd", "61\t/a.mp4\n");
    WriteWholeFile(temp.path() / "resume.txt", "70\t/b.mp4\n");
    FakePlayerControl control;
    ResumeTracker tracker(control, temp.path() / "resume.txt");
    EXPECT_FALSE(fs::exists(temp.path() / ".resume.txt.Ab12Cd"));
    EXPECT_EQ(ReadFileContent(temp.path() / "resume.txt"), "70\t/b.mp4\n");
}

TEST_F(ResumeTest, TwoHundredAndOneItemsKeepTheLastTwoHundred) {
    for (int i = 0; i < 201; ++i) {
        Open("/m/" + std::to_string(i) + ".mp4");
        Playing(0, 600);
        Playing(100 + i, 600);
    }
    Stopped();
    const std::vector<ResumePoint> kept = Kept();
    ASSERT_EQ(kept.size(), kResumePointLimit);
    EXPECT_EQ(kept.front(), (ResumePoint{"/m/1.mp4", 101}));
    EXPECT_EQ(kept.back(), (ResumePoint{"/m/200.mp4", 300}));
    Open("/m/0.mp4");
    Playing(0, 600);
    EXPECT_TRUE(Seeks().empty());
}

}  // namespace
}  // namespace velloro
