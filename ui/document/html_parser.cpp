/*
 * Runs the gumbo parser and copies its output into the document model. Each parse goes through
 * GumboResult, which owns gumbo's output while it is being copied. The document entry point and
 * the fragment entry point differ only in their options (the fragment's context and namespace) and
 * in the gumbo node they copy from. Copying walks gumbo's tree with an explicit stack: it maps
 * names, namespaces and attributes, and merges adjacent text.
 */
#include "ui/document/html_parser.h"

#include <gumbo.h>

#include <string>

#include "platform/ascii.h"

namespace velloro::dom {
namespace {

// options_ is declared before output_, so it is set before the parse call takes its address; the
// destructor frees the output with the same options. Copying is deleted so that the output cannot
// be freed twice.
class GumboResult {
  public:
    GumboResult(const GumboOptions& options, std::string_view html)
        : options_(options),
          output_(gumbo_parse_with_options(&options_, html.data(), html.size())) {}
    ~GumboResult() {
        if (output_ != nullptr) {
            gumbo_destroy_output(&options_, output_);
        }
    }
    GumboResult(const GumboResult&) = delete;
    GumboResult& operator=(const GumboResult&) = delete;
    const GumboOutput* get() const { return output_; }

  private:
    GumboOptions options_;
    GumboOutput* output_;
};

// A context of GUMBO_TAG_LAST, as ParseHtmlDocument passes it, tells gumbo to parse a whole
// document rather than a fragment.
GumboOptions OptionsFor(GumboTag context, GumboNamespaceEnum name_space) {
    GumboOptions options = kGumboDefaultOptions;
    // Every parse error keeps a copy of the open elements; unbounded, that grows with the
    // square of the nesting depth. Nobody reads them.
    options.max_errors = 0;
    options.fragment_context = context;
    options.fragment_namespace = name_space;
    return options;
}

Namespace FromGumbo(GumboNamespaceEnum ns) {
    switch (ns) {
        case GUMBO_NAMESPACE_SVG:
            return Namespace::Svg;
        case GUMBO_NAMESPACE_MATHML:
            return Namespace::MathMl;
        case GUMBO_NAMESPACE_HTML:
            break;
    }
    return Namespace::Html;
}

// gumbo_tag_from_original_text cuts the raw tag text down to the name. SVG names get their mixed
// case back from gumbo's table ("foreignobject" becomes "foreignObject"). Known tags use gumbo's
// lower-case name, and unknown tags are lowered from the source text.
std::string ElementName(const GumboElement& element) {
    GumboStringPiece original = element.original_tag;
    if (original.data != nullptr && original.length > 0) {
        gumbo_tag_from_original_text(&original);
    }
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG && original.length > 0) {
        if (const char* adjusted = gumbo_normalize_svg_tagname(&original)) {
            return adjusted;
        }
    }
    if (element.tag != GUMBO_TAG_UNKNOWN) {
        return gumbo_normalized_tagname(element.tag);
    }
    if (original.length == 0) {
        return "span";  // an element the parser made up without a name; not expected
    }
    return LowerAscii(std::string_view(original.data, original.length));
}

// Namespaced attributes get their prefix back, e.g. "xlink:href". The xmlns attribute itself stays
// "xmlns", and others become "xmlns:" plus the name.
std::string AttributeName(const GumboAttribute& attribute) {
    switch (attribute.attr_namespace) {
        case GUMBO_ATTR_NAMESPACE_XLINK:
            return std::string("xlink:") + attribute.name;
        case GUMBO_ATTR_NAMESPACE_XML:
            return std::string("xml:") + attribute.name;
        case GUMBO_ATTR_NAMESPACE_XMLNS:
            return std::string(attribute.name) == "xmlns" ? "xmlns"
                                                          : std::string("xmlns:") + attribute.name;
        case GUMBO_ATTR_NAMESPACE_NONE:
            break;
    }
    return attribute.name;
}

// CDATA and whitespace nodes become plain text nodes. Document nodes give nullptr, which
// CopyChildren skips. A template's contents are copied as its ordinary children.
std::unique_ptr<Node> Convert(const GumboNode& node) {
    switch (node.type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            return Node::MakeText(node.v.text.text);
        case GUMBO_NODE_COMMENT:
            return Node::MakeComment(node.v.text.text);
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboElement& e = node.v.element;
            auto element = Element::Make(ElementName(e), FromGumbo(e.tag_namespace));
            for (unsigned i = 0; i < e.attributes.length; ++i) {
                const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
                element->SetAttribute(AttributeName(*a), a->value);
            }
            return element;
        }
        case GUMBO_NODE_DOCUMENT:
            break;
    }
    return nullptr;
}

