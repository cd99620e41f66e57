#pragma once
// The top-level widget of one form. It only forwards what the window system does to
// it (moves, resizes, state changes, activation, close requests) to its FormView.

#include <QWidget>

namespace velloro::gui {

class FormView;

class FormWindow : public QWidget {
  public:
    explicit FormWindow(FormView& view);

  protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    FormView& view_;
};

}  // namespace velloro::gui
