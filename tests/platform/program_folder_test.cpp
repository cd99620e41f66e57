/*
 * Checks that ProgramFolder finds the running executable's folder, and that InProgramFolder maps
 * backslash-separated or slash-led relative paths under a given folder.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

namespace velloro {
namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    const auto folder = ProgramFolder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->is_absolute());
    EXPECT_FALSE(folder->filename().empty()) << "no trailing slash: " << *folder;
    // equivalent compares file identity rather than text, so a symlinked path to the test binary
    // still matches /proc/self/exe.
    EXPECT_TRUE(std::filesystem::equivalent(*folder / "platform_tests", "/proc/self/exe"));
}

TEST(InProgramFolder, TurnsBackslashPathsIntoRealPaths) {
    const std::filesystem::path folder = "/opt/velloro";
    EXPECT_EQ(InProgramFolder(folder, "\\skin\\Default\\topbg.jpg"),
              "/opt/velloro/skin/Default/topbg.jpg");
    EXPECT_EQ(InProgramFolder(folder, "\\Version.ini"), "/opt/velloro/Version.ini");
    EXPECT_EQ(InProgramFolder(folder, "\\QvodPlayer\\QvodReg.bat"),
              "/opt/velloro/QvodPlayer/QvodReg.bat");
    EXPECT_EQ(InProgramFolder(folder, "p.htm"), "/opt/velloro/p.htm");
    EXPECT_EQ(InProgramFolder(folder, "/dll/x.html"), "/opt/velloro/dll/x.html");
    // A lone backslash maps to the folder itself, without a trailing separator.
    EXPECT_EQ(InProgramFolder(folder, "\\"), folder);
}

}  // namespace
}  // namespace velloro
