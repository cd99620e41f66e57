#pragma once
// A black top-level window that shows one widget full screen on a given screen. Escape and
// the window manager's close ask to leave (leaveRequested); the window does not close or
// give the widget back by itself: its owner decides.

#include <QWidget>

class QScreen;

namespace velloro {

class FullScreenWindow final : public QWidget {
    Q_OBJECT

  public:
    FullScreenWindow();

    // Takes `content` into the window (as its only child, filling it) and shows the
    // window full screen on `screen` (the primary screen when null).
    void present(QWidget* content, QScreen* screen);

  signals:
    void leaveRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace velloro
