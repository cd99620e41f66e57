/*
 * Converts between the model's values (colours, twip rectangles, pointers, fonts, window states,
 * mouse and key bits) and Qt's.
 */
#include "gui/qt_values.h"

#include <QWidget>

#include "gui/qt_text.h"

namespace velloro::gui {

QColor ToQColor(ui::Color color) {
    // Built from three channels only, so the colour is always opaque.
    return QColor(color.Red(), color.Green(), color.Blue());
}

QRect PixelRect(int left, int top, int width, int height) {
    // Each of the four values is converted on its own.
    return QRect(ui::TwipsToPixels(left), ui::TwipsToPixels(top), ui::TwipsToPixels(width),
                 ui::TwipsToPixels(height));
}

void ApplyCursor(QWidget& widget, ui::MousePointer pointer) {
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (pointer) {
        case ui::MousePointer::Default:
            // Unsetting, not Arrow, lets the widget show its parent's cursor.
            widget.unsetCursor();
            return;
        case ui::MousePointer::Arrow:
            shape = Qt::ArrowCursor;
            break;
        case ui::MousePointer::Hand:
            shape = Qt::PointingHandCursor;
            break;
        case ui::MousePointer::IBeam:
            shape = Qt::IBeamCursor;
            break;
        case ui::MousePointer::Wait:
            shape = Qt::WaitCursor;
            break;
        case ui::MousePointer::SizeAll:
            shape = Qt::SizeAllCursor;
            break;
        case ui::MousePointer::SizeNS:
            shape = Qt::SizeVerCursor;
            break;
        case ui::MousePointer::SizeWE:
            shape = Qt::SizeHorCursor;
            break;
        case ui::MousePointer::SizeNESW:
            shape = Qt::SizeBDiagCursor;
            break;
        case ui::MousePointer::SizeNWSE:
            shape = Qt::SizeFDiagCursor;
            break;
    }
    widget.setCursor(shape);
}

QFont ToQFont(const QFont& base, const ui::Font& font) {
    QFont result = base;
    // An empty name or a size of zero or less keeps the base font's value; bold, italic and
    // underline are always taken from the model.
    if (!font.name.empty()) {
        result.setFamily(ToQt(font.name));
    }
    if (font.size_points > 0) {
        result.setPointSizeF(font.size_points);
    }
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

ui::WindowState FromQt(Qt::WindowStates states) {
    // Minimized is tested first, so a window both minimized and maximized reads as Minimized; full
    // screen reads as Maximized.
    if (states & Qt::WindowMinimized) {
        return ui::WindowState::Minimized;
    }
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return ui::WindowState::Maximized;
    }
    return ui::WindowState::Normal;
}

Qt::WindowStates ToQt(ui::WindowState state) {
    switch (state) {
        case ui::WindowState::Minimized:
            return Qt::WindowMinimized;
        case ui::WindowState::Maximized:
            return Qt::WindowMaximized;
        case ui::WindowState::Normal:
            break;
    }
    // No model state maps to full screen.
    return Qt::WindowNoState;
}

int ButtonBits(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) {
        bits |= ui::kLeftButton;
    }
    if (buttons & Qt::RightButton) {
        bits |= ui::kRightButton;
    }
    if (buttons & Qt::MiddleButton) {
        bits |= ui::kMiddleButton;
    }
    // Other buttons, such as back and forward, leave no bit.
    return bits;
}

int ShiftBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) {
        bits |= ui::kShiftKey;
    }
    if (modifiers & Qt::ControlModifier) {
        bits |= ui::kCtrlKey;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= ui::kAltKey;
    }
    // The Meta key sets no bit.
    return bits;
}

}  // namespace velloro::gui
