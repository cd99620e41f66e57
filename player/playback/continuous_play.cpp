/*
 * Steps through the now-playing list held as text in the form's playall box, with the boxes jsid
 * and jsidup giving the positions, and starts items through Transport. The series_list readers
 * wrap list routines that throw; Optional turns such a failure into an empty value.
 * AdvanceContinuous and the next button move forward, and the previous button moves back. All
 * three read and write the form's boxes, and those boxes are the only place the position is kept
 * between calls. following_ carries the item after the last one started by the next button.
 */
#include "player/playback/continuous_play.h"

#include <charconv>
#include <utility>
#include <vector>

#include "common/run_step.h"
#include "platform/program_folder.h"
#include "player/lists/list_text.h"
#include "player/lists/now_playing.h"

namespace velloro {

namespace series_list {
namespace {

// Runs one of the list routines, which throw when a step fails; nothing then.
template <class Read>
auto Optional(Read&& read) -> std::optional<decltype(read())> {
    // RunStep runs the lambda; if read throws, the assignment never happens and the optional stays
    // empty.
    std::optional<decltype(read())> value;
    RunStep([&] { value = read(); });
    return value;
}

}  // namespace

int LastIndex(std::string_view playall) {
    return NowPlayingLastIndex(playall);
}

// Example: "a$$$b$$$" splits into "a", "b" and "" and counts 2, as does "a$$$b". Only the last
// piece is tested, and a single piece counts even when blank.
int ItemCount(std::string_view playall) {
    const std::vector<std::string_view> pieces = SplitText(playall, "$$$");
    if (pieces.size() > 1 && TrimSpaces(pieces.back()).empty()) {
        return static_cast<int>(pieces.size()) - 1;  // the empty piece after a closing "$$$"
    }
    return static_cast<int>(pieces.size());
}

std::optional<std::string> ItemAt(std::string_view playall, int index) {
    return Optional([&] { return TrimSpaces(NowPlayingItem(playall, index)); });
}

// Link and title are read separately, so failing to read one does not lose the other. The link is
// not attempted for an item that is blank after trimming.
ItemFields FieldsOf(std::string_view item) {
    ItemFields fields;
    if (!TrimSpaces(item).empty()) {
        fields.link = Optional([&] { return ItemHintLink(item); });
    }
    fields.title = Optional([&] { return ItemTitle(item); });
    return fields;
}

std::optional<std::string> LinkOfItem(std::string_view playall, int index) {
    const std::optional<std::string> item = ItemAt(playall, index);
    return item ? FieldsOf(*item).link : std::nullopt;
}

// Examples: " +7 " gives 7 and "-1" gives -1, while "3a", "+", an empty text and values beyond int
// all give nothing.
std::optional<int> IndexValue(std::string_view original) {
    const std::string trimmed = TrimSpaces(original);
    std::string_view text = trimmed;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace series_list

// Only references to the form and the transport are kept, so both must outlive this object.
ContinuousPlay::ContinuousPlay(Form1& form, Transport& transport, ContinuousPlayPorts ports)
    : form_(form), transport_(transport), ports_(std::move(ports)) {}

// The value must match exactly; any other text leaves the switch, the message and the caption
// untouched.
void ContinuousPlay::SetContinuousPlay(const std::string& value) {
    if (value == kOn) {
        form_.allplay.SetText(kOn);
        ports_.messageBox.Show(kOnMessage, kMessageTitle, MessageBoxButtons::Ok,
                               MessageBoxIcon::Information);
        form_.lianbo.SetCaption(kModeCaption);
    } else if (value == kOff) {
        form_.allplay.SetText(kOff);
        ports_.messageBox.Show(kOffMessage, kMessageTitle, MessageBoxButtons::Ok,
                               MessageBoxIcon::Information);
        form_.lianbo.SetCaption("");
    }
}

void ContinuousPlay::AdvanceContinuous() {
    using namespace series_list;
    // Asked once per end of an item: at the end of the list the tick comes back every
    // 300 ms, and reloading the page each time would only make it flicker.
    const std::string nextPage =
        InProgramFolder(ports_.programFolder, "\\dll\\playnext.html").string();
    // The page is shown before the end-of-list check, so it also appears when nothing further
    // starts.
    if (form_.playhot.RequestedLocation() != nextPage) {
        form_.playhot.Navigate(nextPage);
    }

    const std::string& playall = form_.playall.Text();
    const std::optional<int> next = IndexValue(form_.jsid.Text());
    const int end = ItemCount(playall);
    // Example: with three items, a jsid of "3" returns here without changing anything.
    if (!next || *next >= end) {
        return;
    }
    const std::optional<std::string> item = ItemAt(playall, *next);
    const int newNext = *next + 1;
    // jsid moves on before the item is checked, so an item without a link is passed over on the
    // next call instead of being retried.
    form_.jsid.SetText(std::to_string(newNext));
    // jsidup is written only when it already holds a non-negative number; a blank or "-1" box
    // stays as it is. The value written is the index of the item being started.
    if (const auto current = IndexValue(form_.jsidup.Text()); current && *current >= 0) {
        form_.jsidup.SetText(std::to_string(newNext - 1));
    }

    // An empty or unreadable item is passed over: the control stays at its end, so the
    // next tick moves on to the item after it.
    const ItemFields fields = item ? FieldsOf(*item) : ItemFields{};
    if (!fields.link || fields.link->empty()) {
        return;
    }
    // A missing title starts the item with an empty one.
    transport_.StartPlay(*fields.link, fields.title.value_or(""), transport_.AdvertPage());
}

void ContinuousPlay::playnext_MouseDown(const ui::MouseEventArgs&) {
    using namespace series_list;
    const std::string& playall = form_.playall.Text();
    if (playall.empty()) {
        return;
    }
    const std::optional<int> next = IndexValue(form_.jsid.Text());
    if (!next || *next >= ItemCount(playall)) {
        return;
    }
    const std::optional<std::string> item = ItemAt(playall, *next);
    // At the last item there is no following piece, so following_ keeps its earlier value and
    // hcurl is set from that.
    if (std::optional<std::string> following = ItemAt(playall, *next + 1)) {
        following_ = std::move(*following);
    }
    const int newNext = *next + 1;
    // Each box update runs as its own step, so one failure does not stop the others or the start.
    RunStep([&] { form_.jsid.SetText(std::to_string(newNext)); });
    RunStep([&] {
        if (const auto current = IndexValue(form_.jsidup.Text()); current && *current >= 0) {
            form_.jsidup.SetText(std::to_string(newNext - 1));
        }
    });
    RunStep([&] {
        if (const auto link = FieldsOf(following_).link) {
            form_.hcurl.SetText(*link);
        }
    });
    // Missing fields are passed on empty for StartItem to skip.
    StartItem(item ? FieldsOf(*item) : ItemFields{});
}

void ContinuousPlay::playup_MouseDown(const ui::MouseEventArgs&) {
    using namespace series_list;
    const std::string& playall = form_.playall.Text();
    if (playall.empty()) {
        return;
    }
    const std::optional<int> next = IndexValue(form_.jsid.Text());
    // A jsid of 0, or a jsidup that is not positive, means there is no earlier item to go back to.
    if (!next || *next == 0) {
        return;
    }
    const std::optional<int> current = IndexValue(form_.jsidup.Text());
    if (!current || *current <= 0) {
        return;
    }
    // Example: with jsid 5 and jsidup 4, item 3 starts, jsid becomes 4 and jsidup becomes 3.
    const std::optional<std::string> item = ItemAt(playall, *current - 1);
    const int newNext = *next - 1;
    RunStep([&] { form_.jsid.SetText(std::to_string(newNext)); });
    RunStep([&] { form_.jsidup.SetText(std::to_string(newNext - 1)); });
    StartItem(item ? FieldsOf(*item) : ItemFields{});
}

void ContinuousPlay::StartItem(const series_list::ItemFields& fields) {
    // The optional fields are handed on as they are; a missing link or title leaves that part of
    // the start sequence undone.
    transport_.StartPlay(fields.link, fields.title, transport_.AdvertPage());
}

}  // namespace velloro
