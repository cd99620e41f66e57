#pragma once
// GetFromIni: reads one value of an INI settings file ("Version.ini") the way the
// private-profile reader of the original platform does. Read only; nothing is written.
//
// - Section and key names ignore ASCII case; blanks around names and values are dropped.
// - The first section of that name is the one searched, and its first such key wins.
// - A value enclosed in a matching pair of double (or single) quotes loses them.
// - The value is cut to 254 characters (whole UTF-8 characters).
// - A missing file, section or key gives "". Lines starting with ";" are comments.
// - The file is UTF-8, with or without a byte-order mark, lines ending in LF or CRLF.

#include <filesystem>
#include <string>
#include <string_view>

namespace velloro {

std::string GetFromIni(std::string_view section, std::string_view key,
                       const std::filesystem::path& file);

}  // namespace velloro
