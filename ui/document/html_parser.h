#pragma once
// HTML in, document model out: the HTML5 parsing algorithm (gumbo), as browsers parse,
// so malformed markup gives the tree a browser would build. Input is UTF-8; invalid bytes
// become U+FFFD. The parser's time grows with the square of the nesting depth: callers
// hand it markup of known depth (the list files pass list_nesting.h first).
// Adjacent text is merged into one text node, as the parser inserts it.

#include <memory>
#include <string_view>
#include <vector>

#include "ui/document/element.h"
#include "ui/document/node.h"

namespace velloro::dom {

// A whole document: a document node holding the doctype (when there is one) and the
// html element with its head and body, which the algorithm always makes.
std::unique_ptr<Node> ParseHtmlDocument(std::string_view html);

// The nodes that `html` becomes when set as the inner HTML of an element named
// `context_tag` in `context_namespace` (the HTML5 fragment algorithm).
std::vector<std::unique_ptr<Node>> ParseHtmlFragment(std::string_view html,
                                                     std::string_view context_tag,
                                                     Namespace context_namespace = Namespace::Html);

}  // namespace velloro::dom
