// Private links clicked in a live page reach the pane's before-navigate exactly as the
// page wrote them, with the page's "urlinput" and "allid", in the page and in a frame;
// an ordinary link still navigates and is asked about through the navigation request.

#include <gtest/gtest.h>

#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <string>
#include <vector>

#include "gui/form_view.h"
#include "ui/browser_pane.h"
#include "ui/form.h"

namespace velloro::gui {
namespace {

constexpr char kReelnet[] = "reelnet://qvod://ABC/x|1|&&&%u661F %u6CB3&&&5&&&e&&&2";
constexpr char kDelete[] = "delk://a%2Fb";
constexpr char kFrameLink[] = "open://reelnet://qvod://F|f|$$$1$$$T$$$2";

struct Heard {
    std::string url;
    ui::PageValues values;
};

class PaneForm : public ui::Form {
  public:
    PaneForm() : Form("pane") {
        Move(0, 0, 9000, 6000);
        web.Move(0, 0, 9000, 6000);
        web.BeforeNavigate = [this](const std::string& url, bool&) {
            heard.push_back({url, web.ClickedPageValues()});
        };
        web.DocumentComplete = [this](const std::string& url) { completed.push_back(url); };
    }
    ui::BrowserPane& web = Add<ui::BrowserPane>("web");
    std::vector<Heard> heard;
    std::vector<std::string> completed;
};

std::string WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& text) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return QUrl::fromLocalFile(file.fileName()).toString().toStdString();
}

QVariant RunScript(QWebEnginePage& page, const QString& script) {
    QVariant result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << script.toStdString();
    return result;
}

class LinkCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QByteArray page =
            QByteArray(
                "<html><body style='margin:0'>"
                "<a id='r' style='display:block;width:200px;height:40px' href='") +
            kReelnet + "'><span>play</span></a>" + "<a id='d' href='" + kDelete +
            "'>delete</a> <a id='n' href='second.html'>next</a> "
            "<a id='c' href='Reelnet://Upper'>upper</a>"
            "<div id='urlinput' style='display:none'>L1$$T1$$$L2$$T2</div>"
            "<input type='hidden' name='allid' value='allclose'>"
            "<iframe id='haoe' src='about:blank'></iframe>"
            "<iframe id='f' srcdoc=\"<a id='inner' href='" +
            kFrameLink + "'>in frame</a>\"></iframe></body></html>";
        first = WriteFile(folder, "first.html", page);
        second = WriteFile(folder, "second.html", "<html><body>second</body></html>");
        view = std::make_unique<FormView>(form);
        form.Show();
        form.web.Navigate(first);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.completed.empty(); }, 30000));
        web = qobject_cast<QWebEngineView*>(view->WidgetOf(form.web));
        ASSERT_NE(web, nullptr);
        form.heard.clear();
    }

    bool HeardFromClick(std::size_t count) {
        return QTest::qWaitFor([&] { return form.heard.size() >= count; }, 10000);
    }

    QTemporaryDir folder;
    std::string first;
    std::string second;
    PaneForm form;
    std::unique_ptr<FormView> view;
    QWebEngineView* web = nullptr;
};

TEST_F(LinkCaptureTest, MouseClickOnAPrivateLinkArrivesAsWritten) {
    const QVariantList box = RunScript(*web->page(),
                                       "(function(){var r=document.getElementById('r')"
                                       ".getBoundingClientRect();return [r.left+r.width/2,"
                                       "r.top+r.height/2];})()")
                                 .toList();
    ASSERT_EQ(box.size(), 2);
    const QPoint at(static_cast<int>(box[0].toDouble()), static_cast<int>(box[1].toDouble()));
    QWidget* input = web->focusProxy() != nullptr ? web->focusProxy() : web;
    QTest::mouseClick(input, Qt::LeftButton, {}, at);

    ASSERT_TRUE(HeardFromClick(1));
    EXPECT_EQ(form.heard[0].url, kReelnet);
    EXPECT_EQ(form.heard[0].values.urlinput, "L1$$T1$$$L2$$T2");
    EXPECT_EQ(form.heard[0].values.allid, "allclose");
    // Outside the click the pane has no page values, and the page stayed.
    EXPECT_FALSE(form.web.ClickedPageValues().urlinput.has_value());
    QTest::qWait(300);
    EXPECT_EQ(form.heard.size(), 1u);
    EXPECT_EQ(form.web.LocationURL(), first);
}

