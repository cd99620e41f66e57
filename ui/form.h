#pragma once
// A form: one top-level window of the model. It owns its controls and menus, and holds
// the window's state: position and size in twips (screen coordinates, outer size),
// window state, visibility, caption, top-most band, region, border, taskbar entry and
// icon. The view raises its events (Load is raised by Show itself) and reports the real
// geometry back; code asks it to show, hide or close. It knows no toolkit.
//
// Concrete forms derive from Form, create their controls with Add in member
// initialisers and wire the control events to their handlers in the constructor.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/event.h"
#include "ui/input_events.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/property.h"

namespace velloro::ui {

enum class WindowState { Normal, Minimized, Maximized };
enum class BorderStyle { None, FixedSingle, Sizable, FixedDialog };
enum class StartUpPosition { Manual, CenterScreen };
// Who asked to close: the user (window close box, system menu) or code.
enum class CloseReason { User, Code };

// A rounded-rectangle window region in pixels of the window: the rectangle from
// (left, top) to (right, bottom), right and bottom excluded, with corners cut by an
// ellipse of the given width and height.
struct WindowRegion {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int ellipse_width = 0;
    int ellipse_height = 0;

    friend bool operator==(const WindowRegion&, const WindowRegion&) = default;
};

class Form : public Observable, public InputEvents {
  public:
    explicit Form(std::string name);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    const std::string& Name() const { return name_; }

    // Creates a control owned by the form, on the form itself or inside a container of
    // the same form. Names need not be unique (arrays), but FindControl finds the first.
    template <class T>
    T& Add(std::string name) {
        return Adopt(std::make_unique<T>(ControlInit(*this, std::move(name), nullptr)));
    }
    template <class T>
    T& Add(std::string name, ContainerControl& container);

    // Controls in creation order (which is also the initial stacking, last on top).
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    Control* FindControl(std::string_view name) const;

    // A top-level menu of the form (usually an invisible one used as a popup).
    MenuItem& AddMenu(std::string name, std::string caption = {});
    const std::vector<std::unique_ptr<MenuItem>>& Menus() const { return menus_; }
    MenuItem* FindMenu(std::string_view name) const;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    // Position and outer size in twips. Moving or sizing a minimised or maximised form
    // is refused with PropertyError, as is a negative size. A change of size moves the
    // picture boxes docked to an edge (PictureBox::SetDock).
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Move(int left, int top);
    void Move(int left, int top, int width, int height);

    ui::WindowState WindowState() const { return window_state_; }
    void SetWindowState(ui::WindowState state);

    // For the view: the geometry and state the window really has now (no checks).
    void SetGeometryFromView(int left, int top, int width, int height);
    void SetWindowStateFromView(ui::WindowState state);

    // Loaded: Load has run and the form was not closed since.
    bool IsLoaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    // Raises Load if the form is not loaded yet, then makes it visible.
    void Show();
    void Hide();
    // Raises Load if the form is not loaded yet, without showing it.
    void EnsureLoaded();
    // Raises QueryUnload (a handler may cancel), then Unload, then hides the form and marks
    // it not loaded; a later Show loads it again. Property values are kept. Returns
    // whether the form closed.
    bool Close(CloseReason reason = CloseReason::Code);

    bool TopMost() const { return top_most_; }
    void SetTopMost(bool top_most);

    const std::optional<WindowRegion>& Region() const { return region_; }
    void SetRegion(std::optional<WindowRegion> region);

    ui::BorderStyle BorderStyle() const { return border_style_; }
    void SetBorderStyle(ui::BorderStyle style);

    bool ShowInTaskbar() const { return show_in_taskbar_; }
    void SetShowInTaskbar(bool show);

    // Full path of the window icon file; "" for none.
    const std::string& IconFile() const { return icon_file_; }
    void SetIconFile(std::string file);

    ui::StartUpPosition StartUpPosition() const { return start_up_position_; }
    void SetStartUpPosition(ui::StartUpPosition position);

    ui::MousePointer MousePointer() const { return mouse_pointer_; }
    void SetMousePointer(ui::MousePointer pointer);

    Event<> Load;
    // The view changed the window's size or state (also on the first show).
    Event<> Resize;
    // The window became the active window.
    Event<> Activate;
    // (cancel, reason): set cancel to keep the form open.
    Event<bool&, CloseReason> QueryUnload;
    Event<> Unload;

  private:
    template <class T>
    T& Adopt(std::unique_ptr<T> control) {
        T& ref = *control;
        controls_.push_back(std::move(control));
        return ref;
    }
    void CheckMovable() const;
    // Keeps the picture boxes docked to an edge along that edge (see PictureBox).
    void PlaceDockedControls();

    std::string name_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<MenuItem>> menus_;

    std::string caption_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 4800;
    int height_ = 3600;
    ui::WindowState window_state_ = ui::WindowState::Normal;
    bool loaded_ = false;
    bool visible_ = false;
    bool top_most_ = false;
    std::optional<WindowRegion> region_;
    ui::BorderStyle border_style_ = ui::BorderStyle::None;
    bool show_in_taskbar_ = true;
    std::string icon_file_;
    ui::StartUpPosition start_up_position_ = ui::StartUpPosition::Manual;
    ui::MousePointer mouse_pointer_ = ui::MousePointer::Default;
};

template <class T>
T& Form::Add(std::string name, ContainerControl& container) {
    if (&container.Owner() != this) {
        throw std::invalid_argument("container " + container.Name() + " belongs to another form");
    }
    return Adopt(std::make_unique<T>(ControlInit(*this, std::move(name), &container)));
}

}  // namespace velloro::ui
