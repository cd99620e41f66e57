#pragma once
// `Form1`'s window messages: the target that the window-message hook routes the main
// window's messages and those of its four edge pictures (`topbg`, `righth`, `endbg`,
// `lefth`) to. It gives the window a smallest size of 800 × 400 pixels while it is not
// maximised, shows resize pointers over 4-pixel bands along the edges and starts a resize
// there on a left press (the window system's own where a window manager takes it,
// otherwise by the pointer's travel). It also takes the tray icon's notifications
// (double-click: ToggleMainWindow; right press: the window comes forward and the main menu
// opens), and holds the window's unload steps for hooks and icon.
//
// While the skin treats the window as maximised (window_chrome.h) it lets every message
// go on untouched. Each step that fails is skipped.

#include <array>
#include <optional>

#include "player/form/form1.h"
#include "player/shell/shell_services.h"
#include "player/shell/window_message.h"
#include "ui/event.h"

namespace velloro {

// The smallest window while not maximised, in pixels.
inline constexpr int kMinimumWindowWidth = 800;
inline constexpr int kMinimumWindowHeight = 400;

class MainWindowMessages final : public clsWndMsg {
  public:
    MainWindowMessages(Form1& form, ShellServices& services);

    bool Message(ui::Control* window, WindowMessage& message) override;

    // Hides a shown window in the normal state (minimising it first), otherwise shows it
    // in the normal state.
    void ToggleMainWindow();

    // The unload steps: the five hooks go, in the order they came, then the tray icon.
    void Form_Unload();

    // The edges under the pointer at its last plain move over an edge picture.
    int edgeMask = 0;

    // Raised by a right press on the tray icon: the main menu `mPop` at the pointer.
    ui::Event<> PopupMainMenu;

  private:
    // A resize by the pointer where no window manager sizes the window: the edges, where
    // the press was (screen pixels) and the window's place then (twips).
    struct Sizing {
        int edges = 0;
        int screenX = 0;
        int screenY = 0;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    bool EdgePictureMessage(ui::PictureBox& picture, WindowMessage& message);
    void ResizeByPointer(const WindowMessage& message);
    void TrayMessage(int trayEvent);
    ui::PictureBox* EdgePictureOf(ui::Control* window) const;

    Form1& form_;
    ShellServices& services_;
    std::optional<Sizing> sizing_;
};

// The four edge pictures, in the order they are hooked.
std::array<ui::PictureBox*, 4> EdgePictures(Form1& form);

// Raises a size below the smallest window (pixels) to it.
void KeepMinimumWindowSize(WindowMessage& message);

}  // namespace velloro
