#include "updater/staged_update.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/durable_file.h"

namespace velloro {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporarySuffix = ".update-part";

// Flushes every file system that holds one of the files: one flush for all of them
// instead of one per file (a sub-folder may be a file system of its own).
void FlushFileSystemsOf(const std::vector<std::pair<std::string, fs::path>>& files) {
    std::vector<dev_t> flushed;
    for (const auto& entry : files) {
        struct stat info {};
        if (::stat(entry.second.c_str(), &info) != 0) {
            throw std::system_error(errno, std::generic_category(),
                                    "stat " + entry.second.string());
        }
        if (std::find(flushed.begin(), flushed.end(), info.st_dev) == flushed.end()) {
            FlushFileSystemOf(entry.second);
            flushed.push_back(info.st_dev);
        }
    }
}

}  // namespace

StagedUpdate::StagedUpdate(fs::path folder) : folder_(std::move(folder)) {}

StagedUpdate::~StagedUpdate() {
    discard();
}

fs::path StagedUpdate::temporaryPathOf(const fs::path& target) {
    fs::path temporary = target;
    temporary += kTemporarySuffix;
    return temporary;
}

void StagedUpdate::removeLeftovers(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->path().extension() == kTemporarySuffix && it->is_regular_file(ec)) {
            leftovers.push_back(it->path());
        }
    }
    for (const fs::path& path : leftovers) {
        fs::remove(path, ec);
    }
}

std::string StagedUpdate::stage(const std::string& name, std::string_view body) {
    const fs::path target = folder_ / fs::path(name);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        return ec.message();
    }
    const fs::path temporary = temporaryPathOf(target);
    try {
        // Flushed to the disk by commit(), all files at once, before any is renamed.
        WriteWholeFile(temporary, body);
    } catch (const std::system_error& failure) {
        return failure.code().message();
    }
    const bool stagedBefore = std::any_of(staged_.begin(), staged_.end(), [&](const auto& entry) {
        return entry.second == temporary;
    });
    if (!stagedBefore) {
        staged_.emplace_back(name, temporary);
    }
    return {};
}

std::vector<std::string> StagedUpdate::unreplaceable() const {
    std::vector<std::string> names;
    for (const auto& [name, temporary] : staged_) {
        std::error_code ec;
        const fs::file_status target = fs::symlink_status(folder_ / fs::path(name), ec);
        if (fs::is_directory(target)) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<std::string> StagedUpdate::commit() {
    std::vector<std::string> failed;
    // Every body is on the disk before the first rename, so that a crash after a rename
    // never leaves a short file behind. When that cannot be made sure, nothing is replaced.
    if (!staged_.empty()) {
        try {
            FlushFileSystemsOf(staged_);
        } catch (const std::system_error&) {
            for (const auto& entry : staged_) {
                failed.push_back(entry.first);
            }
            discard();
            return failed;
        }
    }
    for (const auto& [name, temporary] : staged_) {
        const fs::path target = folder_ / fs::path(name);
        std::error_code ec;
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::exists(old)) {
            fs::permissions(temporary, old.permissions(), ec);
        }
        fs::rename(temporary, target, ec);
        if (ec) {
            failed.push_back(name);
            fs::remove(temporary, ec);
        }
    }
    try {
        FlushFileSystemOf(folder_);  // the renames themselves
    } catch (const std::system_error&) {
        // The files are whole either way; a crash now may only bring an old one back.
    }
    staged_.clear();
    return failed;
}

void StagedUpdate::discard() {
    for (const auto& entry : staged_) {
        std::error_code ignored;
        fs::remove(entry.second, ignored);
    }
    staged_.clear();
}

}  // namespace velloro
