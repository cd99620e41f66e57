#include "gui/browser_page.h"

#include <QColor>
#include <QStringList>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>

#include "common/run_step.h"
#include "gui/link_capture.h"
#include "gui/qt_text.h"
#include "ui/browser_pane.h"

namespace velloro::gui {

BrowserPage::BrowserPage(ui::BrowserPane& pane, QObject* parent)
    : QWebEnginePage(parent), pane_(pane) {
    // Until a page paints, the pane shows the dark of the skin, not a white flash.
    setBackgroundColor(QColor(0x21, 0x21, 0x21));
    // The program's own list pages are UTF-8 and carry no charset of their own.
    settings()->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    new LinkCapture(*this, pane_);  // owned by the page
    connect(this, &QWebEnginePage::newWindowRequested, this, &BrowserPage::OnNewWindowRequested);
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    // A private link that gets this far (a redirect, a navigation the capture could not
    // stop) has been rewritten by the URL type ("qvod://" comes as "qvod//"): played or
    // kept in the history it would be a broken link, so it goes nowhere.
    if (IsCapturedScheme(url)) {
        return false;
    }
    bool allow = true;
    RunStep([&] { allow = pane_.AllowNavigation(FromQt(url.toString())); });
    // The engine hands an address it cannot show itself to the desktop's handler for its
    // scheme (xdg-open) when this answers yes: a page must not start local programs.
    return allow && IsWebScheme(url);
}

void BrowserPage::javaScriptAlert(const QUrl& origin, const QString& text) {
    if (!pane_.Silent()) {
        QWebEnginePage::javaScriptAlert(origin, text);
    }
}

bool BrowserPage::javaScriptConfirm(const QUrl& origin, const QString& text) {
    return !pane_.Silent() && QWebEnginePage::javaScriptConfirm(origin, text);
}

bool BrowserPage::javaScriptPrompt(const QUrl& origin, const QString& text, const QString& value,
                                   QString* result) {
    return !pane_.Silent() && QWebEnginePage::javaScriptPrompt(origin, text, value, result);
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                           const QString& message, int line,
                                           const QString& source) {
    if (!pane_.Silent()) {
        QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }
}

void BrowserPage::OnNewWindowRequested(QWebEngineNewWindowRequest& request) {
    const QUrl url = request.requestedUrl();
    // A page opens no windows of its own accord, only on the user's click; a private link
    // asking for a window reached the pane as written through the capture already, and
    // what comes here has lost its text.
    if (!request.isUserInitiated() || IsCapturedScheme(url) || !IsWebScheme(url)) {
        return;
    }
    RunStep([&] { pane_.NewWindow(FromQt(url.toString(QUrl::FullyEncoded))); });
}

bool IsWebScheme(const QUrl& url) {
    static const QStringList kShown = {QStringLiteral("http"), QStringLiteral("https"),
                                       QStringLiteral("file"), QStringLiteral("about"),
                                       QStringLiteral("data"), QStringLiteral("blob")};
    return kShown.contains(url.scheme(), Qt::CaseInsensitive);
}

}  // namespace velloro::gui
