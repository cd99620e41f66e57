/*
 * Builds the title and open target of history and local-film rows, writes a row as escaped cell
 * markup, and reads, inserts and deletes rows of a list document's first table.
 * DeleteRowsContaining indexes its texts side by side with the table's rows, so they must come
 * from RowTextsOf on the same rows, in the same order.
 */
#include "player/lists/list_rows.h"

#include <vector>

#include "player/lists/list_text.h"

namespace velloro {

// A title or target goes into the markup escaped, so that the parsed row holds it exactly.
// Unescaped, a title with a quote would end its attribute early, and its delete link
// would then carry a shorter key that matches other rows too.
std::string EscapeMarkup(std::string_view text) {
    // Only the four characters that could end a double-quoted attribute or open a tag change; for
    // example a"b becomes a&quot;b. A single quote stays as it is, since RowHtml quotes every
    // attribute with double quotes.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

ListRow HistoryRow(std::string_view link, std::string_view title, int series_id,
                   std::string_view episode, int next_index) {
    // For example, title "My Show", id 7, episode "E01" and index 3 give T "MyShow" and O
    // "link$$$7$$$MyShowE01$$$3".
    std::string t = ReplaceAll(title, " ", "");
    std::string o = std::string(link) + "$$$" + std::to_string(series_id) + "$$$" + t +
                    std::string(episode) + "$$$" + std::to_string(next_index);
    return {t, o};
}

ListRow LocalRow(std::string_view file_name, std::string_view path) {
    // "film.part1.mp4" gives "film"; a name without a dot passes npos to substr, which keeps the
    // whole name.
    return {std::string(file_name.substr(0, file_name.find('.'))), std::string(path)};
}

std::string RowHtml(const ListRow& row) {
    // Escaped once and used three times: in the title attribute, as the link text and as the
    // delete key.
    std::string title = EscapeMarkup(row.title);
    std::string html = "<A title=\"";
    html += title;
    html += "\" href=\"open://";
    html += EscapeMarkup(row.open_target);
    html += "\">";
    html += title;
    html += "</A></TD><TD style=\"DISPLAY: none\" width=\"4%\"><A href=\"delk://";
    html += title;
    html += "\"><IMG alt=删除 src=\"i.gif\"></A></TD><TD>&nbsp;</TD>";
    return html;
}

std::string RowText(const dom::Element& row) {
    return TrimSpaces(row.VisibleText());
}

dom::Element& FirstTable(const dom::HtmlDocument& document) {
    dom::Element* table = document.FirstElementByTagName("table");
    if (table == nullptr) {
        throw dom::DomError("the list document has no table");
    }
    return *table;
}

std::vector<std::string> RowTextsOf(const dom::HtmlDocument& document) {
    std::vector<std::string> texts;
    for (const dom::Element* row : FirstTable(document).Rows()) {
        texts.push_back(RowText(*row));
    }
    return texts;
}

dom::Element& InsertRowAtTop(dom::HtmlDocument& document, const ListRow& row) {
    dom::Element& inserted = FirstTable(document).InsertRow(0);
    inserted.InsertCell(0).SetInnerHtml(RowHtml(row));
    return inserted;
}

int DeleteRowsContaining(dom::HtmlDocument& document, std::string_view key,
                         std::vector<std::string>& row_texts) {
    dom::Element& table = FirstTable(document);
    // The table is looked up first, so a list without one throws even when the key is empty.
    if (key.empty()) {
        return 0;
    }
    std::vector<dom::Element*> rows = table.Rows();
    int deleted = 0;
    // Going backwards means removing row i leaves the indices below it valid in both rows and
    // row_texts; row_texts must be at least as long as rows.
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (row_texts[i].find(key) != std::string::npos) {
            // The rows after i are gone already, so this is deleteRow(i) of the table.
            rows[i]->Parent()->RemoveChild(rows[i]);
            row_texts.erase(row_texts.begin() + static_cast<std::ptrdiff_t>(i));
            ++deleted;
        }
    }
    return deleted;
}

}  // namespace velloro
