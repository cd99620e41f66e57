#pragma once
// The two links of a list row, taken apart: the open target of an "open://" link (a site
// item or a local file) and the key of a "delk://" link. Pure text rules; the handlers
// do the playing, navigating and deleting.

#include <string>
#include <string_view>
#include <variant>

#include "player/lists/list_text.h"

namespace velloro {

// A series episode: what the player control gets, the title shown, the series for the
// series page ("name_id").
struct SiteItem {
    std::string link;
    std::string title;
    std::string series_id;
    friend bool operator==(const SiteItem&, const SiteItem&) = default;
};
// A local file, by its real path.
struct PlainItem {
    std::string path;
    friend bool operator==(const PlainItem&, const PlainItem&) = default;
};
using OpenItem = std::variant<SiteItem, PlainItem>;

// The item of an open link as the pane reports it: "open://" removed, then the slashes a
// browser appends at the end, then trimmed. The panes hand links over exactly as the page
// wrote them, so the slashes inside the item are its own and stay: an address such as
// http://host/media/a.mp4 in a history row opens again. (The old program removed every
// "/" and could reopen only qvod:// links.)
std::string OpenItemText(std::string_view address);
// Whether the item begins with "reelnet" (case-sensitive).
bool IsSiteItem(std::string_view item);
// The whole item, "$$$" fields included, without its "reelnet://" (or, in a list written
// without slashes, "reelnet:"), every "qvod:" that lost its "//" made "qvod://" again.
std::string SiteItemLink(std::string_view item);
// The third "$$$" field, trimmed; ListTextError when the item has fewer fields.
std::string SiteItemTitle(std::string_view item);
// The second "$$$" field, as it stands; ListTextError when the item has fewer fields.
std::string SiteItemSeriesId(std::string_view item);

// The path of a plain item. Rows of earlier versions wrote paths in a slash-free form
// ("\home\u\a.avi"): a path beginning with a backslash gets its "/" back; others stand.
std::string PlainItemPath(std::string_view item);

// The whole open link in one call. ListTextError when a site item lacks its title or
// series field; callers that go on step by step use the routines above.
OpenItem ParseOpenItem(std::string_view address);

// The key of a delete link: every "delk://" replaced by a space, the slashes a browser
// appends at the end removed, then trimmed.
std::string DeleteKey(std::string_view address);

}  // namespace velloro
