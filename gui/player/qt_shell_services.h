#pragma once
// The main window's shell services on Qt: the notification-area icon, the screen's
// usable size, size limits on the real window, the site probe on the pumped HTTP
// request, and letting go of the mouse. Window-message hooks have no counterpart here:
// edge resizing is the window's own.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "player/shell/shell_services.h"

class QSystemTrayIcon;
class QWidget;

namespace velloro {
class AsyncHttpRequest;
}

namespace velloro::gui {

class FormView;

class QtShellServices final : public QObject, public ShellServices {
  public:
    // `viewOf` finds the view of a form (nullptr when it has none).
    explicit QtShellServices(std::function<FormView*(ui::Form&)> viewOf);
    ~QtShellServices() override;

    // Where the site probe's state codes go (the main window's transfer-state handler).
    void setProbeStateHandler(std::function<void(int state)> handler);
    // What the notification-area icon's right button runs (the main menu), after the
    // main window, where shown, was brought to the front.
    void setTrayMenuHandler(std::function<void()> handler);

    void hookWindow(ui::Form& form, ui::Control* control) override;
    void addTrayIcon(ui::Form& form, const std::filesystem::path& iconFile,
                     const std::string& tip) override;
    std::optional<PixelSize> availableScreenSize() override;
    void limitWindowSize(ui::Form& form, PixelSize minimum, PixelSize maximum) override;
    void startSiteProbe(const std::string& url, const std::string& operation) override;
    void releaseMouseCapture(ui::Form& form) override;

  private:
    QWidget* windowOf(ui::Form& form) const;
    void showTrayMenu(ui::Form& form);

    std::function<FormView*(ui::Form&)> viewOf_;
    std::unique_ptr<QSystemTrayIcon> trayIcon_;
    std::unique_ptr<AsyncHttpRequest> probe_;
    QTimer probePump_;
    std::function<void(int)> probeStateHandler_;
    std::function<void()> trayMenuHandler_;
};

}  // namespace velloro::gui
