#pragma once
// Checks a name from the server's file list before anything is written for it.
// The list names files relative to the program folder; a name that could reach outside
// that folder, or that the download list cannot carry, is refused with a reason.

#include <optional>
#include <string>
#include <string_view>

namespace velloro {

// The reason a list name is refused, shown to the user; nullopt when the name is safe.
// Refused: empty names and empty segments ("a//b", "a/"), absolute paths, "." and ".."
// segments, backslashes, drive letters and any ':', control characters and NUL, and ','
// (the separator of the download list).
std::optional<std::string> UnsafeNameReason(std::string_view name);

}  // namespace velloro
