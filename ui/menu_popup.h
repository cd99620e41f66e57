#pragma once
// Port through which a handler pops up a menu at the pointer. The call returns when the
// menu has closed; if the user chose an item, its Click has run by then. The view shows
// a real menu; tests pass a fake that records the popups and chooses scripted items.

#include "ui/menu.h"

namespace velloro::ui {

class MenuPopup {
  public:
    virtual ~MenuPopup() = default;
    // Shows the children of `menu` at the pointer position.
    virtual void Popup(MenuItem& menu) = 0;
};

// Pops up nothing: for a program part that runs without a view.
class NoMenuPopup final : public MenuPopup {
  public:
    void Popup(MenuItem&) override {}
};

}  // namespace velloro::ui
