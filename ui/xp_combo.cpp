/*
 * Keeps the state of a drop-down combo whose parts the view draws: the text, the entry list, the
 * selected index, a table of codes kept beside the first entries, and the look of the button and
 * border. Most properties the view watches change through Assign with a Property tag, so observers
 * hear of them, and list edits also notify Property::Items. The entry operations then raise
 * Change, while the Quietly helpers set the text or selection without it. PlaceItem is the one add
 * path, used by both AddItem and file loading, and it keeps codes_ and last_code_index_ in step
 * with items_. The constructor subscribes the size rule before anything else, so Width and Height
 * are clamped before other observers see them.
 */
#include "ui/xp_combo.h"

#include <algorithm>
#include <cmath>

#include "common/durable_file.h"
#include "common/text_pieces.h"
#include "common/utf8.h"
#include "platform/ascii.h"
#include "ui/combo_text.h"
#include "ui/property_error.h"

namespace velloro::ui {

XPCombo::XPCombo(const ControlInit& init) : Control(init, ControlKind::XPCombo) {
    // The first observer: the size rule holds before anyone else hears of a change.
    Subscribe([this](Property property) {
        // Reacting only to the size properties keeps the resize rule from running on every other
        // change.
        if (property == Property::Width || property == Property::Height) {
            UserControl_Resize();
        }
    });
    // Applies the rule to the initial size from init, which the observer never saw.
    UserControl_Resize();
}

void XPCombo::UserControl_Resize() {
    // Width has a floor of kMinWidth but may grow, while height is pinned to exactly kHeight.
    if (Width() < kMinWidth) {
        SetWidth(kMinWidth);
    }
    if (Height() != kHeight) {
        SetHeight(kHeight);
    }
}

// Moves the text up by 15 twips for each rounded point above 8. For example, 10 pt gives 60 - 15*2
// = 30, 12 pt gives 0, and larger fonts go negative.
int XPCombo::TextTop() const {
    constexpr int kTop = 60;
    if (font_.size_points <= 8.0) {
        return kTop;
    }
    // Rounding means 8.4 pt still yields 60, while 8.6 pt rounds to 9 and yields 45.
    const auto points = static_cast<int>(std::lround(font_.size_points));
    return kTop - 15 * std::max(0, points - 8);
}

void XPCombo::SetFont(ui::Font font) {
    Assign(font_, std::move(font), Property::Font);
}

void XPCombo::SetMaxLength(std::int32_t length) {
    if (length < 0) {
        // The throw comes before Assign, so a refused value leaves max_length_ and observers
        // untouched.
        throw PropertyError("negative MaxLength in " + Name());
    }
    Assign(max_length_, length, Property::MaxLength);
}

// --- Text -------------------------------------------------------------------------------

void XPCombo::SetText(std::string text) {
    // Change is raised only when Assign reports a change, so setting the same text again stays
    // silent.
    if (Assign(text_, std::move(text), Property::Text)) {
        Change();
    }
}

// Used by the selection and tag-code paths, which raise Change themselves or not at all. Observers
// of Property::Text still hear of it.
void XPCombo::SetTextQuietly(std::string text) {
    Assign(text_, std::move(text), Property::Text);
}

// sel_start_ and sel_length_ count UTF-8 characters, not bytes, so both ends are found by stepping
// Utf8CharLength from the front. For example, in "äbc" with start 1 and length 1, begin is 2
// because ä takes two bytes, end is 3, and the result is "b". Both loops stop at the end of text_,
// so a selection past the end is clipped rather than refused.
std::string XPCombo::SelText() const {
    std::size_t begin = 0;
    for (int i = 0; i < sel_start_ && begin < text_.size(); ++i) {
        begin += Utf8CharLength(text_, begin);
    }
    std::size_t end = begin;
    for (int i = 0; i < sel_length_ && end < text_.size(); ++i) {
        end += Utf8CharLength(text_, end);
    }
    return text_.substr(begin, end - begin);
}

void XPCombo::SetSelectionFromView(int start, int length) {
    // Negative values from the view are clamped to 0; values past the end are left for SelText to
    // clip.
    sel_start_ = std::max(0, start);
    sel_length_ = std::max(0, length);
}

// --- Entries ----------------------------------------------------------------------------

std::string XPCombo::CodeOf(int index) const {
    // Returns empty when tag codes are off or the index lies outside the table, including -1.
    return tag_code_ && index >= 0 && index < kCodeCount ? codes_[static_cast<std::size_t>(index)]
                                                         : std::string();
}

// Sets the index and text without raising Change. The index must be below ListCount(). A value of
// -1 clears the index but leaves the text as it is.
void XPCombo::SelectQuietly(int index) {
    Assign(list_index_, index, Property::ListIndex);
    if (index >= 0) {
        SetTextQuietly(items_[static_cast<std::size_t>(index)]);
    }
}

std::optional<int> XPCombo::PlaceItem(std::string_view text, std::optional<int> index) {
    // -1: append.
    int insertAt = index.value_or(-1);
    // An explicit negative index means the front, while an absent index stays -1 and appends. For
    // example, with 3 entries, -2 inserts at 0 and 1 inserts at 1.
    if (index && insertAt < 0) {
        insertAt = 0;
    }
    // Any index past the last entry, including ListCount() itself, becomes an append; with 3
    // entries, 3 or 5 both append.
    if (insertAt > ListCount() - 1) {
        insertAt = -1;
    }
    TagCodeSplit split;
    if (tag_code_) {
        split = SplitTagCode(text);
    } else {
        split.display = std::string(text);
    }
    // No entry is added and no Items notification is sent, so callers learn of this only from the
    // empty result.
    if (split.display.empty()) {
        return std::nullopt;
    }

    const bool append = insertAt < 0;
    const int at = append ? ListCount() : insertAt;
    items_.insert(items_.begin() + at, split.display);
    // Keeps the selection on the same entry when the new one lands at or before it. The index is
    // adjusted directly, without a ListIndex notification.
    if (list_index_ >= at) {
        ++list_index_;
    }
    // Only the first kCodeCount positions have codes; an entry placed at 100 or beyond is stored
    // without its code.
    if (tag_code_ && at < kCodeCount) {
        if (append) {
            codes_[static_cast<std::size_t>(at)] = split.code;
            last_code_index_ = at;
        } else {
            // The codes after the new entry move with their entries; the one pushed to
            // index 100 has no place any more.
            for (int k = std::min(last_code_index_, kCodeCount - 2); k >= at; --k) {
                codes_[static_cast<std::size_t>(k + 1)] = codes_[static_cast<std::size_t>(k)];
            }
            codes_[static_cast<std::size_t>(at)] = split.code;
            // In that example this gives min(max(4, 1), 99) = 4, and the result never exceeds 99.
            last_code_index_ = std::min(std::max(last_code_index_ + 1, at), kCodeCount - 1);
        }
    }
    Notify(Property::Items);
    return at;
}

void XPCombo::AddItem(std::string_view text, std::optional<int> index) {
    // When nothing is placed, last_added_index_ keeps its old value, so an empty text reselects
    // the previously added entry. Change is raised once either way.
    if (const std::optional<int> at = PlaceItem(text, index)) {
        last_added_index_ = *at;
    }
    if (last_added_index_ >= 0 && last_added_index_ < ListCount()) {
        SelectQuietly(last_added_index_);
    }
    Change();
}

void XPCombo::UpdateItem(int index, std::string_view text) {
    if (index < 0 || index >= ListCount()) {
        return;
    }
    auto& entry = items_[static_cast<std::size_t>(index)];
    // Entries past last_code_index_ or outside the table take the text as given. Those within the
    // coded range split it and replace their code as well.
    if (!tag_code_ || index >= kCodeCount || index > last_code_index_) {
        entry = std::string(text);
    } else {
        TagCodeSplit split = SplitTagCode(text);
        entry = std::move(split.display);
        codes_[static_cast<std::size_t>(index)] = std::move(split.code);
    }
    Notify(Property::Items);
    // Refreshes the shown text in case the updated entry is the selected one.
    if (list_index_ >= 0) {
        SetTextQuietly(items_[static_cast<std::size_t>(list_index_)]);
    }
    Change();
}

std::string XPCombo::GetItem(std::optional<int> index) const {
    if (items_.empty()) {
        return {};
    }
    // With no index the last entry is read, and a negative index reads entry 0.
    const int at = std::max(0, index.value_or(ListCount() - 1));
    if (at >= ListCount()) {
        return {};
    }
    const std::string& text = items_[static_cast<std::size_t>(at)];
    // Under tag codes, entries inside the table come back in code=display form, which is the form
    // SaveToFile writes.
    if (tag_code_ && at < kCodeCount) {
        return CodeOf(at) + "=" + text;
    }
    return text;
}

void XPCombo::RemoveItem(std::optional<int> index) {
    if (items_.empty()) {
        return;
    }
    const int at = std::max(0, index.value_or(ListCount() - 1));
    if (at >= ListCount()) {
        return;
    }
    // Codes after the removed entry shift down one place, and the slot at last_code_index_ is then
    // cleared.
    if (tag_code_ && at < last_code_index_) {
        for (int k = at; k < last_code_index_; ++k) {
            codes_[static_cast<std::size_t>(k)] = codes_[static_cast<std::size_t>(k + 1)];
        }
        // The entry that moves into the last code's place had no code of its own.
        codes_[static_cast<std::size_t>(last_code_index_)].clear();
    }
    items_.erase(items_.begin() + at);
    Notify(Property::Items);
    // Removing the selected entry deselects it. Removing one before it keeps the same entry
    // selected under its new index. Both go through Assign, so ListIndex observers hear of it.
    if (list_index_ == at) {
        Assign(list_index_, -1, Property::ListIndex);
    } else if (list_index_ > at) {
        Assign(list_index_, list_index_ - 1, Property::ListIndex);
    }
    // last_added_index_ follows the same rule, so AddItem's reselect still points at the same
    // entry.
    if (last_added_index_ == at) {
        last_added_index_ = -1;
    } else if (last_added_index_ > at) {
        --last_added_index_;
    }
    Change();
}

void XPCombo::Clear() {
    items_.clear();
    // The code strings are not erased; later appends overwrite their slots. Clear raises no Change
    // and leaves the text as it is.
    last_code_index_ = 0;
    last_added_index_ = -1;
    Notify(Property::Items);
    Assign(list_index_, -1, Property::ListIndex);
}

void XPCombo::SetListIndex(int index) {
    if (index < -1 || index >= ListCount()) {
        throw PropertyError("list index out of range in " + Name());
    }
    // -1 deselects without touching the text. A valid index copies its entry into the text through
    // SetText, which raises Change only if the text differs.
    Assign(list_index_, index, Property::ListIndex);
    if (index >= 0) {
        SetText(items_[static_cast<std::size_t>(index)]);
    }
}

// --- Tag codes --------------------------------------------------------------------------

std::string XPCombo::GetTagCode() const {
    // -1 and indexes past the table give an empty code.
    return list_index_ >= 0 && list_index_ < kCodeCount ? CodeOf(list_index_) : std::string();
}

bool XPCombo::SetTagCode(std::string_view code) {
    int start = 0;
    // Always searches from the first entry and discards the advanced start.
    return SetTagCode(code, start);
}

bool XPCombo::SetTagCode(std::string_view code, int& start) {
    // The search covers at most the first 100 entries, the ones that can hold a code. A start
    // outside that range, such as one left past the end of a longer list, restarts at 0.
    const int last = std::min(ListCount() - 1, kCodeCount - 1);
    if (start > last || start < 0) {
        start = 0;
    }
    // Case and surrounding spaces of the wanted code are ignored. Stored codes are uppercased but
    // not trimmed before comparing, and an empty or all-space code matches nothing.
    const std::string wanted = UpperAscii(TrimSpaces(code));
    int found = -1;
    if (!wanted.empty()) {
        for (int i = start; i <= last; ++i) {
            if (UpperAscii(codes_[static_cast<std::size_t>(i)]) == wanted) {
                found = i;
                break;
            }
        }
    }
    if (found >= 0) {
        SelectQuietly(found);
        // Wraps to 0 after the last searchable entry. For example, with matches at 2 and 5 among 8
        // entries, successive calls leave start at 3, then 6, and a third call finds none and
        // deselects.
        start = found + 1 > last ? 0 : found + 1;
    } else {
        // A failed search clears both the selection and the text.
        Assign(list_index_, -1, Property::ListIndex);
        SetTextQuietly("");
    }
    // Change is raised in both outcomes, even when nothing changed.
    Change();
    return found >= 0;
}

// --- Entry files ------------------------------------------------------------------------

std::filesystem::path XPCombo::EntryFile() const {
    // A file name of only spaces counts as none.
    const std::string name = TrimSpaces(file_name_);
    if (!name.empty()) {
        return name;
    }
    return program_folder_ / (Name() + ".Txt");
}

void XPCombo::SaveToFile() const {
    std::string content;
    // Each entry is written through GetItem, so coded entries keep their code=display form; lines
    // end in CRLF.
    for (int i = 0; i < ListCount(); ++i) {
        content += GetItem(i);
        content += "\r\n";
    }
    try {
        ReplaceFileContent(EntryFile(), content);
    } catch (const std::exception&) {
        // Saving is silent: the old file stays as it was.
    }
}

bool XPCombo::LoadedFromFile() {
    std::string content;
    try {
        content = ReadFileContent(EntryFile());
    } catch (const std::exception&) {
        // A file that cannot be read leaves the entries untouched.
        return false;
    }
    return LoadedFromText(content);
}

bool XPCombo::LoadedFromText(std::string_view content) {
    const std::vector<std::string> lines = ReadComboLines(content);
    // The first line with at least two characters opens the load. A file without one is refused,
    // and the current entries stay.
    auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.size() > 1 && Utf8CharLength(line, 0) < line.size();
    });
    if (first == lines.end()) {
        return false;
    }
    // Loading replaces all entries and the selection but does not clear the text.
    items_.clear();
    last_code_index_ = 0;
    last_added_index_ = -1;
    Assign(list_index_, -1, Property::ListIndex);
    const TagCodeSplit split = SplitTagCode(*first);
    // The tag-code flag follows the file, not the control's earlier setting.
    tag_code_ = split.has_code;
    // The first line decides the scheme and shows split either way ("abc=" shows abc).
    PlaceItem(tag_code_ ? *first : split.display, std::nullopt);
    for (auto line = first + 1; line != lines.end(); ++line) {
        // Lines that are just ";" or only spaces are skipped, and PlaceItem drops any line whose
        // display is empty.
        if (*line != ";" && !TrimSpaces(*line).empty()) {
            PlaceItem(*line, std::nullopt);
        }
    }
    // Comes after the per-entry notifications from PlaceItem; loading raises no Change.
    Notify(Property::Items);
    return true;
}

