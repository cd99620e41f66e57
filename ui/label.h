/*
 * A label keeps its caption, font, colours, alignment and transparency, and each setter passes the
 * new value to Assign with its Property. The font flag setters copy the whole font, change one
 * field and go through SetFont, so they are reported as a Font change.
 */
#pragma once
// A label: a caption in a font and colours, aligned left, right or centred, wrapped at
// word boundaries, on its back colour or transparent.

#include <string>

#include "ui/color.h"
#include "ui/control.h"
#include "ui/font.h"

namespace velloro::ui {

enum class Alignment { Left, Right, Center };

class Label : public Control {
  public:
    explicit Label(const ControlInit& init) : Control(init, ControlKind::Label) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        Assign(caption_, std::move(caption), Property::Caption);
    }

    const ui::Font& Font() const { return font_; }
    void SetFont(ui::Font font) { Assign(font_, std::move(font), Property::Font); }
    // Only the underline flag changes; name, size and the other flags are kept from the current
    // font.
    void SetFontUnderline(bool underline) {
        ui::Font font = font_;
        font.underline = underline;
        SetFont(std::move(font));
    }
    void SetFontBold(bool bold) {
        ui::Font font = font_;
        font.bold = bold;
        SetFont(std::move(font));
    }

    Color ForeColor() const { return fore_color_; }
    void SetForeColor(Color color) { Assign(fore_color_, color, Property::ForeColor); }
    Color BackColor() const { return back_color_; }
    void SetBackColor(Color color) { Assign(back_color_, color, Property::BackColor); }

    ui::Alignment Alignment() const { return alignment_; }
    void SetAlignment(ui::Alignment alignment) {
        Assign(alignment_, alignment, Property::Alignment);
    }

    // Transparent: the back colour is not painted.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) {
        Assign(transparent_, transparent, Property::Transparent);
    }

  private:
    std::string caption_;
    ui::Font font_;
    // Defaults: black text on kButtonFace, left-aligned, not transparent, in the Font defaults (9
    // points, the view's default face).
    Color fore_color_ = kBlack;
    Color back_color_ = kButtonFace;
    ui::Alignment alignment_ = ui::Alignment::Left;
    bool transparent_ = false;
};

}  // namespace velloro::ui
