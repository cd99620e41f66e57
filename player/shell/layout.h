#pragma once
// The main window's layout: the resize handler of `Form1`, which runs on every change of
// the window's size or state. It rounds the corners, anchors the title-bar end and the
// bottom strip, stretches the web and video areas, keeps the side bar at the right edge
// (expanding it again if it was collapsed), sets the seek knob's travel and hides the
// window when it is minimised and its tray icon can bring it back (where the desktop has
// no notification area, a minimised window stays in the task bar instead).
//
// Every step runs on its own: a step the model refuses (a negative size while the window
// is minimised or tiny) is skipped and the next runs. Controls it does not name keep
// their design places. It keeps no state; the side bar's click counter is not touched.

#include <filesystem>

#include "player/form/form1.h"
#include "player/shell/shell_services.h"
#include "ui/form.h"

namespace velloro {

class Layout {
  public:
    // `programFolder` is where the side-bar button's picture is found; `services` tell
    // whether the tray icon shows.
    Layout(Form1& form, std::filesystem::path programFolder, ShellServices& services);

    // The resize handler; `Player` wires it to the window's Resize.
    void Form_Resize();

  private:
    void ExpandSideBar();

    Form1& form_;
    std::filesystem::path programFolder_;
    ShellServices& services_;
};

}  // namespace velloro
