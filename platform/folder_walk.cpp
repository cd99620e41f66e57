/*
 * Walks a tree with an explicit stack of relative folder paths instead of recursion. For each
 * folder it reads all entries, sorts files and sub-folders, hands the files to the visitor, then
 * pushes the sub-folders. Each folder's device and inode go into a shared set so that a folder
 * reached again is skipped. Directory streams are closed before the visitor runs, so at most one
 * is open at a time.
 */
#include "platform/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/unique_fd.h"

namespace velloro {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

enum class EntryKind { File, Folder, Other };

// Uses d_type when the file system fills it in. For DT_UNKNOWN it asks fstatat without following
// links and applies the same rules: a link counts as a file only when it leads to a regular file.
EntryKind KindOf(int dirFd, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG:
            return EntryKind::File;
        case DT_DIR:
            return EntryKind::Folder;
        case DT_LNK: {
            // A link counts only as what it points to when that is a file.
            struct stat target {};
            return ::fstatat(dirFd, entry.d_name, &target, 0) == 0 && S_ISREG(target.st_mode)
                       ? EntryKind::File
                       : EntryKind::Other;
        }
        case DT_UNKNOWN: {
            struct stat self {};
            if (::fstatat(dirFd, entry.d_name, &self, AT_SYMLINK_NOFOLLOW) != 0) {
                return EntryKind::Other;
            }
            if (S_ISLNK(self.st_mode)) {
                struct stat target {};
                return ::fstatat(dirFd, entry.d_name, &target, 0) == 0 && S_ISREG(target.st_mode)
                           ? EntryKind::File
                           : EntryKind::Other;
            }
            return S_ISREG(self.st_mode)   ? EntryKind::File
                   : S_ISDIR(self.st_mode) ? EntryKind::Folder
                                           : EntryKind::Other;
        }
        default:
            return EntryKind::Other;
    }
}

}  // namespace

bool WalkFolderTree(const std::filesystem::path& root, const FolderWalkVisitor& onFile) {
    const std::string rootText = root.string();
    std::set<std::pair<dev_t, ino_t>> visited;
    // Folders still to walk, relative to the root; the next one is at the back.
    std::vector<std::string> pending{""};
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool first = true;
    while (!pending.empty()) {
        const std::string relative = std::move(pending.back());
        pending.pop_back();
        const std::string path = relative.empty() ? rootText : rootText + "/" + relative;
        // The root may be a link (a library kept on another disk); below it, none is followed.
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (first ? 0 : O_NOFOLLOW);
        UniqueFd fd(::open(path.c_str(), flags));
        // Remembers whether this pass is the root before clearing the flag, since only a failure
        // at the root ends the walk with false.
        const bool isRoot = std::exchange(first, false);
        if (!fd.valid()) {
            if (isRoot) {
                return false;
            }
            continue;
        }
        struct stat self {};
        // The set records (device, inode) pairs, so a bind mount that reaches an outer folder
        // again is skipped with everything below it.
        if (::fstat(fd.get(), &self) != 0 || !visited.emplace(self.st_dev, self.st_ino).second) {
            continue;
        }
        DirHandle dir(::fdopendir(fd.get()));
        if (!dir) {
            if (isRoot) {
                return false;
            }
            continue;
        }
        fd.release();  // the stream owns it now
        const int dirFd = ::dirfd(dir.get());

        files.clear();
        folders.clear();
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") {
                continue;
            }
            switch (KindOf(dirFd, *entry)) {
                case EntryKind::File:
                    files.emplace_back(name);
                    break;
                case EntryKind::Folder:
                    folders.emplace_back(name);
                    break;
                case EntryKind::Other:
                    break;
            }
        }
        // Closing the stream here keeps the visitor from running while a directory is held open.
        dir.reset();

        std::sort(files.begin(), files.end());
        for (const std::string& name : files) {
            // A visitor that returns false ends the walk early, but the walk still reports
            // success.
            if (!onFile(relative, name)) {
                return true;
            }
        }
        std::sort(folders.begin(), folders.end());
        // Sub-folders are pushed in reverse name order so that the smallest name is popped next,
        // e.g. sorted a, b pushes "b/" then "a/" and walks "a/" first.
        for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
            pending.push_back(relative + *folder + "/");
        }
    }
    return true;
}

}  // namespace velloro
