// The library scan on a real folder tree: order, hidden files, nested folders, the entry
// text's drive form and upper case, an unreadable folder and a link loop passed over.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player/library/library_scan.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

namespace fs = std::filesystem;

// Makes any missing parent folders, then writes a single byte so the file exists as a non-empty
// regular file.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// The entries and real files of a scan, run as a user without special rights (a scan run
// as root reads every folder), in a child process when the test runs as root.
struct ScanResult {
    // What FindFiles returned; it stays false when the child wrote nothing, for example when
    // dropping rights failed.
    bool found = false;
    // Entries and files are parallel: index i of both comes from the same callback call, in the
    // order the scan handed them over.
    std::vector<std::string> entries;
    std::vector<std::string> files;
};

// Forks. The child scans and writes a "1" or "0" line, then one "entry<TAB>real path" line per
// file. The parent reads to end of file and parses this back. If the pipe cannot be made, the
// result is the default: found false and both lists empty.
ScanResult ScanUnprivileged(const fs::path& folder, const std::string& drive) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group is set before the user, because once the user id is dropped, setgid is
        // refused. A test not run as root scans as its own user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        std::string out;
        const bool found = FindFiles(folder, drive, [&out](LibraryFile file) {
            out += file.entry + "\t" + file.real.string() + "\n";
            return true;
        });
        // The found flag goes first, so the parser can read it as the first line before any file
        // lines.
        out = (found ? "1\n" : "0\n") + out;
        // A single write; a short write makes the child exit 3, and the parent parses whatever
        // part arrived.
        const ssize_t written = ::write(pipeFds[1], out.data(), out.size());
        ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 3);
    }
    ::close(pipeFds[1]);
    // The parent closed its own write end above, so read returns 0 once the child exits; with that
    // end still open, this loop would never end.
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ScanResult result;
    // Output without a newline means nothing usable was written, so the default result is kept.
    std::size_t pos = text.find('\n');
    if (pos == std::string::npos) {
        return result;
    }
    result.found = text.substr(0, pos) == "1";
    // pos sits on a newline; ++pos steps to the next line's start. For "1\na\tb\n": pos 1→2, end
    // 5, entry "a", file "b", pos 5→6 equals the size, so the loop stops.
    while (++pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end - pos);
        const std::size_t tab = line.find('\t');
        result.entries.push_back(line.substr(0, tab));
        result.files.push_back(line.substr(tab + 1));
        pos = end;
    }
    return result;
}

class LibraryScanTest : public ::testing::Test {
  protected:
    // Owner keeps full rights; group and others get read and enter, so the child running as user
    // 65534 can reach Media.
    void SetUp() override {
        // Readable by the unprivileged scan.
        fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    }
    // Gives the owner rights on "locked" back, so the temp folder can be removed. The error is
    // ignored because not every test makes that folder.
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(media / "locked", fs::perms::owner_all, ignored);
    }

    TempFolder temp;
    // temp is declared first, so it is built before this path is taken from it.
    fs::path media = temp.path() / "Media";
};

