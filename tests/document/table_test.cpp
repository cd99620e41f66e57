// The table operations, as a browser's table API behaves.

#include <gtest/gtest.h>

#include "ui/document/html_document.h"

namespace velloro::dom {
namespace {

// Joins row ids in Rows() order, with "?" for a row without an id. Ids are not separated, so
// "hb1b2f" reads as the rows h, b1, b2, f.
std::string RowIds(const Element& table) {
    std::string ids;
    for (const Element* row : table.Rows()) {
        ids += row->Id().empty() ? "?" : row->Id();
    }
    return ids;
}

TEST(TableRows, HeadRowsFirstThenBodyRowsThenFootRows) {
    HtmlDocument document = HtmlDocument::Parse(
        "<table><tfoot><tr id=f></tr></tfoot><tbody><tr id=b1></tr></tbody>"
        "<thead><tr id=h></tr></thead><tbody><tr id=b2></tr></tbody></table>");
    // The tfoot comes first in the source and the thead third, yet the head row comes first and
    // the foot row last. The two tbody rows keep their source order.
    EXPECT_EQ(RowIds(*document.FirstElementByTagName("table")), "hb1b2f");
}

TEST(TableRows, InsertRowGoesWhereTheBrowserPutsIt) {
    // The installed list: an empty tbody. Rows go into it, the newest at the top.
    HtmlDocument list = HtmlDocument::Parse("<table><tbody></tbody></table>");
    Element& table = *list.FirstElementByTagName("table");
    table.InsertRow(0).SetAttribute("id", "a");
    table.InsertRow(0).SetAttribute("id", "b");
    table.InsertRow(-1).SetAttribute("id", "c");
    table.InsertRow(3).SetAttribute("id", "d");
    // Trace: 0 into an empty tbody gives "a", 0 again gives "ba", and -1 appends to give "bac".
    // Then 3 equals the row count and appends, giving "bacd".
    EXPECT_EQ(RowIds(table), "bacd");
    EXPECT_EQ(table.InnerHtml(),
              "<tbody><tr id=\"b\"></tr><tr id=\"a\"></tr><tr id=\"c\"></tr><tr id=\"d\"></tr>"
              "</tbody>");

    // No section and no rows: a tbody is made.
    HtmlDocument bare;
    // Built by hand, so the table has no section at all when InsertRow runs.
    auto made = Element::Make("table");
    Element& empty = *made;
    bare.Body()->AppendChild(std::move(made));
    empty.InsertRow(0);
    EXPECT_EQ(empty.InnerHtml(), "<tbody><tr></tr></tbody>");

    // Index 0 of a table with a head row inserts into the head.
    HtmlDocument headed = HtmlDocument::Parse("<table><thead><tr id=h></thead><tr id=b></table>");
    Element& with_head = *headed.FirstElementByTagName("table");
    // Index 0 puts the new row before the head row "h", inside the thead.
    with_head.InsertRow(0).SetAttribute("id", "n");
    EXPECT_EQ(with_head.Rows()[0]->Parent()->AsElement()->TagName(), "thead");
    EXPECT_EQ(RowIds(with_head), "nhb");
}

TEST(TableRows, IndexOutOfRangeIsRefused) {
    // With one row, InsertRow takes -1 through 1 and DeleteRow takes 0 or -1. The row's single
    // cell makes 2 out of range for InsertCell. Rows on a p element is refused.
    HtmlDocument document = HtmlDocument::Parse("<table><tr id=a><td>1</td></tr></table><p id=p>");
    Element& table = *document.FirstElementByTagName("table");
    EXPECT_THROW(table.InsertRow(2), DomError);
    EXPECT_THROW(table.InsertRow(-2), DomError);
    EXPECT_THROW(table.DeleteRow(1), DomError);
    EXPECT_THROW(table.DeleteRow(-2), DomError);
    EXPECT_THROW(table.Rows()[0]->InsertCell(2), DomError);
    EXPECT_THROW(document.GetElementById("p")->Rows(), DomError);
    // None of the refused calls changed the table.
    EXPECT_EQ(RowIds(table), "a");

    // -1 deletes the last row, and on an empty table -1 does nothing instead of throwing.
    table.DeleteRow(-1);
    table.DeleteRow(-1);  // no rows left: nothing happens
    EXPECT_TRUE(table.Rows().empty());
}

TEST(TableRows, DeleteRowAndInsertCellsByIndex) {
    // Unclosed td and tr tags: row a gets two cells, while b and c get none.
    HtmlDocument document =
        HtmlDocument::Parse("<table><tr id=a><td>1<td>2<tr id=b><tr id=c></table>");
    Element& table = *document.FirstElementByTagName("table");
    table.DeleteRow(1);
    EXPECT_EQ(RowIds(table), "ac");
    Element& row = *table.Rows()[0];
    // Inserts before the cell "2"; then -1 appends an empty cell at the end.
    row.InsertCell(1).SetInnerHtml("new");
    row.InsertCell(-1);
    EXPECT_EQ(row.InnerHtml(), "<td>1</td><td>new</td><td>2</td><td></td>");
    EXPECT_EQ(row.Cells().size(), 4u);
}

}  // namespace
}  // namespace velloro::dom
