// The play state the libmpv control reports for sequences of commands and mpv events,
// and which links it hands to mpv at all.

#include "gui/mpv/mpv_playback_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/mpv/mpv_link.h"
#include "platform/player_control.h"

namespace velloro {
namespace {

using Step = std::function<void(MpvPlaybackTracker&)>;

// Each helper returns one step, a call on the tracker that a case replays in order; Request hands
// the tracker the token of a new load, and every later Reply for that load repeats it.
Step Request(std::uint64_t token) {
    return [token](MpvPlaybackTracker& t) { t.loadRequested(token); };
}
// A successful reply ties the token to the entry id that later Start and End steps name; every
// case here gives token and id the same number, though the tracker receives them as separate
// values.
Step Reply(std::uint64_t token, std::int64_t id) {
    return [token, id](MpvPlaybackTracker& t) { t.loadReplied(token, true, id); };
}
// A failed reply passes false and -1 for the id; LoadRejectedByMpv expects ready from it.
Step ReplyError(std::uint64_t token) {
    return [token](MpvPlaybackTracker& t) { t.loadReplied(token, false, -1); };
}
Step Start(std::int64_t id) {
    return [id](MpvPlaybackTracker& t) { t.fileStarted(id); };
}
Step Loaded() {
    return [](MpvPlaybackTracker& t) { t.fileLoaded(); };
}
// A plain end, with false and both trailing values 0; FailedToOpen, the stop cases and the
// replacement cases use this form.
Step End(std::int64_t id) {
    return [id](MpvPlaybackTracker& t) { t.fileEnded(id, false, 0, 0); };
}
// An end that passes true with insertId and 1; the Redirected cases follow it with
// Start(insertId), and that entry then counts as the item.
Step Redirect(std::int64_t id, std::int64_t insertId) {
    return [id, insertId](MpvPlaybackTracker& t) { t.fileEnded(id, true, insertId, 1); };
}
// A true left over from the item before does not end the next one (EndOfTheItemBefore); a true
// after the new item's own false does (EndOfTheNextItem).
Step Eof(bool reached) {
    return [reached](MpvPlaybackTracker& t) { t.eofReachedChanged(reached); };
}
// Decoding runs and the core is busy: what mpv reports while an item plays.
Step Running() {
    return [](MpvPlaybackTracker& t) {
        // Video parameters together with a configured output are what every case that expects a
        // picture sets; SoundOnly sets audio parameters only and gets none.
        t.flags.videoParams = true;
        t.flags.voConfigured = true;
        t.flags.coreIdle = false;
    };
}
// Lets a case change any flags directly; the generic lambdas in the table receive
// MpvPlaybackFlags& through it.
Step Flags(std::function<void(MpvPlaybackFlags&)> change) {
    return [change](MpvPlaybackTracker& t) { change(t.flags); };
}
// Stop, Refuse and Clear each make one call with no arguments; after Playing they give stopped,
// ready and ready.
Step Stop() {
    return [](MpvPlaybackTracker& t) { t.stopped(); };
}
Step Refuse() {
    return [](MpvPlaybackTracker& t) { t.loadRefused(); };
}
Step Clear() {
    return [](MpvPlaybackTracker& t) { t.cleared(); };
}

// One item opened and playing, as entry 1 of load 1.
std::vector<Step> Playing() {
    return {Request(1), Reply(1, 1), Start(1), Loaded(), Eof(false), Running()};
}
// Takes the first list by value, so many cases can extend Playing() without one case's steps
// reaching another.
std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// One row of the table: name becomes the test's name, so it may hold only letters, digits and
// underscores; state is a play_state value and picture the expected hasPicture().
struct TrackerCase {
    std::string name;
    std::vector<Step> steps;
    int state;
    bool picture;
};

class TrackerStateTest : public ::testing::TestWithParam<TrackerCase> {};

// A fresh tracker per row, so no state carries over between cases; both results are read only
// after the last step.
TEST_P(TrackerStateTest, ReportsTheStateOfTheItemAskedForLast) {
    MpvPlaybackTracker tracker;
    for (const Step& step : GetParam().steps) {
        step(tracker);
    }
    EXPECT_EQ(tracker.playState(), GetParam().state);
    EXPECT_EQ(tracker.hasPicture(), GetParam().picture);
}

using namespace play_state;

// The lambda passed last names each instantiated test after the name field of its row.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TrackerStateTest,
    ::testing::Values(
        TrackerCase{"NothingStarted", {}, kReady, false},
        TrackerCase{"LoadSent", {Request(1)}, kBuffering, false},
        TrackerCase{"Opening", {Request(1), Reply(1, 1), Start(1)}, kBuffering, false},
        TrackerCase{"OpenWithoutDecodedData",
                    {Request(1), Reply(1, 1), Start(1), Loaded(),
                     Flags([](auto& f) { f.coreIdle = false; })},
                    kBuffering,
                    false},
        TrackerCase{"Playing", Playing(), kPlaying, true},
        TrackerCase{"SoundOnly",
                    Then({Request(1), Reply(1, 1), Start(1), Loaded()}, {Flags([](auto& f) {
                             // Audio parameters without video parameters: playing, but
                             // hasPicture() stays false.
                             f.audioParams = true;
                             f.coreIdle = false;
                         })}),
                    kPlaying, false},
        TrackerCase{"Paused", Then(Playing(), {Flags([](auto& f) {
                                       // Paused with the core idle reads kPaused, and the picture
                                       // stays.
                                       f.pause = true;
                                       f.coreIdle = true;
                                   })}),
                    kPaused, true},
        TrackerCase{"PausedWhileWaitingForData", Then(Playing(), {Flags([](auto& f) {
                                                          // pause together with pausedForCache still reads
                                                          // paused, so the pause ranks above waiting for data.
                                                          f.pause = true;
                                                          f.pausedForCache = true;
                                                      })}),
                    kPaused, true},
        TrackerCase{"Seeking", Then(Playing(), {Flags([](auto& f) { f.seeking = true; })}),
                    kBuffering, true},
        TrackerCase{"WaitingForData", Then(Playing(), {Flags([](auto& f) {
                                               // pausedForCache without pause reads as buffering
                                               // and keeps the picture, unlike AtTheEnd, which
                                               // drops it.
                                               f.pausedForCache = true;
                                               f.coreIdle = true;
                                           })}),
                    kBuffering, true},
        TrackerCase{"AtTheEnd",
                    Then(Playing(), {Eof(true), Flags([](auto& f) { f.pause = true; })}), kReady,
                    false},
        TrackerCase{"FailedToOpen", {Request(1), Reply(1, 1), Start(1), End(1)}, kReady, false},
        TrackerCase{"LoadRejectedByMpv", {Request(1), ReplyError(1)}, kReady, false},
        TrackerCase{"LinkRefused", Then(Playing(), {Refuse()}), kReady, false},
        TrackerCase{"StartWithoutLink", Then(Playing(), {Clear()}), kReady, false},
        TrackerCase{"Stopped", Then(Playing(), {Stop()}), kStopped, false},
        TrackerCase{"StoppedItemEndsLater", Then(Playing(), {Stop(), End(1)}), kStopped, false},
        // The item that a new load replaces ends before the new one starts.
        TrackerCase{"ReplacedItemEnds", Then(Playing(), {Request(2), End(1)}), kBuffering, false},
        TrackerCase{"ReplacedItemEndsAfterTheReply",
                    Then(Playing(), {Request(2), Reply(2, 2), End(1), Start(2)}), kBuffering,
                    false},
        // A load overtaken by a later one: its reply and its end do not count.
        TrackerCase{"OvertakenLoad",
                    {Request(1), Request(2), Reply(1, 1), Start(1), End(1), Reply(2, 2)},
                    kBuffering,
                    false},
        // mpv may send the item's events before the reply to its load.
        TrackerCase{"ReplyAfterTheEvents",
                    Then({Request(1), Start(1), Loaded(), Reply(1, 1)}, {Running()}), kPlaying,
                    true},
        TrackerCase{"ReplyAfterTheEnd", {Request(1), Start(1), End(1), Reply(1, 1)}, kReady, false},
        // "eof-reached" of the item before still reads true when the next one opens.
        TrackerCase{
            "EndOfTheItemBefore",
            Then(Playing(), {Eof(true), Request(2), Reply(2, 2), Start(2), Loaded(), Running()}),
            kPlaying, true},
        TrackerCase{"EndOfTheNextItem",
                    Then(Playing(), {Eof(true), Request(2), Reply(2, 2), Start(2), Loaded(),
                                     Running(), Eof(false), Eof(true)}),
                    kReady, false},
        // A playlist-like link: its first entry becomes the item.
        TrackerCase{"Redirected",
                    Then({Request(1), Reply(1, 1), Start(1), Redirect(1, 2), Start(2), Loaded()},
                         {Eof(false), Running()}),
                    kPlaying, true},
        TrackerCase{"RedirectedThenFailed",
                    {Request(1), Reply(1, 1), Start(1), Redirect(1, 2), Start(2), End(2)},
                    kReady,
                    false}),
    [](const ::testing::TestParamInfo<TrackerCase>& param) { return param.param.name; });

// The playable links are plain paths, relative names and http, https, rtsp or file addresses, with
// the scheme matched regardless of case; each link is checked on its own and printed on failure.
TEST(MpvLinkTest, PassesPathsAndMediaAddressesOnly) {
    struct Case {
        const char* link;
        bool playable;
    };
    const Case cases[] = {
        {"/home/user/Media/clip.mp4", true},
        {"clip.avi", true},
        {"http://127.0.0.1/a.flv", true},
        {"HTTPS://example.test/a.mp4", true},
        {"rtsp://cam/live", true},
        {"file:///tmp/a.mp4", true},
        {"/odd/dir://name.mp4", true},  // a folder name, not a scheme
        {"", false},
        {"qvod://abc/x|1|", false},
        {"fd://0", false},
        {"memory://data", false},
        {"edl://a.mp4,0,1;b.mp4", false},
        {"av://v4l2:/dev/video0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlayableLink(c.link), c.playable) << c.link;
    }
}

// A target that begins with a dash gets "./" in front, so it still names a file; paths and
// addresses that begin otherwise pass unchanged.
TEST(MpvLinkTest, KeepsPathsStartingWithADashAsPaths) {
    EXPECT_EQ(MpvLoadTarget("-"), "./-");
    EXPECT_EQ(MpvLoadTarget("--vo=x.mp4"), "./--vo=x.mp4");
    EXPECT_EQ(MpvLoadTarget("/tmp/-a.mp4"), "/tmp/-a.mp4");
    EXPECT_EQ(MpvLoadTarget("http://h/a"), "http://h/a");
    // A history item's open target: the address plays, the list fields are not its.
    EXPECT_EQ(MpvLoadTarget("http://h/s1e1.mp4$$$1$$$Title$$$2"), "http://h/s1e1.mp4");
    // "$$$" inside a plain path is kept: only the address form above loses its trailing list
    // fields.
    EXPECT_EQ(MpvLoadTarget("/tmp/a$$$b.mp4"), "/tmp/a$$$b.mp4");
}

}  // namespace
}  // namespace velloro
