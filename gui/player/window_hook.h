#pragma once
// The view's window-message hook: watches one widget (a form's window or the widget of one
// of its controls) and hands what happens to it to a `clsWndMsg` target as window messages,
// before the widget's usual handling (the control's input events), which the target may
// leave out. Mouse moves and the left button go to the target; the form's own window
// also asks the target, on every change of size or state, for the smallest size it lets
// through and passes that on through `onMinimumSize`.

#include <QObject>
#include <QSize>
#include <functional>

#include "player/shell/window_message.h"

class QWidget;

namespace velloro::gui {

class WindowHook : public QObject {
  public:
    // Owned by `widget`. `control` is the hooked control (nullptr for the form's window).
    WindowHook(QWidget& widget, ui::Control* control, clsWndMsg& target,
               std::function<void(QSize)> onMinimumSize);

    // Sends one message to the target; returns whether the usual handling still runs.
    bool Send(WindowMessage& message);

    // Asks the target for the smallest size (the form's own window only).
    void AskMinimumSize();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& widget_;
    ui::Control* control_;
    clsWndMsg& target_;
    std::function<void(QSize)> onMinimumSize_;
};

}  // namespace velloro::gui
