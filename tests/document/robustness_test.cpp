// Deep trees and big inputs: walked and destroyed without recursion, many rows parse.

#include <gtest/gtest.h>

#include <string>

#include "ui/document/html_document.h"
#include "ui/document/tree_walk.h"

namespace velloro::dom {
namespace {

// Appends `piece` `times` times; zero or a negative count gives an empty string.
std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

TEST(DeepNesting, TreesBuiltByHandAreWalkedAndDestroyedWithoutRecursion) {
    auto root = Element::Make("div");
    Node* tip = root.get();
    // A chain of 300000 nested spans. TextContent, VisibleText, InnerHtml and the destructor must
    // each get through it without recursing per level.
    for (int i = 0; i < 300000; ++i) {
        tip = tip->AppendChild(Element::Make("span"));
    }
    tip->AppendChild(Node::MakeText("deep"));
    EXPECT_EQ(root->TextContent(), "deep");
    EXPECT_EQ(root->VisibleText(), "deep");
    // Each span serializes as "<span>" (6) plus "</span>" (7) = 13 characters, and the text adds
    // 4. The root div itself is not part of its InnerHtml.
    EXPECT_EQ(root->InnerHtml().size(), 300000 * 13 + 4);
    // Destroys the chain inside the test, so a failure shows up here.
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
    // The body's markup must equal the input exactly. Quoted attributes, "&nbsp;", the uppercase
    // style value and the bare <img> all have to come back unchanged.
    EXPECT_EQ(document.Body()->InnerHtml(), html);
}

}  // namespace
}  // namespace velloro::dom
