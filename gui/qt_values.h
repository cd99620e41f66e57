#pragma once
// The model's values (colours, twips, pointers, fonts, window states, mouse buttons and
// shift keys) in Qt's terms.

#include <QColor>
#include <QFont>
#include <QRect>

#include "ui/color.h"
#include "ui/font.h"
#include "ui/form.h"
#include "ui/geometry.h"
#include "ui/mouse.h"

class QWidget;

namespace velloro::gui {

QColor ToQColor(ui::Color color);
// A rectangle given in twips, in pixels.
QRect PixelRect(int left, int top, int width, int height);
void ApplyCursor(QWidget& widget, ui::MousePointer pointer);
// `base` with the model font's name, size and style where the model sets them.
QFont ToQFont(const QFont& base, const ui::Font& font);
ui::WindowState FromQt(Qt::WindowStates states);
Qt::WindowStates ToQt(ui::WindowState state);
// Mouse buttons and shift keys as the model's bit sets (ui::kLeftButton, ui::kShiftKey...).
int ButtonBits(Qt::MouseButtons buttons);
int ShiftBits(Qt::KeyboardModifiers modifiers);

}  // namespace velloro::gui
