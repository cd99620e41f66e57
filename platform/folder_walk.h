#pragma once
// Walks a folder tree as a media library lists it: the files of a folder (hidden ones
// too, never "." and ".."), then its sub-folders, each in name order, depth first. A
// symbolic link to a file counts as a file; a link to a folder is passed over, so a link
// loop cannot trap the walk. A sub-folder that cannot be read is passed over with what
// lies below it, as is a folder reached twice (a bind mount of an outer folder).

#include <filesystem>
#include <functional>
#include <string_view>

namespace velloro {

// One file: the folder it lies in relative to the root ("" for the root itself, else
// "a/b/" with a "/" at the end) and its name. Returns false to end the walk.
using FolderWalkVisitor =
    std::function<bool(std::string_view relativeFolder, std::string_view name)>;

// False when the root itself cannot be read (missing, not a folder, no permission).
bool WalkFolderTree(const std::filesystem::path& root, const FolderWalkVisitor& onFile);

}  // namespace velloro
