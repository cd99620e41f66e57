// Markup in and out: what a browser builds from messy pages, and that what we write parses
// back to the same tree.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/document/tree_dump.h"
#include "ui/document/html_document.h"
#include "ui/document/html_parser.h"

namespace velloro::dom {
namespace {

// One named input for the round-trip table.
struct RoundTripCase {
    const char* name;
    const char* html;
};

class MarkupRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Parses, writes, parses the output again and compares the trees; writing the second tree must
// also reproduce the first output exactly, so one parse turns any input into markup that is stable
// under further rounds.
TEST_P(MarkupRoundTrip, SerialisedDocumentParsesBackToTheSameTree) {
    HtmlDocument first = HtmlDocument::Parse(GetParam().html);
    std::string written = first.Serialize();
    HtmlDocument second = HtmlDocument::Parse(written);
    EXPECT_EQ(DumpTree(second.Root()), DumpTree(first.Root())) << written;
    EXPECT_EQ(second.Serialize(), written);
}

// The parsing rules drop a newline right after a pre, textarea or listing start tag, so the
// leading-newline case holds only if the writer puts back what the tree keeps; the raw-text case
// needs script and style bodies written without escaping.
INSTANTIATE_TEST_SUITE_P(
    MessyPages, MarkupRoundTrip,
    testing::Values(
        RoundTripCase{"TableWithoutTbody", "<table><tr><td>a</td><td>b</td></tr></table>"},
        RoundTripCase{"UnclosedCellsAndRows", "<table><tr><td>a<td>b<tr><td>c</table>tail"},
        RoundTripCase{"QuotesAndAmpersandsInAttributes",
                      "<a title='say \"hi\" &amp; bye' href=x?a=1&b=2&amp;c=<3>>&lt;x&gt; & y</a>"},
        RoundTripCase{"ChineseTextAndNoBreakSpace",
                      "<meta charset=utf-8><p>历史观看&nbsp;本地影片 \xC2\xA0<img alt=删除></p>"},
        RoundTripCase{"LeadingLineBreaksInPreAndTextarea",
                      "<pre>\n\nx</pre><textarea>\n\ny</textarea><listing>\n\nz</listing>"},
        RoundTripCase{"RawTextElements",
                      "<script>if (a < b && c) document.write('</p>')</script>"
                      "<style>a > b { content: \"&amp;\" }</style><xmp><b>&amp;</xmp>"},
        RoundTripCase{"CommentsDoctypeAndVoids",
                      "<!DOCTYPE html><!-- head --><br/><hr><input value=\"a\"><div/>x</div>"},
        RoundTripCase{"MisnestedFormatting", "<b>1<i>2</b>3</i>4<p>5<b>6<div>7</b>8</div>"},
        RoundTripCase{"FosterParentedContent",
                      "<table>text<p>para</p><tr><td>cell</td></tr></table>"},
        RoundTripCase{"ForeignContent",
                      "<svg viewBox='0 0 1 1'><foreignObject><p>x</p></foreignObject>"
                      "<circle r=1 xlink:href=#a /></svg><math><mi>x</mi></math>"},
        RoundTripCase{"UnknownTagsAndTemplate",
                      "<x-row data-id=\"1\">a</x-row><template><tr><td>t</td></tr></template>"},
        RoundTripCase{"BrokenBytesAndLineEndings",
                      "a\r\nb\rc\xff\xfe<p title=\"x\r\ny\">\xE5\x8E</p>"},
        RoundTripCase{"EntitiesWithoutSemicolon", "&copy 2024 &amp &lt;tag&gt; &#x4E2D;&#25991;"},
        RoundTripCase{"ListFileAfterManySaves",
                      "<html><head><title></title></head><body><table><tbody><tr><td><a "
                      "title=\"T\" href=\"open://x$$$1\">T</a></td></tr></tbody></table>\n\n"
                      "</body></html>\r\n\r\n"}),
    [](const testing::TestParamInfo<RoundTripCase>& param_info) { return param_info.param.name; });

// The uppercase names given to Make and SetAttribute come out in lower case; &, <, > and U+00A0
// are escaped in text, and in attributes the double quote as well.
TEST(MarkupOut, EscapesTextAndAttributesAndWritesNoSelfClosingTags) {
    HtmlDocument document = HtmlDocument::Parse("<body>");
    Element& body = *document.Body();
    auto link = Element::Make("A");
    link->SetAttribute("TITLE", "a\"b&c\xC2\xA0<d>");
    link->AppendChild(Node::MakeText("x < y & z\xC2\xA0"));
    body.AppendChild(std::move(link));
    auto image = Element::Make("img");
    image->AppendChild(Node::MakeText("dropped"));  // a void element writes no content
    body.AppendChild(std::move(image));
    body.AppendChild(Element::Make("div"));

    EXPECT_EQ(
        body.InnerHtml(),
        "<a title=\"a&quot;b&amp;c&nbsp;&lt;d&gt;\">x &lt; y &amp; z&nbsp;</a><img><div></div>");
    // OuterHtml is InnerHtml wrapped in the element's own start and end tags.
    EXPECT_EQ(body.OuterHtml(), "<body>" + body.InnerHtml() + "</body>");
}

// A damaged file can leave attribute names that markup cannot carry back; they are left
// out, so what is written reads back as written.
TEST(MarkupOut, LeavesOutAttributeNamesThatCannotBeWrittenBack) {
    // Names that are empty or hold a blank, quote, slash, equals or greater-than sign are dropped,
    // so only width is written, and reparsing and rewriting gives the same text.
    HtmlDocument document = HtmlDocument::Parse("<body>");
    auto cell = Element::Make("p");
    for (const char* name : {"", "a b", "a\"b", "a/b", "a=b", "a>b"}) {
        cell->SetAttribute(name, "0");
    }
    cell->SetAttribute("width", "4%");
    document.Body()->AppendChild(std::move(cell));
    const std::string written = document.Serialize();
    EXPECT_NE(written.find("<p width=\"4%\">"), std::string::npos) << written;
    EXPECT_EQ(HtmlDocument::Parse(written).Serialize(), written);
}

// Setting the first cell's markup: "</TD>" closes the cell, and the TD tags after it open new
// cells placed after it and before "last"; tags come out in lower case and unquoted values gain
// quotes.
TEST(MarkupIn, CellMarkupThatClosesTheCellOpensFurtherCellsOfTheRow) {
    HtmlDocument document =
        HtmlDocument::Parse("<table><tr><td>old</td><td>last</td></tr></table>");
    Element& row = *document.FirstElementByTagName("table")->Rows()[0];
    row.Cells()[0]->SetInnerHtml(
        "<A title=\"T\" href=\"open://O\">T</A></TD><TD style=\"DISPLAY: none\" width=\"4%\">"
        "<A href=\"delk://T\"><IMG alt=删除 src=\"i.gif\"></A></TD><TD>&nbsp;</TD>");

    EXPECT_EQ(row.InnerHtml(),
              "<td><a title=\"T\" href=\"open://O\">T</a></td>"
              "<td style=\"DISPLAY: none\" width=\"4%\"><a href=\"delk://T\"><img alt=\"删除\" "
              "src=\"i.gif\"></a></td><td>&nbsp;</td><td>last</td>");
}

// Markup set into an element is parsed in that element's context, so the same tags can give
// different trees.
TEST(MarkupIn, FragmentsParseInTheirElementsContext) {
    HtmlDocument document =
        HtmlDocument::Parse("<div id=d></div><table><tbody id=b></tbody></table><select id=s>");
    // A cell outside a row follows the HTML5 algorithm: cell tags are ignored.
    Element& lone = *document.Body()->AppendChild(Element::Make("td"))->AsElement();
    lone.SetInnerHtml("a</td><td>b");
    EXPECT_EQ(lone.OuterHtml(), "<td>ab</td>");

    Element& div = *document.GetElementById("d");
    // Outside a table, row and cell tags are ignored, leaving "x", and a second p closes the
    // first.
    div.SetInnerHtml("<tr><td>x</td></tr><p>a<p>b");
    EXPECT_EQ(div.InnerHtml(), "x<p>a</p><p>b</p>");

    Element& body = *document.GetElementById("b");
    // Inside a tbody the unclosed cells and row are built and closed.
    body.SetInnerHtml("<tr><td>1<td>2");
    EXPECT_EQ(body.InnerHtml(), "<tr><td>1</td><td>2</td></tr>");

    Element& select = *document.GetElementById("s");
    // Inside a select an option closes the one before it, the div tag is dropped but its text
    // kept, and the bare selected attribute is written as selected="".
    select.SetInnerHtml("<option>a<option selected value=v>b<div>c</div>");
    EXPECT_EQ(select.InnerHtml(),
              "<option>a</option><option selected=\"\" value=\"v\">bc</option>");
}

// Random tag soup from a fixed seed. Some soups build trees that no markup reproduces, in
// browsers too (a link inside a link, a p inside a p through foster parenting, HTML inside
// SVG); what we write, though, always reads back to the same tree, and nothing crashes.
TEST(MarkupRoundTripSoup, WrittenMarkupReadsBackToTheSameTree) {
    // Pieces chosen to stress the parser: table, formatting, list, SVG, select and template tags,
    // raw-text and pre/textarea newlines, entities, a frameset and quotes inside attribute values.
    const char* pieces[] = {"<table>",
                            "<tr>",
                            "<td>",
                            "</td>",
                            "</tr>",
                            "</table>",
                            "<tbody>",
                            "<p>",
                            "</p>",
                            "<b>",
                            "</b>",
                            "<i>",
                            "</i>",
                            "<a href='&x\"'>",
                            "</a>",
                            "<li>",
                            "<ul>",
                            "</ul>",
                            "<br>",
                            "<div>",
                            "</div>",
                            "<svg>",
                            "<path/>",
                            "</svg>",
                            "<select>",
                            "<option>",
                            "<template>",
                            "</template>",
                            "<img alt='\"删除\"'>",
                            "<!-- c -->",
                            "text ",
                            "中文",
                            "&amp;",
                            "&nbsp;",
                            "&lt;",
                            "<script>x<y</script>",
                            "<textarea>\n",
                            "</textarea>",
                            "<pre>\n",
                            "<frameset>"};
    // A fixed seed makes every run build the same soups, so a failure can be repeated.
    std::mt19937 random(20240607);
    // Both bounds are inclusive, hence the size minus one as the top index.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    // 500 rounds, each joining 60 randomly chosen pieces.
    for (int round = 0; round < 500; ++round) {
        std::string html;
        for (int i = 0; i < 60; ++i) {
            html += pieces[pick(random)];
        }
        // The tree built from the raw soup is never compared, since some soups give trees no
        // markup can reproduce; checking starts with the tree read back from our own output.
        std::string written = HtmlDocument::Parse(html).Serialize();
        HtmlDocument second = HtmlDocument::Parse(written);
        std::string rewritten = second.Serialize();
        HtmlDocument third = HtmlDocument::Parse(rewritten);
        // Compares the trees of the second and third parses, both read from written markup; ASSERT
        // stops at the first failing round and prints the soup that caused it.
        ASSERT_EQ(DumpTree(third.Root()), DumpTree(second.Root())) << html;
        ASSERT_EQ(third.Serialize(), rewritten) << html;
    }
}

}  // namespace
}  // namespace velloro::dom
