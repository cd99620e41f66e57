// The visible text of an element (what a reader sees of it, as innerText gives it).

#include <algorithm>
#include <vector>

#include "ui/document/element.h"

namespace velloro::dom {
namespace {

// Only HTML-namespace elements match; an element with one of these tags in another namespace is
// still walked.
bool NeverRendered(const Element& e) {
    static constexpr std::string_view kNames[] = {"head",     "script", "style",
                                                  "template", "title",  "noscript"};
    return e.NameSpace() == Namespace::Html &&
           std::find(std::begin(kNames), std::end(kNames), e.TagName()) != std::end(kNames);
}

bool Skipped(const Element& e) {
    return e.IsHiddenByItself() || NeverRendered(e);
}

bool IsBlock(const Element& e) {
    static constexpr std::string_view kBlocks[] = {
        "address",    "article", "aside",  "blockquote", "caption", "center", "dd",
        "details",    "dialog",  "dir",    "div",        "dl",      "dt",     "fieldset",
        "figcaption", "figure",  "footer", "form",       "h1",      "h2",     "h3",
        "h4",         "h5",      "h6",     "header",     "hgroup",  "hr",     "li",
        "main",       "menu",    "nav",    "ol",         "p",       "pre",    "section",
        "summary",    "table",   "tbody",  "thead",      "tfoot",   "tr",     "ul"};
    return e.NameSpace() == Namespace::Html &&
           std::find(std::begin(kBlocks), std::end(kBlocks), e.TagName()) != std::end(kBlocks);
}

bool IsCell(const Element& e) {
    return e.Is("td") || e.Is("th");
}

// A cell after another shown cell of its row.
bool FollowsShownCell(const Element& cell) {
    // Scans the row's children up to the cell and reports whether an earlier td or th is not
    // skipped. Example: in a row of a hidden th, td A and td B, A gets no tab and B gets one.
    const Node* row = cell.Parent();
    if (row == nullptr) {
        return false;
    }
    for (const auto& sibling : row->Children()) {
        if (sibling.get() == &cell) {
            return false;
        }
        const Element* e = sibling->AsElement();
        if (e != nullptr && IsCell(*e) && !Skipped(*e)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// If this element or any ancestor is skipped, the plain TextContent is returned instead of the
// walk below.
std::string Element::VisibleText() const {
    for (const Node* n = this; n != nullptr; n = n->Parent()) {
        const Element* e = n->AsElement();
        if (e != nullptr && Skipped(*e)) {
            return TextContent();
        }
    }
    std::string out;
    bool pending_break = false;
    // The explicit stack lets trees of any depth be walked; next is the index of the child to
    // visit next.
    struct Frame {
        const Node* node;
        std::size_t next;
    };
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Node& node = *frame.node;
        // A finished block asks for a line break before the next text.
        if (frame.next >= node.Children().size()) {
            const Element* done = node.AsElement();
            if (done != nullptr && IsBlock(*done)) {
                pending_break = true;
            }
            stack.pop_back();
            continue;
        }
        const Node& child = *node.Children()[frame.next++];
        if (child.IsText()) {
            // The break is written only after existing text that does not already end in a
            // newline. Leading blocks therefore add nothing, and adjacent blocks collapse into one
            // break. Example: div "a", div "b" gives "a\nb".
            if (pending_break && !out.empty() && out.back() != '\n') {
                out += '\n';
            }
            pending_break = false;
            out += child.Data();
            continue;
        }
        const Element* e = child.AsElement();
        if (e == nullptr || Skipped(*e)) {
            continue;
        }
        // A br always writes a newline and absorbs any pending break.
        if (e->Is("br")) {
            out += '\n';
            pending_break = false;
            continue;
        }
        if (IsBlock(*e)) {
            pending_break = true;
        }
        if (IsCell(*e) && FollowsShownCell(*e)) {
            out += '\t';
            pending_break = false;
        }
        // push_back can reallocate, so `frame` must not be used after it; the loop reads
        // stack.back() again.
        stack.push_back({e, 0});  // invalidates `frame`
    }
    return out;
}

}  // namespace velloro::dom
