// Private links clicked in a live page reach the pane's before-navigate exactly as the
// page wrote them, with the page's "urlinput" and "allid", in the page and in a frame,
// and so do those a script navigates to or opens in a window; one reached by a redirect
// reaches no handler. An ordinary link still navigates and is asked about through the
// navigation request; a web page asking for a new window on a click is handed to the
// pane's NewWindow.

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
#include "tests/support/loopback_server.h"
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
        web.NewWindow = [this](const std::string& url) { newWindows.push_back(url); };
    }
    ui::BrowserPane& web = Add<ui::BrowserPane>("web");
    std::vector<Heard> heard;
    std::vector<std::string> completed;
    std::vector<std::string> newWindows;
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

    // A real mouse click in the middle of the element `id` of the page.
    void MouseClickOn(const char* id) {
        const QVariantList box =
            RunScript(*web->page(), QStringLiteral("(function(){var r=document.getElementById('") +
                                        QLatin1String(id) +
                                        QStringLiteral("').getBoundingClientRect();return "
                                                       "[r.left+r.width/2,r.top+r.height/2];})()"))
                .toList();
        ASSERT_EQ(box.size(), 2);
        const QPoint at(static_cast<int>(box[0].toDouble()), static_cast<int>(box[1].toDouble()));
        QWidget* input = web->focusProxy() != nullptr ? web->focusProxy() : web;
        QTest::mouseClick(input, Qt::LeftButton, {}, at);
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

// A script that sends the page or a frame to a private link, or opens one in a window:
// the pane hears the text as the script wrote it (not "qvod//…" as the engine's URL type
// rewrites it), with the page's values, and the page stays.
TEST_F(LinkCaptureTest, ScriptNavigationsToPrivateLinksArriveAsWritten) {
    struct Case {
        QString script;
        std::string heard;
    };
    const std::string wide = "reelnet://qvod://W|1|&&&星河 纪事&&&5&&&第3集&&&2";
    const std::vector<Case> cases = {
        {QStringLiteral("location = '%1'").arg(QLatin1String(kReelnet)), kReelnet},
        {QStringLiteral("location.href = '%1'").arg(QString::fromStdString(wide)), wide},
        {QStringLiteral("location.assign('allplay://on')"), "allplay://on"},
        {QStringLiteral("document.getElementById('f').contentWindow.location = '%1'")
             .arg(QLatin1String(kFrameLink)),
         kFrameLink},
        {QStringLiteral("window.open('%1', '_blank')").arg(QLatin1String(kDelete)), kDelete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        form.heard.clear();
        RunScript(*web->page(), c.script);
        ASSERT_TRUE(HeardFromClick(1));
        EXPECT_EQ(form.heard[0].url, c.heard);
        EXPECT_EQ(form.heard[0].values.urlinput, "L1$$T1$$$L2$$T2");
        EXPECT_EQ(form.heard[0].values.allid, "allclose");
    }
    QTest::qWait(300);
    EXPECT_EQ(form.heard.size(), 1u);
    EXPECT_EQ(form.completed.size(), 1u);
    EXPECT_EQ(form.web.LocationURL(), first);
    EXPECT_TRUE(form.newWindows.empty());
}

// A server that redirects to a private link, or a navigation to one that no script of the
// page started: the text is lost by then, so no handler hears it (neither rewritten nor
// otherwise); the web address asked for is asked about.
TEST_F(LinkCaptureTest, ARedirectToAPrivateLinkReachesNoHandler) {
    test::LoopbackServer server;
    server.route("/site.html", "<html><body>site</body></html>");
    test::Route redirect;
    redirect.mode = test::ReplyMode::Redirect;
    redirect.location = kReelnet;
    server.route("/go", redirect);
    const std::string site = server.url("/site.html");
    const std::string go = server.url("/go");
    form.web.Navigate(site);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.completed.size() >= 2; }, 10000));
    form.heard.clear();

    RunScript(*web->page(), QStringLiteral("location = '%1'").arg(QString::fromStdString(go)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() >= 2; }, 10000));
    QTest::qWait(1500);
    ASSERT_FALSE(form.heard.empty());
    EXPECT_EQ(form.heard.front().url, go);
    form.web.Navigate(kReelnet);
    QTest::qWait(1500);
    for (const Heard& h : form.heard) {
        EXPECT_EQ(h.url.find("qvod"), std::string::npos) << h.url;
    }
    EXPECT_TRUE(form.newWindows.empty());
}

// A link with a target of its own: a web page goes to NewWindow when the user clicks it,
// not when a script clicks it; a private link goes to the pane as any click does.
TEST_F(LinkCaptureTest, LinksAskingForANewWindow) {
    RunScript(*web->page(),
              "function add(id, href, top) { var a=document.createElement('a'); a.id=id;"
              "a.href=href; a.target='_blank'; a.textContent=id; a.style.cssText="
              "'position:fixed;left:0;width:200px;height:40px;display:block;top:'+top+'px';"
              "document.body.appendChild(a); }"
              "add('w', 'http://127.0.0.1:9/page.html', 300);"
              "add('p', 'reelnet://qvod://N|1|&&&New', 360);");

    RunScript(*web->page(), "document.getElementById('w').click()");
    QTest::qWait(500);
    EXPECT_TRUE(form.newWindows.empty()) << "a script opened a window";

    MouseClickOn("w");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.newWindows.empty(); }, 10000));
    EXPECT_EQ(form.newWindows, std::vector<std::string>{"http://127.0.0.1:9/page.html"});

    MouseClickOn("p");
    ASSERT_TRUE(HeardFromClick(1));
    EXPECT_EQ(form.heard.back().url, "reelnet://qvod://N|1|&&&New");
    QTest::qWait(300);
    EXPECT_EQ(form.newWindows.size(), 1u);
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
