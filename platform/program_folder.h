#pragma once
// The program folder (the folder of the running executable) and paths inside it. The
// programs name their files as "\skin\Default\topbg.jpg" below the program folder; this
// turns such a text into the real path.

#include <filesystem>
#include <optional>
#include <string_view>

namespace velloro {

// The folder of the running executable, without a trailing "/"; nothing when
// /proc/self/exe cannot be read.
std::optional<std::filesystem::path> ProgramFolder();

// `folder` joined with `text` ("\skin\Default\topbg.jpg" → <folder>/skin/Default/topbg.jpg).
// Backslashes count as folder separators; leading separators are dropped.
std::filesystem::path InProgramFolder(const std::filesystem::path& folder, std::string_view text);

}  // namespace velloro