// Files directly in a folder come first, sorted by real name: " spaced" (space) before ".hidden"
// before "a". Sub-folders follow depth first, tv and tv\deep before zz. Names are trimmed and
// upper-cased in the entry only.
TEST_F(LibraryScanTest, ListsFilesBeforeSubFoldersAndPassesOverWhatItCannotFollow) {
    Touch(media / "b.flv");
    Touch(media / "a.rmvb");
    Touch(media / ".hidden.mp4");
    Touch(media / " spaced.avi ");
    Touch(media / "tv" / "ep1.flv");
    Touch(media / "tv" / "deep" / "e2.mkv");
    Touch(media / "zz" / "z.flv");
    Touch(media / "locked" / "secret.flv");
    fs::permissions(media / "locked", fs::perms::none);
    // Both links point back up the tree, so following either one would recurse without end;
    // neither shows up in the entries.
    fs::create_directory_symlink(".", media / "loop");
    fs::create_directory_symlink("..", media / "tv" / "up");
    Touch(temp.path() / "outside.mp4");
    // A link to a file outside Media is still listed as LINK.MP4; the dangling link is not listed.
    fs::create_symlink("../outside.mp4", media / "link.mp4");
    fs::create_symlink("nowhere.mp4", media / "dangling.mp4");

    const ScanResult result = ScanUnprivileged(media, "c:\\Media\\");
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.entries, (std::vector<std::string>{
                                  "c:\\Media\\SPACED.AVI",
                                  "c:\\Media\\.HIDDEN.MP4",
                                  "c:\\Media\\A.RMVB",
                                  "c:\\Media\\B.FLV",
                                  "c:\\Media\\LINK.MP4",
                                  "c:\\Media\\tv\\EP1.FLV",
                                  "c:\\Media\\tv\\deep\\E2.MKV",
                                  "c:\\Media\\zz\\Z.FLV",
                              }));
    ASSERT_EQ(result.files.size(), 8U);
    // The real path keeps the untrimmed, lower-case name.
    EXPECT_EQ(result.files[0], (media / " spaced.avi ").string());
    EXPECT_EQ(result.files[6], (media / "tv" / "deep" / "e2.mkv").string());
}

TEST_F(LibraryScanTest, MissingOrUnreadableFolderGivesNothing) {
    Touch(media / "locked" / "a.flv");
    fs::permissions(media / "locked", fs::perms::none);
    for (const fs::path& folder : {media / "none", media / "locked", media / "locked" / "a.flv"}) {
        const ScanResult result = ScanUnprivileged(folder, "d:\\Media\\");
        EXPECT_FALSE(result.found) << folder;
        EXPECT_TRUE(result.entries.empty()) << folder;
    }
}

TEST_F(LibraryScanTest, EntryTextKeepsTheFolderCase) {
    struct Case {
        const char* relative;
        const char* name;
        const char* entry;
    };
    const Case cases[] = {
        {"", "movie.rmvb", "c:\\Media\\MOVIE.RMVB"},
        {"tv/", "ep1.flv", "c:\\Media\\tv\\EP1.FLV"},
        {"Tv/Old/", " 电影 a.mp4 ", "c:\\Media\\Tv\\Old\\电影 A.MP4"},
    };
    for (const Case& c : cases) {
        // The folder part keeps its case ("Tv\\Old\\") with / turned to \\; only the file name is
        // trimmed and upper-cased, and the Chinese characters pass through unchanged.
        EXPECT_EQ(LibraryEntryText("c:\\Media\\", c.relative, c.name), c.entry);
    }
}

TEST_F(LibraryScanTest, BackgroundScanHandsOverInOrderAndStops) {
    // Four-digit suffixes 1000–1599 make text order match number order, so F1000 is first and
    // F1599 is last.
    for (int i = 0; i < 600; ++i) {
        Touch(media / ("f" + std::to_string(1000 + i) + ".flv"));
    }
    LibraryScan scan;
    scan.Start(media, "c:\\Media\\");
    scan.Wait();
    EXPECT_FALSE(scan.Running());
    // Take(n) hands over at most n files in scan order and removes them: 100, then the other 500,
    // then none.
    std::vector<LibraryFile> first = scan.Take(100);
    ASSERT_EQ(first.size(), 100U);
    EXPECT_EQ(first[0].entry, "c:\\Media\\F1000.FLV");
    std::vector<LibraryFile> rest = scan.Take(10000);
    ASSERT_EQ(rest.size(), 500U);
    EXPECT_EQ(rest.back().entry, "c:\\Media\\F1599.FLV");
    EXPECT_TRUE(scan.Take(10).empty());

    scan.Start(media, "c:\\Media\\");
    scan.Stop();  // what it found is dropped
    EXPECT_TRUE(scan.Take(10000).empty());
}

}  // namespace
}  // namespace velloro
