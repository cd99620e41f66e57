#pragma once
// How the view mirrors each kind of control: one binder per kind, in one table keyed by
// the kind. A binder makes the control's widget (and connects the widget's own signals
// back to the model) and applies the properties that are the kind's own. What every
// control shares (geometry, visibility, enabled state, tool tip, pointer, file drops,
// stacking) and the routing of mouse input stay with FormView.
//
// A new control kind is one new binder: its make and apply functions and one row of the
// table in control_binders.cpp.

#include <QTimer>
#include <memory>

#include "ui/control.h"
#include "ui/property.h"

class QWidget;

namespace velloro::gui {

// One control as the view holds it.
struct ControlBinding {
    ui::Control* control = nullptr;
    QWidget* widget = nullptr;  // owned by its parent widget; nullptr for timers
    // The widget that receives the control's mouse input, when not `widget` itself.
    QWidget* input_widget = nullptr;
    std::unique_ptr<QTimer> timer;
    ui::ObserverId subscription = 0;
    // Set while a change made in the widget is being written to the model.
    bool syncing_from_widget = false;
};

// How a kind's mouse input reaches the model.
enum class BinderInput {
    Mouse,           // press, move, release; Click from a press released over the widget
    MouseOwnClicks,  // as Mouse, but the widget reports its clicks itself
    None,            // the widget handles its input itself (browser panes)
};

struct ControlBinder {
    // Makes the widget of `binding.control` inside `parent` (or, for kinds without a
    // widget, what stands in for one) and connects the widget's signals to the model.
    void (*make)(ControlBinding& binding, QWidget& parent);
    // Applies one changed property of the kind's own; others are ignored.
    void (*apply)(ControlBinding& binding, ui::Property property);
    BinderInput input;
};

const ControlBinder& BinderOf(ui::ControlKind kind);

// The browser pane's binder, kept beside the web page it drives.
void MakeBrowserPane(ControlBinding& binding, QWidget& parent);
void ApplyBrowserPane(ControlBinding& binding, ui::Property property);

}  // namespace velloro::gui