TEST_F(LinkCaptureTest, ScriptClicksInThePageAndInAFrameArriveAsWritten) {
    RunScript(*web->page(), "document.getElementById('d').click()");
    ASSERT_TRUE(HeardFromClick(1));
    EXPECT_EQ(form.heard[0].url, kDelete);

    // Letter case does not matter to the capture; the pane's handler decides.
    RunScript(*web->page(), "document.getElementById('c').click()");
    ASSERT_TRUE(HeardFromClick(2));
    EXPECT_EQ(form.heard[1].url, "Reelnet://Upper");

    RunScript(*web->page(),
              "document.getElementById('f').contentDocument"
              ".getElementById('inner').click()");
    ASSERT_TRUE(HeardFromClick(3));
    EXPECT_EQ(form.heard[2].url, kFrameLink);
    EXPECT_EQ(form.heard[2].values.urlinput, "L1$$T1$$$L2$$T2");
}

TEST_F(LinkCaptureTest, OrdinaryLinkNavigatesAndIsAskedAbout) {
    RunScript(*web->page(), "document.getElementById('n').click()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.completed.size() >= 2; }, 10000));
    ASSERT_FALSE(form.heard.empty());
    EXPECT_EQ(form.heard.back().url, second);
    EXPECT_FALSE(form.heard.back().values.urlinput.has_value());
    EXPECT_EQ(form.web.LocationURL(), second);
}

TEST_F(LinkCaptureTest, PaneSetsAnAttributeOfAnElementInTheLivePage) {
    form.web.SetElementAttribute("haoe", "src", "about:blank#advert");
    form.web.SetElementAttribute("missing", "src", "x");  // no such element: nothing
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return RunScript(*web->page(), "document.getElementById('haoe').getAttribute('src')")
                       .toString() == QStringLiteral("about:blank#advert");
        },
        10000));
}

// A link in a scheme no pane shows is asked about and then refused: the engine would
// otherwise hand it to the desktop's program for that scheme.
TEST_F(LinkCaptureTest, AClickedLinkOfAnotherSchemeStartsNoDesktopProgram) {
    // A desktop opener that only leaves a mark, first on the search path.
    QTemporaryDir bin;
    const QString mark = bin.filePath(QStringLiteral("opened"));
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(("#!/bin/sh\necho \"$1\" > '" + mark + "'\n").toUtf8());
    opener.close();
    opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);

    RunScript(*web->page(),
              "var m=document.createElement('a');m.id='m';m.href='magnet:?xt=urn:btih:abc';"
              "m.style.cssText='position:fixed;left:0;top:300px;width:200px;height:40px;"
              "display:block';m.textContent='magnet';document.body.appendChild(m);");
    QWidget* input = web->focusProxy() != nullptr ? web->focusProxy() : web;
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(100, 320));

    ASSERT_TRUE(HeardFromClick(1));
    EXPECT_EQ(form.heard.back().url, "magnet:?xt=urn:btih:abc");
    QTest::qWait(1500);
    qputenv("PATH", path);
    EXPECT_FALSE(QFile::exists(mark)) << "the link went to the desktop's opener";
    EXPECT_EQ(form.web.LocationURL(), first);
}

TEST_F(LinkCaptureTest, PageScriptsCannotSeeTheCapture) {
    EXPECT_EQ(RunScript(*web->page(), "typeof window.__velloroLinkCapture + ' ' + typeof qt")
                  .toString()
                  .toStdString(),
              "undefined undefined");
}

}  // namespace
}  // namespace velloro::gui
