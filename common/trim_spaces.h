#pragma once
// Trimming as the programs have always done it: spaces only.

#include <string>
#include <string_view>

namespace velloro {

// Without the spaces (U+0020) at both ends; other white space stays.
std::string TrimSpaces(std::string_view text);

}  // namespace velloro
