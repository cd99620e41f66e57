/*
 * Carries out the shell-services calls for forms shown through Qt views, finding each form's
 * window through the `viewOf` callback. Window hooks live in a map keyed by form and control; the
 * hook on the form's own window reports a smallest size, which applyMinimumSize merges with the
 * size limit's smallest size. The tray icon is made once and kept, and its clicks reach the form
 * through that same hook. The site probe is an HTTP request that a 20 ms timer pumps until it is
 * no longer busy, its state codes going to the handler given to setProbeStateHandler.
 */
#include "gui/player/qt_shell_services.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

#include "gui/form_view.h"
#include "gui/player/window_hook.h"
#include "gui/qt_text.h"
#include "platform/curl_async_http_request.h"
#include "ui/form.h"

namespace velloro::gui {

QtShellServices::QtShellServices(std::function<FormView*(ui::Form&)> viewOf)
    : viewOf_(std::move(viewOf)) {
    // The timer runs only from startSiteProbe until the request stops being busy, pumping it about
    // fifty times a second.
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
    // nullptr when the form has no view, which callers treat as having no window.
    FormView* view = viewOf_(form);
    return view != nullptr ? &view->Window() : nullptr;
}

void QtShellServices::setProbeStateHandler(std::function<void(int state)> handler) {
    probeStateHandler_ = std::move(handler);
}

void QtShellServices::hookWindow(ui::Form& form, ui::Control* control, clsWndMsg& target) {
    FormView* view = viewOf_(form);
    QWidget* widget = nullptr;
    if (view != nullptr) {
        // A null control hooks the form's window itself; otherwise the control's widget is hooked,
        // and WidgetOf may return none for it.
        widget = control != nullptr ? view->WidgetOf(*control) : &view->Window();
    }
    if (widget == nullptr) {
        throw std::runtime_error("no window to hook");
    }
    // Any earlier hook on the same form and control is removed first, so each pair has at most one
    // hook.
    unhookWindow(form, control);
    auto* hook = new WindowHook(*widget, control, target, [this, &form](QSize minimum) {
        hookMinimum_ = minimum;
        applyMinimumSize(form);
    });  // owned by the widget
    hooks_[{&form, control}] = hook;
    // Reads the first smallest size at once instead of waiting for the widget's next show or
    // resize.
    hook->AskMinimumSize();
}

void QtShellServices::unhookWindow(ui::Form& form, ui::Control* control) {
    const auto found = hooks_.find({&form, control});
    if (found == hooks_.end()) {
        return;
    }
    // The QPointer is null when the widget has already destroyed its hook, and deleting null does
    // nothing.
    delete found->second.data();
    hooks_.erase(found);
    // Only the hook on the form's own window reports a smallest size (AskMinimumSize returns early
    // for controls), so only its removal clears it.
    if (control == nullptr) {
        hookMinimum_ = QSize();
        applyMinimumSize(form);
    }
}

void QtShellServices::sendTrayEvent(ui::Form& form, int trayEvent) {
    const auto found = hooks_.find({&form, nullptr});
    // Needs the hook on the form's window (control nullptr); the QPointer test skips a hook
    // deleted along with its widget.
    if (found == hooks_.end() || !found->second) {
        return;
    }
    WindowMessage message;
    message.kind = WindowMessageKind::TrayIcon;
    message.trayEvent = trayEvent;
    found->second->Send(message);
}

void QtShellServices::addTrayIcon(ui::Form& form, const std::filesystem::path& iconFile,
                                  const std::string& tip) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;  // no notification area on this desktop (and none on a bare X display)
    }
    // A window loaded again (after a close) keeps its one icon: it may be the icon's own
    // click that loads it, so the icon must not be replaced under its signal.
    if (!trayIcon_) {
        // The session bus is looked up once, when the icon is first made.
        const QDBusConnection bus = QDBusConnection::sessionBus();
        singleClickTray_ = bus.isConnected() && bus.interface() != nullptr &&
                           bus.interface()->isServiceRegistered("org.kde.StatusNotifierWatcher");
        trayIcon_ = std::make_unique<QSystemTrayIcon>();
        connect(trayIcon_.get(), &QSystemTrayIcon::activated, this,
                [this, &form](QSystemTrayIcon::ActivationReason reason) {
                    // On a single-click tray a click counts as the double-click; on other trays a
                    // plain click does nothing, and middle clicks are ignored everywhere.
                    if (reason == QSystemTrayIcon::DoubleClick ||
                        (reason == QSystemTrayIcon::Trigger && singleClickTray_)) {
                        sendTrayEvent(form, kTrayLeftDoubleClick);
                    } else if (reason == QSystemTrayIcon::Context) {
                        // The menu opens once the icon's own press has been handled, so
                        // that the press does not close it again.
                        QTimer::singleShot(
                            0, this, [this, &form] { sendTrayEvent(form, kTrayRightButtonDown); });
                    }
                });
    }
    // Icon and tip are set on every call, so a later call updates the kept icon.
    trayIcon_->setIcon(QIcon(ToQt(iconFile.string())));
    trayIcon_->setToolTip(ToQt(tip));
    trayIcon_->show();
}

