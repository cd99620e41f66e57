#include "gui/browser_page.h"

#include "common/run_step.h"
#include "gui/qt_text.h"
#include "ui/browser_pane.h"

namespace velloro::gui {

BrowserPage::BrowserPage(ui::BrowserPane& pane, QObject* parent)
    : QWebEnginePage(parent), pane_(pane) {}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    bool allow = true;
    RunStep([&] { allow = pane_.AllowNavigation(FromQt(url.toString())); });
    return allow;
}

}  // namespace velloro::gui
