#pragma once
// A frame: a captioned container that groups other controls.

#include <string>

#include "ui/control.h"

namespace velloro::ui {

class Frame : public ContainerControl {
  public:
    explicit Frame(const ControlInit& init) : ContainerControl(init, ControlKind::Frame) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        Assign(caption_, std::move(caption), Property::Caption);
    }

  private:
    std::string caption_;
};

}  // namespace velloro::ui
