/*
 * Switches the three tab frames by making the chosen one visible before hiding the other two,
 * pausing the player for the library and TV tabs, and re-pointing the TV page's advert element for
 * the library and player tabs.
 */
#include "player/web/tab_frames.h"

#include <utility>

#include "common/deployment.h"
#include "common/run_step.h"

namespace velloro {

TabFrames::TabFrames(Form1& form, PlayerControl& player, std::string tvHost)
    : form_(form), player_(player), tvHost_(std::move(tvHost)) {}

void TabFrames::TabButton1_TabClick1() {
    RunStep([&] { form_.PicFrm1.SetVisible(true); });
    RunStep([&] { form_.PicFrm2.SetVisible(false); });
    RunStep([&] { form_.PicFrm3.SetVisible(false); });
    RunStep([&] { player_.PausePlayback(); });
    PointTvAdvert();
}

void TabFrames::TabButton1_TabClick2() {
    RunStep([&] { form_.PicFrm2.SetVisible(true); });
    RunStep([&] { form_.PicFrm1.SetVisible(false); });
    RunStep([&] { form_.PicFrm3.SetVisible(false); });
    PointTvAdvert();
}

void TabFrames::TabButton1_TabClick3() {
    RunStep([&] { form_.PicFrm3.SetVisible(true); });
    RunStep([&] { form_.PicFrm2.SetVisible(false); });
    RunStep([&] { form_.PicFrm1.SetVisible(false); });
    RunStep([&] { player_.PausePlayback(); });
}

void TabFrames::PointTvAdvert() {
    RunStep([&] {
        form_.tvweb.SetElementAttribute("haoe", "src", httpAddress(tvHost_) + "/html/tv2/ad.htm");
    });
}

}  // namespace velloro
