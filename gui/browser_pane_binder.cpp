// The browser pane's binder: a QWebEngineView with the pane's page, reporting locations,
// history, finished loads and hovered links to the model, and running the model's
// navigation requests and commands.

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

void MakeBrowserPane(ControlBinding& b, QWidget& parent) {
    auto* view = new QWebEngineView(&parent);
    auto& pane = static_cast<ui::BrowserPane&>(*b.control);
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
    QObject::connect(view, &QWebEngineView::loadFinished, view,
                     [&pane, view, report_history](bool ok) {
                         report_history();
                         RunStep([&] { pane.DownloadComplete(); });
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
            const QJsonArray arguments{ToQt(edit.elementId), ToQt(edit.attribute),
                                       ToQt(edit.value)};
            view.page()->runJavaScript(
                QStringLiteral("(function(a){var e=document.getElementById(a[0]);"
                               "if(e){e.setAttribute(a[1],a[2]);}})(") +
                    QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) +
                    QStringLiteral(")"),
                QWebEngineScript::ApplicationWorld);
            break;
        }
        case ui::BrowserCommand::None:
            break;
    }
}

}  // namespace velloro::gui
