#pragma once
// The page of a browser pane's view: asks the pane's BeforeNavigate handler before the
// engine follows any navigation (typed, link, script, redirect, in any frame) and
// refuses it when the handler cancels. The address arrives as the engine normalised
// it; links in private schemes are caught by the pane's link capture before that.

#include <QWebEnginePage>

namespace velloro::ui {
class BrowserPane;
}

namespace velloro::gui {

// Whether the web engine shows an address of this scheme itself (web, local file, inline
// data); any other would be handed to a program of the desktop.
bool IsWebScheme(const QUrl& url);

class BrowserPage : public QWebEnginePage {
  public:
    BrowserPage(ui::BrowserPane& pane, QObject* parent);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;

  private:
    ui::BrowserPane& pane_;
};

}  // namespace velloro::gui
