#pragma once
// The file dialog port on QFileDialog: one existing file, with the classic filter text
// turned into Qt's name filters.

#include <QStringList>

#include "platform/file_dialog.h"

class QWidget;

namespace velloro::gui {

class QtFileDialog final : public FileDialog {
  public:
    explicit QtFileDialog(QWidget* parent = nullptr) : parent_(parent) {}

    std::optional<std::string> Open(const FileDialogRequest& request) override;

    // "Desc|*.a;*.b" becomes "Desc (*.a *.b)"; empty filter text gives no filters.
    static QStringList NameFilters(const std::string& classic_filter);

  private:
    QWidget* parent_;
};

}  // namespace velloro::gui
