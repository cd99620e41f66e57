#include "updater/staged_update.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/durable_file.h"
#include "platform/unique_fd.h"

namespace velloro {
namespace fs = std::filesystem;

namespace {

// The texts shown to the user are ours; the system's own reason follows in brackets.
std::string withReason(const std::string& text, const std::string& reason) {
    return reason.empty() ? text : text + "（" + reason + "）";
}

std::string errnoText(int error) {
    return std::system_category().message(error);
}

bool writeAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool isProgram(std::string_view head) {
    return head.starts_with(
               "\x7f"
               "ELF") ||
           head.starts_with("#!");
}

// Execute permission wherever read permission is given, as for a program unpacked from
// an archive under the same umask.
fs::perms runnable(fs::perms mode) {
    const std::pair<fs::perms, fs::perms> pairs[] = {
        {fs::perms::owner_read, fs::perms::owner_exec},
        {fs::perms::group_read, fs::perms::group_exec},
        {fs::perms::others_read, fs::perms::others_exec},
    };
    for (const auto& [read, exec] : pairs) {
        if ((mode & read) != fs::perms::none) {
            mode |= exec;
        }
    }
    return mode;
}

dev_t deviceOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_dev : dev_t(-1);
}

}  // namespace

StagedUpdate::StagedUpdate(fs::path programFolder)
    : folder_(std::move(programFolder)), staging_(folder_ / kStagingFolderName) {}

StagedUpdate::~StagedUpdate() {
    discard();
}

void StagedUpdate::removeLeftovers(const fs::path& programFolder) {
    const fs::path staging = programFolder / kStagingFolderName;
    std::error_code ec;
    // Only a real folder is ours: a link of that name is left alone and never followed.
    if (fs::is_directory(fs::symlink_status(staging, ec))) {
        fs::remove_all(staging, ec);
    }
}

std::string StagedUpdate::makeFoldersFor(const fs::path& target) {
    fs::path folder = folder_;
    const fs::path relative = target.parent_path().lexically_relative(folder_);
    for (const fs::path& segment : relative) {
        if (segment.empty() || segment == ".") {
            continue;
        }
        folder /= segment;
        std::error_code ec;
        const fs::file_status status = fs::status(folder, ec);
        if (fs::is_directory(status)) {
            continue;
        }
        if (fs::exists(status)) {
            return "无法建立文件夹（已有同名文件）";
        }
        if (!fs::create_directory(folder, ec) && ec) {
            return withReason("无法建立文件夹", ec.message());
        }
        madeFolders_.push_back(folder);
    }
    return {};
}

std::string StagedUpdate::stage(const std::string& name, std::string_view body) {
    return stage(name, [body](const BodyWriter& write) {
        return write(body) ? std::string() : std::string("无法写入文件");
    });
}

std::string StagedUpdate::stage(const std::string& name, const BodyFetch& fetch) {
    const fs::path relative(name);
    if (!relative.empty() && *relative.begin() == kStagingFolderName) {
        return "与升级暂存文件夹同名";
    }
    const fs::path target = folder_ / relative;
    if (std::string error = makeFoldersFor(target); !error.empty()) {
        return error;
    }
    std::error_code ec;
    fs::create_directory(staging_, ec);
    if (ec || !fs::is_directory(fs::symlink_status(staging_, ec))) {
        return withReason("无法建立暂存文件夹", ec.message());
    }

    const fs::path file = staging_ / std::to_string(nextFile_++);
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        return withReason("无法写入文件", errnoText(errno));
    }
    std::string head;  // the first bytes tell whether the file is a program
    int writeError = 0;
    const BodyWriter write = [&](std::string_view bytes) {
        if (head.size() < 4) {
            head.append(bytes.substr(0, 4 - head.size()));
        }
        return writeAll(fd.get(), bytes, writeError);
    };
    std::string error = fetch(write);
    if (writeError != 0) {
        error = withReason("无法写入文件", errnoText(writeError));  // the real cause first
    }
    if (error.empty() && ::close(fd.release()) != 0) {
        error = withReason("无法写入文件", errnoText(errno));
    }
    if (!error.empty()) {
        fd.reset();
        fs::remove(file, ec);
        return error;
    }

    const auto earlier = std::find_if(staged_.begin(), staged_.end(),
                                      [&](const Staged& entry) { return entry.name == name; });
    if (earlier != staged_.end()) {
        fs::remove(earlier->file, ec);
        earlier->file = file;
        earlier->program = isProgram(head);
    } else {
        staged_.push_back({name, file, isProgram(head)});
    }
    return {};
}

std::vector<std::string> StagedUpdate::unreplaceable() const {
    std::vector<std::string> names;
    const dev_t stagingDevice = deviceOf(staging_);
    for (const Staged& entry : staged_) {
        const fs::path target = folder_ / fs::path(entry.name);
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(target, ec)) ||
            deviceOf(target.parent_path()) != stagingDevice) {
            names.push_back(entry.name);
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
            FlushFileSystemOf(staging_);
        } catch (const std::system_error&) {
            for (const Staged& entry : staged_) {
                failed.push_back(entry.name);
            }
            discard();
            return failed;
        }
    }
    for (const Staged& entry : staged_) {
        const fs::path target = folder_ / fs::path(entry.name);
        std::error_code ec;
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::exists(old)) {
            fs::permissions(entry.file, old.permissions(), ec);
        } else if (entry.program) {
            fs::permissions(entry.file, runnable(fs::status(entry.file, ec).permissions()), ec);
        }
        fs::rename(entry.file, target, ec);
        if (ec) {
            failed.push_back(entry.name);
            fs::remove(entry.file, ec);
        }
    }
    try {
        FlushFileSystemOf(folder_);  // the renames themselves
    } catch (const std::system_error&) {
        // The files are whole either way; a crash now may only bring an old one back.
    }
    staged_.clear();
    madeFolders_.clear();  // they hold the new files now
    std::error_code ignored;
    fs::remove_all(staging_, ignored);
    return failed;
}

void StagedUpdate::discard() {
    std::error_code ignored;
    if (fs::is_directory(fs::symlink_status(staging_, ignored))) {
        fs::remove_all(staging_, ignored);
    }
    staged_.clear();
    // Folders made for targets go too, deepest first; one that holds anything else stays.
    for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) {
        fs::remove(*it, ignored);
    }
    madeFolders_.clear();
}

}  // namespace velloro
