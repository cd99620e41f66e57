#pragma once
// The main window's shell services on Qt: window-message hooks (gui/player/window_hook.h),
// the notification-area icon, whose notifications go to the main window's hook, the
// screen's usable size, size limits on the real window (the larger of the limit's and
// the hook's smallest size), the window system's own move and resize drags, bringing the
// window forward, the site probe on the pumped HTTP request, and letting go of the mouse.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "player/shell/shell_services.h"

class QSystemTrayIcon;
class QWidget;

namespace velloro {
class AsyncHttpRequest;
}

namespace velloro::gui {

class FormView;
class WindowHook;

class QtShellServices final : public QObject, public ShellServices {
  public:
    // `viewOf` finds the view of a form (nullptr when it has none).
    explicit QtShellServices(std::function<FormView*(ui::Form&)> viewOf);
    ~QtShellServices() override;

    // Where the site probe's state codes go (the main window's transfer-state handler).
    void setProbeStateHandler(std::function<void(int state)> handler);

    void hookWindow(ui::Form& form, ui::Control* control, clsWndMsg& target) override;
    void unhookWindow(ui::Form& form, ui::Control* control) override;
    void addTrayIcon(ui::Form& form, const std::filesystem::path& iconFile,
                     const std::string& tip) override;
    void removeTrayIcon() override;
    bool trayIconShown() override;
    std::optional<PixelSize> availableScreenSize() override;
    void limitWindowSize(ui::Form& form, PixelSize minimum, PixelSize maximum) override;
    bool startSystemMove(ui::Form& form) override;
    bool startSystemResize(ui::Form& form, int edges) override;
    void bringToFront(ui::Form& form) override;
    void startSiteProbe(const std::string& url, const std::string& operation) override;
    void releaseMouseCapture(ui::Form& form) override;

  private:
    QWidget* windowOf(ui::Form& form) const;
    // Hands a tray icon notification to the hook of `form`'s window.
    void sendTrayEvent(ui::Form& form, int trayEvent);
    void applyMinimumSize(ui::Form& form);

    std::function<FormView*(ui::Form&)> viewOf_;
    std::map<std::pair<ui::Form*, ui::Control*>, QPointer<WindowHook>> hooks_;
    // The smallest window the size limit and the window's hook ask for (one main window).
    QSize limitMinimum_;
    QSize hookMinimum_;
    std::unique_ptr<QSystemTrayIcon> trayIcon_;
    // Trays that speak the StatusNotifierItem protocol report a click, never a double-click.
    bool singleClickTray_ = false;
    std::unique_ptr<AsyncHttpRequest> probe_;
    QTimer probePump_;
    std::function<void(int)> probeStateHandler_;
};

}  // namespace velloro::gui
