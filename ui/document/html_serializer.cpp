#include "ui/document/html_serializer.h"

#include <algorithm>
#include <vector>

#include "ui/document/element.h"

namespace velloro::dom {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool IsRawTextParent(const Node* parent) {
    const Element* e = parent == nullptr ? nullptr : parent->AsElement();
    if (e == nullptr || e->NameSpace() != Namespace::Html) {
        return false;
    }
    static constexpr std::string_view kRaw[] = {"style",   "script",   "xmp",      "iframe",
                                                "noembed", "noframes", "plaintext"};
    return std::find(std::begin(kRaw), std::end(kRaw), e->TagName()) != std::end(kRaw);
}

// Whether `c` may need an escape: the markup characters, and the lead byte of a no-break
// space.
bool MayNeedEscape(char c, bool attribute) {
    return c == '&' || c == '<' || c == '>' || (c == '"' && attribute) || c == '\xC2';
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    std::size_t i = 0;
    while (i < text.size()) {
        // The run of characters that stand as they are goes in at once.
        std::size_t plain = i;
        while (plain < text.size() && !MayNeedEscape(text[plain], attribute)) {
            ++plain;
        }
        out.append(text, i, plain - i);
        if (plain == text.size()) {
            return;
        }
        i = plain;
        const char c = text[i];
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (text.substr(i, 2) == kNoBreakSpace) {
            out += "&nbsp;";
            ++i;
        } else {
            out += c;
        }
        ++i;
    }
}

// Whether markup can carry an attribute's name back as it is. A damaged file can leave
// names that cannot (an empty one, or one with a blank, a quote, "/", "=" or ">"): written
// as they are, they would read back as other attributes, so they are left out.
bool WritableAttributeName(std::string_view name) {
    return !name.empty() &&
           name.find_first_of(std::string_view(" \t\n\f\r\"'/=>\0", 11)) == std::string_view::npos;
}

void AppendStartTag(std::string& out, const Element& e) {
    out += '<';
    out += e.TagName();
    for (const Attribute& a : e.Attributes()) {
        if (!WritableAttributeName(a.name)) {
            continue;
        }
        out += ' ';
        out += a.name;
        out += "=\"";
        AppendEscaped(out, a.value, true);
        out += '"';
    }
    out += '>';
    // The parser drops a line break right after these start tags; write one more so that
    // a text that begins with a line break keeps it.
    if ((e.Is("pre") || e.Is("textarea") || e.Is("listing")) && !e.Children().empty() &&
        e.Children().front()->IsText() && e.Children().front()->Data().starts_with('\n')) {
        out += '\n';
    }
}

bool WritesChildren(const Node& node) {
    const Element* e = node.AsElement();
    return e == nullptr || e->NameSpace() != Namespace::Html || !IsVoidElement(e->TagName());
}

// Writes a leaf, or the start tag of an element.
void AppendOpening(std::string& out, const Node& node) {
    switch (node.Kind()) {
        case NodeKind::Text:
            if (IsRawTextParent(node.Parent())) {
                out += node.Data();
            } else {
                AppendEscaped(out, node.Data(), false);
            }
            break;
        case NodeKind::Comment:
            out += "<!--";
            out += node.Data();
            out += "-->";
            break;
        case NodeKind::Doctype:
            out += "<!DOCTYPE ";
            out += node.Data();
            out += '>';
            break;
        case NodeKind::Element:
            AppendStartTag(out, *node.AsElement());
            break;
        case NodeKind::Document:
            break;
    }
}

void AppendSubtree(std::string& out, const Node& root, bool include_root) {
    struct Frame {
        const Node* node;
        std::size_t next;
    };
    if (include_root) {
        AppendOpening(out, root);
    }
    if (!WritesChildren(root)) {
        return;
    }
    std::vector<Frame> stack{{&root, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Node& node = *frame.node;
        if (frame.next < node.Children().size()) {
            const Node& child = *node.Children()[frame.next++];
            AppendOpening(out, child);
            if (child.IsElement() && WritesChildren(child)) {
                stack.push_back({&child, 0});  // invalidates `frame`
            }
            continue;
        }
        stack.pop_back();
        if (node.IsElement() && (&node != &root || include_root)) {
            out += "</";
            out += node.AsElement()->TagName();
            out += '>';
        }
    }
}

}  // namespace

bool IsVoidElement(std::string_view name) {
    static constexpr std::string_view kVoid[] = {
        "area", "base",  "basefont", "bgsound", "br",   "col",   "embed",  "frame", "hr",
        "img",  "input", "keygen",   "link",    "meta", "param", "source", "track", "wbr"};
    return std::find(std::begin(kVoid), std::end(kVoid), name) != std::end(kVoid);
}

std::string SerializeChildren(const Node& node) {
    std::string out;
    AppendSubtree(out, node, false);
    return out;
}

std::string SerializeNode(const Node& node) {
    std::string out;
    AppendSubtree(out, node, true);
    return out;
}

}  // namespace velloro::dom
