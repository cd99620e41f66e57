#pragma once
// The message box port on QMessageBox: a modal box with the exact text, title, icon and
// buttons asked for.

#include "platform/message_box.h"

class QWidget;

namespace velloro::gui {

class QtMessageBox final : public MessageBox {
  public:
    // `parent`: the window the box is modal to; nullptr for the whole program.
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}

    MessageBoxAnswer Show(const std::string& text, const std::string& title,
                          MessageBoxButtons buttons, MessageBoxIcon icon) override;

  private:
    QWidget* parent_;
};

}  // namespace velloro::gui
