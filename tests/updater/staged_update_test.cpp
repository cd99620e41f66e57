/*
 * Tests StagedUpdate, which writes file bodies into a staging folder inside the program folder and
 * moves them into place only on commit. stage returns an empty string on success or a reason text,
 * and commit returns an empty collection when every file went in. An update destroyed without
 * commit leaves the old files and removes its temporaries and the folders it made. removeLeftovers
 * clears a staging folder left by an earlier run, and one test fixes which files come out
 * executable.
 */
#include "updater/staged_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace velloro {
namespace {
namespace fs = std::filesystem;

// Reads the whole file in binary so the content compares byte for byte.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first, so nested paths can be written in one call.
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
    // Mode 0755, so the test can check that the exec bit survives the replacement.
    fs::permissions(folder_.path() / "Velloro", fs::perms(0755));

    StagedUpdate update(folder_.path());
    EXPECT_EQ(update.stage("Velloro", "new binary"), "");
    EXPECT_EQ(update.stage("skin/Default/topbg.jpg", "jpeg"), "");
    // Before commit, the old content is still in place and the new file does not exist.
    EXPECT_EQ(readFile(folder_.path() / "Velloro"), "old binary");
    EXPECT_FALSE(fs::exists(folder_.path() / "skin/Default/topbg.jpg"));

