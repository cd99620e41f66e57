/*
 * Turns mouse and size events of one widget into window messages for a `clsWndMsg` target and, by
 * the target's answer, lets the widget handle each event or eats it. The form's own window also
 * asks the target for its smallest size whenever it is shown, resized or changes state.
 */
#include "gui/player/window_hook.h"

#include <QMouseEvent>
#include <QWidget>
#include <cmath>

#include "common/run_step.h"
#include "gui/qt_values.h"
#include "ui/mouse.h"

namespace velloro::gui {
namespace {

WindowMessage MouseMessage(WindowMessageKind kind, const QMouseEvent& event) {
    WindowMessage message;
    message.kind = kind;
    message.buttons = ButtonBits(event.buttons());
    message.shift = ShiftBits(event.modifiers());
    // Flooring, not truncation, keeps positions left of or above the widget negative: x -0.5 gives
    // -1, where a cast alone would give 0.
    message.x = static_cast<int>(std::floor(event.position().x()));
    message.y = static_cast<int>(std::floor(event.position().y()));
    message.screenX = static_cast<int>(std::floor(event.globalPosition().x()));
    message.screenY = static_cast<int>(std::floor(event.globalPosition().y()));
    return message;
}

}  // namespace

WindowHook::WindowHook(QWidget& widget, ui::Control* control, clsWndMsg& target,
                       std::function<void(QSize)> onMinimumSize)
    : QObject(&widget),
      widget_(widget),
      control_(control),
      target_(target),
      onMinimumSize_(std::move(onMinimumSize)) {
    widget.installEventFilter(this);
}

bool WindowHook::Send(WindowMessage& message) {
    // Stays true, so the event still reaches the widget, unless the target's answer replaces it.
    bool passOn = true;
    RunStep([&] { passOn = target_.Message(control_, message); });
    return passOn;
}

void WindowHook::AskMinimumSize() {
    // Hooks on controls and hooks without a callback never ask.
    if (control_ != nullptr || !onMinimumSize_) {
        return;
    }
    WindowMessage message;
    message.kind = WindowMessageKind::SizeChanging;
    Send(message);
    // The target answers by filling in the message's width and height.
    onMinimumSize_(QSize(message.width, message.height));
}

// Installed after the view's input bridges, so it sees each event first.
bool WindowHook::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto message =
                MouseMessage(WindowMessageKind::MouseMove, *static_cast<QMouseEvent*>(event));
            return !Send(message);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            // Only the left button becomes a message; other buttons go on untouched.
            if (mouse.button() != Qt::LeftButton) {
                return false;
            }
            auto message = MouseMessage(event->type() == QEvent::MouseButtonPress
                                            ? WindowMessageKind::LeftButtonDown
                                            : WindowMessageKind::LeftButtonUp,
                                        mouse);
            return !Send(message);
        }
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            AskMinimumSize();
            // Size and state events always go on to the widget.
            return false;
        default:
            return false;
    }
}

}  // namespace velloro::gui
