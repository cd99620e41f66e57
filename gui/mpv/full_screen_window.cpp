/*
 * Builds a black top-level window that fills with one widget through a margin-free layout, and
 * turns Escape and close events into leaveRequested instead of closing.
 */
#include "gui/mpv/full_screen_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QVBoxLayout>

namespace velloro {

FullScreenWindow::FullScreenWindow() : QWidget(nullptr, Qt::Window) {
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);  // owned by this window
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void FullScreenWindow::present(QWidget* content, QScreen* screen) {
    // Reparenting hides a widget in Qt, so the content must be shown again after it moves into the
    // layout.
    layout()->addWidget(content);
    content->show();
    if (screen != nullptr) {
        // The screen is set before the geometry and showFullScreen, so the window goes full screen
        // there.
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    showFullScreen();
    raise();
    activateWindow();
    content->setFocus(Qt::OtherFocusReason);
}

void FullScreenWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit leaveRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FullScreenWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open.
    event->ignore();
    emit leaveRequested();
}

}  // namespace velloro
