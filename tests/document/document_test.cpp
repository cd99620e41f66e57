// Look-ups, the visible text, form values and the inline style.

#include <gtest/gtest.h>

#include "ui/document/html_document.h"

namespace velloro::dom {
namespace {

TEST(DocumentLookup, ByIdByNameAndByTagName) {
    HtmlDocument page = HtmlDocument::Parse(
        "<div id=urlinput>a$$b</div><div id=urlinput>second</div>"
        "<input type=hidden name=allid value=allplay><TABLE id=t></TABLE><table></table>");
    EXPECT_EQ(page.GetElementById("urlinput")->InnerHtml(), "a$$b");
    EXPECT_EQ(page.GetElementById("URLINPUT"), nullptr);  // ids are case-sensitive
    EXPECT_EQ(page.GetElementById("allid"), nullptr);
    EXPECT_EQ(page.AllItem("allid")->Value(), "allplay");
    EXPECT_EQ(page.GetElementsByTagName("Table").size(), 2u);
    EXPECT_EQ(page.FirstElementByTagName("table")->Id(), "t");
    // html, head, body, two divs, the input, two tables
    EXPECT_EQ(page.GetElementsByTagName("*").size(), 8u);
}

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

TEST_P(VisibleText, OfTheFirstElementOfTheBody) {
    HtmlDocument document = HtmlDocument::Parse(GetParam().body);
    const Element* first = document.Body()->Children().front()->AsElement();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->VisibleText(), GetParam().text);
}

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

TEST(FormValues, InputsTextareasAndSelects) {
    HtmlDocument page = HtmlDocument::Parse(
        "<input id=a value='all\nplay'><input id=b type=checkbox><input id=c type=hidden "
        "value=' x '><textarea id=d>\nline</textarea><select id=e><option>  one  "
        "two </option><option>three</select><p id=f>");
    EXPECT_EQ(page.GetElementById("a")->Value(), "allplay");
    EXPECT_EQ(page.GetElementById("b")->Value(), "on");
    EXPECT_EQ(page.GetElementById("c")->Value(), " x ");
    EXPECT_EQ(page.GetElementById("d")->Value(), "line");
    EXPECT_EQ(page.GetElementById("e")->Value(), "one two");
    EXPECT_EQ(page.GetElementById("f")->Value(), "");

    page.GetElementById("a")->SetValue("allclose");
    EXPECT_EQ(page.GetElementById("a")->Value(), "allclose");
    EXPECT_THROW(page.GetElementById("f")->SetValue("x"), DomError);
}

TEST(InlineStyle, SetsOnePropertyAndKeepsTheOthers) {
    HtmlDocument page = HtmlDocument::Parse("<body style='MARGIN: 5px; background: url(a;b)'>");
    Element& body = *page.Body();
    body.SetStyleProperty("margin", "0px");
    body.SetStyleProperty("border", "0px");
    EXPECT_EQ(body.GetAttribute("style"), "MARGIN: 0px; background: url(a;b); border: 0px");
    EXPECT_EQ(body.StyleProperty("Background"), "url(a;b)");
}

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
