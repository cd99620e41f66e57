#pragma once
// The user-input events that forms and controls share. The view raises them from real
// input; tests raise them by hand. Order for one click: MouseDown, MouseUp, Click; for
// a double click the second press raises DblClick instead of MouseDown and Click.

#include "ui/event.h"
#include "ui/mouse.h"

namespace velloro::ui {

struct InputEvents {
    Event<> Click;
    Event<> DblClick;
    Event<const MouseEventArgs&> MouseDown;
    Event<const MouseEventArgs&> MouseMove;
    Event<const MouseEventArgs&> MouseUp;
    // The pointer entered or left the control (raised by the view; optional for handlers).
    Event<> MouseEnter;
    Event<> MouseLeave;
    // Files dropped from the desktop onto the control, full paths in the drop order.
    // Raised only while the control accepts file drops.
    Event<const FileList&> FilesDropped;
};

}  // namespace velloro::ui
