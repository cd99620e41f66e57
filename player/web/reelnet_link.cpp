/*
 * Splits a reelnet address into its five fields and strips the private prefix from a link to play.
 */
#include "player/web/reelnet_link.h"

#include <vector>

#include "common/run_step.h"
#include "player/lists/list_text.h"
#include "player/web/link_text.h"

namespace velloro {

ReelnetLink ReadReelnetLink(std::string_view unescaped, bool removeTitleSpaces) {
    const std::vector<std::string_view> fields = SplitText(unescaped, "&&&");
    const auto field = [&fields](std::size_t index) {
        return index < fields.size() ? TrimSpaces(fields[index]) : std::string();
    };
    ReelnetLink result;
    result.link = field(0);
    result.title = field(1);
    if (removeTitleSpaces) {
        result.title = RemoveAll(result.title, " ");
    }
    RunStep([&] { result.seriesId = ParseInt16(field(2)); });
    result.episode = field(3);
    RunStep([&] { result.nextIndex = ParseInt16(field(4)); });
    return result;
}

std::string PlayableLink(std::string_view link) {
    return RemoveAll(link, "reelnet://");
}

}  // namespace velloro
