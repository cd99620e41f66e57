#pragma once
// Turns the mouse and drop input of one widget into the input events of its control or
// form: press, move and release with the buttons, shift keys and pointer position in
// twips; Click for a left press released over the widget (unless the widget reports
// clicks itself, like a push button); DblClick; enter and leave; dropped local files
// while the control accepts drops. It never consumes the input.

#include <QObject>
#include <functional>

#include "ui/input_events.h"

class QMouseEvent;
class QWidget;

namespace velloro::gui {

class InputBridge : public QObject {
  public:
    // Watches `widget` and is owned by it. `accepts_drops` is asked on each drag (may be
    // empty: no drops); `synthesize_click` is false for widgets that report clicks themselves.
    InputBridge(QWidget& widget, ui::InputEvents& events, std::function<bool()> accepts_drops,
                bool synthesize_click);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ui::MouseEventArgs Args(const QMouseEvent& event, int button) const;

    QWidget& widget_;
    ui::InputEvents& events_;
    std::function<bool()> accepts_drops_;
    bool synthesize_click_;
    bool left_pressed_ = false;
};

}  // namespace velloro::gui
