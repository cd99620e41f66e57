#pragma once
// Menus of a form: a tree of items with caption, name, index (for item arrays),
// enabled, checked and visible state, separators and sub-menus. A popup menu is an
// item whose children are the entries shown; MenuPopup shows it. Menus are read
// when they pop up, so changing them notifies nobody.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/event.h"

namespace velloro::ui {

class MenuItem {
  public:
    // `index` numbers the items of one array (such as the entries of one popup), -1 for none.
    MenuItem(std::string name, std::string caption, int index = -1);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    // An item captioned "-" is a separator line.
    bool IsSeparator() const { return caption_ == "-"; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // Children, in the order they are shown.
    MenuItem& Add(std::string name, std::string caption, int index = -1);
    MenuItem& AddSeparator(std::string name = {});
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
    bool HasItems() const { return !items_.empty(); }
    // The child item `name` (with `index`, for an array) anywhere below; nullptr if none.
    MenuItem* Find(std::string_view name, int index = -1);

    // Raised when the user chooses the item.
    Event<> Click;

    // Raises Click if the item can be chosen (enabled, visible, no separator);
    // returns whether it did.
    bool Choose();

  private:
    std::string name_;
    std::string caption_;
    int index_;
    bool enabled_ = true;
    bool checked_ = false;
    bool visible_ = true;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace velloro::ui
