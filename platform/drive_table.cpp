/*
 * Maps drive letters to folders read once from the environment, and converts between drive-form
 * texts and real paths. toRealPath swaps backslashes for slashes and joins the rest onto the
 * letter's folder. toDriveForm picks the drive whose folder holds the path most deeply and
 * rebuilds the text with backslashes.
 */
#include "platform/drive_table.h"

#include <algorithm>

namespace velloro {
namespace {

// Both cases map to 0..25, so "C:" and "c:" index the same folder; any other character gives
// nothing.
std::optional<int> LetterIndex(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        return letter - 'a';
    }
    if (letter >= 'A' && letter <= 'Z') {
        return letter - 'A';
    }
    return std::nullopt;
}

// The part of `path` below `folder`, when `folder` holds it (or is it).
std::optional<std::filesystem::path> Below(const std::filesystem::path& folder,
                                           const std::filesystem::path& path) {
    // Walks both paths element by element; rest collects whatever follows once every folder
    // element has matched, so folder /home/u and path /home/u/Media/a.rmvb give Media/a.rmvb.
    auto folderIt = folder.begin();
    auto pathIt = path.begin();
    for (; folderIt != folder.end(); ++folderIt) {
        if (folderIt->empty()) {
            continue;  // the empty last element of a folder written with a trailing "/"
        }
        if (pathIt == path.end() || *folderIt != *pathIt) {
            return std::nullopt;
        }
        ++pathIt;
    }
    std::filesystem::path rest;
    for (; pathIt != path.end(); ++pathIt) {
        rest /= *pathIt;
    }
    return rest;
}

}  // namespace

DriveTable::DriveTable(const EnvironmentLookup& environment) {
    // A variable set to an empty string counts as unset, so the default folder applies.
    const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        auto value = environment ? environment(name) : std::nullopt;
        return (value && !value->empty()) ? value : std::nullopt;
    };
    for (int i = 0; i < 26; ++i) {
        const char lower = static_cast<char>('a' + i);
        const char upper = static_cast<char>('A' + i);
        if (auto value = lookup(std::string("VELLORO_DRIVE_") + upper)) {
            folders_[static_cast<std::size_t>(i)] = *value;
        } else if (lower == 'c') {
            folders_[static_cast<std::size_t>(i)] = lookup("HOME").value_or("/");
        } else {
            folders_[static_cast<std::size_t>(i)] =
                std::filesystem::path("/mnt") / std::string(1, lower);
        }
    }
}

std::filesystem::path DriveTable::folderOf(char letter) const {
    const auto index = LetterIndex(letter);
    return index ? folders_[static_cast<std::size_t>(*index)] : std::filesystem::path();
}

// Only the first two characters are checked; anything after the ":" is taken as the path below the
// drive.
std::optional<std::filesystem::path> DriveTable::toRealPath(std::string_view drivePath) const {
    if (drivePath.size() < 2 || drivePath[1] != ':' || !LetterIndex(drivePath[0])) {
        return std::nullopt;
    }
    std::string rest(drivePath.substr(2));
    std::replace(rest.begin(), rest.end(), '\\', '/');
    // Leading separators are dropped so that the join below stays under the drive folder instead
    // of restarting at "/".
    const auto start = rest.find_first_not_of('/');
    rest = start == std::string::npos ? std::string() : rest.substr(start);
    const auto folder = folderOf(drivePath[0]);
    if (rest.empty()) {
        // "c:" gives the folder itself, while "c:\" gives it with a trailing separator, keeping
        // the difference the user typed.
        return drivePath.size() > 2 ? folder / "" : folder;
    }
    return folder / rest;
}

std::string DriveTable::toDriveForm(const std::filesystem::path& realPath) const {
    const auto path = realPath.lexically_normal();
    std::optional<std::size_t> best;
    std::size_t bestDepth = 0;
    std::filesystem::path bestRest;
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        const auto folder = folders_[i].lexically_normal();
        const auto rest = Below(folder, path);
        if (!rest) {
            continue;
        }
        // Depth counts the elements of the normalized folder: "/" is 1 and /home/u is 3, so a
        // deeper folder wins over "/".
        const auto depth = static_cast<std::size_t>(std::distance(folder.begin(), folder.end()));
        // The comparison is strict, so when two drives have equally deep folders, the lower letter
        // is kept.
        if (!best || depth > bestDepth) {
            best = i;
            bestDepth = depth;
            bestRest = *rest;
        }
    }
    if (!best) {
        return realPath.string();
    }
    std::string rest = bestRest.string();
    std::replace(rest.begin(), rest.end(), '/', '\\');
    // The letter is always lowercase. A path equal to the drive folder gives an empty rest and
    // yields "c:\".
    return std::string(1, static_cast<char>('a' + *best)) + ":\\" + rest;
}

}  // namespace velloro
