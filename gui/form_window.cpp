#include "gui/form_window.h"

#include <QCloseEvent>

#include "gui/form_view.h"

namespace velloro::gui {

FormWindow::FormWindow(FormView& view) : QWidget(nullptr), view_(view) {}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    view_.OnWindowGeometry();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view_.OnWindowGeometry();
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        view_.OnWindowState();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        view_.OnWindowActivated();
    }
}

// The form decides: its close request may be cancelled, and closing hides the window
// through the model.
void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    view_.OnWindowCloseRequest();
}

}  // namespace velloro::gui
