#pragma once
// The rows of a play-list page (history "p.htm", local films "bd.htm"): what a row holds
// (its title T and open target O), the row markup built from them, and the row operations
// on the first table of a list document: the texts the duplicate test searches, a new row
// at the top, the deletion by key. Saving lives in play_list_page.h.

#include <string>
#include <string_view>
#include <vector>

#include "ui/document/html_document.h"

namespace velloro {

// `text` as markup text or attribute value: "&", "<", ">" and '"' written as entities.
std::string EscapeMarkup(std::string_view text);

// What a new row shows (T) and starts (O).
struct ListRow {
    std::string title;
    std::string open_target;
    friend bool operator==(const ListRow&, const ListRow&) = default;
};

// A history row: T is the title with every space removed; O is the link as it came (with
// "reelnet://"), the series id, T followed by the episode text, and the next index,
// joined by "$$$".
ListRow HistoryRow(std::string_view link, std::string_view title, int series_id,
                   std::string_view episode, int next_index);
// A local film row: T is the file name up to its first "."; O the path as it stands (an
// open link keeps its inner slashes, and "\" is an ordinary character of a file name).
ListRow LocalRow(std::string_view file_name, std::string_view path);

// The markup of a row's first cell; parsed into the cell it becomes three cells: the link
// that opens the item, a hidden cell with the delete link, and an empty cell. The title and
// target are written escaped (&, <, >, "), so that any text comes back exactly; text
// without those characters is written as it stands.
std::string RowHtml(const ListRow& row);

// The text a row is tested with: its visible text (the hidden delete cell left out; cells
// separated by a tab), trimmed of spaces.
std::string RowText(const dom::Element& row);

// The first table of a list document; dom::DomError when the document has none.
dom::Element& FirstTable(const dom::HtmlDocument& document);

// The text (RowText) of every row of the first table, first to last; dom::DomError when
// the document has no table.
std::vector<std::string> RowTextsOf(const dom::HtmlDocument& document);
// A row at the top of the first table, with one cell whose inner HTML is RowHtml(row);
// returns the new row.
dom::Element& InsertRowAtTop(dom::HtmlDocument& document, const ListRow& row);
// Walks the rows from the last to the first and deletes every row whose text contains
// `key`; returns how many went. `row_texts` holds RowTextsOf(document) and loses the texts
// of the rows deleted. An empty key deletes nothing: every row contains the empty text,
// and a delete link without a title must not wipe the list.
int DeleteRowsContaining(dom::HtmlDocument& document, std::string_view key,
                         std::vector<std::string>& row_texts);

}  // namespace velloro
