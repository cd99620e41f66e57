#pragma once
// Catches clicks on links in the private schemes (reelnet, the continuous-play switch,
// open:, delk:) in every frame of a pane's page, before the engine normalises them: a
// script injected at document creation, in a world of its own that the site's scripts
// cannot see, cancels such a click and sends the anchor's href exactly as written, with
// the page's "urlinput" and "allid", over a web channel. The pane then hears
// BeforeNavigate with that text and the page values (ui::BrowserPane::AllowLinkClick).
//
// The same holds for a script that sends a frame to such a link (location = "reelnet://…")
// and for a window.open of one: they are stopped before the engine's URL type rewrites
// the text, and the pane hears them as clicks.
//
// When the pane's handler does not cancel, nothing further happens: the engine has no
// page for these schemes. Other links are left to the engine and reach the pane through
// the page's navigation request.

#include <QObject>
#include <QString>
#include <QUrl>

class QWebChannel;
class QWebEnginePage;

namespace velloro::ui {
class BrowserPane;
}

namespace velloro::gui {

class LinkCapture : public QObject {
    Q_OBJECT

  public:
    // Installs the script and the channel on `page`, which owns the capture.
    LinkCapture(QWebEnginePage& page, ui::BrowserPane& pane);

    // Called by the page's script. A value the page lacks comes with has... = false.
    Q_INVOKABLE void linkClicked(const QString& href, bool hasUrlinput, const QString& urlinput,
                                 bool hasAllid, const QString& allid);

  private:
    ui::BrowserPane& pane_;
};

// The injected script: the web channel's client followed by the click listener.
QString LinkCaptureScript();

// Whether the capture takes links of this address's scheme. Such an address seen by the
// engine's own navigation request has lost its written text (a redirect, a navigation
// the capture could not stop) and is refused without asking the pane.
bool IsCapturedScheme(const QUrl& url);

}  // namespace velloro::gui
