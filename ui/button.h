#pragma once
// A command button: a caption the user clicks (Click comes from the base's events).

#include <string>

#include "ui/control.h"
#include "ui/font.h"

namespace velloro::ui {

class Button : public Control {
  public:
    explicit Button(const ControlInit& init) : Control(init, ControlKind::Button) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        Assign(caption_, std::move(caption), Property::Caption);
    }

    const ui::Font& Font() const { return font_; }
    void SetFont(ui::Font font) { Assign(font_, std::move(font), Property::Font); }

  private:
    std::string caption_;
    ui::Font font_;
};

}  // namespace velloro::ui
