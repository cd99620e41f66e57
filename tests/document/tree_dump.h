/*
 * Renders the subtree under `root` as text for comparing two trees, one line per node that
 * WalkDescendants visits. Each line is indented two spaces per level below `root`. Elements show
 * an svg: or math: prefix, the tag and every attribute in order. Text, comment and doctype nodes
 * show their data in brackets. Depth is found separately for each node by climbing parent pointers
 * back to `root`.
 */
#pragma once
// A readable dump of a document tree, one node a line, for comparing two trees.

#include <string>

#include "ui/document/element.h"
#include "ui/document/tree_walk.h"

namespace velloro::dom {

inline std::string DumpTree(const Node& root) {
    std::string out;
    // Counts Parent() steps until `root` is reached, so a child of `root` gives 1 (two spaces) and
    // a grandchild gives 2. The node must lie under `root`, because the loop stops only on
    // reaching it.
    auto depth_of = [&root](const Node& node) {
        int depth = 0;
        for (const Node* n = &node; n != &root; n = n->Parent()) {
            ++depth;
        }
        return depth;
    };
    WalkDescendants(root, [&](const Node& node) {
        out.append(static_cast<std::size_t>(depth_of(node)) * 2, ' ');
        switch (node.Kind()) {
            case NodeKind::Element: {
                const Element& e = *node.AsElement();
                // Elements in the HTML namespace get no prefix, so they differ from svg and math
                // elements of the same tag.
                out += e.NameSpace() == Namespace::Svg      ? "svg:"
                       : e.NameSpace() == Namespace::MathMl ? "math:"
                                                            : "";
                out += "<" + e.TagName();
                for (const Attribute& a : e.Attributes()) {
                    // Brackets around the value keep empty values and values with spaces visible
                    // in the dump.
                    out += " " + a.name + "=[" + a.value + "]";
                }
                out += ">";
                break;
            }
            case NodeKind::Text:
                out += "#text[" + node.Data() + "]";
                break;
            case NodeKind::Comment:
                out += "#comment[" + node.Data() + "]";
                break;
            case NodeKind::Doctype:
                out += "#doctype[" + node.Data() + "]";
                break;
            // A document node adds nothing but its indentation and the newline.
            case NodeKind::Document:
                break;
        }
        out += "\n";
        // Continue on every node, so the whole subtree is dumped.
        return WalkStep::Continue;
    });
    return out;
}

}  // namespace velloro::dom
