/*
 * Holds an element's name and attributes, answers attribute and inline-style queries, and checks
 * that a table operation is called on a fitting tag. Attributes sit in a vector in the order they
 * were added. One search finds them for reading and for writing: it ignores ASCII case for HTML
 * elements and compares exactly in other namespaces. StyleProperty parses the style attribute
 * afresh on each call, and IsHiddenByItself combines it with the hidden attribute.
 */
#include "ui/document/element.h"

#include <algorithm>

#include "common/text_pieces.h"
#include "platform/ascii.h"
#include "ui/document/tree_walk.h"

namespace velloro::dom {
namespace {

// Both views point into the string given to ParseDeclarations, so a Declaration must not outlive
// that string.
struct Declaration {
    std::string_view name;
    std::string_view value;
};

// Splits an inline style into its declarations; a ";" inside quotes or parentheses (a
// url(), a quoted font name) does not end a declaration.
std::vector<Declaration> ParseDeclarations(std::string_view style) {
    std::vector<Declaration> declarations;
    std::size_t start = 0;
    char quote = 0;
    int parens = 0;
    // The loop runs one step past the end and treats that position as a ';', so the last
    // declaration ends without a trailing semicolon: "color: red; display:none" gives two
    // declarations.
    for (std::size_t i = 0; i <= style.size(); ++i) {
        char c = i < style.size() ? style[i] : ';';
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
            // Characters inside quotes are skipped, but the ';' assumed at the end still closes
            // the declaration, so an unclosed quote does not lose it.
            if (i < style.size()) {
                continue;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            continue;
        } else if (c == '(') {
            ++parens;
            continue;
        } else if (c == ')' && parens > 0) {
            --parens;
            continue;
        }
        // Only a ';' outside parentheses ends a declaration; at the end, whatever is still open is
        // closed anyway.
        if (c != ';' || (parens > 0 && i < style.size())) {
            continue;
        }
        std::string_view text = style.substr(start, i - start);
        start = i + 1;
        std::size_t colon = text.find(':');
        // A piece without a colon, such as "bold" or the empty piece between ";;", is skipped.
        if (colon == std::string_view::npos) {
            continue;
        }
        // A piece with an empty name, such as ": red", is dropped.
        std::string_view name = TrimAsciiWhitespace(text.substr(0, colon));
        if (!name.empty()) {
            declarations.push_back({name, TrimAsciiWhitespace(text.substr(colon + 1))});
        }
    }
    return declarations;
}

}  // namespace

Element::Element(std::string tag_name, Namespace name_space)
    : Node(NodeKind::Element), tag_name_(std::move(tag_name)), name_space_(name_space) {}

std::unique_ptr<Element> Element::Make(std::string_view tag_name, Namespace name_space) {
    // "TD" is stored as "td", while an SVG name such as "foreignObject" keeps its case.
    std::string name = name_space == Namespace::Html ? LowerAscii(tag_name) : std::string(tag_name);
    return std::unique_ptr<Element>(new Element(std::move(name), name_space));
}

std::vector<Attribute>::iterator Element::FindAttributeSlot(std::string_view name) {
    return std::find_if(attributes_.begin(), attributes_.end(), [&](const Attribute& a) {
        return name_space_ == Namespace::Html ? EqualsIgnoringAsciiCase(a.name, name)
                                              : a.name == name;
    });
}

const std::string* Element::FindAttribute(std::string_view name) const {
    // The const_cast lets the const readers share the one search; the iterator is only read here.
    auto it = const_cast<Element*>(this)->FindAttributeSlot(name);
    return it == attributes_.end() ? nullptr : &it->value;
}

std::string Element::GetAttribute(std::string_view name) const {
    const std::string* value = FindAttribute(name);
    return value == nullptr ? std::string() : *value;
}

void Element::SetAttribute(std::string_view name, std::string value) {
    auto it = FindAttributeSlot(name);
    if (it != attributes_.end()) {
        it->value = std::move(value);
        return;
    }
    // A new HTML name is stored in lower case, so SetAttribute("ID", "x") stores "id". A name that
    // is already present keeps its stored spelling and its position.
    std::string stored = name_space_ == Namespace::Html ? LowerAscii(name) : std::string(name);
    attributes_.push_back({std::move(stored), std::move(value)});
}

std::string Element::StyleProperty(std::string_view property) const {
    const std::string* style = FindAttribute("style");
    if (style == nullptr) {
        return {};
    }
    std::string value;
    // Later declarations override earlier ones: "display:block; DISPLAY: none" read for "display"
    // gives "none".
    for (const Declaration& d : ParseDeclarations(*style)) {
        if (EqualsIgnoringAsciiCase(d.name, property)) {
            value = d.value;  // the last declaration wins
        }
    }
    return value;
}

bool Element::IsHiddenByItself() const {
    // Most elements carry no attribute at all; the text of long lists asks for each.
    if (name_space_ != Namespace::Html || attributes_.empty()) {
        return false;
    }
    if (HasAttribute("hidden")) {
        return true;
    }
    // For "display: NONE !important", the value "NONE !important" is lowered, cut at '!' to "none
    // " and trimmed to "none", so the element is hidden.
    std::string display = LowerAscii(StyleProperty("display"));
    if (std::size_t bang = display.find('!'); bang != std::string::npos) {
        display.resize(bang);
    }
    return TrimAsciiWhitespace(display) == "none";
}

void Element::RequireTag(std::initializer_list<std::string_view> names,
                         const char* operation) const {
    for (std::string_view name : names) {
        if (Is(name)) {
            return;
        }
    }
    // For example: "insertRow is not an operation of <div>".
    throw DomError(std::string(operation) + " is not an operation of <" + tag_name_ + ">");
}

}  // namespace velloro::dom
