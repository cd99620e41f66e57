#pragma once
// A list box: a list of text entries, a focused entry (ListIndex) and, in the
// multi-select modes, any number of selected entries. In a single-select list the
// focused entry is the selected one. In a multi-select list the focus rests on an
// entry whenever there is one (entry 0 once the first entry is added), so Text() is
// empty exactly when the list is empty. Setting ListIndex from code raises Click, as the
// toolkit does; the adjustments that adding and removing entries make to it do not.
// An index out of range is refused with PropertyError.

#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/event.h"

namespace velloro::ui {

enum class MultiSelect { None, Simple, Extended };

class ListBox : public Control {
  public:
    explicit ListBox(const ControlInit& init) : Control(init, ControlKind::ListBox) {}

    const std::vector<std::string>& Items() const { return items_; }
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;

    // Appends the entry, or inserts it at `index` (0..ListCount()).
    void AddItem(std::string item);
    void AddItem(std::string item, int index);
    // Appends many entries at once; observers hear ItemsAppended once.
    void AddItems(std::vector<std::string> items);
    void RemoveItem(int index);
    void Clear();

    // The focused entry, -1 for none.
    int ListIndex() const { return list_index_; }
    // -1 .. ListCount()-1; a change raises Click.
    void SetListIndex(int index);
    // The focused entry's text, "" for none.
    std::string Text() const;

    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;

    ui::MultiSelect MultiSelect() const { return multi_select_; }
    void SetMultiSelect(ui::MultiSelect mode);
    bool IsMultiSelect() const { return multi_select_ != ui::MultiSelect::None; }

  private:
    void CheckIndex(int index) const;
    void SetFocus(int index);
    void SelectOnly(int index);

    std::vector<std::string> items_;
    std::vector<char> selected_;  // one flag per entry
    int list_index_ = -1;
    ui::MultiSelect multi_select_ = ui::MultiSelect::None;
};

}  // namespace velloro::ui
