/*
 * Checks EscapeForUrl: blanks, control bytes, DEL, non-ASCII UTF-8 bytes and characters such as
 * quote, angle brackets, backslash, caret, backtick, braces and pipe become %XX with uppercase
 * hex, reserved and unreserved characters stay, and a % stays only when two hex digits follow it.
 */
#include "common/url_escape.h"

#include <gtest/gtest.h>

namespace velloro {
namespace {

TEST(EscapeForUrl, EscapesWhatAnAddressCannotCarryAndKeepsTheRest) {
    struct Case {
        const char* address;
        const char* escaped;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/player/update/new skin.bmp",
         "http://127.0.0.1:8080/player/update/new%20skin.bmp"},
        {"http://h/player/update/Velloro.exe", "http://h/player/update/Velloro.exe"},
        {"http://h/a%20b.txt", "http://h/a%20b.txt"},  // already escaped: left as written
        {"http://h/100%.txt", "http://h/100%25.txt"},
        {"http://h/50%zz", "http://h/50%25zz"},
        {"http://h/%4", "http://h/%254"},
        {"http://h/播放器.txt", "http://h/%E6%92%AD%E6%94%BE%E5%99%A8.txt"},
        {"http://h/a\"<>\\^`{|}b", "http://h/a%22%3C%3E%5C%5E%60%7B%7C%7Db"},
        {"http://h/a\tb\x7f", "http://h/a%09b%7F"},
        {"http://h/p?x=1&y=a+b#top", "http://h/p?x=1&y=a+b#top"},
        {"http://h/-._~!$'()*,;=@[]", "http://h/-._~!$'()*,;=@[]"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeForUrl(c.address), c.escaped) << c.address;
    }
    // The view is three bytes long, so the NUL is escaped to %00 instead of ending the text.
    EXPECT_EQ(EscapeForUrl(std::string_view("a\0b", 3)), "a%00b");
}

}  // namespace
}  // namespace velloro
