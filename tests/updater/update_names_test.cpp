/*
 * Checks UnsafeNameReason, which gives no reason for names that stay inside the program folder and
 * a reason for any that could leave it. A ".." inside a part is accepted. Empty parts, "." or ".."
 * parts, roots, backslashes, drive letters, control characters, edge blanks, a 256-byte name and
 * very deep paths are refused.
 */
#include "updater/update_names.h"

#include <gtest/gtest.h>

namespace velloro {
namespace {

TEST(UpdateNames, NamesInsideTheProgramFolderAreSafe) {
    for (const char* name :
         {"Velloro.exe", "skin/Default/topbg.jpg", "dll/Loading.html", "a/readme.txt", "..hidden",
          "a..b/c", "播放器.txt", "new skin.bmp", "a,b"}) {
        EXPECT_EQ(UnsafeNameReason(name), std::nullopt) << name;
    }
}

TEST(UpdateNames, NamesThatCouldReachOutsideAreRefused) {
    for (const char* name :
         {"", "../x", "a/../../x", "..", ".", "./x", "/etc/x", "a\\..\\x", "C:x", "c:/x", "a//b",
          "a/", "a/./b", "x\ny", "x\ry", "x\x7f", " a", "a ", " "}) {
        EXPECT_NE(UnsafeNameReason(name), std::nullopt) << name;
    }
    EXPECT_NE(UnsafeNameReason(std::string_view("a\0b", 3)), std::nullopt);
    // No file system holds a name this long: refused before anything is asked or made.
    EXPECT_EQ(UnsafeNameReason(std::string(255, 'n')), std::nullopt);
    EXPECT_NE(UnsafeNameReason(std::string(256, 'n')), std::nullopt);
    EXPECT_NE(UnsafeNameReason(std::string(5000, 'n')), std::nullopt);
    // Six hundred levels of "d/" plus "x" make a 1201-byte name.
    std::string deep;
    for (int i = 0; i < 600; ++i) {
        deep += "d/";
    }
    EXPECT_NE(UnsafeNameReason(deep + "x"), std::nullopt);
}

}  // namespace
}  // namespace velloro
