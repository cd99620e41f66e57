#pragma once
// The fields of a reelnet link (the private address a site page puts on a video link):
// link, title, series id, episode text and next index, joined by "&&&". Reading them is
// forgiving: a field that is missing or unreadable stays empty (text) or 0 (number), so
// a short link still plays with what it has. It neither unescapes nor acts on the link.

#include <cstdint>
#include <string>
#include <string_view>

namespace velloro {

struct ReelnetLink {
    // Normally "reelnet://" + the real link; kept as it came (the history stores it whole).
    std::string link;
    std::string title;
    // Value of "name_id" of the series page.
    std::int16_t seriesId = 0;
    // Shown after the title (an episode label).
    std::string episode;
    // Index of the next item of the now-playing list.
    std::int16_t nextIndex = 0;
};

// Splits an unescaped reelnet address at "&&&" and trims each field of spaces. With
// `removeTitleSpaces` every space inside the title goes too (the site's main pane).
ReelnetLink ReadReelnetLink(std::string_view unescaped, bool removeTitleSpaces);

// The address to play: the link with every "reelnet://" removed.
std::string PlayableLink(std::string_view link);

}  // namespace velloro