// A document node keeps its children in a different union member from an element.
const GumboVector& ChildrenOf(const GumboNode& node) {
    return node.type == GUMBO_NODE_DOCUMENT ? node.v.document.children : node.v.element.children;
}

// Appends, merging with a text node that is already last.
void AppendMerged(Node& parent, std::unique_ptr<Node> child) {
    // Text "a" followed by text "b" under the same parent ends up as one node "ab". A comment in
    // between prevents the merge.
    if (child->IsText() && !parent.Children().empty() && parent.Children().back()->IsText()) {
        Node& last = *parent.Children().back();
        last.SetData(last.Data() + child->Data());
        return;
    }
    parent.AppendChild(std::move(child));
}

// Copies the children of `source` (and their subtrees) into `target`, without recursion.
void CopyChildren(const GumboNode& source, Node& target) {
    struct Frame {
        const GumboVector* children;
        unsigned next;
        Node* target;
    };
    // An explicit stack keeps deep markup from using up the call stack. Each frame holds the gumbo
    // children being read, the next index, and the node that receives them.
    std::vector<Frame> stack{{&ChildrenOf(source), 0, &target}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.children->length) {
            stack.pop_back();
            continue;
        }
        const auto* child = static_cast<const GumboNode*>(frame.children->data[frame.next++]);
        std::unique_ptr<Node> converted = Convert(*child);
        if (converted == nullptr) {
            continue;
        }
        // Only elements get a frame of their own; text and comments are leaves.
        bool has_children = converted->IsElement();
        Node* parent = frame.target;
        if (!has_children) {
            AppendMerged(*parent, std::move(converted));
            continue;
        }
        Node* added = parent->AppendChild(std::move(converted));
        stack.push_back({&ChildrenOf(*child), 0, added});  // invalidates `frame`
    }
}

}  // namespace

std::unique_ptr<Node> ParseHtmlDocument(std::string_view html) {
    GumboResult result(OptionsFor(GUMBO_TAG_LAST, GUMBO_NAMESPACE_HTML), html);
    auto document = Node::MakeDocument();
    // The doctype is not among the gumbo document's children, so it is added before them.
    const GumboDocument& doc = result.get()->document->v.document;
    if (doc.has_doctype) {
        document->AppendChild(Node::MakeDoctype(doc.name));
    }
    CopyChildren(*result.get()->document, *document);
    return document;
}

std::vector<std::unique_ptr<Node>> ParseHtmlFragment(std::string_view html,
                                                     std::string_view context_tag,
                                                     Namespace context_namespace) {
    GumboNamespaceEnum ns = context_namespace == Namespace::Svg      ? GUMBO_NAMESPACE_SVG
                            : context_namespace == Namespace::MathMl ? GUMBO_NAMESPACE_MATHML
                                                                     : GUMBO_NAMESPACE_HTML;
    // A context name unknown to gumbo, such as a custom element's name, is parsed as a div.
    GumboTag tag = gumbo_tag_enum(std::string(context_tag).c_str());
    if (tag == GUMBO_TAG_UNKNOWN || tag == GUMBO_TAG_LAST) {
        tag = GUMBO_TAG_DIV;  // any element without rules of its own parses like a div
    }
    GumboResult result(OptionsFor(tag, ns), html);
    // The fragment's nodes are the children of the html element the algorithm makes.
    auto holder = Node::MakeDocument();
    // The fragment algorithm puts its nodes under the html element it makes, which gumbo reports
    // as the root.
    CopyChildren(*result.get()->root, *holder);
    return holder->TakeChildren();
}

}  // namespace velloro::dom
