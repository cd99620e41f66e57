#pragma once
// FileNameOf: the file name part of a path written with "\" or "/" separators.

#include <string>
#include <string_view>

namespace velloro {

// The text after the last "\" or "/", or the whole path when it has neither.
std::string FileNameOf(std::string_view path);

}  // namespace velloro
