/*
 * Places a docked picture box along one edge of its owner's area.
 */
#include "ui/picture_box.h"

#include "ui/form.h"

namespace velloro::ui {

void PictureBox::SetDock(ui::Dock dock) {
    // A box inside a container keeps its dock unchanged and is not moved.
    if (Container() != nullptr) {
        return;
    }
    Assign(dock_, dock, Property::Dock);
    // Placement runs even when the dock did not change.
    PlaceDocked(Owner().Width(), Owner().Height());
}

void PictureBox::PlaceDocked(int formWidth, int formHeight) {
    switch (dock_) {
        case ui::Dock::None:
            return;
        case ui::Dock::Top:
            Move(0, 0, formWidth, Height());
            return;
        case ui::Dock::Bottom:
            // Bottom keeps the height: on a 6000-twip form, a 500-twip box gets its top at 5500.
            Move(0, formHeight - Height(), formWidth, Height());
            return;
        case ui::Dock::Left:
            Move(0, 0, Width(), formHeight);
            return;
        case ui::Dock::Right:
            Move(formWidth - Width(), 0, Width(), formHeight);
            return;
    }
}

}  // namespace velloro::ui
