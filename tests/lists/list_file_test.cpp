// The history and local-film list files on disk: rows added, duplicates refused, rows
// deleted, files written whole and read back by a fresh document.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/durable_file.h"
#include "player/lists/play_list_page.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

namespace fs = std::filesystem;

// Lists as shipped in the source tree; the fixture copies them into a temporary folder, so tests
// only ever write to the copies.
const fs::path kInstalledLists = fs::path(VELLORO_SOURCE_DIR) / "assets" / "list";

// Collects the text of each row of the document's first table, in document order, so a test can
// compare the whole list in one assertion.
std::vector<std::string> RowTitles(const dom::HtmlDocument& document) {
    std::vector<std::string> titles;
    for (const dom::Element* row : FirstTable(document).Rows()) {
        titles.push_back(RowText(*row));
    }
    return titles;
}

// Builds the text a row written by the program reads back as: its stripped title, a tab, then the
// UTF-8 no-break space that its trailing &nbsp; cell holds.
std::string Nbsp(std::string title) {
    return title + "\t\xC2\xA0";
}

// Sorted, so comparisons do not depend on directory iteration order; dot files, folders and links
// are all listed.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a fresh temporary folder holding untouched copies of both installed lists, named
// as the program names them.
class ListFile : public testing::Test {
  protected:
    void SetUp() override {
        // Without a folder, the copies below would land relative to the working directory.
        ASSERT_FALSE(folder_.path().empty());
        // copy_file refuses an existing target, which a fresh folder never has.
        fs::copy_file(kInstalledLists / "p.htm", History());
        fs::copy_file(kInstalledLists / "bd.htm", Local());
    }
    fs::path History() const { return folder_.path() / "p.htm"; }
    fs::path Local() const { return folder_.path() / "bd.htm"; }

    TempFolder folder_;
};

TEST_F(ListFile, InstalledListsAreEmptyListsWithTheHeadText) {
    for (const fs::path& file : {History(), Local()}) {
        std::string text = ReadFileContent(file);
        EXPECT_TRUE(text.starts_with(kListHeadText)) << file;
        PlayListPage list(file);
        EXPECT_TRUE(FirstTable(list.Document()).Rows().empty());
        // Saved untouched, the file stays as installed.
        list.Save(BodyMarkup::Inner);
        EXPECT_EQ(ReadFileContent(file), text);
    }
}

// Expected text of the first save: spaces are removed from the title ("Show One" becomes
// "ShowOne"), and the open target joins link, series id 5, title plus episode and index 3 with
// "$$$". The delete link carries the title, and the file ends in CRLF.
TEST_F(ListFile, AddDuplicateDeleteAndReadBack) {
    HistoryList history(History());
    ASSERT_EQ(history.AddEpisode("reelnet://qvod://1|A|a.rmvb|", "Show One", 5, "第3集", 3),
              AddOutcome::Added);
    EXPECT_EQ(ReadFileContent(History()),
              std::string(kListHeadText) +
                  "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tbody>"
                  "<tr><td><a title=\"ShowOne\" href=\"open://reelnet://qvod://1|A|a.rmvb|$$$5$$$"
                  "ShowOne第3集$$$3\">ShowOne</a></td><td style=\"DISPLAY: none\" width=\"4%\">"
                  "<a href=\"delk://ShowOne\"><img alt=\"删除\" src=\"i.gif\"></a></td>"
                  "<td>&nbsp;</td></tr></tbody></table>\r\n");

    // Markup characters in a title must survive the write and read back as plain text.
    ASSERT_EQ(history.AddEpisode("reelnet://qvod://2|B|b.rmvb|", "A&B \"Q\" <X>", 7, "", 0),
              AddOutcome::Added);
    ASSERT_EQ(history.AddEpisode("reelnet://qvod://3|C|c.rmvb|", "中文 剧", 9, "1", 1),
              AddOutcome::Added);
    std::string saved = ReadFileContent(History());

    // The same series again: nothing changes, the file is not even rewritten.
    fs::file_time_type stamp = fs::last_write_time(History());
    // A different link and episode with the same title is still refused, because the test compares
    // titles.
    EXPECT_EQ(history.AddEpisode("reelnet://qvod://4|D|d.rmvb|", "Show One", 5, "第4集", 4),
              AddOutcome::Duplicate);
    EXPECT_EQ(ReadFileContent(History()), saved);
    // An unchanged modification time shows that a duplicate does not even rewrite the file.
    EXPECT_EQ(fs::last_write_time(History()), stamp);

    // The newest row comes first, so rows are added at the top.
    std::vector<std::string> expected = {Nbsp("中文剧"), Nbsp("A&B\"Q\"<X>"), Nbsp("ShowOne")};
    EXPECT_EQ(RowTitles(PlayListPage(History()).Document()), expected);

    // Delete, save the deletion form, read back.
    EXPECT_EQ(history.Delete("A&B\"Q\"<X>"), 1);
    // The outer form writes the body element with its tags; the next assertions check that.
    history.Save(BodyMarkup::Outer);
    std::string after_delete = ReadFileContent(History());
    EXPECT_TRUE(after_delete.starts_with(std::string(kListHeadText) + "<body><table"));
    EXPECT_TRUE(after_delete.ends_with("</table></body>\r\n"));
    PlayListPage reloaded(History());
    expected = {Nbsp("中文剧"), Nbsp("ShowOne")};
    EXPECT_EQ(RowTitles(reloaded.Document()), expected);
    // The reloaded document must match the one still in memory, so save and load lose nothing.
    EXPECT_EQ(reloaded.Document().Body()->OuterHtml(), history.Document().Body()->OuterHtml());

    // Loaded and saved again in either form, the file neither changes nor grows.
    reloaded.Save(BodyMarkup::Outer);
    EXPECT_EQ(ReadFileContent(History()), after_delete);
    PlayListPage(History()).Save(BodyMarkup::Inner);
    PlayListPage(History()).Save(BodyMarkup::Inner);
    // "<body>" is 6 characters and "</body>" is 7, so the inner form is 13 characters shorter; two
    // saves in a row stay the same size.
    EXPECT_EQ(ReadFileContent(History()).size(), after_delete.size() - 13);  // no body tags
}

