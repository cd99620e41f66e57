#pragma once
// A play-list page: the history ("p.htm") or the local films ("bd.htm"), a list file in
// the program folder held as a document. It adds a row unless one already carries the
// title, deletes rows by key, and writes the file back whole. It neither shows the page
// nor refreshes panes, and it does not touch the window's state boxes: the caller writes
// `AddNameOk` from the outcome of an addition.
//
// A list file is the head text, then the body's markup on one line, then CR LF, in UTF-8.
// After an addition the body's inner HTML is written, after a deletion its outer HTML;
// both load back to the same list. Line breaks at the end of the body (the file's own
// CR LF read back) are not written again, so a list saved many times does not grow.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/lists/list_rows.h"
#include "ui/document/html_document.h"

namespace velloro {

// The head of every list file, exactly.
inline constexpr std::string_view kListHeadText =
    "<html><head><title></title><style "
    "type=\"text/css\">*{margin:0;padding:0;border:0px;}body{overflow:auto;background:#212121;"
    "}html{scrollbar-face-color:#2A2929;scrollbar-highlight-color:#353434;scrollbar-shadow-"
    "color:#000000;scrollbar-3dlight-color:#000000;scrollbar-arrow-color:#515151;scrollbar-"
    "track-color:#1F1D1C;scrollbar-darkshadow-color:#201F1E;}a:link,a:visited,a:active,a:"
    "hover{color:#DBDBDB;text-decoration:none;display:block}td{padding-left:13px;height:25px;"
    "line-height:25px;font-size:12px;border-bottom:1px solid "
    "#161616;color:#DBDBDB;}td img{width:11px;height:11px;margin-top:2px;}</style></head>";

// The body of a list with no rows, as the program folder gets it on installation.
inline constexpr std::string_view kEmptyListBody =
    "<table width=\"100%\" border=\"0\" cellspacing=\"0\" "
    "cellpadding=\"0\"><tbody></tbody></table>";

enum class BodyMarkup { Inner, Outer };

enum class AddOutcome {
    Added,      // the row is at the top and the file is saved
    Duplicate,  // a row already carries the title: nothing changed; `AddNameOk` becomes ""
};

// The text of a list file for this document: head text, body markup, CR LF.
// dom::DomError when the document has no body.
std::string ListFileText(const dom::HtmlDocument& document, BodyMarkup form);

class PlayListPage {
  public:
    // Reads the list file. A file that does not exist gives the list as installed (head
    // text and an empty table), so the list works again once it has been removed; the file
    // appears with the first save. A damaged file (not nested as lists are written, see
    // list_nesting.h) is copied beside the list under a name of its own and the list
    // starts as installed too; the next save writes that list over it. A file without a
    // table is kept as it is: rows cannot be added to it. std::system_error when the file
    // exists but cannot be read, or a damaged one cannot be copied.
    explicit PlayListPage(std::filesystem::path file);
    PlayListPage(std::filesystem::path file, dom::HtmlDocument document);

    const std::filesystem::path& File() const { return file_; }
    // The document to change: the row texts kept for the duplicate test are read again
    // after it.
    dom::HtmlDocument& Document() {
        rowTexts_.reset();
        return document_;
    }
    const dom::HtmlDocument& Document() const { return document_; }

    // Whether some row's text contains `title` (the duplicate test; exact, case-sensitive
    // substring test). dom::DomError when the list has no table.
    bool HasRow(std::string_view title) const;
    // Adds `row` at the top and saves with the inner form, unless some row's text
    // contains its title. Throws dom::DomError when the list has no table (nothing
    // changes), std::system_error when the save fails (the row stays in the document, the
    // file keeps its old content).
    AddOutcome Add(const ListRow& row);
    // Deletes the rows whose text contains `key` (none for an empty key) without saving;
    // returns how many went. dom::DomError when the list has no table.
    int Delete(std::string_view key) { return DeleteRowsContaining(document_, key, RowTexts()); }

    // Writes the list file whole (ReplaceFileContent). std::system_error on failure;
    // dom::DomError, writing nothing, for a list that would not pass the depth rule.
    void Save(BodyMarkup form) const { SaveAs(file_, form); }
    void SaveAs(const std::filesystem::path& file, BodyMarkup form) const;

  private:
    // The text of each row, first to last, read from the document once and then kept in
    // step with the rows this page adds and deletes, so that the duplicate test and the
    // deletion of a long list do not take every row's text again each time.
    std::vector<std::string>& RowTexts() const;

    std::filesystem::path file_;
    dom::HtmlDocument document_;
    mutable std::optional<std::vector<std::string>> rowTexts_;
};

// The history: rows for series episodes.
class HistoryList : public PlayListPage {
  public:
    using PlayListPage::PlayListPage;
    // The row of a reelnet link's fields (HistoryRow), added and saved.
    AddOutcome AddEpisode(std::string_view link, std::string_view title, int series_id,
                          std::string_view episode, int next_index) {
        return Add(HistoryRow(link, title, series_id, episode, next_index));
    }
};

// The local films: rows for files that were played.
class LocalFilmList : public PlayListPage {
  public:
    using PlayListPage::PlayListPage;
    AddOutcome AddFile(std::string_view file_name, std::string_view path) {
        return Add(LocalRow(file_name, path));
    }
};

}  // namespace velloro
