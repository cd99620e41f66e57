#pragma once
// A picture box: shows one image file, unscaled from its top-left corner, over its back
// colour, and holds other controls. Setting the picture names a file; the view loads
// it, and a missing file just leaves the box without a picture (never reported).
// A picture box placed on the form itself can be docked to one edge of the form: it then
// lies along that edge over the form's whole width or height, and the form keeps it there
// whenever its size changes (its other dimension stays as set).

#include <string>

#include "ui/color.h"
#include "ui/control.h"

namespace velloro::ui {

enum class Dock { None, Top, Bottom, Left, Right };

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

    ui::Dock Dock() const { return dock_; }
    // Docks the box and places it at once. Boxes inside a container are not docked.
    void SetDock(ui::Dock dock);
    // Places a docked box along its edge of a form of the given size (twips).
    void PlaceDocked(int formWidth, int formHeight);

  private:
    std::string picture_;
    Color back_color_ = kButtonFace;
    ui::Dock dock_ = ui::Dock::None;
};

}  // namespace velloro::ui
