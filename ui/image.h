#pragma once
// An image: a windowless picture area without a background of its own, so that what
// lies below shows through where it has no picture (the skin's hover buttons). It can
// stretch its picture to its size. It holds no other controls.

#include <string>

#include "ui/control.h"

namespace velloro::ui {

class Image : public Control {
  public:
    explicit Image(const ControlInit& init) : Control(init, ControlKind::Image) {}

    // Full path of the image file; "" for no picture.
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string file) { Assign(picture_, std::move(file), Property::Picture); }
    void ClearPicture() { SetPicture({}); }

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { Assign(stretch_, stretch, Property::Stretch); }

  private:
    std::string picture_;
    bool stretch_ = false;
};

}  // namespace velloro::ui
