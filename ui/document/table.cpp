// The table operations of an element, with the semantics of a browser's table API.

#include <string>

#include "ui/document/element.h"

namespace velloro::dom {
namespace {

// Tags that group rows into sections; a table takes its rows from these sections as well as from
// its own tr children.
bool IsSection(const Element& e) {
    return e.Is("thead") || e.Is("tbody") || e.Is("tfoot");
}

// Only direct element children with the given tag, in child order; grandchildren are not searched.
// The const_cast lets const callers hand back pointers through which the rows or cells can be
// changed.
std::vector<Element*> ChildrenNamed(const Element& parent, std::string_view name) {
    std::vector<Element*> found;
    for (const auto& child : parent.Children()) {
        Element* e = const_cast<Node*>(child.get())->AsElement();
        if (e != nullptr && e->Is(name)) {
            found.push_back(e);
        }
    }
    return found;
}

// -1 is always allowed (the callers give it its meaning); with `allow_end`, so is `count`.
void CheckIndex(int index, std::size_t count, bool allow_end) {
    if (index == -1) {
        return;
    }
    auto i = static_cast<std::size_t>(index);
    // With -1 handled above, any other negative index fails the first test. Example: with count 3,
    // allow_end accepts 0 to 3 and without it only 0 to 2.
    if (index < -1 || (allow_end ? i > count : i >= count)) {
        throw DomError("index out of range");
    }
}

}  // namespace

// For a section, its own tr children. For a table: thead rows first, then the table's own tr
// children and the tbody rows in child order, then tfoot rows. Example: children tfoot(r1), tr r2,
// thead(r3), tbody(r4) give r3, r2, r4, r1.
std::vector<Element*> Element::Rows() const {
    RequireTag({"table", "thead", "tbody", "tfoot"}, "rows");
    if (!Is("table")) {
        return ChildrenNamed(*this, "tr");
    }
    std::vector<Element*> head;
    std::vector<Element*> body;
    std::vector<Element*> foot;
    for (const auto& child : Children()) {
        Element* e = const_cast<Node*>(child.get())->AsElement();
        if (e == nullptr) {
            continue;
        }
        if (e->Is("tr")) {
            body.push_back(e);
        } else if (IsSection(*e)) {
            std::vector<Element*>& target = e->Is("thead") ? head : e->Is("tfoot") ? foot : body;
            for (Element* row : ChildrenNamed(*e, "tr")) {
                target.push_back(row);
            }
        }
    }
    head.insert(head.end(), body.begin(), body.end());
    head.insert(head.end(), foot.begin(), foot.end());
    return head;
}

// The row is placed in the parent of the row it displaces, so it joins that row's section. The
// returned reference stays valid while the tree owns the row.
Element& Element::InsertRow(int index) {
    std::vector<Element*> rows = Rows();
    CheckIndex(index, rows.size(), true);
    auto row = Make("tr");
    Element& inserted = *row;
    if (!Is("table")) {
        if (index == -1 || static_cast<std::size_t>(index) == rows.size()) {
            AppendChild(std::move(row));
        } else {
            InsertBefore(std::move(row), rows[static_cast<std::size_t>(index)]);
        }
        return inserted;
    }
    // An empty table puts the row in its last tbody, creating and appending a tbody when there is
    // none.
    if (rows.empty()) {
        std::vector<Element*> bodies = ChildrenNamed(*this, "tbody");
        Element* body =
            bodies.empty() ? static_cast<Element*>(AppendChild(Make("tbody"))) : bodies.back();
        body->AppendChild(std::move(row));
    } else if (index == -1 || static_cast<std::size_t>(index) == rows.size()) {
        // Appending puts the row after the last row in Rows order, inside that row's parent, which
        // may be a tfoot.
        rows.back()->Parent()->AppendChild(std::move(row));
    } else {
        Element* before = rows[static_cast<std::size_t>(index)];
        before->Parent()->InsertBefore(std::move(row), before);
    }
    return inserted;
}

// Index -1 removes the last row, or does nothing when there are no rows. The detached row returned
// by RemoveChild is dropped and destroyed.
void Element::DeleteRow(int index) {
    std::vector<Element*> rows = Rows();
    if (index == -1) {
        if (!rows.empty()) {
            rows.back()->Parent()->RemoveChild(rows.back());
        }
        return;
    }
    CheckIndex(index, rows.size(), false);
    Element* row = rows[static_cast<std::size_t>(index)];
    row->Parent()->RemoveChild(row);
}

std::vector<Element*> Element::Cells() const {
    RequireTag({"tr"}, "cells");
    std::vector<Element*> cells;
    for (const auto& child : Children()) {
        Element* e = const_cast<Node*>(child.get())->AsElement();
        if (e != nullptr && (e->Is("td") || e->Is("th"))) {
            cells.push_back(e);
        }
    }
    return cells;
}

// The new cell is always a td. Index -1 or the cell count appends it; any other index inserts it
// before the cell now at that index.
Element& Element::InsertCell(int index) {
    std::vector<Element*> cells = Cells();
    CheckIndex(index, cells.size(), true);
    auto cell = Make("td");
    Element& inserted = *cell;
    if (index == -1 || static_cast<std::size_t>(index) == cells.size()) {
        AppendChild(std::move(cell));
    } else {
        InsertBefore(std::move(cell), cells[static_cast<std::size_t>(index)]);
    }
    return inserted;
}

}  // namespace velloro::dom