// A list file whose body tag carries attributes (edited by hand, or by an older program)
// keeps them in the deletion form.
TEST_F(ListFile, TheDeletionFormKeepsTheAttributesOfTheBody) {
    // The body attributes here are not in the form the program writes itself.
    const std::string text = std::string(kListHeadText) +
                             "<body bgcolor=\"#212121\" onload=\"go()\"><table><tbody><tr><td>"
                             "<a href=\"open://x\">X</a></td></tr></tbody></table></body>\r\n";
    ReplaceFileContent(History(), text);
    PlayListPage(History()).Save(BodyMarkup::Outer);
    EXPECT_EQ(ReadFileContent(History()), text);
}

// The duplicate test and the deletion keep up with every change of the rows: additions,
// deletions, and changes made on the document itself.
TEST_F(ListFile, TheDuplicateTestFollowsEveryChangeOfTheRows) {
    HistoryList history(History());
    ASSERT_EQ(history.AddEpisode("l1", "First", 1, "", 0), AddOutcome::Added);
    EXPECT_TRUE(history.HasRow("First"));
    // The row is inserted straight into the document, bypassing the list, so HasRow can only see
    // it by reading the document itself.
    InsertRowAtTop(history.Document(), {"Outside", "x"});
    EXPECT_TRUE(history.HasRow("Outside"));
    EXPECT_EQ(history.Delete("First"), 1);
    EXPECT_FALSE(history.HasRow("First"));
    EXPECT_TRUE(history.HasRow("Outside"));
    EXPECT_EQ(history.AddEpisode("l2", "First", 1, "", 0), AddOutcome::Added);
    EXPECT_EQ(history.AddEpisode("l3", "Outside", 1, "", 0), AddOutcome::Duplicate);
    EXPECT_EQ(history.Delete("Outside"), 1);
    // A second delete finds nothing and reports 0 rather than failing.
    EXPECT_EQ(history.Delete("Outside"), 0);
    EXPECT_EQ(RowTitles(history.Document()), std::vector<std::string>{Nbsp("First")});
    history.Save(BodyMarkup::Outer);
    EXPECT_EQ(RowTitles(HistoryList(History()).Document()),
              (std::vector<std::string>{Nbsp("First")}));
}

