#pragma once
// The skin's window chrome of `Form1`: dragging the window by the title bar (`topbg`,
// `logo`) and by the strip under the video (`playdh`), the double-click on the title bar,
// files dropped on it, the window buttons of `rightclose` (always on top, minimise,
// maximise/restore, close; the open button's menu is the popup menus') and the hover
// pictures of all five.
//
// The window is maximised, as far as the skin is concerned, exactly while `zdh`'s tool tip
// reads kRestoreTip. A drag hands the pointer to the window system's own move where a
// window manager takes it and otherwise moves the window by the pointer's travel. Edge
// resizing, the size limits and the tray icon are the window-message hook's
// (main_window_messages.h); positions that follow the window size are the layout's.
// Each step that fails is skipped.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/program_folder.h"
#include "player/form/form1.h"
#include "player/shell/shell_services.h"
#include "ui/mouse.h"

namespace velloro {

// Tool tips of `zdh` (the skin's record of a maximised window) and of `ding`.
inline constexpr char kRestoreTip[] = "还原";
inline constexpr char kMaximiseTip[] = "最大化";
inline constexpr char kTopMostTip[] = "置顶";
inline constexpr char kLeaveTopMostTip[] = "取消置顶";

// Whether the skin treats the window as maximised (moves and edge drags are then ignored).
inline bool IsSkinMaximised(const Form1& form) {
    return form.zdh.ToolTip() == kRestoreTip;
}

struct WindowChromePorts {
    ShellServices& services;
    std::filesystem::path programFolder;
    // Opens a local media file (`OpenMediaFile`); may be empty.
    std::function<void(const std::string& path)> openMediaFile;
};

class WindowChrome {
  public:
    WindowChrome(Form1& form, WindowChromePorts ports);

    // Title bar: `topbg`; `logo` and the drag strip `playdh` do the same (the strip has
    // neither the double-click nor the drop).
    void topbg_MouseDown(const ui::MouseEventArgs& e);
    void topbg_MouseMove(const ui::MouseEventArgs& e);
    void topbg_DblClick();
    void topbg_OLEDragDrop(const ui::FileList& files);

    // Window buttons.
    void closed_Click();
    void zxh_Click();
    void zdh_MouseDown(const ui::MouseEventArgs& e);
    void zdh_Click();
    void ding_MouseDown(const ui::MouseEventArgs& e);

    // Hover pictures of the buttons.
    void rightclose_MouseMove(const ui::MouseEventArgs& e);
    void closed_MouseMove(const ui::MouseEventArgs& e);
    void zdh_MouseMove(const ui::MouseEventArgs& e);
    void zxh_MouseMove(const ui::MouseEventArgs& e);
    void opend_MouseMove(const ui::MouseEventArgs& e);
    void ding_MouseMove(const ui::MouseEventArgs& e);

    // Pointer position (twips in the pressed control) of the last press on the title bar
    // or the drag strip.
    struct Point {
        int x = 0;
        int y = 0;
    };
    Point dragOrigin;

  private:
    // Who moves the window during the current press.
    enum class Mover { NotAsked, WindowSystem, Pointer };

    void SetMaximised(bool maximised);
    // One row of the hover table: `shown` (if any) shows `picture`, the images in
    // `cleared` show nothing, and `ding` its normal picture.
    void Hover(ui::Image* shown, std::string_view picture,
               std::initializer_list<ui::Image*> cleared);

    Form1& form_;
    WindowChromePorts ports_;
    ProgramFiles files_;
    Mover mover_ = Mover::NotAsked;
    // Set by a press of `zdh` that maximised the window: the click that completes that
    // press must not restore it.
    bool zdhPressMaximised_ = false;
};

}  // namespace velloro
