#include "gui/browser_page.h"

#include <QColor>
#include <QStringList>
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
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    bool allow = true;
    RunStep([&] { allow = pane_.AllowNavigation(FromQt(url.toString())); });
    // The engine hands an address it cannot show itself to the desktop's handler for its
    // scheme (xdg-open) when this answers yes: a page must not start local programs.
    return allow && IsWebScheme(url);
}

bool IsWebScheme(const QUrl& url) {
    static const QStringList kShown = {QStringLiteral("http"), QStringLiteral("https"),
                                       QStringLiteral("file"), QStringLiteral("about"),
                                       QStringLiteral("data"), QStringLiteral("blob")};
    return kShown.contains(url.scheme(), Qt::CaseInsensitive);
}

}  // namespace velloro::gui
