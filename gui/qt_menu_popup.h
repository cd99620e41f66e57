#pragma once
// The popup-menu port on QMenu: builds a menu from the model's items each time it pops
// up, shows it at the pointer, and runs the chosen item's Click after it closes.

#include "ui/menu_popup.h"

namespace velloro::gui {

class QtMenuPopup final : public ui::MenuPopup {
  public:
    void Popup(ui::MenuItem& menu) override;
};

}  // namespace velloro::gui
