// The rules of the resume file: which links are kept and under which key, which positions
// are worth coming back to, how the file reads and is written, and its limit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/durable_file.h"
#include "player/lists/resume_points.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

// An empty key means the link is never kept in the resume file.
struct KeyCase {
    const char* link;
    const char* key;
};

class ResumeKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ResumeKeyTest, KeepsLocalFilesAndPlainAddresses) {
    EXPECT_EQ(ResumeKey(GetParam().link), GetParam().key) << GetParam().link;
}

// Matching is case-insensitive for schemes: "HTTPS" is kept, while "RTSP" is refused like "rtsp".
INSTANTIATE_TEST_SUITE_P(
    Cases, ResumeKeyTest,
    testing::Values(KeyCase{"/home/u/Media/a b.mp4", "/home/u/Media/a b.mp4"},
                    // A path may hold "$$$" and "://" of its own: it stays whole.
                    KeyCase{"/home/u/x$$$1.mp4", "/home/u/x$$$1.mp4"},
                    KeyCase{"c:\\Media\\a.avi", "c:\\Media\\a.avi"},
                    KeyCase{"http://127.0.0.1:8765/media/a.mp4",
                            "http://127.0.0.1:8765/media/a.mp4"},
                    // A history item's address without its list fields.
                    KeyCase{"http://h/s1e1.mp4$$$1$$$Ep1$$$1", "http://h/s1e1.mp4"},
                    KeyCase{"HTTPS://h/a.mkv", "HTTPS://h/a.mkv"},
                    // P2P and live streams are never resumed.
                    KeyCase{"qvod://123|ABC|x.rmvb|$$$5$$$T$$$3", ""}, KeyCase{"rtmp://h/live", ""},
                    KeyCase{"RTSP://h/cam", ""}, KeyCase{"mms://h/tv", ""},
                    KeyCase{"rtp://239.0.0.1:5004", ""},
                    // Nothing that would break a line of the file.
                    KeyCase{"", ""}, KeyCase{"/tmp/a\nb.mp4", ""}, KeyCase{"/tmp/a\tb.mp4", ""}));

struct PositionCase {
    int position;
    int duration;
    bool worth;
};

class WorthResumingTest : public testing::TestWithParam<PositionCase> {};

TEST_P(WorthResumingTest, SkipsShortItemsTheStartAndTheLastFivePercent) {
    const PositionCase& c = GetParam();
    EXPECT_EQ(WorthResuming(c.position, c.duration), c.worth) << c.position << " of " << c.duration;
}

// A position counts only when it is past the start and before 95 % of a duration of at least 60
// seconds. At 600 seconds the bound is 570, so 569 passes and 570 does not.
INSTANTIATE_TEST_SUITE_P(Cases, WorthResumingTest,
                         testing::Values(PositionCase{30, 600, true}, PositionCase{0, 600, false},
                                         PositionCase{-3, 600, false},
                                         // 95 % of 600 is 570.
                                         PositionCase{569, 600, true},
                                         PositionCase{570, 600, false},
                                         PositionCase{600, 600, false},
                                         // A minute is the shortest item kept.
                                         PositionCase{30, 59, false}, PositionCase{30, 60, true},
                                         // A live stream reports no length.
                                         PositionCase{30, 0, false},
                                         PositionCase{1'900'000'000, 2'100'000'000, true}));

TEST(ResumeFile, ReadsWhatItWritesAndSkipsLinesThatDoNotRead) {
    const std::vector<ResumePoint> points{{"/a b.mp4", 61}, {"http://h/x.mp4", 1234}};
    // One line per point, position first, then a tab, then the key.
    EXPECT_EQ(ResumePointsText(points), "61\t/a b.mp4\n1234\thttp://h/x.mp4\n");
    EXPECT_EQ(ParseResumePoints(ResumePointsText(points)), points);
    // Skipped lines: an empty line, one without a tab, an empty position, a negative, a
    // non-number, trailing letters, an empty key, and a value too large for int. The last line is
    // read even without a final newline.
    EXPECT_EQ(ParseResumePoints("\n12\n\t/x\n-5\t/n\nabc\t/y\n7x\t/z\n9\t\n99999999999\t/big\n"
                                "70\t/ok\n80\t/last"),
              (std::vector<ResumePoint>{{"/ok", 70}, {"/last", 80}}));
}

TEST(ResumeFile, KeepsTheNewestPositionOfEachItemAndTheLastTwoHundredItems) {
    TempFolder temp;
    const auto file = temp.path() / "resume.txt";
    ResumePoints points(file);
    EXPECT_EQ(points.Find("/a.mp4"), std::nullopt);  // no file yet
    points.Remember("/a.mp4", 100);
    points.Remember("/b.mp4", 200);
    // Noting an item again moves it to the end with its new position, so the file runs from oldest
    // to newest.
    points.Remember("/a.mp4", 150);
    EXPECT_EQ(ReadFileContent(file), "200\t/b.mp4\n150\t/a.mp4\n");
    EXPECT_EQ(points.Find("/a.mp4"), 150);

    points.Forget("/b.mp4");
    // Forgetting an unknown item changes nothing.
    points.Forget("/never.mp4");
    EXPECT_EQ(ReadFileContent(file), "150\t/a.mp4\n");

    // With /a.mp4 that makes 202 distinct items; at the limit of 200, the oldest two, /a.mp4 and
    // /film0.mp4, drop out.
    for (int i = 0; i < 201; ++i) {
        points.Remember("/film" + std::to_string(i) + ".mp4", 60 + i);
    }
    const std::vector<ResumePoint> kept = ParseResumePoints(ReadFileContent(file));
    ASSERT_EQ(kept.size(), kResumePointLimit);
    EXPECT_EQ(kept.front(), (ResumePoint{"/film1.mp4", 61}));
    EXPECT_EQ(kept.back(), (ResumePoint{"/film200.mp4", 260}));
    EXPECT_EQ(points.Find("/a.mp4"), std::nullopt);
    EXPECT_EQ(points.Find("/film0.mp4"), std::nullopt);
}

TEST(ResumeFile, AnUnreadableFileFindsNothingAndIsReplacedOnTheNextNote) {
    TempFolder temp;
    const auto file = temp.path() / "resume.txt";
    // The length 12 keeps the embedded NUL in the content written.
    WriteWholeFile(file, std::string("\xff\xfe garbage\0\n", 12));
    ResumePoints points(file);
    EXPECT_EQ(points.Find("/a.mp4"), std::nullopt);
    points.Remember("/a.mp4", 90);
    EXPECT_EQ(ReadFileContent(file), "90\t/a.mp4\n");
}

}  // namespace
}  // namespace velloro
