// An element's markup in and out: innerHTML, outerHTML.

#include "ui/document/element.h"
#include "ui/document/html_parser.h"
#include "ui/document/html_serializer.h"

namespace velloro::dom {

std::string Element::InnerHtml() const {
    return SerializeChildren(*this);
}

std::string Element::OuterHtml() const {
    return SerializeNode(*this);
}

void Element::SetInnerHtml(std::string_view html) {
    Node* parent = Parent();
    const Element* row = parent == nullptr ? nullptr : parent->AsElement();
    bool cell = Is("td") || Is("th");
    if (!cell || row == nullptr || !row->Is("tr")) {
        std::vector<std::unique_ptr<Node>> nodes = ParseHtmlFragment(html, TagName(), NameSpace());
        RemoveAllChildren();
        for (auto& node : nodes) {
            AppendChild(std::move(node));
        }
        return;
    }
    // Parsed as the content of a row that opens with this cell: what follows a "</TD>"
    // lands in further cells of the row. Text between cells goes to the cell before it.
    std::string markup = "<" + TagName() + ">";
    markup += html;
    std::vector<std::unique_ptr<Node>> nodes = ParseHtmlFragment(markup, "tr");
    RemoveAllChildren();
    std::size_t insert_at = IndexInParent() + 1;
    Node* last_cell = this;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Element* e = nodes[i]->AsElement();
        bool is_cell = e != nullptr && (e->Is("td") || e->Is("th"));
        if (i == 0 && is_cell) {
            for (auto& child : e->TakeChildren()) {
                AppendChild(std::move(child));
            }
        } else if (is_cell) {
            last_cell = parent->InsertChildAt(insert_at++, std::move(nodes[i]));
        } else {
            last_cell->AppendChild(std::move(nodes[i]));
        }
    }
}

}  // namespace velloro::dom
