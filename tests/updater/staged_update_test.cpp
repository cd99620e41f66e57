#include "updater/staged_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace velloro {
namespace {
namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class StagedUpdateTest : public ::testing::Test {
  protected:
    TempFolder folder_;
};

TEST_F(StagedUpdateTest, NothingIsReplacedUntilCommitAndThenEverything) {
    writeFile(folder_.path() / "Velloro", "old binary");
    fs::permissions(folder_.path() / "Velloro", fs::perms(0755));

    StagedUpdate update(folder_.path());
    EXPECT_EQ(update.stage("Velloro", "new binary"), "");
    EXPECT_EQ(update.stage("skin/Default/topbg.jpg", "jpeg"), "");
    EXPECT_EQ(readFile(folder_.path() / "Velloro"), "old binary");
    EXPECT_FALSE(fs::exists(folder_.path() / "skin/Default/topbg.jpg"));

    EXPECT_TRUE(update.commit().empty());
    EXPECT_EQ(readFile(folder_.path() / "Velloro"), "new binary");
    EXPECT_EQ(readFile(folder_.path() / "skin/Default/topbg.jpg"), "jpeg");
    // A replaced executable stays executable.
    EXPECT_EQ(fs::status(folder_.path() / "Velloro").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    EXPECT_FALSE(fs::exists(StagedUpdate::temporaryPathOf(folder_.path() / "Velloro")));
}

TEST_F(StagedUpdateTest, AnUpdateThatIsNotCommittedLeavesOldFilesAndNoTemporaries) {
    writeFile(folder_.path() / "Version.ini", "[Version1]\nVersion=1\n");
    {
        StagedUpdate update(folder_.path());
        EXPECT_EQ(update.stage("Version.ini", "[Version1]\nVersion=2\n"), "");
    }
    EXPECT_EQ(readFile(folder_.path() / "Version.ini"), "[Version1]\nVersion=1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

TEST_F(StagedUpdateTest, LeftoversOfAKilledUpdateAreRemovedAndNothingElse) {
    writeFile(folder_.path() / "keep.txt", "keep");
    writeFile(StagedUpdate::temporaryPathOf(folder_.path() / "dll/Loading.html"), "half");
    writeFile(StagedUpdate::temporaryPathOf(folder_.path() / "Velloro"), "half");

    StagedUpdate::removeLeftovers(folder_.path());

    EXPECT_TRUE(fs::exists(folder_.path() / "keep.txt"));
    EXPECT_TRUE(fs::exists(folder_.path() / "dll"));
    EXPECT_FALSE(fs::exists(StagedUpdate::temporaryPathOf(folder_.path() / "dll/Loading.html")));
    EXPECT_FALSE(fs::exists(StagedUpdate::temporaryPathOf(folder_.path() / "Velloro")));
}

TEST_F(StagedUpdateTest, AFileThatCannotBeWrittenIsReported) {
    writeFile(folder_.path() / "dll", "a file where a folder should be");
    StagedUpdate update(folder_.path());
    EXPECT_NE(update.stage("dll/Loading.html", "page"), "");
    EXPECT_TRUE(update.commit().empty());
}

}  // namespace
}  // namespace velloro
