#pragma once
// The view of one form: a frameless top-level widget with one child widget per control,
// kept in step with the model's property changes, and the input, timers, page events
// and window-system changes turned into the model's events. It holds no behaviour of
// its own. Controls are mirrored as they exist when the view is made.
//
// Each control kind is mirrored by its binder (gui/control_binders.h): the binder makes
// the widget and applies the kind's own properties; the view applies what all controls
// share and routes the mouse input (gui/input_bridge.h).
//
// The view must be destroyed before its form.

#include <QRect>
#include <QSize>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/form.h"

class QWidget;

namespace velloro::gui {

struct ControlBinding;
class FormWindow;
class InputRouter;

class FormView {
  public:
    explicit FormView(ui::Form& form);
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;
    ~FormView();

    ui::Form& Model() const { return form_; }
    QWidget& Window() const;
    // The widget of a control; nullptr for timers and for controls of another form.
    QWidget* WidgetOf(const ui::Control& control) const;
    QWidget* WidgetOf(std::string_view name) const;

    // The control that holds the pointer (a dragged knob) lets go of it.
    void ReleaseMouseCapture();

    // From the window (FormWindow).
    void OnWindowGeometry();
    void OnWindowState();
    void OnWindowActivated();
    void OnWindowCloseRequest();

  private:
    void CreateBinding(ui::Control& control);
    void ApplyControl(ControlBinding& binding, ui::Property property);
    void ApplyForm(ui::Property property);
    void ApplyFormGeometry();
    void AskGeometry(const QRect& target);
    void ApplyFormFlags();
    void ApplyFormVisible();

    ui::Form& form_;
    std::unique_ptr<FormWindow> window_;
    std::vector<std::unique_ptr<ControlBinding>> bindings_;
    std::unordered_map<const ui::Control*, ControlBinding*> by_control_;
    ui::ObserverId form_subscription_ = 0;
    // Detached before the widgets go.
    std::unique_ptr<InputRouter> input_;

    // Geometries asked of the window that it has not reported back yet, oldest first:
    // a report of an earlier one is a stale echo and must not overwrite the model.
    std::vector<QRect> pending_geometry_;
    QSize reported_size_;
    // The last geometry the window reported in its normal state, and whether it is coming
    // back to that state from maximised or minimised.
    QRect normal_geometry_;
    bool restoring_ = false;
    bool shown_once_ = false;
};

}  // namespace velloro::gui