// The second episode is refused, so the saved row still opens episode 3 ("Series" + "3", index 3).
TEST_F(ListFile, LaterEpisodesOfASeriesKeepTheRowOfTheFirst) {
    HistoryList history(History());
    EXPECT_EQ(history.AddEpisode("reelnet://qvod://ep3|", "Series", 5, "3", 3), AddOutcome::Added);
    EXPECT_EQ(history.AddEpisode("reelnet://qvod://ep4|", "Series", 5, "4", 4),
              AddOutcome::Duplicate);
    HistoryList reloaded(History());
    ASSERT_EQ(FirstTable(reloaded.Document()).Rows().size(), 1u);
    EXPECT_NE(reloaded.Document().Body()->InnerHtml().find(
                  "open://reelnet://qvod://ep3|$$$5$$$Series3$$$3"),
              std::string::npos);
}

TEST_F(ListFile, TitlesAreMatchedAsSubstrings) {
    HistoryList history(History());
    ASSERT_EQ(history.AddEpisode("l2", "Abc2", 1, "", 0), AddOutcome::Added);
    // "Abc" is found inside "Abc2", so the shorter title counts as a duplicate.
    EXPECT_EQ(history.AddEpisode("l", "Abc", 1, "", 0), AddOutcome::Duplicate);
    ASSERT_EQ(history.AddEpisode("x", "Xyz", 2, "", 0), AddOutcome::Added);

    // Delete matches by substring as well: the key "Abc" removes the "Abc2" row.
    EXPECT_EQ(history.Delete("Abc"), 1);  // the only row containing it is Abc2
    EXPECT_EQ(RowTitles(history.Document()), std::vector<std::string>{Nbsp("Xyz")});

    // Two rows that both contain the key both go.
    ASSERT_EQ(history.AddEpisode("l", "Abc", 1, "", 0), AddOutcome::Added);
    HistoryList other(History());
    // Empties the table of the second document so it starts with no rows.
    other.Document().Body()->SetInnerHtml("<table><tbody></tbody></table>");
    ASSERT_EQ(other.AddEpisode("l2", "Abc2", 1, "", 0), AddOutcome::Added);
    ASSERT_EQ(other.Add({"Abc", "l"}), AddOutcome::Duplicate);
    // The raw table insert bypasses the duplicate test, which leaves two rows that both contain
    // "Abc".
    FirstTable(other.Document()).InsertRow(-1).InsertCell(0).SetInnerHtml(RowHtml({"Abc", "l"}));
    EXPECT_EQ(other.Delete("Abc"), 2);
    EXPECT_TRUE(FirstTable(other.Document()).Rows().empty());

    // An empty key deletes nothing.
    EXPECT_EQ(history.Delete(""), 0);
    // The history still holds "Abc" and "Xyz".
    EXPECT_EQ(FirstTable(history.Document()).Rows().size(), 2u);
}

// Local rows are keyed by the name before the first dot: "a.rmvb" collides with "a.avi", and the
// kept row still opens the first path.
TEST_F(ListFile, LocalFilesKeepOneRowPerNameBeforeTheFirstDot) {
    LocalFilmList local(Local());
    EXPECT_EQ(local.AddFile("a.avi", "/media/a.avi"), AddOutcome::Added);
    EXPECT_EQ(local.AddFile("a.rmvb", "/media/a.rmvb"), AddOutcome::Duplicate);
    LocalFilmList reloaded(Local());
    EXPECT_EQ(RowTitles(reloaded.Document()), std::vector<std::string>{Nbsp("a")});
    EXPECT_NE(reloaded.Document().Body()->InnerHtml().find("href=\"open:///media/a.avi\""),
              std::string::npos);
}

TEST_F(ListFile, MissingFileIsTheInstalledListAndAFileWithoutTableTakesNoRows) {
    fs::path missing = folder_.path() / "gone.htm";
    // A missing file loads as the installed list, and the first add creates the file.
    HistoryList fresh(missing);
    EXPECT_EQ(fresh.AddEpisode("l", "T", 1, "", 0), AddOutcome::Added);
    EXPECT_EQ(RowTitles(PlayListPage(missing).Document()), std::vector<std::string>{Nbsp("T")});

    fs::path tableless = folder_.path() / "odd.htm";
    ReplaceFileContent(tableless, std::string(kListHeadText) + "<p>no list</p>\r\n");
    std::string before = ReadFileContent(tableless);
    HistoryList odd(tableless);
    // Without a table, both adding and deleting throw, and the file stays untouched.
    EXPECT_THROW(odd.AddEpisode("l", "T", 1, "", 0), dom::DomError);
    EXPECT_THROW(odd.Delete("T"), dom::DomError);
    EXPECT_EQ(ReadFileContent(tableless), before);
}

