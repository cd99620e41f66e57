#include "player/web/now_playing_item.h"

#include <stdexcept>
#include <vector>

#include "common/unescape_text.h"
#include "player/web/link_text.h"

namespace velloro {

std::string NowPlayingItem(std::string_view listText, long index) {
    const std::vector<std::string> items = SplitText(UnescapeText(listText), "$$$");
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        throw std::out_of_range("no list item " + std::to_string(index));
    }
    return TrimSpaces(items[static_cast<std::size_t>(index)]);
}

std::string NowPlayingItemLink(std::string_view item) {
    return RemoveAll(SplitText(UnescapeText(item), "$$").front(), "reelnet://");
}

}  // namespace velloro
