#include "gui/player/qt_shell_services.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>

#include "gui/form_view.h"
#include "gui/qt_text.h"
#include "platform/curl_async_http_request.h"
#include "ui/form.h"

namespace velloro::gui {

QtShellServices::QtShellServices(std::function<FormView*(ui::Form&)> viewOf)
    : viewOf_(std::move(viewOf)) {
    probePump_.setInterval(20);
    connect(&probePump_, &QTimer::timeout, this, [this] {
        probe_->pump();
        if (!probe_->busy()) {
            probePump_.stop();
        }
    });
}

QtShellServices::~QtShellServices() = default;

QWidget* QtShellServices::windowOf(ui::Form& form) const {
    FormView* view = viewOf_(form);
    return view != nullptr ? &view->Window() : nullptr;
}

void QtShellServices::setProbeStateHandler(std::function<void(int state)> handler) {
    probeStateHandler_ = std::move(handler);
}

void QtShellServices::setTrayMenuHandler(std::function<void()> handler) {
    trayMenuHandler_ = std::move(handler);
}

// The menu opens once the icon's own press has been handled, so that the press does not
// close it again; a hidden window stays hidden.
void QtShellServices::showTrayMenu(ui::Form& form) {
    QTimer::singleShot(0, this, [this, &form] {
        if (QWidget* window = windowOf(form); window != nullptr && window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
        if (trayMenuHandler_) {
            trayMenuHandler_();
        }
    });
}

void QtShellServices::hookWindow(ui::Form&, ui::Control*) {}

void QtShellServices::addTrayIcon(ui::Form& form, const std::filesystem::path& iconFile,
                                  const std::string& tip) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;  // no notification area on this desktop (and none under Xvfb)
    }
    // A window loaded again (after a close) keeps its one icon: it may be the icon's own
    // click that loads it, so the icon must not be replaced under its signal.
    if (!trayIcon_) {
        trayIcon_ = std::make_unique<QSystemTrayIcon>();
        connect(
            trayIcon_.get(), &QSystemTrayIcon::activated, this,
            [this, &form](QSystemTrayIcon::ActivationReason reason) {
                // Trays that speak the StatusNotifierItem protocol (KDE Plasma and
                // others) report a click only as Trigger and never a double-click.
                if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) {
                    form.SetWindowState(ui::WindowState::Normal);
                    form.Show();
                } else if (reason == QSystemTrayIcon::Context) {
                    showTrayMenu(form);
                }
            });
    }
    trayIcon_->setIcon(QIcon(ToQt(iconFile.string())));
    trayIcon_->setToolTip(ToQt(tip));
    trayIcon_->show();
}

std::optional<PixelSize> QtShellServices::availableScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    const QRect area = screen->availableGeometry();
    return PixelSize{area.width(), area.height()};
}

void QtShellServices::limitWindowSize(ui::Form& form, PixelSize minimum, PixelSize maximum) {
    if (QWidget* window = windowOf(form)) {
        window->setMinimumSize(minimum.width, minimum.height);
        if (maximum.width > 0 && maximum.height > 0) {
            window->setMaximumSize(maximum.width, maximum.height);
        }
    }
}

void QtShellServices::startSiteProbe(const std::string& url, const std::string& operation) {
    probe_ = std::make_unique<CurlAsyncHttpRequest>();
    HttpRequest request;
    request.method = operation == "post" ? "POST" : "GET";
    request.url = url;
    request.totalTimeout = std::chrono::seconds(20);
    probe_->start(request, [this](int state) {
        if (probeStateHandler_) {
            probeStateHandler_(state);
        }
    });
    probePump_.start();
}

void QtShellServices::releaseMouseCapture(ui::Form& form) {
    if (FormView* view = viewOf_(form)) {
        view->ReleaseMouseCapture();
    }
}

}  // namespace velloro::gui
