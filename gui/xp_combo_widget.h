#pragma once
// The widget of a combo box (ui::XPCombo): a white background with the model's frame
// colour, the editable text, the drop-down button drawn in its four looks (rest, under
// the pointer, pressed, disabled) and a standard combo box whose list drops down under
// the control. It holds no behaviour: input goes to the model, and the model's changes
// come back through Apply.

#include <QWidget>

#include "ui/property.h"
#include "ui/xp_combo.h"

class QComboBox;
class QLineEdit;

namespace velloro::gui {

class XPComboWidget : public QWidget {
  public:
    XPComboWidget(ui::XPCombo& model, QWidget* parent);

    void Apply(ui::Property property);
    // The text box: the control's own mouse input is the text box's.
    QLineEdit& TextBox() const { return *text_; }
    // The button was let go: the list asked for by its press drops down now.
    void ShowPendingList();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LayOut();
    void FillList();

    ui::XPCombo& model_;
    QComboBox* list_;
    QLineEdit* text_;
    QWidget* button_;
    bool syncing_ = false;
    bool list_pending_ = false;
};

}  // namespace velloro::gui
