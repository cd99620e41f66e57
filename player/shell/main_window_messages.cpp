/*
 * Filters the main window's hooked messages: tray-icon events, the smallest size while sizing, and
 * the resize pointer and drag on the four edge pictures. Message routes each message, and true
 * lets it pass on. `edgeMask` carries the last hover's edges to the next press. When a press on an
 * edge gets no system resize, `sizing_` keeps the start, and each move with the left button held
 * resizes through ResizeByPointer until a release or a move without the button.
 */
#include "player/shell/main_window_messages.h"

#include "common/run_step.h"
#include "player/shell/edge_mask.h"
#include "player/shell/window_chrome.h"
#include "ui/geometry.h"

namespace velloro {

// Raises each dimension to its minimum on its own. Larger values are kept.
void KeepMinimumWindowSize(WindowMessage& message) {
    if (message.width < kMinimumWindowWidth) {
        message.width = kMinimumWindowWidth;
    }
    if (message.height < kMinimumWindowHeight) {
        message.height = kMinimumWindowHeight;
    }
}

// The order is title bar, right, bottom, left; Form_Unload unhooks them in this order.
std::array<ui::PictureBox*, 4> EdgePictures(Form1& form) {
    return {&form.topbg, &form.righth, &form.endbg, &form.lefth};
}

MainWindowMessages::MainWindowMessages(Form1& form, ShellServices& services)
    : form_(form), services_(services) {}

bool MainWindowMessages::Message(ui::Control* window, WindowMessage& message) {
    // Tray events are checked first, so the icon still answers while the skin is maximised.
    if (window == nullptr && message.kind == WindowMessageKind::TrayIcon) {
        TrayMessage(message.trayEvent);
        return true;
    }
    // A skin-maximised window drops any drag in progress and passes every message unchanged.
    if (IsSkinMaximised(form_)) {
        sizing_.reset();
        return true;
    }
    if (window == nullptr) {
        if (message.kind == WindowMessageKind::SizeChanging) {
            KeepMinimumWindowSize(message);
        }
        return true;
    }
    // Messages of any other hooked control pass on untouched.
    if (ui::PictureBox* picture = EdgePictureOf(window)) {
        return EdgePictureMessage(*picture, message);
    }
    return true;
}

ui::PictureBox* MainWindowMessages::EdgePictureOf(ui::Control* window) const {
    for (ui::PictureBox* picture : EdgePictures(form_)) {
        if (window == picture) {
            return picture;
        }
    }
    return nullptr;
}

namespace {

// Any picture other than the right, bottom or left one counts as the title bar.
EdgePicture EdgePictureKind(const Form1& form, const ui::PictureBox& picture) {
    if (&picture == &form.righth) {
        return EdgePicture::Right;
    }
    if (&picture == &form.endbg) {
        return EdgePicture::Bottom;
    }
    if (&picture == &form.lefth) {
        return EdgePicture::Left;
    }
    return EdgePicture::TitleBar;
}

}  // namespace

// A press on an edge is the window's: the picture's own handlers never see it, nor the
// moves of a resize by the pointer.
bool MainWindowMessages::EdgePictureMessage(ui::PictureBox& picture, WindowMessage& message) {
    switch (message.kind) {
        case WindowMessageKind::MouseMove: {
            // A move without the left button ends a drag whose release was not seen, then is
            // handled as a hover.
            if (sizing_) {
                if ((message.buttons & ui::kLeftButton) != 0) {
                    ResizeByPointer(message);
                    return false;
                }
                sizing_.reset();
            }
            // The pointer shape only changes on a move with no button and neither Shift nor Ctrl
            // held.
            const bool plain =
                message.buttons == 0 && (message.shift & (ui::kShiftKey | ui::kCtrlKey)) == 0;
            if (!plain) {
                return true;
            }
            // The picture's size is given in twips and converted, since the point and the bands
            // are in pixels.
            edgeMask =
                EdgeMaskAt(EdgePictureKind(form_, picture), message.x, message.y,
                           ui::TwipsToPixels(picture.Width()), ui::TwipsToPixels(picture.Height()));
            RunStep([&] { picture.SetMousePointer(PointerForEdges(edgeMask)); });
            return true;
        }
        case WindowMessageKind::LeftButtonDown: {
            const ui::MousePointer pointer = PointerForEdges(edgeMask);
            RunStep([&] { picture.SetMousePointer(pointer); });
            // Off every edge the press passes on as an ordinary press.
            if (pointer == ui::MousePointer::Arrow) {
                return true;
            }
            bool taken = false;
            // A system resize is preferred. If the services decline or throw, a manual drag starts
            // from the screen point and the window's place and size in twips.
            RunStep([&] { taken = services_.startSystemResize(form_, edgeMask); });
            if (!taken) {
                sizing_ = Sizing{edgeMask,    message.screenX, message.screenY, form_.Left(),
                                 form_.Top(), form_.Width(),   form_.Height()};
            }
            return false;
        }
        case WindowMessageKind::LeftButtonUp:
            sizing_.reset();
            return true;
        default:
            return true;
    }
}

// The edges being dragged follow the pointer's travel since the press; the opposite edges
// stay where they were, also when the smallest size stops the drag.
void MainWindowMessages::ResizeByPointer(const WindowMessage& message) {
    // A left-edge drag from left 1000 and width 6000 with a travel of -300 twips gives width 6300
    // and left 700, so the right edge stays at 7000.
    const Sizing& s = *sizing_;
    const int dx = ui::PixelsToTwips(message.screenX - s.screenX);
    const int dy = ui::PixelsToTwips(message.screenY - s.screenY);
    int width = s.width;
    int height = s.height;
    if ((s.edges & kRightEdge) != 0) {
        width = s.width + dx;
    } else if ((s.edges & kLeftEdge) != 0) {
        width = s.width - dx;
    }
    if ((s.edges & kBottomEdge) != 0) {
        height = s.height + dy;
    } else if ((s.edges & kTopEdge) != 0) {
        height = s.height - dy;
    }
    WindowMessage size;
    size.kind = WindowMessageKind::SizeChanging;
    size.width = ui::TwipsToPixels(width);
    size.height = ui::TwipsToPixels(height);
    // The clamp works in pixels; only a clamped dimension is converted back, so the others keep
    // their twip precision.
    KeepMinimumWindowSize(size);
    if (size.width != ui::TwipsToPixels(width)) {
        width = ui::PixelsToTwips(size.width);
    }
    if (size.height != ui::TwipsToPixels(height)) {
        height = ui::PixelsToTwips(size.height);
    }
    // Left and top come from the clamped size, so the opposite edge does not move.
    const int left = (s.edges & kLeftEdge) != 0 ? s.left + s.width - width : s.left;
    const int top = (s.edges & kTopEdge) != 0 ? s.top + s.height - height : s.top;
    RunStep([&] { form_.Move(left, top, width, height); });
}

// Other tray events are ignored.
void MainWindowMessages::TrayMessage(int trayEvent) {
    if (trayEvent == kTrayLeftDoubleClick) {
        ToggleMainWindow();
    } else if (trayEvent == kTrayRightButtonDown) {
        RunStep([&] { services_.bringToFront(form_); });
        RunStep([&] { PopupMainMenu(); });
    }
}

// A hidden window counts as minimised whatever state the window system reports for it
// (X tells a withdrawn window's state as normal).
void MainWindowMessages::ToggleMainWindow() {
    // Only a visible window in the normal state is minimised and hidden; a maximised or hidden one
    // is restored and shown.
    if (form_.WindowState() == ui::WindowState::Normal && form_.Visible()) {
        RunStep([&] { form_.SetWindowState(ui::WindowState::Minimized); });
        RunStep([&] { form_.Hide(); });
    } else {
        RunStep([&] { form_.SetWindowState(ui::WindowState::Normal); });
        RunStep([&] { form_.Show(); });
    }
    RunStep([&] { form_.zdh.SetToolTip(kMaximiseTip); });
}

void MainWindowMessages::Form_Unload() {
    // The window, then the four pictures, then the tray icon; each step runs on its own.
    RunStep([&] { services_.unhookWindow(form_, nullptr); });
    for (ui::PictureBox* picture : EdgePictures(form_)) {
        RunStep([&] { services_.unhookWindow(form_, picture); });
    }
    RunStep([&] { services_.removeTrayIcon(); });
}

}  // namespace velloro
