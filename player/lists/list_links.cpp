#include "player/lists/list_links.h"

#include <vector>

namespace velloro {
namespace {

std::string_view SiteField(std::string_view item, std::size_t index) {
    // Fields count from zero: "a$$$b$$$ c " gives "a", "b" and " c ", so index 2 is the third
    // field.
    std::vector<std::string_view> fields = SplitText(item, "$$$");
    if (index >= fields.size()) {
        throw ListTextError("the list item has no field " + std::to_string(index));
    }
    return fields[index];
}

// Without the "/" a browser appends to an address it takes for a folder.
std::string WithoutTrailingSlashes(std::string text) {
    // Every trailing "/" goes, so "x//" becomes "x"; slashes inside the text stay.
    while (!text.empty() && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// Every "qvod:" that lost its "//" gets it back.
std::string WithQvodSlashes(std::string_view text) {
    std::string out;
    constexpr std::string_view kScheme = "qvod:";
    std::size_t at = 0;
    // `at` marks the end of the last scheme copied; text between schemes is copied as it stands
    // and the tail after the last one is appended at the end.
    for (std::size_t found = text.find(kScheme); found != std::string_view::npos;
         found = text.find(kScheme, at)) {
        out.append(text.substr(at, found - at)).append(kScheme);
        at = found + kScheme.size();
        if (text.substr(at, 2) != "//") {
            out.append("//");
        }
    }
    return out.append(text.substr(at));
}

}  // namespace

std::string OpenItemText(std::string_view address) {
    // Slashes are removed before trimming, so a "/" followed by a trailing space stays.
    return TrimSpaces(WithoutTrailingSlashes(ReplaceAll(address, "open://", "")));
}

bool IsSiteItem(std::string_view item) {
    return item.starts_with("reelnet");
}

std::string SiteItemLink(std::string_view item) {
    return WithQvodSlashes(ReplaceAll(ReplaceAll(item, "reelnet://", ""), "reelnet:", ""));
}

std::string SiteItemTitle(std::string_view item) {
    return TrimSpaces(SiteField(item, 2));
}

std::string SiteItemSeriesId(std::string_view item) {
    return std::string(SiteField(item, 1));
}

std::string PlainItemPath(std::string_view item) {
    return item.starts_with('\\') ? ReplaceAll(item, "\\", "/") : std::string(item);
}

OpenItem ParseOpenItem(std::string_view address) {
    std::string item = OpenItemText(address);
    if (!IsSiteItem(item)) {
        return PlainItem{PlainItemPath(item)};
    }
    return SiteItem{SiteItemLink(item), SiteItemTitle(item), SiteItemSeriesId(item)};
}

std::string DeleteKey(std::string_view address) {
    return TrimSpaces(WithoutTrailingSlashes(ReplaceAll(address, "delk://", " ")));
}

}  // namespace velloro
