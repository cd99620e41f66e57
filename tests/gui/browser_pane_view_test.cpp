// A browser pane on the web engine: code navigates, the pane hears before-navigate with
// the address, can cancel, and learns the location and the end of the load; the body's
// style set through the pane reaches the live page, a Silent pane shows no dialog, and a
// right-click asks the sink serving the page before the browser's own menu shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <string>
#include <vector>

#include "gui/form_view.h"
#include "ui/browser_pane.h"
#include "ui/document_events.h"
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
        web.DownloadComplete = [this] { ++downloads; };
        web.StatusTextChange = [this](const std::string& text) { statusTexts.push_back(text); };
    }
    ui::BrowserPane& web = Add<ui::BrowserPane>("web");
    std::vector<std::string> asked;
    std::vector<std::string> completed;
    std::vector<std::string> statusTexts;
    int downloads = 0;
};

std::string WritePage(const QTemporaryDir& folder, const QString& name) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>" + name.toUtf8() + "</h1></body></html>");
    return QUrl::fromLocalFile(file.fileName()).toString().toStdString();
}

// The value of `script` in the page's own world; nothing when it has not answered in time
// (a dialog the page opened holds it).
QVariant RunScript(QWebEnginePage& page, const QString& script, int timeout = 10000) {
    QVariant result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    return QTest::qWaitFor([&] { return done; }, timeout) ? result : QVariant();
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

class LoadedPaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        page = WritePage(folder, QStringLiteral("page.html"));
        view = std::make_unique<FormView>(form);
        form.Show();
        form.web.Navigate(page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.completed.empty(); }, 30000));
        web = qobject_cast<QWebEngineView*>(view->WidgetOf(form.web));
        ASSERT_NE(web, nullptr);
    }

    // A right-click in the middle of the page; returns whether a menu popped up (and
    // closes it).
    bool RightClickShowsAMenu() {
        QWidget* input = web->focusProxy() != nullptr ? web->focusProxy() : web;
        QTest::mouseClick(input, Qt::RightButton, {}, QPoint(150, 150));
        const bool shown =
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000);
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        return shown;
    }

    QTemporaryDir folder;
    std::string page;
    PaneForm form;
    std::unique_ptr<FormView> view;
    QWebEngineView* web = nullptr;
};

TEST_F(LoadedPaneTest, TheLoadReportsItsStatusTextAndItsEnd) {
    EXPECT_EQ(form.downloads, 1);
    EXPECT_FALSE(form.statusTexts.empty());
}

TEST_F(LoadedPaneTest, BodyStylesSetThroughThePaneReachThePage) {
    form.web.SetBodyStyle("border", "0px");
    form.web.SetBodyStyle("overflow", "hidden");
    form.web.SetBodyStyle("margin", "0px");
    EXPECT_EQ(RunScript(*web->page(),
                        "var s=getComputedStyle(document.body);"
                        "[s.marginTop,s.overflow,s.borderTopWidth].join(' ')")
                  .toString()
                  .toStdString(),
              "0px hidden 0px");
}

TEST_F(LoadedPaneTest, ASilentPaneShowsNoDialog) {
    form.web.SetSilent(true);
    // A dialog would hold the script until someone closes it.
    EXPECT_EQ(RunScript(*web->page(), "alert('x'); confirm('y') ? 'ok' : 'cancel'").toString(),
              QStringLiteral("cancel"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(LoadedPaneTest, ARightClickAsksTheSinkServingThePage) {
    ui::DocumentEvents sink;
    int asked = 0;
    sink.oncontextmenu = [&asked](bool& show) {
        ++asked;
        show = false;
    };
    sink.Attach(form.web);
    EXPECT_FALSE(RightClickShowsAMenu());
    EXPECT_EQ(asked, 1);

    // The next page is not served: the browser's own menu shows.
    form.web.Navigate(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.completed.size() >= 2; }, 10000));
    EXPECT_TRUE(RightClickShowsAMenu());
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace velloro::gui
