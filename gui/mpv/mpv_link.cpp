#include "gui/mpv/mpv_link.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velloro {
namespace {

constexpr std::array<std::string_view, 11> kMediaSchemes = {
    "http", "https", "ftp", "rtmp", "rtmps", "rtsp", "mms", "mmsh", "mmst", "file", "rtp"};

bool IsSchemeChar(char c, bool first) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u) != 0) {
        return true;
    }
    return !first && (std::isdigit(u) != 0 || c == '+' || c == '.' || c == '-');
}

// The scheme of "scheme://rest" in lower case, or empty when the link has none.
std::string SchemeOf(std::string_view link) {
    const std::size_t colon = link.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeChar(link[i], i == 0)) {
            return {};
        }
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(link[i])));
    }
    return scheme;
}

// A history item hands the control its whole open target: the address, then the list's
// "$$$" fields (series, title, next index). Like the control it stands for, this one plays
// the address and ignores the fields. Paths are taken whole.
std::string_view MediaPartOf(std::string_view link) {
    if (SchemeOf(link).empty()) {
        return link;
    }
    return link.substr(0, link.find("$$$"));
}

}  // namespace

bool IsPlayableLink(std::string_view link) {
    if (link.empty()) {
        return false;
    }
    const std::string scheme = SchemeOf(link);
    if (scheme.empty()) {
        return true;
    }
    return std::find(kMediaSchemes.begin(), kMediaSchemes.end(), scheme) != kMediaSchemes.end();
}

std::string MpvLoadTarget(std::string_view link) {
    link = MediaPartOf(link);
    if (!link.empty() && link.front() == '-') {
        return "./" + std::string(link);
    }
    return std::string(link);
}

}  // namespace velloro
