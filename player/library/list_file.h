#pragma once
// `ListFile`, the media library window, as data: the title bar `topbg` with the close
// button `closed`, the drive selector `CBO`, the list `List1` of found files (several can
// be selected), the message `Text1` shown instead of an empty list, the library folder
// `lj` (hidden), the buttons `delan`, `allxz` and `allc`, the hint `Label1`, decoration
// and the 100 ms `Timer1`. Borderless, 7200 × 6000 twips, centred at start.
//
// It holds no behaviour: `MediaLibrary` acts on these controls.

#include <filesystem>

#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/picture_box.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/xp_combo.h"

namespace velloro {

class ListFile final : public ui::Form {
  public:
    // `programFolder` is where the skin's pictures are found.
    explicit ListFile(const std::filesystem::path& programFolder);

    // Decoration: the window's body, its side edges and the logo of the title bar.
    ui::PictureBox& Picture1 = Add<ui::PictureBox>("Picture1");
    ui::PictureBox& lefth = Add<ui::PictureBox>("lefth");
    ui::PictureBox& righth = Add<ui::PictureBox>("righth");
    ui::PictureBox& topbg = Add<ui::PictureBox>("topbg");
    ui::Image& filelogo = Add<ui::Image>("filelogo", topbg);
    ui::Image& closed = Add<ui::Image>("closed", topbg);

    ui::XPCombo& CBO = Add<ui::XPCombo>("CBO");
    ui::Label& Label1 = Add<ui::Label>("Label1");
    ui::ListBox& List1 = Add<ui::ListBox>("List1");
    ui::TextBox& Text1 = Add<ui::TextBox>("Text1");
    ui::TextBox& lj = Add<ui::TextBox>("lj");
    ui::Image& delan = Add<ui::Image>("delan");
    ui::Image& allxz = Add<ui::Image>("allxz");
    ui::Image& allc = Add<ui::Image>("allc");
    ui::Timer& Timer1 = Add<ui::Timer>("Timer1");
};

}  // namespace velloro
