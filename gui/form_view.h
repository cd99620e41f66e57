#pragma once
// The view of one form: a frameless top-level widget with one child widget per control,
// kept in step with the model's property changes, and the input, timers, page events
// and window-system changes turned into the model's events. It holds no behaviour of
// its own. Controls are mirrored as they exist when the view is made.
//
// Widgets: picture boxes and images draw their picture file, labels are QLabel, text
// boxes QLineEdit, list boxes QListWidget, frames QGroupBox, buttons QPushButton,
// progress bars QProgressBar, browser panes QWebEngineView, the player host a plain
// black widget (the video widget goes into it). Timers are QTimer.
//
// The view must be destroyed before its form.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/form.h"

class QWidget;

namespace velloro::gui {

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
    struct Binding;

    void CreateBinding(ui::Control& control);
    void ApplyControl(Binding& binding, ui::Property property);
    void ApplyTimer(Binding& binding);
    void ApplyBrowser(Binding& binding, ui::Property property);
    void ApplyListBox(Binding& binding, ui::Property property);
    void ApplyForm(ui::Property property);
    void ApplyFormGeometry();
    void ApplyFormFlags();
    void ApplyFormVisible();

    ui::Form& form_;
    std::unique_ptr<FormWindow> window_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::unordered_map<const ui::Control*, Binding*> by_control_;
    ui::ObserverId form_subscription_ = 0;
    // Detached before the widgets go.
    std::unique_ptr<InputRouter> input_;

    // Geometries asked of the window that it has not reported back yet, oldest first:
    // a report of an earlier one is a stale echo and must not overwrite the model.
    std::vector<QRect> pending_geometry_;
    QSize reported_size_;
    bool shown_once_ = false;
};

}  // namespace velloro::gui
