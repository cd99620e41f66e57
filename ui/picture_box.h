#pragma once
// A picture box: shows one image file, unscaled from its top-left corner, over its back
// colour, and holds other controls. Setting the picture names a file; the view loads
// it, and a missing file just leaves the box without a picture (never reported).

#include <string>

#include "ui/color.h"
#include "ui/control.h"

namespace velloro::ui {

class PictureBox : public ContainerControl {
  public:
    explicit PictureBox(const ControlInit& init)
        : ContainerControl(init, ControlKind::PictureBox) {}

    // Full path of the image file; "" for no picture.
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string file) { Assign(picture_, std::move(file), Property::Picture); }
    void ClearPicture() { SetPicture({}); }

    Color BackColor() const { return back_color_; }
    void SetBackColor(Color color) { Assign(back_color_, color, Property::BackColor); }

  private:
    std::string picture_;
    Color back_color_ = kButtonFace;
};

}  // namespace velloro::ui
