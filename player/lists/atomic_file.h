#pragma once
// Replacing a file's whole content so that a crash or a failing write never leaves it
// empty or cut short: the new content goes to a temporary file in the same folder, is
// flushed to the disk, and then takes the old file's place in one rename.

#include <filesystem>
#include <string>
#include <string_view>

namespace velloro {

// Throws std::system_error when any step fails; the old file is then as it was and no
// temporary file is left behind. A new file gets the mode 0644, a replaced one keeps its
// mode.
void ReplaceFileContent(const std::filesystem::path& file, std::string_view content);

// The whole content of a file; std::system_error when it cannot be read.
std::string ReadFileContent(const std::filesystem::path& file);

}  // namespace velloro
