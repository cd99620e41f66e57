#pragma once
// ShellServices for tests: records every call as text ("hookWindow:topbg",
// "limitWindowSize:0x0-1920x1040", ...) in order, also into an optional shared log, and
// answers the screen size, the tray and the window manager from fields. A call named in
// `failing` (by member name) is recorded and then throws. startSystemResize records its
// edges as a number ("startSystemResize:Form1|6").

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/shell/shell_services.h"

namespace velloro {

class FakeShellServices final : public ShellServices {
  public:
    std::optional<PixelSize> screen = PixelSize{1920, 1040};
    // Whether the tray icon shows (a notification area exists).
    bool trayShown = true;
    // Whether a window manager takes the move and resize drags.
    bool windowManager = false;
    // The targets given to hookWindow, by the hooked window's name.
    std::map<std::string, clsWndMsg*> hooks;
    std::set<std::string> failing;
    std::vector<std::string> calls;
    // Also told of every call, for a log shared with other fakes.
    std::function<void(const std::string&)> onCall;

    void hookWindow(ui::Form& form, ui::Control* control, clsWndMsg& target) override {
        const std::string name = control ? control->Name() : form.Name();
        record("hookWindow", name);
        hooks[name] = &target;
    }
    void unhookWindow(ui::Form& form, ui::Control* control) override {
        const std::string name = control ? control->Name() : form.Name();
        record("unhookWindow", name);
        hooks.erase(name);
    }
    void addTrayIcon(ui::Form& form, const std::filesystem::path& iconFile,
                     const std::string& tip) override {
        record("addTrayIcon", form.Name() + "|" + iconFile.string() + "|" + tip);
    }
    void removeTrayIcon() override { record("removeTrayIcon", ""); }
    bool trayIconShown() override { return trayShown; }
    std::optional<PixelSize> availableScreenSize() override {
        record("availableScreenSize", "");
        return screen;
    }
    void limitWindowSize(ui::Form& form, PixelSize minimum, PixelSize maximum) override {
        record("limitWindowSize", form.Name() + "|" + Text(minimum) + "-" + Text(maximum));
    }
    bool startSystemMove(ui::Form& form) override {
        record("startSystemMove", form.Name());
        return windowManager;
    }
    bool startSystemResize(ui::Form& form, int edges) override {
        record("startSystemResize", form.Name() + "|" + std::to_string(edges));
        return windowManager;
    }
    void bringToFront(ui::Form& form) override { record("bringToFront", form.Name()); }
    void startSiteProbe(const std::string& url, const std::string& operation) override {
        record("startSiteProbe", url + "|" + operation);
    }
    void releaseMouseCapture(ui::Form& form) override {
        record("releaseMouseCapture", form.Name());
    }

    int count(const std::string& member) const {
        int n = 0;
        for (const std::string& call : calls) {
            n += call.rfind(member, 0) == 0 ? 1 : 0;
        }
        return n;
    }

  private:
    static std::string Text(PixelSize size) {
        return std::to_string(size.width) + "x" + std::to_string(size.height);
    }
    void record(const std::string& member, const std::string& argument) {
        const std::string call = argument.empty() ? member : member + ":" + argument;
        calls.push_back(call);
        if (onCall) {
            onCall(call);
        }
        if (failing.count(member) != 0) {
            throw std::runtime_error(member + " failed");
        }
    }
};

}  // namespace velloro
