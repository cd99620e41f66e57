/*
 * Builds the tab bar from form-owned controls, all added into the Area picture box. The
 * constructor places them, gives the icons their pictures and wires the three click areas to
 * handlers. Each handler switches which bar image is visible and then raises TabClick1, 2 or 3.
 * The bar pictures can be replaced later through the SetImg setters, which check for the file
 * first.
 */
#include "ui/tab_button.h"

#include <stdexcept>
#include <system_error>

#include "ui/color.h"

namespace velloro::ui {

namespace {

void LoadPicture(Image& image, const std::filesystem::path& path) {
    std::error_code error;
    // A missing path and a failed file query both count as no file. The image keeps its picture
    // because nothing is set before the throw.
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error("no picture file " + path.string());
    }
    image.SetPicture(path.string());
}

// Gives each caption the same look: transparent, left-aligned, with one fixed fore colour.
void SetCaption(Label& label, std::string caption) {
    label.SetCaption(std::move(caption));
    label.SetTransparent(true);
    label.SetForeColor(Color{0xDBDBDB});
    label.SetAlignment(Alignment::Left);
}

}  // namespace

// Members are initialised in declaration order, so Area exists before the images and labels that
// are added into it. Reordering the members in the header would pass a reference to an unbuilt
// box.
TabButton::TabButton(Form& form, const std::string& name, const TabButtonIcons& icons)
    : Area(form.Add<PictureBox>(name)),
      ImgTabs3(form.Add<Image>("ImgTabs3", Area)),
      ImgTabs2(form.Add<Image>("ImgTabs2", Area)),
      ImgTabs1(form.Add<Image>("ImgTabs1", Area)),
      kucon(form.Add<Image>("kucon", Area)),
      playcon(form.Add<Image>("playcon", Area)),
      tvcon(form.Add<Image>("tvcon", Area)),
      LblTab1(form.Add<Label>("LblTab1", Area)),
      LblTab2(form.Add<Label>("LblTab2", Area)),
      LblTab3(form.Add<Label>("LblTab3", Area)),
      ImgTab1(form.Add<Image>("ImgTab1", Area)),
      ImgTab2(form.Add<Image>("ImgTab2", Area)),
      ImgTab3(form.Add<Image>("ImgTab3", Area)) {
    // All three bar images cover the same 6150 by 555 rectangle, so the visible ones share one
    // spot.
    for (Image* bar : {&ImgTabs1, &ImgTabs2, &ImgTabs3}) {
        bar->Move(0, 0, 6150, 555);
    }
    ImgTab1.Move(0, 0, 2025, 540);
    ImgTab2.Move(2100, 0, 1965, 540);
    ImgTab3.Move(4140, 0, 1955, 540);
    LblTab1.Move(600, 180, 975, 180);
    SetCaption(LblTab1, "影视资源库");
    LblTab2.Move(2760, 180, 585, 180);
    SetCaption(LblTab2, "播放器");
    LblTab3.Move(4770, 180, 780, 180);
    SetCaption(LblTab3, "网络电视");
    kucon.Move(315, 165, 210, 210);
    kucon.SetPicture(icons.library);
    playcon.Move(2480, 170, 210, 210);
    playcon.SetPicture(icons.player);
    tvcon.Move(4510, 180, 180, 165);
    tvcon.SetPicture(icons.tv);
    for (Image* area : {&ImgTab1, &ImgTab2, &ImgTab3}) {
        area->SetMousePointer(MousePointer::Hand);
    }

    // The handlers capture this, so the TabButton must outlive any click on these images.
    ImgTab1.Click = [this] { ImgTab1_Click(); };
    ImgTab2.Click = [this] { ImgTab2_Click(); };
    ImgTab3.Click = [this] { ImgTab3_Click(); };
    // Sizes Area to the bar images: 6150 by 555.
    UserControl_Resize();
}

// The index is 1-based.
void TabButton::SetText(std::int16_t index, const std::string& text) {
    switch (index) {
        case 1:
            LblTab1.SetCaption(text);
            break;
        case 2:
            LblTab2.SetCaption(text);
            break;
        case 3:
            LblTab3.SetCaption(text);
            break;
        default:
            break;
    }
}

// The setter names do not match the image names: the library picture goes to ImgTabs2 and the
// player picture to ImgTabs1.
void TabButton::SetImgKu(const std::filesystem::path& path) {
    LoadPicture(ImgTabs2, path);
}

void TabButton::SetImgPlay(const std::filesystem::path& path) {
    LoadPicture(ImgTabs1, path);
}

void TabButton::SetImgTv(const std::filesystem::path& path) {
    LoadPicture(ImgTabs3, path);
}

// Visibility is set before the event, so a TabClick handler already sees the new bar.
void TabButton::ImgTab1_Click() {
    ImgTabs1.SetVisible(false);
    ImgTabs2.SetVisible(true);
    ImgTabs3.SetVisible(false);
    TabClick1();
}

void TabButton::ImgTab2_Click() {
    ImgTabs1.SetVisible(true);
    ImgTabs2.SetVisible(false);
    ImgTabs3.SetVisible(false);
    TabClick2();
}

void TabButton::ImgTab3_Click() {
    ImgTabs3.SetVisible(true);
    ImgTabs2.SetVisible(false);
    ImgTabs1.SetVisible(false);
    TabClick3();
}

// Only the size of ImgTabs1 is read; the constructor gives all three bars the same size.
void TabButton::UserControl_Resize() {
    Area.SetWidth(ImgTabs1.Width());
    Area.SetHeight(ImgTabs1.Height());
}

}  // namespace velloro::ui
