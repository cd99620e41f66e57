#pragma once
// The now-playing list text (`playall`): items separated by "$$$", each item its link, "$$"
// and its title, possibly in the JavaScript escape form. These routines read it; the
// window keeps the text and the indices. Each throws when its step fails
// (std::invalid_argument from UnescapeText for a text it cannot read, ListTextError for a
// missing item or field), so that callers run them through RunStep and keep what an
// earlier step produced.

#include <string>
#include <string_view>

#include "player/lists/list_text.h"

namespace velloro {

// The upper bound of the text as stored (not unescaped) split at "$$$": the item count
// less one, so -1 for an empty text.
int NowPlayingLastIndex(std::string_view playall);

// Item `index`: the whole text unescaped and split at "$$$", the piece at `index`, as it
// stands (the window keeps the item taken between calls). ListTextError when `index` is
// negative or past the end.
std::string NowPlayingItem(std::string_view playall, int index);

// The item trimmed, unescaped and split at "$$": the link is field 0 (the whole item when
// it has no "$$"), the title field 1 (ListTextError when there is none).
std::string ItemLink(std::string_view item);
std::string ItemTitle(std::string_view item);
// The link that the next item hint (`hcurl`) gets: the item's link without "reelnet://".
std::string ItemHintLink(std::string_view item);

// The link of item `index` for `hcurl`, in one call.
std::string HintLinkOfItem(std::string_view playall, int index);

}  // namespace velloro
