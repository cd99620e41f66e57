#pragma once
// Document model out, HTML in: markup that a browser parses back into the same tree
// (the HTML fragment serialisation algorithm). Text and attribute values are escaped;
// void elements get no end tag and keep no children; no element is written self-closing;
// the text of raw-text elements (script, style, ...) is written as it stands. Element and
// attribute names come out in lower case, as the parser stores them.

#include <string>

#include "ui/document/node.h"

namespace velloro::dom {

// The node's children (innerHTML; for a document, the whole document).
std::string SerializeChildren(const Node& node);
// The node itself with its children (outerHTML).
std::string SerializeNode(const Node& node);

// Elements that have no end tag and no content.
bool IsVoidElement(std::string_view html_tag_name);

}  // namespace velloro::dom
