#pragma once
// Checks a name from the server's file list before anything is written for it.
// The list names files relative to the program folder; a name that could reach outside
// that folder, or that no file can have, is refused with a reason.

#include <optional>
#include <string>
#include <string_view>

namespace velloro {

// The reason a list name is refused, shown to the user; nullopt when the name is safe.
// Refused: empty names and empty segments ("a//b", "a/"), absolute paths, "." and ".."
// segments, backslashes, drive letters and any ':', control characters and NUL, blanks at
// the start or end of the name (a list written by hand, not a file's name), and names too
// long to be a file's (a segment over 255 bytes, the whole over 1024).
std::optional<std::string> UnsafeNameReason(std::string_view name);

}  // namespace velloro
