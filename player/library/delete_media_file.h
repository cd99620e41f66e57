#pragma once
// `DeleteMediaFile`: removes one listed file of the media library from disk, by the
// library's rule: only while the library folder directly holds at least one file.
// Beyond that rule it removes only a file that really lies inside the library folder:
// a path whose folders lead out of it through a link is left alone, and a listed link
// is removed as a link, never its target. Every failure is silent: the caller takes the
// entry off the list either way.

#include <filesystem>

namespace velloro {

enum class DeleteOutcome {
    Deleted,
    AlreadyGone,
    // The library folder holds no file directly: nothing is deleted.
    KeptByRule,
    // Outside the library folder, or the removal failed.
    Kept,
};

DeleteOutcome DeleteMediaFile(const std::filesystem::path& file,
                              const std::filesystem::path& libraryFolder);

// Whether `folder` directly holds at least one file (hidden ones count).
bool HoldsAFileDirectly(const std::filesystem::path& folder);

}  // namespace velloro
