#pragma once
// `XPCombo`: a drop-down combo box with its own border and button pictures. Its parts
// (the text box `JTexto`, the entry list `JCombo`, the button `JImgCbo` with its four
// pictures, the frame `ShapeBorder`) are state of this one control; the view draws them.
//
// With `TagCode` on, an entry may be written code=display: the list shows the display
// text and a table of 100 codes keeps the code of each entry at its index; entries from
// index 100 on have no code. The entries can be saved to a text file and loaded back.
//
// Each operation raises Change once: an add, update or removal, SetTagCode, and any
// other change of the text (typed, chosen from the list, or by ListIndex).
//
// The control's own `Enabled` member is ComboEnabled here: it only changes the look and
// whether the text can be edited. Control::Enabled stays the window's own state.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/color.h"
#include "ui/control.h"
#include "ui/event.h"
#include "ui/font.h"

namespace velloro::ui {

class XPCombo : public Control {
  public:
    explicit XPCombo(const ControlInit& init);

    static constexpr int kMinWidth = 400;
    static constexpr int kHeight = 315;
    static constexpr int kCodeCount = 100;
    // The button's pictures.
    static constexpr int kPictureRest = 0;
    static constexpr int kPictureHover = 1;
    static constexpr int kPicturePressed = 2;
    static constexpr int kPictureDisabled = 3;
    static constexpr Color kEnabledBorder{0x7F9DB9};
    static constexpr Color kDisabledBorder{0xC0C0C0};

    // --- Members -------------------------------------------------------------------------

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    const std::string& FileName() const { return file_name_; }
    void SetFileName(std::string name) { file_name_ = std::move(name); }
    // The folder of the default entry file: <folder>/<control name>.Txt.
    void SetProgramFolder(std::filesystem::path folder) { program_folder_ = std::move(folder); }
    // The file SaveToFile and LoadedFromFile use.
    std::filesystem::path EntryFile() const;

    void ResetPic();
    void UpdateItem(int index, std::string_view text);
    void AddItem(std::string_view text, std::optional<int> index = std::nullopt);
    std::string GetItem(std::optional<int> index = std::nullopt) const;
    void RemoveItem(std::optional<int> index = std::nullopt);
    // Replaces the entry file; a failure leaves the old file as it was, silently.
    void SaveToFile() const;
    bool LoadedFromFile();
    // LoadedFromFile's rules on the content of an entry file.
    bool LoadedFromText(std::string_view content);
    std::string GetTagCode() const;
    // Selects the first entry from `start` on whose code is `code` (case ignored) and
    // moves `start` past it, so that repeated calls walk through equal codes.
    bool SetTagCode(std::string_view code, int& start);
    bool SetTagCode(std::string_view code);

    Color BackColor() const { return back_color_; }
    void SetBackColor(Color color) { Assign(back_color_, color, Property::BackColor); }
    const ui::Font& Font() const { return font_; }
    void SetFont(ui::Font font);
    Color ForeColor() const { return fore_color_; }
    void SetForeColor(Color color) { Assign(fore_color_, color, Property::ForeColor); }

    void Clear();

    // -1 for none. Setting an index outside -1 .. ListCount()-1 is refused with
    // PropertyError.
    int ListIndex() const { return list_index_; }
    void SetListIndex(int index);
    int ListCount() const { return static_cast<int>(items_.size()); }
    // The entries as the list shows them.
    const std::vector<std::string>& Items() const { return items_; }

    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { Assign(locked_, locked, Property::Locked); }
    // 0 for no limit; a negative length is refused with PropertyError.
    std::int32_t MaxLength() const { return max_length_; }
    void SetMaxLength(std::int32_t length);
    const std::string& FieldName() const { return field_name_; }
    void SetFieldName(std::string name) { field_name_ = std::move(name); }

    // The selection in the text, in characters; the view reports it.
    int SelStart() const { return sel_start_; }
    int SelLength() const { return sel_length_; }
    std::string SelText() const;
    void SetSelectionFromView(int start, int length);

    bool TagCode() const { return tag_code_; }
    void SetTagCodeFlag(bool on) { tag_code_ = on; }

    bool ComboEnabled() const { return enabled_flag_; }
    void SetComboEnabled(bool enabled);

    // --- The look: what the view draws ----------------------------------------------------

    int ButtonPicture() const { return button_picture_; }
    Color BorderColor() const { return border_color_; }
    bool TextEnabled() const { return text_enabled_; }
    bool DroppedDown() const { return dropped_down_; }
    // Layout of the parts, in twips inside the control.
    int ButtonLeft() const { return Width() - 285; }
    static constexpr int kListTop = 30;
    int TextTop() const;
    int TextWidth() const { return Width() - 375; }

    // --- Input of the parts (raised by the view) ------------------------------------------

    // A press on the button: drops the list down, or folds it up.
    void JImgCbo_MouseDown(const MouseEventArgs& e);
    void JImgCbo_MouseMove(const MouseEventArgs& e);
    // The user chose entry `index` in the dropped-down list.
    void JCombo_Click(int index);
    // The list folded up by itself (a click elsewhere, Escape).
    void SetDroppedDownFromView(bool dropped) {
        Assign(dropped_down_, dropped, Property::DroppedDown);
    }
    // The user edited the text.
    void JTexto_Change(std::string text) { SetText(std::move(text)); }

    // Events (Click, MouseMove and MouseDown are the control's input events).
    Event<> Change;
    Event<int> KeyPress;
    Event<int, int> KeyDown;
    Event<int, int> KeyUp;

  private:
    void UserControl_Resize();
    void SetTextQuietly(std::string text);
    void SetButtonPicture(int picture) {
        Assign(button_picture_, picture, Property::ButtonPicture);
    }
    // Adds one entry by the add rules; returns where it went, or nothing for an empty text.
    std::optional<int> PlaceItem(std::string_view text, std::optional<int> index);
    void SelectQuietly(int index);
    std::string CodeOf(int index) const;

    std::string text_ = "0";
    Color back_color_ = kWhite;
    ui::Font font_;
    Color fore_color_ = kBlack;
    bool locked_ = false;
    std::int32_t max_length_ = 0;
    std::string field_name_;
    int sel_start_ = 0;
    int sel_length_ = 0;

    std::vector<std::string> items_;
    int list_index_ = -1;

    bool enabled_flag_ = false;
    bool tag_code_ = false;
    std::string file_name_;
    std::filesystem::path program_folder_;
    std::array<std::string, kCodeCount> codes_;
    int last_code_index_ = 0;
    int last_added_index_ = -1;

    int button_picture_ = kPictureRest;
    Color border_color_ = kEnabledBorder;
    bool text_enabled_ = true;
    bool dropped_down_ = false;
};

}  // namespace velloro::ui
