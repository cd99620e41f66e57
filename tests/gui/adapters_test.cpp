// The Qt adapters of the message box, file dialog and popup-menu ports: what the user
// sees is exactly what was asked, and the user's answer comes back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "gui/qt_file_dialog.h"
#include "gui/qt_menu_popup.h"
#include "gui/qt_message_box.h"
#include "ui/menu.h"

namespace velloro::gui {
namespace {

// Runs `act` on the modal widget or popup once it is up (the adapters block in exec).
void WhenUp(std::function<QWidget*()> find, std::function<void(QWidget&)> act) {
    // The timer is parented to the application, so it outlives this function. It must be set up
    // before the call that opens the widget, because the adapter blocks in exec. It then checks
    // every 20 ms.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, find, act] {
        // The timer is stopped and scheduled for deletion before `act` runs, so `act` runs once
        // even if it closes the widget.
        if (QWidget* widget = find(); widget != nullptr && widget->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act(*widget);
        }
    });
    poll->start(20);
}

TEST(QtMessageBoxTest, ShowsTheExactTextsAndReturnsTheButtonPressed) {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // Takes the active modal widget as the message box, notes what it shows and presses No. A No
    // answer then proves the pressed button is what Show returns.
    WhenUp([] { return QApplication::activeModalWidget(); },
           [&](QWidget& widget) {
               auto& box = static_cast<QMessageBox&>(widget);
               title = box.windowTitle();
               text = box.text();
               icon = box.icon();
               buttons = static_cast<int>(box.buttons().size());
               box.button(QMessageBox::No)->click();
           });

    QtMessageBox port;
    const auto answer = port.Show("播放器发现新版本，确认升级？", "update.player",
                                  MessageBoxButtons::YesNo, MessageBoxIcon::Question);

    EXPECT_EQ(answer, MessageBoxAnswer::No);
    EXPECT_EQ(title, "update.player");
    EXPECT_EQ(text, "播放器发现新版本，确认升级？");
    EXPECT_EQ(icon, QMessageBox::Question);
    // A YesNo request must show exactly two buttons.
    EXPECT_EQ(buttons, 2);
}

TEST(QtFileDialogTest, ClassicFilterBecomesQtNameFilters) {
    // Each "label|pattern" pair becomes "label (pattern)", with ';' between patterns turned into
    // spaces. An empty filter gives no filters.
    EXPECT_EQ(
        QtFileDialog::NameFilters("BT种子文件(*.torrent)|*.torrent|Qvod种子文件(*.qsed)|*.qsed"),
        (QStringList{"BT种子文件(*.torrent) (*.torrent)", "Qvod种子文件(*.qsed) (*.qsed)"}));
    EXPECT_EQ(QtFileDialog::NameFilters("Open(常规音频/视频文件)|*.mp3;*wma"),
              QStringList{"Open(常规音频/视频文件) (*.mp3 *wma)"});
    EXPECT_TRUE(QtFileDialog::NameFilters("").isEmpty());
}

TEST(QtMenuPopupTest, ChosenItemRunsItsHandlerAndDisabledItemsAreSkipped) {
    ui::MenuItem menu("OPop", "");
    std::vector<int> chosen;
    const char* captions[] = {"打开本地文件(O)", "打开网络文件(U)", "打开下载文件(D)"};
    for (int i = 0; i < 3; ++i) {
        menu.Add("OPops", captions[i], i).Click = [&chosen, i] { chosen.push_back(i); };
    }
    // Item 1 is disabled. The first Down highlights item 0 and the second skips item 1, so Return
    // chooses item 2.
    menu.Find("OPops", 1)->SetEnabled(false);

    QStringList shown;
    WhenUp([] { return QApplication::activePopupWidget(); },
           [&](QWidget& widget) {
               for (QAction* action : static_cast<QMenu&>(widget).actions()) {
                   shown << action->text();
               }
               QTest::keyClick(&widget, Qt::Key_Down);
               QTest::keyClick(&widget, Qt::Key_Down);
               QTest::keyClick(&widget, Qt::Key_Return);
           });

    QtMenuPopup port;
    port.Popup(menu);

    // The disabled item is still shown with its caption.
    EXPECT_EQ(shown, (QStringList{"打开本地文件(O)", "打开网络文件(U)", "打开下载文件(D)"}));
    EXPECT_EQ(chosen, std::vector<int>{2});
}

}  // namespace
}  // namespace velloro::gui
