/*
 * Every setter passes its value to Assign with its Property, and Assign's result decides whether
 * docked picture boxes are placed again. Code-facing setters refuse moves of a non-normal form and
 * negative sizes. The FromView setters skip these checks and clamp negative sizes to zero.
 * EnsureLoaded, Show and Close drive the Load, QueryUnload and Unload events and the Loaded
 * notification.
 */
#include "ui/form.h"

#include "ui/picture_box.h"
#include "ui/property_error.h"

namespace velloro::ui {

// name_ is declared before caption_, so it is initialised first; the caption starts as the form's
// name.
Form::Form(std::string name) : name_(std::move(name)), caption_(name_) {}

// Controls go before the menus and the observers; nothing is notified on the way out.
Form::~Form() = default;

Control* Form::FindControl(std::string_view name) const {
    for (const auto& control : controls_) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

MenuItem& Form::AddMenu(std::string name, std::string caption) {
    menus_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
    return *menus_.back();
}

// Each top-level menu is checked itself and then searched with Find before the next one. A match
// nested in an earlier menu therefore wins over a later top-level menu.
MenuItem* Form::FindMenu(std::string_view name) const {
    for (const auto& menu : menus_) {
        if (menu->Name() == name) {
            return menu.get();
        }
        if (MenuItem* found = menu->Find(name)) {
            return found;
        }
    }
    return nullptr;
}

void Form::SetCaption(std::string caption) {
    Assign(caption_, std::move(caption), Property::Caption);
}

void Form::CheckMovable() const {
    if (window_state_ != ui::WindowState::Normal) {
        throw PropertyError("a minimised or maximised form cannot be moved or sized: " + name_);
    }
}

void Form::SetLeft(int twips) {
    CheckMovable();
    Assign(left_, twips, Property::Left);
}

void Form::SetTop(int twips) {
    CheckMovable();
    Assign(top_, twips, Property::Top);
}

void Form::SetWidth(int twips) {
    CheckMovable();
    // The movability check comes first, so a minimised or maximised form reports that error even
    // for a negative width.
    if (twips < 0) {
        throw PropertyError("negative width of " + name_);
    }
    if (Assign(width_, twips, Property::Width)) {
        PlaceDockedControls();
    }
}

void Form::SetHeight(int twips) {
    CheckMovable();
    if (twips < 0) {
        throw PropertyError("negative height of " + name_);
    }
    if (Assign(height_, twips, Property::Height)) {
        PlaceDockedControls();
    }
}

void Form::Move(int left, int top) {
    // Checking here, before either setter runs, means a refused move changes neither coordinate.
    CheckMovable();
    SetLeft(left);
    SetTop(top);
}

void Form::Move(int left, int top, int width, int height) {
    CheckMovable();
    // Both sizes are checked before any setter runs, so a refused call leaves all four values
    // untouched.
    if (width < 0 || height < 0) {
        throw PropertyError("negative size of " + name_);
    }
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

void Form::SetWindowState(ui::WindowState state) {
    Assign(window_state_, state, Property::WindowState);
}

// Docked picture boxes are placed once, after both width and height are set, if either assignment
// reports a change.
void Form::SetGeometryFromView(int left, int top, int width, int height) {
    Assign(left_, left, Property::Left);
    Assign(top_, top, Property::Top);
    const bool wider = Assign(width_, width < 0 ? 0 : width, Property::Width);
    const bool taller = Assign(height_, height < 0 ? 0 : height, Property::Height);
    if (wider || taller) {
        PlaceDockedControls();
    }
}

void Form::PlaceDockedControls() {
    for (const auto& control : controls_) {
        // Only picture boxes placed directly on the form are placed against its width and height;
        // those inside a container are left alone.
        if (control->Kind() == ControlKind::PictureBox && control->Container() == nullptr) {
            static_cast<PictureBox&>(*control).PlaceDocked(width_, height_);
        }
    }
}

void Form::SetWindowStateFromView(ui::WindowState state) {
    Assign(window_state_, state, Property::WindowState);
}

void Form::EnsureLoaded() {
    if (loaded_) {
        return;
    }
    // loaded_ is set before Load runs, so a handler that calls Show or EnsureLoaded does not raise
    // Load again.
    loaded_ = true;
    Notify(Property::Loaded);
    Load();
}

void Form::Show() {
    EnsureLoaded();
    if (loaded_) {  // a Load handler that closed its own form keeps it hidden
        Assign(visible_, true, Property::Visible);
    }
}

void Form::Hide() {
    Assign(visible_, false, Property::Visible);
}

bool Form::Close(CloseReason reason) {
    // A form that was never loaded, or already closed, raises no events and just hides; it still
    // counts as closed.
    if (!loaded_) {
        Hide();
        return true;
    }
    bool cancel = false;
    QueryUnload(cancel, reason);
    if (cancel) {
        return false;
    }
    Unload();
    Hide();
    // loaded_ is cleared after Unload, so the next Show or EnsureLoaded raises Load again.
    loaded_ = false;
    Notify(Property::Loaded);
    return true;
}

void Form::SetTopMost(bool top_most) {
    Assign(top_most_, top_most, Property::TopMost);
}

void Form::SetRegion(std::optional<WindowRegion> region) {
    Assign(region_, std::move(region), Property::Region);
}

void Form::SetBorderStyle(ui::BorderStyle style) {
    Assign(border_style_, style, Property::BorderStyle);
}

void Form::SetShowInTaskbar(bool show) {
    Assign(show_in_taskbar_, show, Property::ShowInTaskbar);
}

void Form::SetIconFile(std::string file) {
    Assign(icon_file_, std::move(file), Property::IconFile);
}

void Form::SetStartUpPosition(ui::StartUpPosition position) {
    Assign(start_up_position_, position, Property::StartUpPosition);
}

void Form::SetMousePointer(ui::MousePointer pointer) {
    Assign(mouse_pointer_, pointer, Property::MousePointer);
}

}  // namespace velloro::ui
