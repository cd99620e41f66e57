/*
 * Takes the text after a path's last dot and compares it with each bar-separated entry of
 * kMediaExtensions in turn.
 */
#include "player/playback/media_extensions.h"

namespace velloro {

std::string_view MediaExtensionOf(std::string_view path) {
    const auto dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

bool IsSupportedMediaFile(std::string_view path) {
    const std::string_view extension = MediaExtensionOf(path);
    std::string_view rest = kMediaExtensions;
    while (true) {
        const auto bar = rest.find('|');
        // When no bar is left, substr takes the rest, so the last entry is compared before the
        // loop gives up.
        if (rest.substr(0, bar) == extension) {
            return true;
        }
        if (bar == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(bar + 1);
    }
}

}  // namespace velloro
