/*
 * Implements the setters of a control's shared properties, each refusing bad values before it
 * assigns and notifies, and decides whether the control is shown by walking its container chain.
 * The stacking calls set a direction flag and notify on every call.
 */
#include "ui/control.h"

#include "ui/property_error.h"

namespace velloro::ui {

Control::Control(const ControlInit& init, ControlKind kind)
    : form_(init.form_), kind_(kind), name_(init.name_), container_(init.container_) {}

void Control::SetLeft(int twips) {
    Assign(left_, twips, Property::Left);
}

void Control::SetTop(int twips) {
    Assign(top_, twips, Property::Top);
}

void Control::SetWidth(int twips) {
    if (twips < 0) {
        throw PropertyError("negative width of " + name_);
    }
    Assign(width_, twips, Property::Width);
}

void Control::SetHeight(int twips) {
    if (twips < 0) {
        throw PropertyError("negative height of " + name_);
    }
    Assign(height_, twips, Property::Height);
}

void Control::Move(int left, int top) {
    SetLeft(left);
    SetTop(top);
}

void Control::Move(int left, int top, int width, int height) {
    // Both sizes are checked before anything moves, so a refused size leaves the position
    // unchanged too.
    if (width < 0 || height < 0) {
        throw PropertyError("negative size of " + name_);
    }
    Move(left, top);
    SetWidth(width);
    SetHeight(height);
}

void Control::SetVisible(bool visible) {
    Assign(visible_, visible, Property::Visible);
}

bool Control::IsShown() const {
    // Walks up through container_ to the form level (nullptr): a visible control inside a hidden
    // frame is not shown.
    for (const Control* c = this; c != nullptr; c = c->container_) {
        if (!c->visible_) {
            return false;
        }
    }
    return true;
}

void Control::SetEnabled(bool enabled) {
    Assign(enabled_, enabled, Property::Enabled);
}

void Control::SetToolTip(std::string text) {
    Assign(tool_tip_, std::move(text), Property::ToolTip);
}

void Control::SetMousePointer(ui::MousePointer pointer) {
    Assign(mouse_pointer_, pointer, Property::MousePointer);
}

void Control::SetAcceptsFileDrops(bool accepts) {
    Assign(accepts_file_drops_, accepts, Property::AcceptsFileDrops);
}

// Stacking is a command, not a value: every call is passed on.
void Control::BringToFront() {
    // The flag is set before Notify so the view can read which direction this call asked for.
    z_to_front_ = true;
    Notify(Property::ZOrder);
}

void Control::SendToBack() {
    z_to_front_ = false;
    Notify(Property::ZOrder);
}

}  // namespace velloro::ui
