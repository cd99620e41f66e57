#pragma once
// Files written so that a crash or a failing write never leaves one empty or cut short:
// the content is flushed to the disk before anything relies on it, and a replaced file
// changes in one rename.

#include <filesystem>
#include <string>
#include <string_view>

namespace velloro {

// Throws std::system_error when any step fails; the old file is then as it was and no
// temporary file is left behind. A new file gets the mode 0644, a replaced one keeps its
// mode.
void ReplaceFileContent(const std::filesystem::path& file, std::string_view content);

// Removes the temporary files that ReplaceFileContent of `file` left when the process
// died during a save (nothing else: only regular files named as its temporaries). Call it
// while nothing saves `file`. Failures are ignored; returns how many were removed.
int RemoveLeftTemporaries(const std::filesystem::path& file);

// Writes `content` as the whole of `file` (created with mode 0644, or truncated), without
// waiting for the disk: FlushFileSystemOf makes many such files durable at once. Throws
// std::system_error when a step fails; the file is then removed.
void WriteWholeFile(const std::filesystem::path& file, std::string_view content);

// Waits until everything written to the file system that holds `path` is on the disk.
// Throws std::system_error when it cannot be flushed.
void FlushFileSystemOf(const std::filesystem::path& path);

// The whole content of a file; std::system_error when it cannot be read.
std::string ReadFileContent(const std::filesystem::path& file);

}  // namespace velloro