void QtShellServices::removeTrayIcon() {
    if (trayIcon_) {
        // Only hidden: the object and its connection stay for a later addTrayIcon.
        trayIcon_->hide();
    }
}

bool QtShellServices::trayIconShown() {
    // The tray can go away after the icon was shown, so its availability is checked again.
    return trayIcon_ && trayIcon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

std::optional<PixelSize> QtShellServices::availableScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    // The available geometry leaves out the desktop's panels and docks.
    const QRect area = screen->availableGeometry();
    return PixelSize{area.width(), area.height()};
}

// A maximum of 0 stands for the screen's size.
void QtShellServices::limitWindowSize(ui::Form& form, PixelSize minimum, PixelSize maximum) {
    QWidget* window = windowOf(form);
    if (window == nullptr) {
        throw std::runtime_error("no window to limit");
    }
    // Stored before applying, so later reports from the hook are merged with it.
    limitMinimum_ = QSize(minimum.width, minimum.height);
    applyMinimumSize(form);
    QSize largest(maximum.width, maximum.height);
    if (const QScreen* screen = window->screen()) {
        // Each dimension is replaced on its own: a maximum of 0×900 on a 1920×1080 screen gives
        // 1920×900. The full screen size is used, not the available area.
        if (largest.width() <= 0) {
            largest.setWidth(screen->size().width());
        }
        if (largest.height() <= 0) {
            largest.setHeight(screen->size().height());
        }
    }
    window->setMaximumSize(largest);
}

void QtShellServices::applyMinimumSize(ui::Form& form) {
    QWidget* window = windowOf(form);
    if (window == nullptr) {
        return;
    }
    // Takes the larger of each dimension, and expanding to 0×0 turns the invalid QSize() (-1×-1)
    // into zero: limit 640×360 with hook 800×0 gives 800×360, and with no hook it stays 640×360.
    const QSize minimum = limitMinimum_.expandedTo(hookMinimum_).expandedTo(QSize(0, 0));
    if (window->minimumSize() != minimum) {
        window->setMinimumSize(minimum);
    }
}

bool QtShellServices::startSystemMove(ui::Form& form) {
    QWidget* window = windowOf(form);
    // False when there is no view, the widget has no native window yet, or the window system does
    // not start the move.
    return window != nullptr && window->windowHandle() != nullptr &&
           window->windowHandle()->startSystemMove();
}

bool QtShellServices::startSystemResize(ui::Form& form, int edges) {
    QWidget* window = windowOf(form);
    if (window == nullptr || window->windowHandle() == nullptr) {
        return false;
    }
    // Edge bits: 1 top, 2 right, 4 bottom, 8 left; 6 gives right and bottom, a drag from the
    // bottom-right corner.
    Qt::Edges qtEdges;
    qtEdges.setFlag(Qt::TopEdge, (edges & 1) != 0);
    qtEdges.setFlag(Qt::RightEdge, (edges & 2) != 0);
    qtEdges.setFlag(Qt::BottomEdge, (edges & 4) != 0);
    qtEdges.setFlag(Qt::LeftEdge, (edges & 8) != 0);
    return window->windowHandle()->startSystemResize(qtEdges);
}

void QtShellServices::bringToFront(ui::Form& form) {
    QWidget* window = windowOf(form);
    // A hidden window is left hidden.
    if (window != nullptr && window->isVisible()) {
        window->raise();
        window->activateWindow();
    }
}

void QtShellServices::startSiteProbe(const std::string& url, const std::string& operation) {
    // A new probe replaces, and so destroys, any earlier one.
    probe_ = std::make_unique<CurlAsyncHttpRequest>();
    HttpRequest request;
    // Only exactly "post" gives POST; any other text, the empty one included, gives GET.
    request.method = operation == "post" ? "POST" : "GET";
    request.url = url;
    request.totalTimeout = std::chrono::seconds(20);
    probe_->start(request, [this](int state) {
        // The handler is read when each state arrives, so one set after the start still gets the
        // later codes.
        if (probeStateHandler_) {
            probeStateHandler_(state);
        }
    });
    probePump_.start();
}

void QtShellServices::releaseMouseCapture(ui::Form& form) {
    // Nothing to release when the form has no view.
    if (FormView* view = viewOf_(form)) {
        view->ReleaseMouseCapture();
    }
}

}  // namespace velloro::gui
