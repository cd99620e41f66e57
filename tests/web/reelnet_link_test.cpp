// Reading the fields of a reelnet link, and the prefix test of the private links.

#include <gtest/gtest.h>

#include <string>

#include "player/web/link_text.h"
#include "player/web/reelnet_link.h"

namespace velloro {
namespace {

// One row per address: `name` becomes the test-name suffix, and the rest are the inputs and the
// five fields expected back.
struct FieldCase {
    const char* name;
    const char* address;
    bool removeTitleSpaces;
    const char* link;
    const char* title;
    int seriesId;
    const char* episode;
    int nextIndex;
};

class ReelnetFieldsTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ReelnetFieldsTest, ReadsTheFieldsItCan) {
    const FieldCase& c = GetParam();
    // The tests show the address split on "&&&" into up to five fields, with each field trimmed.
    // With `removeTitleSpaces` set, every space inside the title is also dropped.
    const ReelnetLink link = ReadReelnetLink(c.address, c.removeTitleSpaces);
    EXPECT_EQ(link.link, c.link);
    EXPECT_EQ(link.title, c.title);
    EXPECT_EQ(link.seriesId, c.seriesId);
    EXPECT_EQ(link.episode, c.episode);
    EXPECT_EQ(link.nextIndex, c.nextIndex);
}

// The numeric fields read as 16-bit integers: -32768 and 32767 are kept, while 32768, -32769,
// "five" and "3.5" all become 0. Missing fields come back as "" or 0, and a sixth field is
// ignored. In the first row the outer spaces go but the link's trailing "|" stays.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReelnetFieldsTest,
    ::testing::Values(
        FieldCase{"AllFiveTrimmed", " reelnet://qvod://1|A|x.rmvb| &&& Title &&& 5 &&& Ep2 &&& 3 ",
                  false, "reelnet://qvod://1|A|x.rmvb|", "Title", 5, "Ep2", 3},
        FieldCase{"TitleSpacesRemoved", "reelnet://a&&& Big  Sea Story &&&1&&&e&&&2", true,
                  "reelnet://a", "BigSeaStory", 1, "e", 2},
        FieldCase{"TitleSpacesKept", "reelnet://a&&& Big  Sea Story &&&1&&&e&&&2", false,
                  "reelnet://a", "Big  Sea Story", 1, "e", 2},
        FieldCase{"ThreeFields", "reelnet://a&&&T&&&7", false, "reelnet://a", "T", 7, "", 0},
        FieldCase{"LinkOnly", "reelnet://a", true, "reelnet://a", "", 0, "", 0},
        FieldCase{"NumbersAtTheEdgesOf16Bits", "l&&&t&&&-32768&&&e&&&32767", false, "l", "t",
                  -32768, "e", 32767},
        FieldCase{"NumbersOutside16BitsAreZero", "l&&&t&&&32768&&&e&&&-32769", false, "l", "t", 0,
                  "e", 0},
        FieldCase{"NoNumbersAreZero", "l&&&t&&&five&&&e&&&3.5", false, "l", "t", 0, "e", 0},
        FieldCase{"MoreThanFiveFieldsIgnoresTheRest", "l&&&t&&&1&&&e&&&2&&&x", false, "l", "t", 1,
                  "e", 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LinkTextTest, PrefixTestLooksAtSevenCharactersExactly) {
    EXPECT_TRUE(HasLinkPrefix("reelnet://x", "reelnet"));
    EXPECT_TRUE(HasLinkPrefix("reelnetwhatever", "reelnet"));
    EXPECT_FALSE(HasLinkPrefix("Reelnet://x", "reelnet"));
    EXPECT_FALSE(HasLinkPrefix("ALLPLAY://on", "allplay"));
    EXPECT_FALSE(HasLinkPrefix("delk:/", "delk://"));
    EXPECT_FALSE(HasLinkPrefix("", "open://"));
}

}  // namespace
}  // namespace velloro
