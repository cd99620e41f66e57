/*
 * Keeps one picture and repaints after each setter; painting fills the optional back colour first,
 * then draws the picture stretched to the widget or unscaled at the top-left.
 */
#include "gui/pixmap_widget.h"

#include <QPainter>

namespace velloro::gui {

PixmapWidget::PixmapWidget(QWidget* parent) : QWidget(parent) {}

void PixmapWidget::SetPicture(const QString& file) {
    // An empty name gives a null pixmap, so painting stops after the background.
    pixmap_ = file.isEmpty() ? QPixmap() : QPixmap(file);
    update();
}

void PixmapWidget::SetStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PixmapWidget::SetBackground(std::optional<QColor> color) {
    background_ = color;
    update();
}

void PixmapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_) {
        painter.fillRect(rect(), *background_);
    }
    if (pixmap_.isNull()) {
        return;
    }
    if (stretch_) {
        painter.drawPixmap(rect(), pixmap_);
    } else {
        painter.drawPixmap(0, 0, pixmap_);
    }
}

}  // namespace velloro::gui
