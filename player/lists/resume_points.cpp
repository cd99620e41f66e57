/*
 * Turns a link into the key its position is kept under, decides whether a position is worth
 * keeping, and stores positions as lines of "seconds<TAB>key" in one text file. ParseResumePoints
 * and ResumePointsText convert between that text and a vector of points. Each ResumePoints call
 * reads the whole file, edits the vector in memory and, when it changes something, writes the
 * whole text back through ReplaceFileContent. No state is held besides the path, so every call
 * sees the file as it stands. Find and Remember absorb std::system_error from reading, while
 * Forget lets it reach the caller.
 */
#include "player/lists/resume_points.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>
#include <utility>

#include "common/durable_file.h"

namespace velloro {

namespace {

// Addresses of streams that are watched live: there is nothing to come back to.
constexpr std::array<std::string_view, 8> kLiveSchemes = {"rtmp", "rtmps", "rtsp", "rtp",
                                                          "mms",  "mmsh",  "mmst", "qvod"};

// ASCII only: every byte outside 'A'..'Z' passes through unchanged, so the result does not depend
// on the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The scheme of "scheme://…" in lower case; empty when the text is a path.
std::string SchemeOf(std::string_view link) {
    // A "://" at the very start has no scheme before it, so it counts as a path.
    const std::size_t end = link.find("://");
    if (end == std::string_view::npos || end == 0) {
        return {};
    }
    std::string scheme;
    for (char c : link.substr(0, end)) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(other && !scheme.empty())) {
            return {};
        }
        scheme += Lower(c);
    }
    return scheme;
}

}  // namespace

std::string ResumeKey(std::string_view link) {
    const std::string scheme = SchemeOf(link);
    if (!scheme.empty()) {
        if (std::find(kLiveSchemes.begin(), kLiveSchemes.end(), scheme) != kLiveSchemes.end()) {
            return {};
        }
        // A site item carries its list fields after the address.
        link = link.substr(0, link.find("$$$"));
    }
    // The length 4 makes the view include the NUL, which the literal alone would end at. Any of
    // these characters could break the one-line-per-point layout of the file, so such texts get no
    // key. Only scheme links lose their "$$$" tail; a path keeps it.
    if (link.find_first_of(std::string_view("\r\n\t\0", 4)) != std::string_view::npos) {
        return {};
    }
    return std::string(link);
}

bool WorthResuming(int position, int duration) {
    // Example for a 600 s item: 19 × 600 = 11400, so 569 s (20 × 569 = 11380) is kept and 570 s
    // (11400) is not. The products are taken in long long so that large ints cannot overflow.
    if (duration < kShortestResumableItem || position <= 0) {
        return false;
    }
    // position < 95 % of the length, in integers: 20 × position < 19 × length.
    return static_cast<long long>(position) * 20 < static_cast<long long>(duration) * 19;
}

std::vector<ResumePoint> ParseResumePoints(std::string_view text) {
    std::vector<ResumePoint> points;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a closing '\n' is still read.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t tab = line.find('\t');
        // A line without a tab, or with nothing after it, has no item and is skipped.
        if (tab == std::string_view::npos || tab + 1 == line.size()) {
            continue;
        }
        int seconds = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + tab, seconds);
        // from_chars must consume everything up to the tab: "12x" or a value out of int range is
        // rejected, and a negative or zero number is dropped by the seconds check.
        if (error != std::errc() || rest != line.data() + tab || seconds <= 0) {
            continue;
        }
        points.push_back(ResumePoint{std::string(line.substr(tab + 1)), seconds});
    }
    return points;
}

// The inverse of ParseResumePoints; an empty vector gives an empty text.
std::string ResumePointsText(const std::vector<ResumePoint>& points) {
    std::string text;
    for (const ResumePoint& point : points) {
        text += std::to_string(point.seconds);
        text += '\t';
        text += point.item;
        text += '\n';
    }
    return text;
}

ResumePoints::ResumePoints(std::filesystem::path file) : file_(std::move(file)) {}

// A file that does not exist reads as an empty list, so the first Remember creates it. The
// error_code overload keeps the existence check itself from throwing.
std::vector<ResumePoint> ResumePoints::Read() const {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        return {};
    }
    return ParseResumePoints(ReadFileContent(file_));
}

void ResumePoints::Write(const std::vector<ResumePoint>& points) {
    ReplaceFileContent(file_, ResumePointsText(points));
}

// Every lookup reads and scans the whole file, from its newest line back.
std::optional<int> ResumePoints::Find(std::string_view key) const {
    std::vector<ResumePoint> points;
    try {
        points = Read();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    // The newest line of an item counts (a file edited by hand may hold two).
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (it->item == key) {
            return it->seconds;
        }
    }
    return std::nullopt;
}

void ResumePoints::Remember(const std::string& key, int seconds) {
    std::vector<ResumePoint> points;
    try {
        points = Read();
    } catch (const std::system_error&) {
        // An unreadable file is replaced by a readable one.
    }
    // Removing the key first means that noting an item again moves it to the end instead of
    // growing the list.
    std::erase_if(points, [&key](const ResumePoint& p) { return p.item == key; });
    points.push_back(ResumePoint{key, seconds});
    // Example: with 201 points after the push, the single oldest point at the front is erased.
    if (points.size() > kResumePointLimit) {
        points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(
                                                          points.size() - kResumePointLimit));
    }
    Write(points);
}

void ResumePoints::Forget(std::string_view key) {
    // Reading errors are not caught here and reach the caller.
    std::vector<ResumePoint> points = Read();
    // When no point matched, nothing is written, so the file and its modification time stay as
    // they were.
    if (std::erase_if(points, [key](const ResumePoint& p) { return p.item == key; }) == 0) {
        return;
    }
    Write(points);
}

}  // namespace velloro
