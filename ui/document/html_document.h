#pragma once
// An HTML document of the core's document model: the tree a browser builds from a page,
// and the document-level look-ups the player's handlers use (the body, an element by id,
// the first element of a tag name). It holds no page address,
// loads nothing and runs no scripts; a pane or a list file hands it its markup.

#include <memory>
#include <string>
#include <string_view>

#include "ui/document/element.h"
#include "ui/document/node.h"

namespace velloro::dom {

class HtmlDocument {
  public:
    // The document a browser makes of an empty page: html, head and an empty body.
    HtmlDocument();
    static HtmlDocument Parse(std::string_view html);

    HtmlDocument(HtmlDocument&&) noexcept = default;
    HtmlDocument& operator=(HtmlDocument&&) noexcept = default;

    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }

    // The html element, its head, and the body (the html element's first body or frameset
    // child); nullptr when the tree has none.
    Element* DocumentElement() const;
    Element* Head() const;
    Element* Body() const;

    // The first element in document order whose id is `id` (exact), or nullptr.
    Element* GetElementById(std::string_view id) const;
    // The first element with this tag name (ASCII case ignored for HTML elements; "*" for
    // any), or nullptr.
    Element* FirstElementByTagName(std::string_view name) const;

    // The whole document as markup.
    std::string Serialize() const;

  private:
    explicit HtmlDocument(std::unique_ptr<Node> root) : root_(std::move(root)) {}
    Element* FindFirst(std::string_view tag, std::string_view id) const;

    std::unique_ptr<Node> root_;
};

}  // namespace velloro::dom
