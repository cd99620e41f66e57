// A browser pane on the web engine: code navigates, the pane hears before-navigate with
// the address, can cancel, and learns the location and the end of the load.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>
#include <string>
#include <vector>

#include "gui/form_view.h"
#include "ui/browser_pane.h"
#include "ui/form.h"

namespace velloro::gui {
namespace {

class PaneForm : public ui::Form {
  public:
    PaneForm() : Form("pane") {
        Move(0, 0, 6000, 4500);
        web.Move(0, 0, 6000, 4500);
        web.BeforeNavigate = [this](const std::string& url, bool& cancel) {
            asked.push_back(url);
            cancel = url.find("blocked") != std::string::npos;
        };
        web.DocumentComplete = [this](const std::string& url) { completed.push_back(url); };
    }
    ui::BrowserPane& web = Add<ui::BrowserPane>("web");
    std::vector<std::string> asked;
    std::vector<std::string> completed;
};

std::string WritePage(const QTemporaryDir& folder, const QString& name) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>" + name.toUtf8() + "</h1></body></html>");
    return QUrl::fromLocalFile(file.fileName()).toString().toStdString();
}

TEST(BrowserPaneViewTest, NavigatesAsksFirstAndReportsTheLocation) {
    QTemporaryDir folder;
    const std::string first = WritePage(folder, "first.html");
    const std::string blocked = WritePage(folder, "blocked.html");

    PaneForm form;
    FormView view(form);
    form.Show();

    form.web.Navigate(first);
    QTRY_COMPARE_WITH_TIMEOUT(form.completed.size(), std::size_t{1}, 30000);
    EXPECT_EQ(form.completed.front(), first);
    EXPECT_EQ(form.web.LocationURL(), first);
    ASSERT_FALSE(form.asked.empty());
    EXPECT_EQ(form.asked.front(), first);

    form.web.Navigate(blocked);
    QTRY_VERIFY_WITH_TIMEOUT(form.asked.back() == blocked, 10000);
    QTest::qWait(300);  // a cancelled navigation completes nothing
    EXPECT_EQ(form.completed.size(), 1u);
    EXPECT_EQ(form.web.LocationURL(), first);
}

}  // namespace
}  // namespace velloro::gui
