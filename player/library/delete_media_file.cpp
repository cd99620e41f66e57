/*
 * Removes a listed library file from disk under two checks: `HoldsAFileDirectly` decides whether
 * deleting is allowed at all, and `IsWithin` compares canonical paths so that only a file whose
 * resolved folder lies under the resolved library folder is removed. Every outcome is returned as
 * a value and nothing throws, because each filesystem call here takes an error code.
 */
#include "player/library/delete_media_file.h"

#include <algorithm>
#include <system_error>

namespace velloro {

bool HoldsAFileDirectly(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // A failing open or step ends the walk and the answer is false; an entry whose type cannot be
    // read is passed over, not treated as a file.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::error_code ignored;
        if (entries->is_regular_file(ignored)) {
            return true;
        }
    }
    return false;
}

namespace {

// Whether `inner` is `outer` or lies below it; both canonical.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // Compares whole path elements, so "/m" holds "/m/tv" but not "/mx": `outer` lies above
    // `inner` only if all of its parts match.
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first ==
           outer.end();
}

}  // namespace

DeleteOutcome DeleteMediaFile(const std::filesystem::path& file,
                              const std::filesystem::path& libraryFolder) {
    if (!HoldsAFileDirectly(libraryFolder)) {
        return DeleteOutcome::KeptByRule;
    }
    std::error_code error;
    const std::filesystem::path library = std::filesystem::canonical(libraryFolder, error);
    if (error) {
        return DeleteOutcome::Kept;
    }
    // Only the folder is resolved, so links among the folders are followed and a path that leads
    // out of the library fails the check below.
    const std::filesystem::path folder = std::filesystem::canonical(file.parent_path(), error);
    if (error) {
        return error == std::errc::no_such_file_or_directory ? DeleteOutcome::AlreadyGone
                                                             : DeleteOutcome::Kept;
    }
    if (!IsWithin(folder, library)) {
        return DeleteOutcome::Kept;
    }
    // The last part is not followed: a listed link goes, its target stays.
    const std::filesystem::path inside = folder / file.filename();
    if (std::filesystem::remove(inside, error)) {
        return DeleteOutcome::Deleted;
    }
    // `remove` returns false without an error when nothing was there.
    return error ? DeleteOutcome::Kept : DeleteOutcome::AlreadyGone;
}

}  // namespace velloro
