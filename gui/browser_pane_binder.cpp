// The browser pane's binder: a QWebEngineView with the pane's page, reporting locations,
// history, new documents, finished loads and the status text (a load moving on, a link
// under the pointer) to the model, asking it what a right-click shows, and running the
// model's navigation requests and commands (the body's style by a script in the page's
// own world, which the site's scripts cannot see).

#include <QContextMenuEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "common/run_step.h"
#include "gui/browser_page.h"
#include "gui/control_binders.h"
#include "gui/qt_text.h"
#include "ui/browser_pane.h"

namespace velloro::gui {

namespace {

// The engine's view, which shows its own context menu only where the pane lets it.
class BrowserView : public QWebEngineView {
  public:
    BrowserView(ui::BrowserPane& pane, QWidget* parent) : QWebEngineView(parent), pane_(pane) {}

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        bool show = true;
        RunStep([&] { show = pane_.ContextMenu(); });
        if (show) {
            QWebEngineView::contextMenuEvent(event);
        } else {
            event->accept();
        }
    }

  private:
    ui::BrowserPane& pane_;
};

// Runs `function` (a script function of one array argument) with `arguments` in the
// page's own world.
void RunInPage(QWebEngineView& view, const char* function, const QJsonArray& arguments) {
    view.page()->runJavaScript(
        QStringLiteral("(") + QLatin1String(function) + QStringLiteral(")(") +
            QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) +
            QStringLiteral(")"),
        QWebEngineScript::ApplicationWorld);
}

}  // namespace

void MakeBrowserPane(ControlBinding& b, QWidget& parent) {
    auto& pane = static_cast<ui::BrowserPane&>(*b.control);
    auto* view = new BrowserView(pane, &parent);
    auto* page = new BrowserPage(pane, view);
    view->setPage(page);
    const auto report_history = [&pane, view] {
        pane.SetHistoryState(view->history()->canGoBack(), view->history()->canGoForward());
    };
    QObject::connect(view, &QWebEngineView::urlChanged, view,
                     [&pane, report_history](const QUrl& url) {
                         RunStep([&] { pane.SetLocation(FromQt(url.toString())); });
                         report_history();
                     });
    QObject::connect(view, &QWebEngineView::loadStarted, view, [&pane] { pane.NewDocument(); });
    QObject::connect(view, &QWebEngineView::loadProgress, view,
                     [&pane](int) { RunStep([&] { pane.StatusTextChange(std::string()); }); });
    QObject::connect(view, &QWebEngineView::loadFinished, view,
                     [&pane, view, report_history](bool ok) {
                         report_history();
                         RunStep([&] { pane.DownloadComplete(); });
                         RunStep([&] { pane.StatusTextChange(std::string()); });
                         if (ok) {
                             const std::string url = FromQt(view->url().toString());
                             RunStep([&] { pane.DocumentComplete(url); });
                         }
                     });
    QObject::connect(page, &QWebEnginePage::linkHovered, view, [&pane](const QString& url) {
        RunStep([&] { pane.StatusTextChange(FromQt(url)); });
    });
    b.widget = view;
}

void ApplyBrowserPane(ControlBinding& b, ui::Property property) {
    auto& pane = static_cast<ui::BrowserPane&>(*b.control);
    auto& view = static_cast<QWebEngineView&>(*b.widget);
    if (property == ui::Property::RequestedLocation) {
        if (pane.NavigateCount() > 0 && !pane.RequestedLocation().empty()) {
            view.load(QUrl::fromUserInput(ToQt(pane.RequestedLocation())));
        }
        return;
    }
    if (property != ui::Property::Command) {
        return;
    }
    switch (pane.LastCommand()) {
        case ui::BrowserCommand::Back:
            view.back();
            break;
        case ui::BrowserCommand::Forward:
            view.forward();
            break;
        case ui::BrowserCommand::Refresh:
            view.reload();
            break;
        case ui::BrowserCommand::Stop:
            view.stop();
            break;
        case ui::BrowserCommand::SetElementAttribute: {
            const ui::ElementAttributeEdit& edit = pane.LastElementEdit();
            RunInPage(view,
                      "function(a){var e=document.getElementById(a[0]);"
                      "if(e){e.setAttribute(a[1],a[2]);}}",
                      QJsonArray{ToQt(edit.elementId), ToQt(edit.attribute), ToQt(edit.value)});
            break;
        }
        case ui::BrowserCommand::SetBodyStyle: {
            const ui::BodyStyleEdit& style = pane.LastBodyStyle();
            RunInPage(view,
                      "function(a){var b=document.body;if(b){b.style.setProperty(a[0],a[1]);}}",
                      QJsonArray{ToQt(style.name), ToQt(style.value)});
            break;
        }
        case ui::BrowserCommand::None:
            break;
    }
}

}  // namespace velloro::gui
