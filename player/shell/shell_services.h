#pragma once
// What the main window's load asks of the window system beyond the form model: the
// window-message hook, the notification-area icon, the screen's usable size and the
// window's size limits, the start-up probe of the site, and letting go of the mouse
// after a knob drag. The view implements it; tests record it.
// It decides nothing: the load sequence says when each is called and with what.

#include <filesystem>
#include <optional>
#include <string>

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
    // controls to the form's message target (edge resizing, size limits, tray events).
    virtual void hookWindow(ui::Form& form, ui::Control* control) = 0;

    // Adds the notification-area icon of `form` with an icon file and a tip.
    virtual void addTrayIcon(ui::Form& form, const std::filesystem::path& iconFile,
                             const std::string& tip) = 0;

    // The screen's area that windows may cover (without panels and task bars), in pixels;
    // nothing when it cannot be told.
    virtual std::optional<PixelSize> availableScreenSize() = 0;

    // Bounds the size of `form`, maximised or dragged, in pixels.
    virtual void limitWindowSize(ui::Form& form, PixelSize minimum, PixelSize maximum) = 0;

    // Starts the asynchronous request that probes the site (`operation` is its verb).
    virtual void startSiteProbe(const std::string& url, const std::string& operation) = 0;

    // Lets go of the mouse that a pressed control of `form` holds.
    virtual void releaseMouseCapture(ui::Form& form) = 0;
};

// Services that do nothing, for a player run before the window system's parts exist
// (and for tools that need a Player without a view).
class InertShellServices final : public ShellServices {
  public:
    void hookWindow(ui::Form&, ui::Control*) override {}
    void addTrayIcon(ui::Form&, const std::filesystem::path&, const std::string&) override {}
    std::optional<PixelSize> availableScreenSize() override { return std::nullopt; }
    void limitWindowSize(ui::Form&, PixelSize, PixelSize) override {}
    void startSiteProbe(const std::string&, const std::string&) override {}
    void releaseMouseCapture(ui::Form&) override {}
};

}  // namespace velloro