// The write dies half-way (the file-size limit stands in for a full disk or a crash): the
// list file keeps its old content and no temporary file is left.
TEST_F(ListFile, AFailedSaveLeavesTheOldFile) {
    HistoryList history(History());
    ASSERT_EQ(history.AddEpisode("l", "First", 1, "", 0), AddOutcome::Added);
    std::string before = ReadFileContent(History());

    // The old limit is kept so the process limit can be restored right after the failing write.
    struct rlimit old_limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // By default SIGXFSZ ends the process when a write passes RLIMIT_FSIZE; ignored, the write
    // fails with EFBIG instead.
    struct sigaction ignore {};
    struct sigaction old_action {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &old_action), 0);
    struct rlimit small = old_limit;
    // Half the current file size is too small for the new content, which has one more row.
    small.rlim_cur = before.size() / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The add saves at once, so the write failure reaches the caller as std::system_error.
    EXPECT_THROW(history.AddEpisode("l", "Second", 2, "", 0), std::system_error);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    ::sigaction(SIGXFSZ, &old_action, nullptr);

    EXPECT_EQ(ReadFileContent(History()), before);
    // Only the two lists remain, so the temporary file of the failed write was removed.
    EXPECT_EQ(FilesIn(folder_.path()), (std::vector<std::string>{"bd.htm", "p.htm"}));
    // The row stayed in the document; the next save writes it.
    history.Save(BodyMarkup::Inner);
    EXPECT_EQ(RowTitles(PlayListPage(History()).Document()).size(), 2u);
}

TEST_F(ListFile, AFailedRenameLeavesNoTemporaryFile) {
    fs::path blocked = folder_.path() / "blocked.htm";
    // A non-empty directory at the target path makes the final rename fail.
    fs::create_directory(blocked);
    fs::create_directory(blocked / "inside");
    EXPECT_THROW(ReplaceFileContent(blocked, "text"), std::system_error);
    // The failed replace must not touch what was already at the target.
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(FilesIn(folder_.path()),
              (std::vector<std::string>{"bd.htm", "blocked.htm", "p.htm"}));
    // A missing parent folder is reported as an error rather than creating the folders.
    EXPECT_THROW(ReplaceFileContent(folder_.path() / "no" / "such.htm", "text"), std::system_error);
    // A path that exists but cannot be read as a file throws, instead of loading as an empty list.
    EXPECT_THROW(PlayListPage{blocked}, std::system_error);  // exists, cannot be read
}

// What a save killed before its rename leaves is removed; nothing else that merely looks
// alike.
TEST_F(ListFile, TemporariesLeftByAKilledSaveAreRemovedAndNothingElse) {
    // A leftover is a dot, the list's file name, a dot and six letters or digits. Kept names break
    // one part each: five or seven characters, no leading dot, another list's name, a '-' or a
    // trailing '~'.
    const std::vector<std::string> left = {".p.htm.aB3xYz", ".p.htm.000000"};
    const std::vector<std::string> kept = {".p.htm.short",   ".p.htm.toolong1", "p.htm.aB3xYz",
                                           ".bd.htm.aB3xYz", ".p.htm.a-3xYz",   ".p.htm.aB3xYz~"};
    for (const auto& name : left) {
        std::ofstream(folder_.path() / name) << "part of a list";
    }
    for (const auto& name : kept) {
        std::ofstream(folder_.path() / name) << "not ours";
    }
    // A folder and a link whose names fit the pattern stay, since only files are removed.
    fs::create_directory(folder_.path() / ".p.htm.Folder");
    fs::create_symlink(History(), folder_.path() / ".p.htm.Linked");

    // The return value counts the removed files.
    EXPECT_EQ(RemoveLeftTemporaries(History()), 2);

    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {".p.htm.Folder", ".p.htm.Linked", "bd.htm", "p.htm"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(folder_.path()), expected);
    // A folder that does not exist gives 0 rather than an error.
    EXPECT_EQ(RemoveLeftTemporaries(folder_.path() / "missing" / "p.htm"), 0);
}

}  // namespace
}  // namespace velloro
