// The combo box's widget: a press on its button drops the list down under the control,
// choosing an entry there sets the text (one Change), and the enabled flag's look
// reaches the text box.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "gui/form_view.h"
#include "ui/form.h"
#include "ui/xp_combo.h"

namespace velloro::gui {
namespace {

class ComboForm : public ui::Form {
  public:
    ComboForm() : Form("combo") {
        SetCaption("combo");
        Move(1500, 1500, 6000, 3000);
        CBO.Move(300, 300, 2400, 315);
        CBO.Change = [this] { ++changes; };
        for (const char* entry : {"媒体库C:", "媒体库D:", "媒体库E:"}) {
            CBO.AddItem(entry);
        }
        CBO.SetListIndex(0);
        changes = 0;
    }
    ui::XPCombo& CBO = Add<ui::XPCombo>("CBO");
    int changes = 0;
};

TEST(XPComboViewTest, ButtonDropsTheListDownAndAChoiceSetsTheText) {
    ComboForm form;
    FormView view{form};
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.Window()));
    QWidget* widget = view.WidgetOf(form.CBO);
    ASSERT_NE(widget, nullptr);
    auto* list = widget->findChild<QComboBox*>();
    auto* text = widget->findChild<QLineEdit*>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QString("媒体库C:"));

    // The button is the right end of the control.
    const QPoint button(form.CBO.ButtonLeft() / 15 + 8, 10);
    QWidget* target = widget->childAt(button);
    ASSERT_NE(target, nullptr);
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(widget, button));
    EXPECT_TRUE(form.CBO.DroppedDown());
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(widget, button));
    QTRY_VERIFY(list->view()->isVisible());
    // It opens under the control.
    EXPECT_GE(list->view()->mapToGlobal(QPoint(0, 0)).y(), widget->mapToGlobal(QPoint(0, 0)).y());

    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QTRY_VERIFY(!list->view()->isVisible());
    EXPECT_FALSE(form.CBO.DroppedDown());
    EXPECT_EQ(form.CBO.Text(), "媒体库D:");
    EXPECT_EQ(text->text(), QString("媒体库D:"));
    EXPECT_EQ(form.changes, 1);

    form.CBO.SetComboEnabled(false);
    EXPECT_FALSE(text->isEnabled());
    form.CBO.SetComboEnabled(true);
    EXPECT_TRUE(text->isEnabled());
}

}  // namespace
}  // namespace velloro::gui
