#pragma once
// The extensions of local media files that the player takes, in the order they are
// tried. The comparison is case-sensitive ("clip.AVI" is refused), and "!mv" carries
// its exclamation mark.

#include <string_view>

namespace velloro {

inline constexpr std::string_view kMediaExtensions =
    "mp3|wma|rm|mid|wav|rmvb|mpg|avi|mp4|ape|swf|mpeg|dat|vob|mpe|m4p|aif|amr|3gp|mov|asf|mpa|"
    "flv|!mv|qsed|torrent";

// The text after the last "." of `path`, or the whole path when it has no ".".
std::string_view MediaExtensionOf(std::string_view path);

// Whether the extension of `path` equals one of the entries of kMediaExtensions.
bool IsSupportedMediaFile(std::string_view path);

}  // namespace velloro
