#pragma once
// What the main window asks of the window system beyond the form model: the
// window-message hook, the notification-area icon, the screen's usable size and the
// window's size limits, the window system's own move and resize drags, bringing the
// window forward, the start-up probe of the site, and letting go of the mouse after a
// knob drag. The view implements it; tests record it.
// It decides nothing: the load sequence and the chrome say when each is called and with
// what.

#include <filesystem>
#include <optional>
#include <string>

#include "player/shell/window_message.h"
#include "ui/control.h"
#include "ui/form.h"

namespace velloro {

// A size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class ShellServices {
  public:
    virtual ~ShellServices() = default;

    // Routes the window messages of `form` (control == nullptr) or of one of its
    // controls to `target`, which must outlive the hook (edge resizing, size limits; the
    // form's own window also gets its tray icon's notifications).
    virtual void hookWindow(ui::Form& form, ui::Control* control, clsWndMsg& target) = 0;
    // Ends the routing that hookWindow began.
    virtual void unhookWindow(ui::Form& form, ui::Control* control) = 0;

    // Adds the notification-area icon of `form` with an icon file and a tip.
    virtual void addTrayIcon(ui::Form& form, const std::filesystem::path& iconFile,
                             const std::string& tip) = 0;
    // Takes the icon away again.
    virtual void removeTrayIcon() = 0;
    // Whether the icon shows in a notification area now (a desktop may have none).
    virtual bool trayIconShown() = 0;

    // The screen's area that windows may cover (without panels and task bars), in pixels;
    // nothing when it cannot be told.
    virtual std::optional<PixelSize> availableScreenSize() = 0;

    // Bounds the size of `form`, maximised or dragged, in pixels.
    virtual void limitWindowSize(ui::Form& form, PixelSize minimum, PixelSize maximum) = 0;

    // Hands the pointer to the window system's own move of `form`, or its own resize at
    // the given edges (bits 1 top, 2 right, 4 bottom, 8 left), while a button is held.
    // False where no window manager takes it: the caller then moves the window itself.
    virtual bool startSystemMove(ui::Form& form) = 0;
    virtual bool startSystemResize(ui::Form& form, int edges) = 0;

    // Makes `form` the foreground window (as far as the desktop allows); a hidden window
    // stays hidden.
    virtual void bringToFront(ui::Form& form) = 0;

    // Starts the asynchronous request that probes the site (`operation` is its verb).
    virtual void startSiteProbe(const std::string& url, const std::string& operation) = 0;

    // Lets go of the mouse that a pressed control of `form` holds.
    virtual void releaseMouseCapture(ui::Form& form) = 0;
};

// Services that do nothing, for a player run before the window system's parts exist
// (and for tools that need a Player without a view).
class InertShellServices final : public ShellServices {
  public:
    void hookWindow(ui::Form&, ui::Control*, clsWndMsg&) override {}
    void unhookWindow(ui::Form&, ui::Control*) override {}
    void addTrayIcon(ui::Form&, const std::filesystem::path&, const std::string&) override {}
    void removeTrayIcon() override {}
    bool trayIconShown() override { return false; }
    std::optional<PixelSize> availableScreenSize() override { return std::nullopt; }
    void limitWindowSize(ui::Form&, PixelSize, PixelSize) override {}
    bool startSystemMove(ui::Form&) override { return false; }
    bool startSystemResize(ui::Form&, int) override { return false; }
    void bringToFront(ui::Form&) override {}
    void startSiteProbe(const std::string&, const std::string&) override {}
    void releaseMouseCapture(ui::Form&) override {}
};

}  // namespace velloro
