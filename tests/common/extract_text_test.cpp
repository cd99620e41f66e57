// ExtractText: every mode on small texts whose answers can be checked by eye, the
// missing markers, letter case, and characters that take more than one byte.

#include "common/extract_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velloro {
namespace {

// One call of ExtractText and the text it must return.
struct ExtractCase {
    const char* source;
    const char* start;
    const char* end;
    int mode;
    const char* expected;
};

// Prints the case as the call itself, so a failing row names its arguments.
void PrintTo(const ExtractCase& c, std::ostream* os) {
    *os << "ExtractText(\"" << c.source << "\", \"" << c.start << "\", \"" << c.end << "\", "
        << c.mode << ")";
}

class ExtractTextTable : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractTextTable, CutsThePiece) {
    const ExtractCase& c = GetParam();
    EXPECT_EQ(ExtractText(c.source, c.start, c.end, c.mode), c.expected);
}

// Pins each mode on "a/b/c" with start "/" and end "c": mode 0 gives the text between the first
// "/" and "c", mode 8 what comes before the first "/", mode 9 what follows the last one, and modes
// 10 and -1 give "".
INSTANTIATE_TEST_SUITE_P(
    EveryModeOnABC, ExtractTextTable,
    ::testing::Values(
        ExtractCase{"a/b/c", "/", "c", 0, "b/"}, ExtractCase{"a/b/c", "/", "c", 1, "/b/c"},
        ExtractCase{"a/b/c", "/", "c", 2, "b/c"}, ExtractCase{"a/b/c", "/", "c", 3, "/b/c"},
        ExtractCase{"a/b/c", "/", "c", 4, "a/b/"}, ExtractCase{"a/b/c", "/", "c", 5, "a/b"},
        ExtractCase{"a/b/c", "/", "c", 6, "a/"}, ExtractCase{"a/b/c", "/", "c", 7, "/c"},
        ExtractCase{"a/b/c", "/", "c", 8, "a"}, ExtractCase{"a/b/c", "/", "", 9, "c"},
        ExtractCase{"a/b/c", "b/", "", 9, "/c"}, ExtractCase{"a/b/c", "/", "c", 10, ""},
        ExtractCase{"a/b/c", "/", "c", -1, ""}));

// With the two-character marker "b/" and no end, mode 2 gives the text after the marker, mode 5
// the text before it, and mode 7 the marker with the rest.
INSTANTIATE_TEST_SUITE_P(TwoCharacterMarker, ExtractTextTable,
                         ::testing::Values(ExtractCase{"a/b/c", "b/", "", 2, "c"},
                                           ExtractCase{"a/b/c", "b/", "", 4, "a/b/"},
                                           ExtractCase{"a/b/c", "b/", "", 5, "a/"},
                                           ExtractCase{"a/b/c", "b/", "", 7, "b/c"},
                                           ExtractCase{"a/b/c", "b/", "", 8, "a/"}));

// Markers match in any letter case, markers with nothing between them give "", and the first end
// after the start closes the piece.
INSTANTIATE_TEST_SUITE_P(
    AdvertMarkers, ExtractTextTable,
    ::testing::Values(ExtractCase{"<html><!--ADSTAR-->Buy <B>Now</B><!--AdEnd--></html>",
                                  "<!--adstar-->", "<!--adend-->", 0, "Buy <B>Now</B>"},
                      ExtractCase{"x<!--adstar--><!--adend-->", "<!--adstar-->", "<!--adend-->", 0,
                                  ""},
                      ExtractCase{"x<!--adstar-->one<!--adend-->two<!--adend-->", "<!--adstar-->",
                                  "<!--adend-->", 0, "one"}));

// Without an end marker mode 1 keeps (characters of the end marker - 1) characters.
INSTANTIATE_TEST_SUITE_P(ModeOneWithoutEnd, ExtractTextTable,
                         ::testing::Values(ExtractCase{"a/b/c", "/", "xyz", 1, "/b"},
                                           ExtractCase{"a/b/c", "/", "x", 1, ""},
                                           ExtractCase{"a/b/c", "b", "0123456789", 1, "b/c"},
                                           ExtractCase{"a/b/c", "/", "", 1, ""}));

// Markers are counted in whole characters, not bytes: the missing three-character end "甲乙丙" keeps
// two characters, "中文", and letter case is folded beyond ASCII, so "école ψ" finds "ÉCOLE Ψ".
INSTANTIATE_TEST_SUITE_P(CharactersOfSeveralBytes, ExtractTextTable,
                         ::testing::Values(ExtractCase{"前缀/中文/尾巴", "/", "", 9, "尾巴"},
                                           ExtractCase{"前缀/中文/尾巴", "文/", "", 9, "/尾巴"},
                                           ExtractCase{"前缀/中文/尾巴", "中", "甲乙丙", 1, "中文"},
                                           ExtractCase{"前缀<!--adstar-->广告<!--adend-->",
                                                       "<!--ADSTAR-->", "<!--ADEND-->", 0, "广告"},
                                           ExtractCase{"Grande ÉCOLE Ψ <b>x</b>", "école ψ", "", 2,
                                                       " <b>x</b>"}));

// A start marker that is absent or empty, or an empty source, gives "" in every mode from 0 to 10.
TEST(ExtractText, MissingStartGivesEmptyTextInEveryMode) {
    for (int mode = 0; mode <= 10; ++mode) {
        EXPECT_EQ(ExtractText("a/b/c", "#", "c", mode), "") << "mode " << mode;
        EXPECT_EQ(ExtractText("a/b/c", "", "c", mode), "") << "mode " << mode;
        EXPECT_EQ(ExtractText("", "/", "c", mode), "") << "mode " << mode;
    }
}

TEST(ExtractText, ModeZeroWithoutEndFails) {
    // Here the end marker is missing altogether.
    EXPECT_THROW(ExtractText("a<!--adstar-->text", "<!--adstar-->", "<!--adend-->", 0),
                 std::invalid_argument);
    // The end found inside the start marker leaves no text between the two.
    EXPECT_THROW(ExtractText("a/b/c", "/", "/", 0), std::invalid_argument);
    // An end before the start does not count.
    EXPECT_THROW(ExtractText("<!--adend--><!--adstar-->x", "<!--adstar-->", "<!--adend-->", 0),
                 std::invalid_argument);
}

TEST(ExtractText, NeverCutsInsideACharacterOfAMalformedText) {
    // A stray continuation byte and a marker that is itself a broken character.
    const std::string source = "ab\x80/c\xE4\xB8\xAD/d";
    // The stray byte before the first "/" does not shift the result of mode 7.
    EXPECT_EQ(ExtractText(source, "/", "", 7), "/d");
    // The marker matches the inner bytes of a three-byte character, and the result is "" rather
    // than a piece starting inside that character.
    EXPECT_EQ(ExtractText(source, "\xB8\xAD", "", 3), "");
}

}  // namespace
}  // namespace velloro
