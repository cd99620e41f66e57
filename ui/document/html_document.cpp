/*
 * Holds a parsed tree under a document node and answers document-level look-ups on it. The html,
 * head and body accessors look only at direct children, one level at a time. The id search and the
 * tag search share one walk in document order that stops at the first match. Serialize writes the
 * document node's children.
 */
#include "ui/document/html_document.h"

#include "platform/ascii.h"
#include "ui/document/html_parser.h"
#include "ui/document/html_serializer.h"
#include "ui/document/tree_walk.h"

namespace velloro::dom {
namespace {

// Returns the first element child named `a`, or also `b` when one is given. A null parent gives
// nullptr, so Head and Body return nullptr when there is no html element.
Element* ChildNamed(const Node* parent, std::string_view a, std::string_view b = {}) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (const auto& child : parent->Children()) {
        // The const_cast lets the const accessors hand out mutable elements of the tree.
        Element* e = const_cast<Node*>(child.get())->AsElement();
        if (e != nullptr && (e->Is(a) || (!b.empty() && e->Is(b)))) {
            return e;
        }
    }
    return nullptr;
}

bool NameMatches(const Element& e, std::string_view name) {
    if (name == "*") {
        return true;
    }
    return e.NameSpace() == Namespace::Html ? EqualsIgnoringAsciiCase(e.TagName(), name)
                                            : e.TagName() == name;
}

}  // namespace

// Parsing empty input gives the html, head and body elements that the parser creates for any page.
HtmlDocument::HtmlDocument() : root_(ParseHtmlDocument("")) {}

HtmlDocument HtmlDocument::Parse(std::string_view html) {
    return HtmlDocument(ParseHtmlDocument(html));
}

Element* HtmlDocument::DocumentElement() const {
    return ChildNamed(root_.get(), "html");
}

Element* HtmlDocument::Head() const {
    return ChildNamed(DocumentElement(), "head");
}

Element* HtmlDocument::Body() const {
    return ChildNamed(DocumentElement(), "body", "frameset");
}

Element* HtmlDocument::FindFirst(std::string_view tag, std::string_view id) const {
    Element* found = nullptr;
    WalkDescendants(*root_, [&](const Node& node) {
        const Element* e = node.AsElement();
        if (e == nullptr) {
            return WalkStep::Continue;
        }
        // An empty tag switches to the id search, which compares ids exactly; otherwise the tag
        // name is matched.
        const bool hit = tag.empty() ? e->Id() == id : NameMatches(*e, tag);
        if (hit) {
            found = const_cast<Element*>(e);
            return WalkStep::Stop;
        }
        return WalkStep::Continue;
    });
    return found;
}

Element* HtmlDocument::GetElementById(std::string_view id) const {
    // Id() returns "" for an element without an id, so an empty id would match the first such
    // element; it is rejected first.
    if (id.empty()) {
        return nullptr;
    }
    return FindFirst({}, id);
}

Element* HtmlDocument::FirstElementByTagName(std::string_view name) const {
    // An empty name would make FindFirst search by id instead of by tag.
    if (name.empty()) {
        return nullptr;
    }
    return FindFirst(name, {});
}

std::string HtmlDocument::Serialize() const {
    return SerializeChildren(*root_);
}

}  // namespace velloro::dom
