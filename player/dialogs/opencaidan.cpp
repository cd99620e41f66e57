/*
 * Fills the hidden menu window's three popups from the caption arrays while the form is
 * constructed.
 */
#include "player/dialogs/opencaidan.h"

#include <string>

namespace velloro {
namespace {

// Adds each caption under one array name with its position as index, so a click's index is the
// caption's place in its array. It returns the menu so that the reference members can bind to it.
template <std::size_t N>
ui::MenuItem& FillMenu(ui::MenuItem& menu, const char* arrayName,
                       const std::array<const char*, N>& captions) {
    for (std::size_t i = 0; i < N; ++i) {
        menu.Add(arrayName, captions[i], static_cast<int>(i));
    }
    return menu;
}

}  // namespace

OpenCaidan::OpenCaidan()
    : ui::Form("opencaidan"),
      OPop(FillMenu(AddMenu("OPop"), "OPops", kOpenMenuCaptions)),
      mPop(FillMenu(AddMenu("mPop"), "mPops", kMainMenuCaptions)),
      ePop(FillMenu(AddMenu("ePop"), "ePops", kPageMenuCaptions)) {
    SetCaption("opencaidan");
    SetShowInTaskbar(false);
}

}  // namespace velloro
