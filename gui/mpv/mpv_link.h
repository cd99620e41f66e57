#pragma once
// Which links the libmpv control hands to mpv, and in what form. mpv opens far more than
// media (file descriptors, memory, edit lists that name other files); links come from web
// pages, so only media protocols and plain paths pass. A refused link plays nothing and the
// control reports the item as ended, as for any link that cannot be played.

#include <string>
#include <string_view>

namespace velloro {

// True for a plain path or an address of a media protocol mpv streams (http, https, ftp,
// rtmp, rtsp, mms, file); false for an empty link and for any other scheme (qvod://, fd://).
bool IsPlayableLink(std::string_view link);

// The text to hand to mpv's loadfile: an address without the "$$$" list fields a history
// item appends to it; a path that mpv would read as an option or as standard input ("-",
// "-x") gets a "./" in front; everything else stays as it is.
std::string MpvLoadTarget(std::string_view link);

}  // namespace velloro