// --- The look and the parts' input ------------------------------------------------------

void XPCombo::ResetPic() {
    SetButtonPicture(kPictureRest);
}

void XPCombo::SetComboEnabled(bool enabled) {
    // enabled_flag_ is set without notifying observers, while text editability, the button picture
    // and the border colour do notify.
    enabled_flag_ = enabled;
    Assign(text_enabled_, enabled, Property::TextEnabled);
    SetButtonPicture(enabled ? kPictureRest : kPictureDisabled);
    Assign(border_color_, enabled ? kEnabledBorder : kDisabledBorder, Property::BorderColor);
}

void XPCombo::JImgCbo_MouseDown(const MouseEventArgs&) {
    // The pressed picture, the toggle and the return to rest all happen in one call, so the
    // pressed picture shows only as a passing ButtonPicture change.
    SetButtonPicture(kPicturePressed);
    Assign(dropped_down_, !dropped_down_, Property::DroppedDown);
    SetButtonPicture(kPictureRest);
}

void XPCombo::JImgCbo_MouseMove(const MouseEventArgs& e) {
    // The hover picture stays until ResetPic or another button event, and the move is passed on to
    // the control's own MouseMove event.
    SetButtonPicture(kPictureHover);
    MouseMove(e);
}

void XPCombo::JCombo_Click(int index) {
    // Out-of-range choices from the view are ignored, so the SetListIndex below never throws.
    if (index < 0 || index >= ListCount()) {
        return;
    }
    Assign(dropped_down_, false, Property::DroppedDown);
    SetListIndex(index);
}

}  // namespace velloro::ui
