// What a site page puts in a private link and in its now-playing list: the reelnet
// fields, the open and delete links of the list pages, and the now-playing list text.
// Each reader either gives its fields or refuses with the error its header names.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz/fuzz_input.h"
#include "player/lists/list_links.h"
#include "player/lists/now_playing.h"
#include "player/web/link_text.h"
#include "player/web/reelnet_link.h"

namespace {

template <typename Step>
void Try(Step step) {
    try {
        step();
    } catch (const std::exception&) {
        // Every refusal of these readers is an exception; the caller skips the step.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velloro;
    const std::string_view text = fuzz::Text(data, size);

    for (const bool removeTitleSpaces : {false, true}) {
        const ReelnetLink link = ReadReelnetLink(text, removeTitleSpaces);
        PlayableLink(link.link);
    }
    Try([&] { ParseInt16(text); });
    Try([&] { ParseOpenItem(text); });
    Try([&] { DeleteKey(text); });
    Try([&] { OpenItemText(text); });
    if (IsSiteItem(text)) {
        Try([&] { SiteItemLink(text); });
        Try([&] { SiteItemTitle(text); });
        Try([&] { SiteItemSeriesId(text); });
    }
    Try([&] { PlainItemPath(text); });

    // The now-playing list: every index the text announces, and one past it.
    const int last = NowPlayingLastIndex(text);
    for (int index = -1; index <= last + 1 && index < 64; ++index) {
        Try([&] {
            const std::string item = NowPlayingItem(text, index);
            Try([&] { ItemLink(item); });
            Try([&] { ItemTitle(item); });
            Try([&] { ItemHintLink(item); });
        });
    }
    return 0;
}
