/*
 * Keeps the entry texts and a parallel vector of selection flags at the same length, so every
 * insert and erase touches both. The focus (list_index_) is moved through SetFocus, which notifies
 * ListIndex only on a real change and never raises Click; only SetListIndex raises Click. In
 * single-select mode SelectOnly keeps the focused entry as the one selected entry. In the
 * multi-select modes SetSelected flips flags one at a time, and the focus is kept on an entry
 * whenever the list has one.
 */
#include "ui/list_box.h"

#include <algorithm>
#include <iterator>

#include "ui/property_error.h"

namespace velloro::ui {

void ListBox::CheckIndex(int index) const {
    if (index < 0 || index >= ListCount()) {
        throw PropertyError("list index out of range in " + Name());
    }
}

const std::string& ListBox::List(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
}

void ListBox::AddItem(std::string item) {
    AddItem(std::move(item), ListCount());
}

void ListBox::AddItem(std::string item, int index) {
    if (index < 0 || index > ListCount()) {
        throw PropertyError("insert position out of range in " + Name());
    }
    items_.insert(items_.begin() + index, std::move(item));
    selected_.insert(selected_.begin() + index, char{0});
    Notify(Property::Items);
    // The focus follows its entry when the insert lands at or before it: with focus 2, an insert
    // at 1 makes the focus 3. A focus of -1 never matches here, so an unfocused multi-select list
    // takes entry 0 instead.
    if (list_index_ >= index) {
        SetFocus(list_index_ + 1);
    } else if (list_index_ < 0 && IsMultiSelect()) {
        SetFocus(0);
    }
}

void ListBox::AddItems(std::vector<std::string> items) {
    if (items.empty()) {
        return;
    }
    items_.insert(items_.end(), std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
    // New entries get unselected flags; resize only appends, so the existing flags keep their
    // positions.
    selected_.resize(items_.size(), char{0});
    Notify(Property::ItemsAppended);
    if (list_index_ < 0 && IsMultiSelect()) {
        SetFocus(0);
    }
}

void ListBox::RemoveItem(int index) {
    CheckIndex(index);
    const bool was_selected = selected_[static_cast<std::size_t>(index)] != 0;
    items_.erase(items_.begin() + index);
    selected_.erase(selected_.begin() + index);
    Notify(Property::Items);
    if (was_selected) {
        Notify(Property::Selection);
    }
    // Removing an entry above the focus shifts the focus down by one. Removing the focused entry
    // in multi-select mode keeps the focus at the same position, or moves it to the new last
    // entry: removing entry 4 of 5 focuses 3, and removing the only entry gives min(0, -1) = -1.
    if (list_index_ > index) {
        SetFocus(list_index_ - 1);
    } else if (list_index_ == index) {
        if (IsMultiSelect()) {
            SetFocus(std::min(index, ListCount() - 1));
        } else {
            SetFocus(-1);
        }
    }
}

void ListBox::Clear() {
    if (items_.empty()) {
        return;
    }
    // Counted before clearing, so Selection is raised only if a selected flag actually disappears.
    const bool any_selected = SelCount() > 0;
    items_.clear();
    selected_.clear();
    Notify(Property::Items);
    if (any_selected) {
        Notify(Property::Selection);
    }
    SetFocus(-1);
}

void ListBox::SetFocus(int index) {
    Assign(list_index_, index, Property::ListIndex);
}

// Sets exactly one flag, or none for -1; any index outside 0..ListCount()-1 clears them all.
// Selection is notified at most once.
void ListBox::SelectOnly(int index) {
    bool changed = false;
    for (int i = 0; i < ListCount(); ++i) {
        const char want = i == index ? 1 : 0;
        if (selected_[static_cast<std::size_t>(i)] != want) {
            selected_[static_cast<std::size_t>(i)] = want;
            changed = true;
        }
    }
    if (changed) {
        Notify(Property::Selection);
    }
}

void ListBox::SetListIndex(int index) {
    // -1 is accepted to clear the focus; setting the current value again raises no Click.
    if (index != -1) {
        CheckIndex(index);
    }
    if (index == list_index_) {
        return;
    }
    SetFocus(index);
    if (!IsMultiSelect()) {
        SelectOnly(index);
    }
    Click();
}

std::string ListBox::Text() const {
    if (list_index_ < 0 || list_index_ >= ListCount()) {
        return {};
    }
    return items_[static_cast<std::size_t>(list_index_)];
}

bool ListBox::Selected(int index) const {
    CheckIndex(index);
    return selected_[static_cast<std::size_t>(index)] != 0;
}

void ListBox::SetSelected(int index, bool selected) {
    CheckIndex(index);
    // Single-select lists route through the focus. Selecting an entry focuses it and raises Click.
    // Deselecting clears the focus and selection only when it is the focused entry; otherwise
    // nothing changes.
    if (!IsMultiSelect()) {
        if (selected) {
            SetListIndex(index);
        } else if (index == list_index_) {
            SetFocus(-1);
            SelectOnly(-1);
        }
        return;
    }
    char& flag = selected_[static_cast<std::size_t>(index)];
    const char want = selected ? 1 : 0;
    if (flag != want) {
        flag = want;
        Notify(Property::Selection);
    }
}

int ListBox::SelCount() const {
    // Flags only ever hold 0 or 1, so counting the 1s counts the selected entries.
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), char{1}));
}

void ListBox::SetMultiSelect(ui::MultiSelect mode) {
    if (!Assign(multi_select_, mode, Property::MultiSelect)) {
        return;
    }
    // Leaving multi-select keeps only the focused entry selected; entering it gives the focus to
    // entry 0 when nothing is focused.
    if (!IsMultiSelect()) {
        SelectOnly(list_index_);
    } else if (list_index_ < 0 && !items_.empty()) {
        SetFocus(0);
    }
}

}  // namespace velloro::ui
