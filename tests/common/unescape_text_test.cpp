// UnescapeText: the text is first read as the inside of a JavaScript string literal
// between apostrophes, then %XX and %uXXXX are decoded as unescape() does.

#include "common/unescape_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace velloro {
namespace {

using namespace std::string_literals;

// One table row: the input text and the decoded result.
struct UnescapeCase {
    std::string text;
    std::string expected;
};

// Shows the input in a failure message instead of the raw struct bytes.
void PrintTo(const UnescapeCase& c, std::ostream* os) {
    *os << "UnescapeText(" << c.text << ")";
}

class UnescapeTextTable : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(UnescapeTextTable, Decodes) {
    EXPECT_EQ(UnescapeText(GetParam().text), GetParam().expected);
}

// %E6 gives U+00E6 written as UTF-8; a surrogate pair joins into one character, a lone high
// surrogate becomes U+FFFD, and the "s" literal keeps the NUL from %u0000 inside the string.
INSTANTIATE_TEST_SUITE_P(
    PercentSequences, UnescapeTextTable,
    ::testing::Values(UnescapeCase{"%u6B63%20abc", "正 abc"},
                      UnescapeCase{"qvod://123|%u7B2C1%u96C6|", "qvod://123|第1集|"},
                      UnescapeCase{"%41%42%2f", "AB/"},
                      UnescapeCase{"%E6", "æ"},  // one character U+00E6, not a UTF-8 byte
                      UnescapeCase{"%uD83D%uDE00", "😀"}, UnescapeCase{"%uD83D!", "\uFFFD!"},
                      UnescapeCase{"%u0000", "\0"s}));

// A % without a full hex sequence stays as written; in "%%41" the first % is kept and %41 still
// decodes to A.
INSTANTIATE_TEST_SUITE_P(KeptAsTheyAre, UnescapeTextTable,
                         ::testing::Values(UnescapeCase{"", ""},
                                           UnescapeCase{"reelnet://qvod://ABC/影片.rmvb|1|",
                                                        "reelnet://qvod://ABC/影片.rmvb|1|"},
                                           UnescapeCase{"100%", "100%"}, UnescapeCase{"%4", "%4"},
                                           UnescapeCase{"%zz%", "%zz%"},
                                           UnescapeCase{"%u12", "%u12"},
                                           UnescapeCase{"%u12G4", "%u12G4"},
                                           UnescapeCase{"%%41", "%A"},
                                           UnescapeCase{"a\"b", "a\"b"}));

// Octal \101 is A and \1010 is A then "0"; \x25 yields %, which leaves %41 for the second stage to
// turn into A, so the literal is read before percent decoding.
INSTANTIATE_TEST_SUITE_P(
    BackslashEscapes, UnescapeTextTable,
    ::testing::Values(UnescapeCase{R"(it\'s)", "it's"}, UnescapeCase{R"(a\\b)", R"(a\b)"},
                      UnescapeCase{R"(\")", "\""}, UnescapeCase{R"(\n\t\r\b\f\v)", "\n\t\r\b\f\v"},
                      UnescapeCase{R"(\x41\u6B63)", "A正"}, UnescapeCase{R"(\q\/)", "q/"},
                      UnescapeCase{R"(\0)", "\0"s}, UnescapeCase{R"(\101\1010)", "AA0"},
                      UnescapeCase{R"(\x2541)", "A"},    // the literal gives %41 first
                      UnescapeCase{R"(\%u6B63)", "正"},  // \% is %
                      UnescapeCase{"a\\\nb", "ab"}));    // line continuation

TEST(UnescapeText, FailsWhereTheScriptExpressionBreaks) {
    for (const std::string& text :
         {"it's"s, "'"s, "a\nb"s, "a\rb"s, "a\u2028b"s, "a\u2029b"s, "ends\\"s, R"(\x4)"s,
          R"(\xZZ)"s, R"(\u12)"s, R"(\u12G4)"s, R"(\\')"s}) {
        EXPECT_THROW(UnescapeText(text), std::invalid_argument) << text;
    }
}

// The invalid byte 0xFF becomes U+FFFD, and decoding carries on, turning %41 into A.
TEST(UnescapeText, MalformedUtf8InTheTextBecomesReplacementCharacters) {
    EXPECT_EQ(UnescapeText("a\xFF%41"), "a\uFFFDA");
}

}  // namespace
}  // namespace velloro
