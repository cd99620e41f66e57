#pragma once
// The common part of every control of a form: its name, its container, its position
// and size in twips (relative to its container), visibility, enabled state, tool tip,
// pointer shape, stacking, file drops, its input events and its change notification.
// A control holds data only: it draws nothing and knows no toolkit.

#include <string>

#include "ui/input_events.h"
#include "ui/mouse.h"
#include "ui/property.h"

namespace velloro::ui {

class Form;
class ContainerControl;

enum class ControlKind {
    PictureBox,
    Image,
    Label,
    TextBox,
    Timer,
    ListBox,
    Frame,
    Button,
    ProgressBar,
    BrowserPane,
    PlayerHost,
    XPCombo,
};

// What a control is created with. Only a form can make one, so controls exist only
// as parts of a form (see Form::Add).
class ControlInit {
  private:
    friend class Form;
    ControlInit(Form& form, std::string name, ContainerControl* container)
        : form_(form), name_(std::move(name)), container_(container) {}

    Form& form_;
    std::string name_;
    ContainerControl* container_;

    friend class Control;
};

class Control : public Observable, public InputEvents {
  public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    Form& Owner() const { return form_; }
    // The picture box or frame that holds the control; nullptr when the form does.
    ContainerControl* Container() const { return container_; }
    virtual bool IsContainer() const { return false; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int twips);
    void SetTop(int twips);
    // A negative size is refused with PropertyError.
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Move(int left, int top);
    void Move(int left, int top, int width, int height);

    // The control's own setting. A control inside a hidden container keeps its setting
    // but is not shown: see IsShown.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Whether the control would be seen on a shown form: it and every container above it
    // are visible.
    bool IsShown() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    const std::string& ToolTip() const { return tool_tip_; }
    void SetToolTip(std::string text);

    ui::MousePointer MousePointer() const { return mouse_pointer_; }
    void SetMousePointer(ui::MousePointer pointer);

    bool AcceptsFileDrops() const { return accepts_file_drops_; }
    void SetAcceptsFileDrops(bool accepts);

    // Stacking among the controls of the same container. The view raises or lowers the
    // widget on each call; ZOrderToFront tells which of the two the last call asked for.
    void BringToFront();
    void SendToBack();
    bool ZOrderToFront() const { return z_to_front_; }

  protected:
    Control(const ControlInit& init, ControlKind kind);

  private:
    Form& form_;
    ControlKind kind_;
    std::string name_;
    ContainerControl* container_;

    int left_ = 0;
    int top_ = 0;
    int width_ = 1200;
    int height_ = 600;
    bool visible_ = true;
    bool enabled_ = true;
    std::string tool_tip_;
    ui::MousePointer mouse_pointer_ = ui::MousePointer::Default;
    bool accepts_file_drops_ = false;
    bool z_to_front_ = true;
};

// A control that can hold other controls (picture boxes and frames).
class ContainerControl : public Control {
  public:
    bool IsContainer() const override { return true; }

  protected:
    using Control::Control;
};

}  // namespace velloro::ui