    EXPECT_TRUE(update.commit().empty());
    EXPECT_EQ(readFile(folder_.path() / "Velloro"), "new binary");
    EXPECT_EQ(readFile(folder_.path() / "skin/Default/topbg.jpg"), "jpeg");
    // A replaced executable stays executable.
    EXPECT_EQ(fs::status(folder_.path() / "Velloro").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    // The staging folder is gone after commit.
    EXPECT_FALSE(fs::exists(folder_.path() / kStagingFolderName));
}

TEST_F(StagedUpdateTest, AnUpdateThatIsNotCommittedLeavesOldFilesAndNoTemporaries) {
    writeFile(folder_.path() / "Version.ini", "[Version1]\nVersion=1\n");
    fs::create_directories(folder_.path() / "skin");
    {
        StagedUpdate update(folder_.path());
        EXPECT_EQ(update.stage("Version.ini", "[Version1]\nVersion=2\n"), "");
        // The folders made for a new file go with the update; those that were there stay.
        EXPECT_EQ(update.stage("skin/New/Deep/a.bmp", "bmp"), "");
        EXPECT_TRUE(fs::is_directory(folder_.path() / "skin/New/Deep"));
    }
    // fs::remove throws on a non-empty folder, so this line also proves that skin/New was removed.
    fs::remove(folder_.path() / "skin");  // only when empty: nothing was left in it
    EXPECT_EQ(readFile(folder_.path() / "Version.ini"), "[Version1]\nVersion=1\n");
    // Only Version.ini is left, so the staging folder went too.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}

// The clean-up at start touches only the staging folder: a user's file that happens to
// end like an old temporary file, the rest of the folder and anything a link of the
// staging folder's name points at stay.
TEST_F(StagedUpdateTest, LeftoversOfAKilledUpdateAreRemovedAndNothingElse) {
    TempFolder outside;
    const fs::path program = folder_.path() / "program";
    writeFile(program / "keep.txt", "keep");
    // These names end like temporary files but lie outside the staging folder, so they must
    // survive.
    writeFile(program / "x.update-part", "the user's");
    writeFile(program / "dll/y.update-part", "the user's");
    writeFile(program / kStagingFolderName / "0", "half");
    writeFile(program / kStagingFolderName / "1", "half");
    writeFile(folder_.path() / "z.update-part", "beside the program folder");

    StagedUpdate::removeLeftovers(program);

    EXPECT_FALSE(fs::exists(program / kStagingFolderName));
    for (const fs::path& kept : {program / "keep.txt", program / "x.update-part",
                                 program / "dll/y.update-part", folder_.path() / "z.update-part"}) {
        EXPECT_TRUE(fs::exists(kept)) << kept;
    }

    writeFile(outside.path() / "0", "not ours");
    // The staging folder's name now points at outside. Clean-up must not delete through the link,
    // and stage must refuse it with a non-empty reason.
    fs::create_directory_symlink(outside.path(), program / kStagingFolderName);
    StagedUpdate::removeLeftovers(program);
    EXPECT_EQ(readFile(outside.path() / "0"), "not ours");
    {
        StagedUpdate update(program);
        EXPECT_NE(update.stage("a.txt", "new"), "") << "a link must never be staged into";
    }
    EXPECT_EQ(readFile(outside.path() / "0"), "not ours");
    EXPECT_FALSE(fs::exists(program / "a.txt"));
}

// A new file that is a program can run, as an archive tool keeps a program's mode; a
// replaced file keeps its own mode whatever it now holds.
TEST_F(StagedUpdateTest, NewProgramsCanRunAndReplacedFilesKeepTheirMode) {
    const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    writeFile(folder_.path() / "private.bin", "old");
    fs::permissions(folder_.path() / "private.bin", fs::perms(0600));
    writeFile(folder_.path() / "tool", "old");
    fs::permissions(folder_.path() / "tool", fs::perms(0755));
    struct Case {
        const char* name;
        std::string content;
        bool runnable;
    };
    // Content with an ELF header or a "#!" line counts as a program, while HTML and empty files do
    // not. The existing private.bin stays 0600 despite ELF content, and tool stays 0755 despite
    // text content.
    const Case cases[] = {
        {"Orlenta",
         std::string("\x7f"
                     "ELF\x02\x01\x01",
                     7),
         true},
        {"helper.sh", "#!/bin/sh\necho hi\n", true},
        {"page.html", "<p>not a program</p>", false},
        {"empty.txt", "", false},
        {"private.bin",
         std::string("\x7f"
                     "ELF",
                     4),
         false},
        {"tool", "now text", true},
    };
    // umask only reports the old mask while setting a new one, so the mask is read by setting 0
    // and then restoring it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    StagedUpdate update(folder_.path());
    for (const Case& c : cases) {
        EXPECT_EQ(update.stage(c.name, c.content), "") << c.name;
    }
    EXPECT_TRUE(update.commit().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::perms mode = fs::status(folder_.path() / c.name).permissions();
        EXPECT_EQ(readFile(folder_.path() / c.name), c.content);
        EXPECT_EQ((mode & fs::perms::owner_exec) != fs::perms::none, c.runnable);
        if (c.runnable && std::string(c.name) != "tool") {
            // A new program gets 0666 minus the mask plus the exec bits, within 0777 minus the
            // mask. For a mask of 022: (0644 | 0111) & 0755 = 0755.
            EXPECT_EQ(mode, fs::perms(0777 & ~mask) & (fs::perms(0666 & ~mask) | exec));
        }
    }
    EXPECT_EQ(fs::status(folder_.path() / "private.bin").permissions(), fs::perms(0600));
    EXPECT_EQ(fs::status(folder_.path() / "tool").permissions(), fs::perms(0755));
}

// A body whose fetch fails is not kept; the fetch's reason comes back.
TEST_F(StagedUpdateTest, AFailedFetchKeepsNothingOfItsBody) {
    writeFile(folder_.path() / "a.txt", "old");
    StagedUpdate update(folder_.path());
    // The writer sends part of the body and then returns a reason. stage passes that reason back
    // and drops the part.
    EXPECT_EQ(update.stage("a.txt",
                           [](const StagedUpdate::BodyWriter& write) {
                               write("half of ");
                               return std::string("连接中断");
                           }),
              "连接中断");
    // Nothing was staged, so commit succeeds and the old content stays.
    EXPECT_TRUE(update.commit().empty());
    EXPECT_EQ(readFile(folder_.path() / "a.txt"), "old");
    EXPECT_FALSE(fs::exists(folder_.path() / kStagingFolderName));
}

TEST_F(StagedUpdateTest, AFileThatCannotBeWrittenIsReported) {
    // "dll" is a file, so "dll/Loading.html" cannot be written. stage reports it, and commit still
    // succeeds with nothing to move.
    writeFile(folder_.path() / "dll", "a file where a folder should be");
    StagedUpdate update(folder_.path());
    EXPECT_NE(update.stage("dll/Loading.html", "page"), "");
    EXPECT_TRUE(update.commit().empty());
}

}  // namespace
}  // namespace velloro
