#include "player/lists/list_links.h"

#include <vector>

namespace velloro {
namespace {

std::string_view SiteField(std::string_view item, std::size_t index) {
    std::vector<std::string_view> fields = SplitText(item, "$$$");
    if (index >= fields.size()) {
        throw ListTextError("the list item has no field " + std::to_string(index));
    }
    return fields[index];
}

}  // namespace

std::string OpenItemText(std::string_view address) {
    return TrimSpaces(ReplaceAll(ReplaceAll(address, "open://", ""), "/", ""));
}

bool IsSiteItem(std::string_view item) {
    return item.starts_with("reelnet");
}

std::string SiteItemLink(std::string_view item) {
    return ReplaceAll(ReplaceAll(item, "reelnet:", ""), "qvod:", "qvod://");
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
    return TrimSpaces(ReplaceAll(ReplaceAll(address, "delk://", " "), "/", ""));
}

}  // namespace velloro
