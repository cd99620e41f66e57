/*
 * Reads items of the now-playing text: NowPlayingItem picks one unescaped item, then Fields trims,
 * unescapes and splits it at "$$" for the link and title getters; HintLinkOfItem chains both
 * steps.
 */
#include "player/lists/now_playing.h"

#include <vector>

#include "common/unescape_text.h"

namespace velloro {
namespace {

constexpr std::string_view kItemSeparator = "$$$";
constexpr std::string_view kFieldSeparator = "$$";

std::vector<std::string> Fields(std::string_view item) {
    std::string text = UnescapeText(TrimSpaces(item));
    std::vector<std::string> fields;
    for (std::string_view field : SplitText(text, kFieldSeparator)) {
        fields.emplace_back(field);
    }
    return fields;
}

}  // namespace

int NowPlayingLastIndex(std::string_view playall) {
    return static_cast<int>(SplitText(playall, kItemSeparator).size()) - 1;
}

std::string NowPlayingItem(std::string_view playall, int index) {
    std::string text = UnescapeText(playall);
    // The items are views into the local text, so the chosen piece is copied into a string before
    // that text goes away.
    std::vector<std::string_view> items = SplitText(text, kItemSeparator);
    // Checking the sign first keeps a negative index from turning into a huge size_t in the cast.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        throw ListTextError("the now-playing list has no item " + std::to_string(index));
    }
    return std::string(items[static_cast<std::size_t>(index)]);
}

std::string ItemLink(std::string_view item) {
    std::vector<std::string> fields = Fields(item);
    return fields.empty() ? std::string() : fields[0];
}

std::string ItemTitle(std::string_view item) {
    std::vector<std::string> fields = Fields(item);
    if (fields.size() < 2) {
        throw ListTextError("the item has no title");
    }
    return fields[1];
}

std::string ItemHintLink(std::string_view item) {
    return ReplaceAll(ItemLink(item), "reelnet://", "");
}

std::string HintLinkOfItem(std::string_view playall, int index) {
    return ItemHintLink(NowPlayingItem(playall, index));
}

}  // namespace velloro
