// Look-ups, the visible text and the inline style.

#include <gtest/gtest.h>

#include "ui/document/html_document.h"

namespace velloro::dom {
namespace {

// With two elements sharing an id the first in document order is found; ids compare with case, tag
// names without, a name attribute is not an id, and "*" finds the html root first.
TEST(DocumentLookup, ByIdAndByTagName) {
    HtmlDocument page = HtmlDocument::Parse(
        "<div id=urlinput>a$$b</div><div id=urlinput>second</div>"
        "<input type=hidden name=allid value=allplay><TABLE id=t></TABLE><table></table>");
    EXPECT_EQ(page.GetElementById("urlinput")->InnerHtml(), "a$$b");
    EXPECT_EQ(page.GetElementById("URLINPUT"), nullptr);  // ids are case-sensitive
    EXPECT_EQ(page.GetElementById("allid"), nullptr);
    EXPECT_EQ(page.FirstElementByTagName("Table")->Id(), "t");
    EXPECT_EQ(page.FirstElementByTagName("*")->TagName(), "html");
}

// Even empty input or content that belongs only in the head yields both a head and a body.
TEST(DocumentLookup, EveryParsedDocumentHasHeadAndBody) {
    for (const char* html : {"", "x", "<table>", "<head><title>t</title>"}) {
        HtmlDocument document = HtmlDocument::Parse(html);
        ASSERT_NE(document.Body(), nullptr) << html;
        ASSERT_NE(document.Head(), nullptr) << html;
    }
}

struct TextCase {
    const char* name;
    const char* body;
    const char* text;
};

class VisibleText : public testing::TestWithParam<TextCase> {};

// Takes the first child of the body, which each case makes an element, and compares its visible
// text.
TEST_P(VisibleText, OfTheFirstElementOfTheBody) {
    HtmlDocument document = HtmlDocument::Parse(GetParam().body);
    const Element* first = document.Body()->Children().front()->AsElement();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->VisibleText(), GetParam().text);
}

// Cells are joined by a tab and rows by a newline, hidden parts are left out, and &nbsp; stays as
// U+00A0 (bytes C2 A0), never turned into a plain blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleText,
    testing::Values(
        TextCase{"ListRowLeavesOutTheHiddenDeleteCell",
                 "<table><tr><td><a title=Abc href='open://x'>Abc</a></td>"
                 "<td style='DISPLAY: none'><a href='delk://Abc'><img alt=删除></a>hidden</td>"
                 "<td>&nbsp;</td></tr></table>",
                 "Abc\t\xC2\xA0"},
        TextCase{"HiddenByStyleVariantsAndAttribute",
                 "<div>a<span style='color:red;display :NONE !important'>b</span>"
                 "<span hidden>c</span><span style='display:inline'>d</span></div>",
                 "ad"},
        TextCase{"ScriptStyleAndTemplateAreNotText",
                 "<div>a<script>s()</script><style>x{}</style><template>t</template>b</div>", "ab"},
        TextCase{"RowsBlocksAndLineBreaks",
                 "<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", "1\t2\n3"},
        TextCase{"TextIsNotCollapsed", "<p>  two  spaces<br>next</p>", "  two  spaces\nnext"},
        TextCase{"AHiddenElementGivesItsTextContent", "<div style='display:none'>a<b>b</b></div>",
                 "ab"}),
    [](const testing::TestParamInfo<TextCase>& param_info) { return param_info.param.name; });

// Property names compare without case, a semicolon inside url() does not split the declaration,
// and the later margin declaration overrides the earlier one.
TEST(InlineStyle, ReadsOnePropertyTheLastDeclarationWins) {
    HtmlDocument page =
        HtmlDocument::Parse("<body style='MARGIN: 5px; background: url(a;b); margin: 0px'>");
    EXPECT_EQ(page.Body()->StyleProperty("Background"), "url(a;b)");
    EXPECT_EQ(page.Body()->StyleProperty("margin"), "0px");
}

// Once a is detached, appending it under its own child b would form a cycle, so it throws and the
// tree stays as it was; a text node takes no children, and removing a node from something other
// than its parent throws.
TEST(TreeEdits, RefusesCyclesAndForeignChildren) {
    HtmlDocument page = HtmlDocument::Parse("<div id=a><div id=b></div></div>");
    Element& b = *page.GetElementById("b");
    Element& a = *page.GetElementById("a");
    std::unique_ptr<Node> detached = a.Parent()->RemoveChild(&a);
    EXPECT_THROW(b.AppendChild(std::move(detached)), DomError);
    ASSERT_EQ(detached.get(), &a);  // refused: the caller still owns it
    EXPECT_EQ(b.Parent(), &a);
    auto text = Node::MakeText("t");
    EXPECT_THROW(text->AppendChild(Node::MakeText("u")), DomError);
    EXPECT_THROW(page.Body()->RemoveChild(&b), DomError);  // not a child of the body
}

}  // namespace
}  // namespace velloro::dom
