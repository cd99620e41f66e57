#pragma once
// The page of a browser pane's view: asks the pane's BeforeNavigate handler before the
// engine follows any navigation (typed, link, script, redirect, in any frame) and
// refuses it when the handler cancels. The address arrives as the engine normalised
// it; links in private schemes are caught by the pane's link capture before that, and
// one that still comes here is refused unasked. A web address the user asks to open in
// a new window (target="_blank", window.open on a click) raises the pane's NewWindow.

#include <QWebEnginePage>

class QWebEngineNewWindowRequest;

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
    // A Silent pane shows no dialog boxes: the page's alert is dropped, its confirm and
    // prompt are answered "cancel", and its script errors and messages are not printed.
    void javaScriptAlert(const QUrl& origin, const QString& text) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& text) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& value,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override;

  private:
    void OnNewWindowRequested(QWebEngineNewWindowRequest& request);

    ui::BrowserPane& pane_;
};

}  // namespace velloro::gui
