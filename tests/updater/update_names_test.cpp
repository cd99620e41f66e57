#include "updater/update_names.h"

#include <gtest/gtest.h>

namespace velloro {
namespace {

TEST(UpdateNames, NamesInsideTheProgramFolderAreSafe) {
    for (const char* name : {"Velloro.exe", "skin/Default/topbg.jpg", "dll/Loading.html",
                             "a/readme.txt", "..hidden", "a..b/c", "播放器.txt"}) {
        EXPECT_EQ(UnsafeNameReason(name), std::nullopt) << name;
    }
}

TEST(UpdateNames, NamesThatCouldReachOutsideAreRefused) {
    for (const char* name : {"", "../x", "a/../../x", "..", ".", "./x", "/etc/x", "a\\..\\x", "C:x",
                             "c:/x", "a//b", "a/", "a/./b", "x\ny", "x\ry", "a,b", "x\x7f"}) {
        EXPECT_NE(UnsafeNameReason(name), std::nullopt) << name;
    }
    EXPECT_NE(UnsafeNameReason(std::string_view("a\0b", 3)), std::nullopt);
}

}  // namespace
}  // namespace velloro
