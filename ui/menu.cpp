/*
 * Builds a menu tree in which each item owns its children through unique_ptr, so references
 * returned by Add stay valid as more children are added.
 */
#include "ui/menu.h"

namespace velloro::ui {

MenuItem::MenuItem(std::string name, std::string caption, int index)
    : name_(std::move(name)), caption_(std::move(caption)), index_(index) {}

MenuItem& MenuItem::Add(std::string name, std::string caption, int index) {
    items_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption), index));
    return *items_.back();
}

MenuItem& MenuItem::AddSeparator(std::string name) {
    return Add(std::move(name), "-");
}

// Searches depth-first in shown order: an item is checked before its own children, and the first
// match wins. Name and index must both match, so -1 finds only items outside an array.
MenuItem* MenuItem::Find(std::string_view name, int index) {
    for (const auto& item : items_) {
        if (item->name_ == name && item->index_ == index) {
            return item.get();
        }
        if (MenuItem* found = item->Find(name, index)) {
            return found;
        }
    }
    return nullptr;
}

bool MenuItem::Choose() {
    // Items that have children are refused as well.
    if (!enabled_ || !visible_ || IsSeparator() || HasItems()) {
        return false;
    }
    Click();
    return true;
}

}  // namespace velloro::ui
