#pragma once
// What the main window does for the three tabs of its tab bar: bring the tab's frame to
// the front (library, player, TV), pause the player when leaving it for the library or
// the TV, and point the TV page's element "haoe" at the TV advert page when the TV tab
// is left. Every step runs with errors ignored. The bar's own images are the control's
// business (ui::TabButton); `Player` wires its events here.

#include <string>

#include "platform/player_control.h"
#include "player/form/form1.h"

namespace velloro {

class TabFrames {
  public:
    // `tvHost`: "host" or "host:port" of the TV pages.
    TabFrames(Form1& form, PlayerControl& player, std::string tvHost);

    void TabButton1_TabClick1();
    void TabButton1_TabClick2();
    void TabButton1_TabClick3();

  private:
    void PointTvAdvert();

    Form1& form_;
    PlayerControl& player_;
    std::string tvHost_;
};

}  // namespace velloro
