#pragma once
// The window-message hook's side of the core: the messages the view routes from a hooked
// window (the main window or one of its pictures) to a target, and `clsWndMsg`, the class
// of the targets. The view turns its own events into these messages before the window's
// usual handling (the control's input events) and leaves that handling out when the
// target says so.

#include "ui/control.h"

namespace velloro {

enum class WindowMessageKind {
    // The window's size is about to change (also asked for the smallest size the window
    // allows): `width` and `height` may be changed by the target.
    SizeChanging,
    // The pointer moved over the window: `buttons` and `shift` held.
    MouseMove,
    LeftButtonDown,
    LeftButtonUp,
    // A notification of the window's icon in the notification area: `trayEvent`.
    TrayIcon,
};

// Notifications of the tray icon, as the window system numbers its mouse messages.
inline constexpr int kTrayLeftDoubleClick = 515;
inline constexpr int kTrayRightButtonDown = 516;

struct WindowMessage {
    WindowMessageKind kind = WindowMessageKind::MouseMove;
    int buttons = 0;  // ui::kLeftButton | ... held during a move
    int shift = 0;    // ui::kShiftKey | ui::kCtrlKey | ui::kAltKey
    // Pointer position in pixels inside the window, and on the screen.
    int x = 0;
    int y = 0;
    int screenX = 0;
    int screenY = 0;
    // SizeChanging: the new outer size in pixels.
    int width = 0;
    int height = 0;
    // TrayIcon: kTrayLeftDoubleClick, kTrayRightButtonDown, ...
    int trayEvent = 0;
};

class clsWndMsg {
  public:
    virtual ~clsWndMsg() = default;

    // One message of a hooked window of a form: `window` is the hooked control, nullptr
    // for the form's own window. Returns whether the window's usual handling still runs.
    // The class's own implementation does nothing with it and lets it go on.
    virtual bool Message(ui::Control* window, WindowMessage& message);
};

inline bool clsWndMsg::Message(ui::Control*, WindowMessage&) {
    return true;
}

}  // namespace velloro
