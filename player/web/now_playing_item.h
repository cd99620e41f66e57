#pragma once
// Reading one item of the now-playing list text: items separated by "$$$" (after the
// whole text is unescaped), each its link, "$$" and its title (after the item is
// unescaped again). Only what the link handlers need: the item at an index and its link.

#include <string>
#include <string_view>

namespace velloro {

// The trimmed item at `index` of the list text; throws std::out_of_range for an index
// outside the list, and what UnescapeText throws for an unreadable text.
std::string NowPlayingItem(std::string_view listText, long index);

// The item's link without "reelnet://" (every occurrence); "" for an empty item.
std::string NowPlayingItemLink(std::string_view item);

}  // namespace velloro
