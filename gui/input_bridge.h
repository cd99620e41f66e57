#pragma once
// The mouse and drop input of one form's window, delivered as a form delivers it: each
// event goes to the control under the pointer (or the one that holds the pointer) and
// stops there; it never also reaches the containers below. Each watched widget turns
// its input into the input events of its control or form: press, move and release with
// the buttons, shift keys and pointer position in twips; Click for a left press released
// over the widget (unless the widget reports clicks itself, like a push button);
// DblClick; enter and leave; dropped local files while the control accepts drops.
//
// A pressed control holds the pointer until the button goes up, unless a handler lets go
// of it (ReleaseCapture): from then on, until the release, moves and the release go to
// whatever control lies under the pointer, and the release is no click.

#include <QObject>
#include <QPointer>
#include <functional>
#include <unordered_map>

#include "ui/input_events.h"

class QMouseEvent;
class QWidget;

namespace velloro::gui {

class InputRouter;

class InputBridge : public QObject {
  public:
    // Watches `widget` and is owned by it. `accepts_drops` is asked on each drag (may be
    // empty: no drops); `synthesize_click` is false for widgets that report clicks themselves.
    InputBridge(InputRouter& router, QWidget& widget, ui::InputEvents& events,
                std::function<bool()> accepts_drops, bool synthesize_click);
    ~InputBridge() override;

    // Raises the event of a move or release that the router hands over from another widget;
    // `local` is in this widget's pixels.
    void RaiseMove(const QMouseEvent& event, QPointF local);
    void RaiseRelease(const QMouseEvent& event, QPointF local, bool click);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ui::MouseEventArgs Args(const QMouseEvent& event, QPointF local, int button) const;

    InputRouter& router_;
    QWidget& widget_;
    ui::InputEvents& events_;
    std::function<bool()> accepts_drops_;
    bool synthesize_click_;
    bool left_pressed_ = false;
};

// The input of one window: which widget speaks for which control, and who holds the
// pointer while a button is down.
class InputRouter {
  public:
    InputRouter() = default;
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;
    ~InputRouter();

    // Watches `widget` for `events` (the bridge is owned by the widget).
    void Watch(QWidget& widget, ui::InputEvents& events, std::function<bool()> accepts_drops,
               bool synthesize_click);
    // Stops all delivery (the model is going away before the widgets).
    void DetachAll();

    // The control that holds the pointer lets go of it.
    void ReleaseCapture();

    // For the bridges.
    void Forget(QWidget& widget);
    void Pressed(QWidget& widget, const QMouseEvent& event);
    // True when `widget` was pressed but has let go of the pointer: the event is then
    // delivered to the control under the pointer instead, and the caller drops it.
    bool RouteAfterRelease(QWidget& widget, const QMouseEvent& event);

  private:
    InputBridge* BridgeAt(QPointF global) const;

    std::unordered_map<QWidget*, QPointer<InputBridge>> bridges_;
    QPointer<QWidget> pressed_;
    bool released_ = false;
};

}  // namespace velloro::gui
