// Deep nesting and big inputs: parsing stays fast, nothing crashes, no text is lost, and
// ordinary pages are never flattened.

#include <gtest/gtest.h>

#include <string>

#include "ui/document/html_document.h"
#include "ui/document/nesting_guard.h"
#include "ui/document/tree_walk.h"

namespace velloro::dom {
namespace {

std::size_t MaxDepth(const Node& root) {
    std::size_t deepest = 0;
    WalkDescendants(root, [&](const Node& node) {
        std::size_t depth = 0;
        for (const Node* n = &node; n != &root; n = n->Parent()) {
            ++depth;
        }
        deepest = std::max(deepest, depth);
        return WalkStep::Continue;
    });
    return deepest;
}

std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Unflattened, each of these would take the parser minutes.
TEST(DeepNesting, IsFlattenedAtTheBrowserLimitWithoutLosingText) {
    // A cell outside any table is dropped by the parser, so it closes nothing; formatting
    // elements closed by the end of an element around them open again, one level deeper
    // each time.
    for (std::string_view open : {"<div>", "<b>", "<span><i>", "<table><tr><td>", "<svg><g>",
                                  "<td><b><td>", "<button><i>", "<p><b><button>"}) {
        std::string html = Repeat(std::string(open) + "x", 50000);
        HtmlDocument document = HtmlDocument::Parse(html);
        EXPECT_LE(MaxDepth(document.Root()), kMaxNestingDepth + 8) << open;
        EXPECT_EQ(document.Body()->TextContent(), Repeat("x", 50000)) << open;
        HtmlDocument again = HtmlDocument::Parse(document.Serialize());
        EXPECT_EQ(again.Body()->TextContent(), Repeat("x", 50000)) << open;
    }
}

// Formatting elements that differ in their attributes are all kept active, so each
// paragraph opens all of the earlier ones again.
TEST(DeepNesting, FormattingElementsThatAllDifferAreFlattenedToo) {
    std::string html;
    for (int i = 0; i < 1000; ++i) {
        html += "<p><font color=\"#" + std::to_string(100000 + i) + "\">x";
    }
    HtmlDocument document = HtmlDocument::Parse(html);
    EXPECT_LE(MaxDepth(document.Root()), kMaxNestingDepth + 8);
    EXPECT_EQ(document.Body()->TextContent(), Repeat("x", 1000));
}

TEST(DeepNesting, OrdinaryPagesWithManyUnclosedElementsPassUnchanged) {
    const char* pages[] = {
        "<ul>",      // list items close each other
        "<table>",   // cells and rows close each other
        "<select>",  // options close each other
        "<div>",     // paragraphs close each other, links close each other
    };
    const char* items[] = {"<li><p>x<b>y", "<tr><td>x<td><a href=1>y", "<option>x",
                           "<p>x<a href=1>y<a href=2>z"};
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        std::string html = pages[i] + Repeat(items[i], 5000);
        EXPECT_FALSE(CapNesting(html).has_value()) << items[i];
    }
}

TEST(DeepNesting, TreesBuiltByHandAreWalkedAndDestroyedWithoutRecursion) {
    auto root = Element::Make("div");
    Node* tip = root.get();
    for (int i = 0; i < 300000; ++i) {
        tip = tip->AppendChild(Element::Make("span"));
    }
    tip->AppendChild(Node::MakeText("deep"));
    EXPECT_EQ(root->TextContent(), "deep");
    EXPECT_EQ(root->VisibleText(), "deep");
    EXPECT_EQ(root->InnerHtml().size(), 300000 * 13 + 4);
    root.reset();
}

TEST(BigInput, AListOfManyRowsParses) {
    std::string html = "<table><tbody>" +
                       Repeat(
                           "<tr><td><a title=\"T\" href=\"open://x\">T</a></td>"
                           "<td style=\"DISPLAY: none\"><a href=\"delk://T\"><img></a></td>"
                           "<td>&nbsp;</td></tr>",
                           50000) +
                       "</tbody></table>";
    HtmlDocument document = HtmlDocument::Parse(html);
    EXPECT_EQ(document.FirstElementByTagName("table")->Rows().size(), 50000u);
    EXPECT_EQ(document.Body()->InnerHtml(), html);
}

}  // namespace
}  // namespace velloro::dom
