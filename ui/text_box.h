#pragma once
// A text box: one line of text the user may edit. Hidden text boxes are the forms' state
// boxes: handlers read and write their text. Change is raised whenever the text changes,
// whether by the user or by code.

#include <string>

#include "ui/control.h"
#include "ui/event.h"
#include "ui/font.h"

namespace velloro::ui {

class TextBox : public Control {
  public:
    explicit TextBox(const ControlInit& init) : Control(init, ControlKind::TextBox) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) {
        if (Assign(text_, std::move(text), Property::Text)) {
            Change();
        }
    }

    const ui::Font& Font() const { return font_; }
    void SetFont(ui::Font font) { Assign(font_, std::move(font), Property::Font); }

    Event<> Change;

  private:
    std::string text_;
    ui::Font font_;
};

}  // namespace velloro::ui
