#include "updater/staged_update.h"

#include <algorithm>
#include <system_error>

#include "common/durable_file.h"

namespace velloro {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporarySuffix = ".update-part";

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
        // Flushed before it is renamed, so that a crash after the rename never leaves a
        // short file behind.
        WriteFileDurably(temporary, body);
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
