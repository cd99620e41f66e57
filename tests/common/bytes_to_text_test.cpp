// BytesToText: Chinese text in GBK under the name every caller passes, bytes that are
// not text, bodies cut short, and character-set names the system does not know.

#include "common/bytes_to_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace velloro {
namespace {

using namespace std::string_literals;

// GBK bytes that the cases pair with the text 中文测试.
const std::string kGbkChineseTest = "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4";  // 中文测试

// One decoding case: a label for test output, the raw bytes, the character-set name passed in and
// the UTF-8 text expected.
struct DecodeCase {
    const char* name;
    std::string body;
    const char* charset;
    std::string expected;
};

// Lets gtest print the case's label instead of the struct's bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class BytesToTextTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BytesToTextTable, Decodes) {
    EXPECT_EQ(BytesToText(GetParam().body, GetParam().charset), GetParam().expected);
}

// Bad or cut-short bytes become U+FFFD while the bytes around them still decode, a UTF-8
// byte-order mark is dropped, and the five-byte form gives one U+FFFD per byte; the name's letter
// case does not matter. The s-suffixed literals carry the zero byte, which a plain literal would
// cut off.
INSTANTIATE_TEST_SUITE_P(
    Cases, BytesToTextTable,
    ::testing::Values(DecodeCase{"gb2312", "1.0.2|" + kGbkChineseTest, "GB2312", "1.0.2|中文测试"},
                      DecodeCase{"gb2312 reads gbk only characters", "\xE9\x46", "gb2312", "镕"},
                      DecodeCase{"gbk", kGbkChineseTest, "GBK", "中文测试"},
                      DecodeCase{"invalid byte keeps the rest", "\xD6\xD0\xFF\xCE\xC4", "GB2312",
                                 "中\uFFFD文"},
                      DecodeCase{"invalid trail byte keeps the ascii", "\x81 abc\xD6\xD0", "GB2312",
                                 "\uFFFD abc中"},
                      DecodeCase{"truncated at the end", "ab\xD6\xD0\xCE", "GB2312", "ab中\uFFFD"},
                      DecodeCase{"utf-8", "中文", "utf-8", "中文"},
                      DecodeCase{"utf-8 with mark", "\xEF\xBB\xBF中文", "UTF-8", "中文"},
                      DecodeCase{"utf-8 invalid", "a\xC3(b\xE4\xB8", "UTF-8", "a\uFFFD(b\uFFFD"},
                      DecodeCase{"utf-8 old five-byte form",
                                 "a\xF9\xBB\x98\x9B\x9B"
                                 "b",
                                 "UTF-8", "a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDb"},
                      DecodeCase{"latin-1", "caf\xE9", "ISO-8859-1", "café"},
                      DecodeCase{"zero byte", "a\0b"s, "GB2312", "a\0b"s},
                      DecodeCase{"empty", "", "GB2312", ""}));

TEST(BytesToText, LongBodiesAreReadWhole) {
    std::string body;
    std::string expected;
    // 5000 repeats of eight bytes make a 40000-byte body, with one bad byte at the very end to
    // show the last bytes are still read.
    for (int i = 0; i < 5000; ++i) {
        body += kGbkChineseTest;
        expected += "中文测试";
    }
    body += "\xFF";
    expected += "\uFFFD";
    EXPECT_EQ(BytesToText(body, "GB2312"), expected);
}

TEST(BytesToText, UnknownCharsetFails) {
    // An unknown or empty character-set name throws rather than falling back.
    EXPECT_THROW(BytesToText("abc", "no-such-charset"), std::invalid_argument);
    EXPECT_THROW(BytesToText("abc", ""), std::invalid_argument);
}

}  // namespace
}  // namespace velloro
