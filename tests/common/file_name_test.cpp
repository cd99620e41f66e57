/*
 * Checks that FileNameOf returns the text after the last slash or backslash, whichever comes
 * later, and empty text when the path is empty or ends in a separator.
 */
#include "common/file_name.h"

#include <gtest/gtest.h>

namespace velloro {
namespace {

TEST(FileNameOf, TakesTheTextAfterTheLastSeparator) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"c:\\Media\\a.rmvb", "a.rmvb"},
        {"/home/u/Media/b c.mkv", "b c.mkv"},
        {"c:\\Media/mixed\\x.avi", "x.avi"},
        {"/home/u\\odd/y.mp4", "y.mp4"},
        {"plain.mp4", "plain.mp4"},
        {"c:\\Media\\", ""},
        {"", ""},
        {"\\", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameOf(c.path), c.expected) << c.path;
    }
}

}  // namespace
}  // namespace velloro
