#include "player/playback/continuous_play.h"

#include <charconv>
#include <utility>

#include "common/run_step.h"
#include "common/unescape_text.h"
#include "platform/program_folder.h"

namespace velloro {

namespace series_list {

namespace {

constexpr std::string_view kItemSeparator = "$$$";
constexpr std::string_view kFieldSeparator = "$$";
constexpr std::string_view kReelnetPrefix = "reelnet://";

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The piece at `index` of `text` split at `separator` (occurrences taken left to right,
// never overlapping); nothing past the last piece. An empty text has no pieces.
std::optional<std::string_view> PieceAt(std::string_view text, std::string_view separator,
                                        int index) {
    if (text.empty() || index < 0) {
        return std::nullopt;
    }
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            return std::nullopt;
        }
        start = found + separator.size();
    }
    const std::size_t end = text.find(separator, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string result;
    if (!RunStep([&] { result = UnescapeText(text); })) {
        return std::nullopt;
    }
    return result;
}

std::string WithoutEvery(std::string text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

}  // namespace

int LastIndex(std::string_view playall) {
    if (playall.empty()) {
        return -1;
    }
    int separators = 0;
    for (std::size_t at = playall.find(kItemSeparator); at != std::string_view::npos;
         at = playall.find(kItemSeparator, at + kItemSeparator.size())) {
        ++separators;
    }
    return separators;
}

int ItemCount(std::string_view playall) {
    const int last = LastIndex(playall);
    if (last > 0 && Trimmed(*PieceAt(playall, kItemSeparator, last)).empty()) {
        return last;
    }
    return last + 1;
}

std::optional<std::string> ItemAt(std::string_view playall, int index) {
    const std::optional<std::string> text = Unescaped(playall);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<std::string_view> piece = PieceAt(*text, kItemSeparator, index);
    if (!piece) {
        return std::nullopt;
    }
    return std::string(Trimmed(*piece));
}

ItemFields FieldsOf(std::string_view item) {
    ItemFields fields;
    const std::optional<std::string> text = Unescaped(item);
    if (!text) {
        return fields;
    }
    if (const auto link = PieceAt(*text, kFieldSeparator, 0)) {
        fields.link = WithoutEvery(std::string(*link), kReelnetPrefix);
    }
    if (const auto title = PieceAt(*text, kFieldSeparator, 1)) {
        fields.title = std::string(*title);
    }
    return fields;
}

std::optional<std::string> LinkOfItem(std::string_view playall, int index) {
    const std::optional<std::string> item = ItemAt(playall, index);
    return item ? FieldsOf(*item).link : std::nullopt;
}

std::optional<int> IndexValue(std::string_view text) {
    text = Trimmed(text);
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

ContinuousPlay::ContinuousPlay(Form1& form, Transport& transport, ContinuousPlayPorts ports)
    : form_(form), transport_(transport), ports_(std::move(ports)) {}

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
    form_.playhot.Navigate(InProgramFolder(ports_.programFolder, "\\dll\\playnext.html").string());

    const std::string& playall = form_.playall.Text();
    const std::optional<int> next = IndexValue(form_.jsid.Text());
    const int end = ItemCount(playall);
    if (!next || *next >= end) {
        return;
    }
    const std::optional<std::string> item = ItemAt(playall, *next);
    const int newNext = *next + 1;
    form_.jsid.SetText(std::to_string(newNext));
    if (const auto current = IndexValue(form_.jsidup.Text()); current && *current >= 0) {
        form_.jsidup.SetText(std::to_string(newNext - 1));
    }

    // An empty or unreadable item is passed over: the control stays at its end, so the
    // next tick moves on to the item after it.
    const ItemFields fields = item ? FieldsOf(*item) : ItemFields{};
    if (!fields.link || fields.link->empty()) {
        return;
    }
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
    if (std::optional<std::string> following = ItemAt(playall, *next + 1)) {
        following_ = std::move(*following);
    }
    const int newNext = *next + 1;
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
    StartItem(item ? FieldsOf(*item) : ItemFields{});
}

void ContinuousPlay::playup_MouseDown(const ui::MouseEventArgs&) {
    using namespace series_list;
    const std::string& playall = form_.playall.Text();
    if (playall.empty()) {
        return;
    }
    const std::optional<int> next = IndexValue(form_.jsid.Text());
    if (!next || *next == 0) {
        return;
    }
    const std::optional<int> current = IndexValue(form_.jsidup.Text());
    if (!current || *current <= 0) {
        return;
    }
    const std::optional<std::string> item = ItemAt(playall, *current - 1);
    const int newNext = *next - 1;
    RunStep([&] { form_.jsid.SetText(std::to_string(newNext)); });
    RunStep([&] { form_.jsidup.SetText(std::to_string(newNext - 1)); });
    StartItem(item ? FieldsOf(*item) : ItemFields{});
}

void ContinuousPlay::StartItem(const series_list::ItemFields& fields) {
    const std::string advertPage = transport_.AdvertPage();
    if (fields.link && fields.title) {
        transport_.StartPlay(*fields.link, *fields.title, advertPage);
        return;
    }
    // The same sequence as the transport's, less the steps that have nothing to set.
    PlayerControl& player = ports_.player;
    RunStep([&] { player.StopPlayback(); });
    RunStep([&] { player.SetAdvertPage(advertPage); });
    if (fields.link) {
        RunStep([&] { player.SetLink(*fields.link); });
    }
    RunStep([&] { player.StartPlayback(); });
    if (fields.title) {
        RunStep([&] { form_.playname.SetCaption(*fields.title); });
    }
}

}  // namespace velloro
