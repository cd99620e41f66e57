#pragma once
// `TabButton`: the three-tab switch of a title bar, a composite control made of a form's
// images and labels. Three whole-bar images (one per chosen tab) lie on one another in
// the control's area; three captions, three tab icons and three click areas lie above
// them. A click on a tab's area shows that tab's bar image and raises the tab's event;
// what a tab does is the form's business. The control keeps no index of the chosen tab:
// which bar image is visible is all there is.
//
// Its controls belong to the form (the view mirrors them like any other); the control
// only creates, places and drives them. Sizes and positions are in twips.

#include <cstdint>
#include <filesystem>
#include <string>

#include "ui/event.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/picture_box.h"

namespace velloro::ui {

// The pictures of the tab icons, built into the program.
struct TabButtonIcons {
    std::string library;
    std::string player;
    std::string tv;
};

class TabButton {
  public:
    // Creates the control's area (named `name`) and its members on `form`.
    TabButton(Form& form, const std::string& name, const TabButtonIcons& icons);
    TabButton(const TabButton&) = delete;
    TabButton& operator=(const TabButton&) = delete;

    // The control's own rectangle; move it to place the bar.
    PictureBox& Area;
    // Whole bar with tab 3, tab 1 and tab 2 chosen. All three start visible; the one
    // with the player tab chosen lies on top, as the window starts on the player frame.
    Image& ImgTabs3;
    Image& ImgTabs2;
    Image& ImgTabs1;
    Image& kucon;
    Image& playcon;
    Image& tvcon;
    Label& LblTab1;
    Label& LblTab2;
    Label& LblTab3;
    // Click areas (no picture).
    Image& ImgTab1;
    Image& ImgTab2;
    Image& ImgTab3;

    // Caption of tab 1, 2 or 3; any other index changes nothing.
    void SetText(std::int16_t index, const std::string& text);
    // Load a bar picture: tab 1 (`ImgTabs2`), tab 2 (`ImgTabs1`), tab 3 (`ImgTabs3`).
    // Throws std::runtime_error for a file that cannot be loaded; the image keeps its
    // picture.
    void SetImgKu(const std::filesystem::path& path);
    void SetImgPlay(const std::filesystem::path& path);
    void SetImgTv(const std::filesystem::path& path);

    Event<> TabClick1;
    Event<> TabClick2;
    Event<> TabClick3;

    // The control's handlers (wired to its members by the constructor).
    void ImgTab1_Click();
    void ImgTab2_Click();
    void ImgTab3_Click();
    // The control takes the size of its bar picture.
    void UserControl_Resize();
};

}  // namespace velloro::ui
