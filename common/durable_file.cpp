/*
 * Writes, flushes, reads and cleans up files through POSIX calls. ReplaceFileContent writes to a
 * mkstemp temporary named "." + name + "." plus six characters, in the target's folder. It fsyncs
 * that temporary, renames it over the target, then fsyncs the folder. RemoveLeftTemporaries finds
 * those same names through TemporaryPrefix and IsTemporaryOf, so the two must keep to one pattern.
 * WriteWholeFile skips the fsync and leaves durability to a later FlushFileSystemOf. Failed opens,
 * writes, syncs, closes and renames throw std::system_error through ThrowErrno, which reads errno
 * and so must run straight after the failing call.
 */
#include "common/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/unique_fd.h"

namespace velloro {
namespace {

// mkstemp's six letters and digits after "." + name + ".".
constexpr std::size_t kTemporarySuffixSize = 6;

std::string TemporaryPrefix(const std::filesystem::path& file) {
    return "." + file.filename().string() + ".";
}

// For "list.txt" the prefix is ".list.txt." (10 bytes), so ".list.txt.a1B2c3" (16 bytes) matches.
// ".list.txt.tmp" fails on length.
bool IsTemporaryOf(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kTemporarySuffixSize ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// write may accept fewer bytes than asked, so the loop resends the rest; a write cut short by
// EINTR is retried.
void WriteAll(int fd, std::string_view content, const std::string& name) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno("write " + name);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

void WriteAndSync(int fd, std::string_view content, const std::string& name) {
    WriteAll(fd, content, name);
    if (::fsync(fd) != 0) {
        ThrowErrno("fsync " + name);
    }
}

}  // namespace

void WriteWholeFile(const std::filesystem::path& file, std::string_view content) {
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        ThrowErrno("create " + file.string());
    }
    // After a failure the file is unlinked, including one that existed before the call.
    try {
        WriteAll(fd.get(), content, file.string());
        // release hands the descriptor over so UniqueFd does not close it a second time, and a
        // write error that close reports late can still be thrown.
        if (::close(fd.release()) != 0) {
            ThrowErrno("close " + file.string());
        }
    } catch (...) {
        ::unlink(file.c_str());
        throw;
    }
}

void FlushFileSystemOf(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        ThrowErrno("open " + path.string());
    }
    // syncfs flushes the whole file system that holds the path, so one call covers many files
    // written by WriteWholeFile.
    if (::syncfs(fd.get()) != 0) {
        ThrowErrno("flush the file system of " + path.string());
    }
}

void ReplaceFileContent(const std::filesystem::path& file, std::string_view content) {
    // A bare file name has an empty parent path, so "." is used. This keeps the temporary beside
    // the target and the rename inside one file system.
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::string temporary =
        (folder / (TemporaryPrefix(file) + std::string(kTemporarySuffixSize, 'X'))).string();
    UniqueFd fd(::mkstemp(temporary.data()));
    if (!fd.valid()) {
        ThrowErrno("create a temporary file for " + file.string());
    }
    try {
        struct stat old {};
        // The mask keeps the permission bits plus setuid, setgid and sticky. A missing file gets
        // 0644, and fchmod applies it because mkstemp creates the file with mode 0600.
        mode_t mode = ::stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        if (::fchmod(fd.get(), mode) != 0) {
            ThrowErrno("chmod " + temporary);
        }
        WriteAndSync(fd.get(), content, temporary);
        // The descriptor is closed before the rename.
        fd.reset();
        if (::rename(temporary.c_str(), file.c_str()) != 0) {
            ThrowErrno("rename " + temporary + " to " + file.string());
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Make the rename itself durable; the content is safe either way.
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) {
        ::fsync(dir.get());
    }
}

int RemoveLeftTemporaries(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string prefix = TemporaryPrefix(file);
    int removed = 0;
    std::error_code ec;
    // The error_code overloads mean an unreadable folder or an iteration error ends the loop
    // instead of throwing.
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        std::error_code statusError;
        // symlink_status does not follow links, so a symbolic link named like a temporary is left
        // alone.
        if (IsTemporaryOf(entry->path().filename().string(), prefix) &&
            entry->symlink_status(statusError).type() == std::filesystem::file_type::regular &&
            std::filesystem::remove(entry->path(), statusError)) {
            ++removed;
        }
    }
    return removed;
}

std::string ReadFileContent(const std::filesystem::path& file) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        ThrowErrno("open " + file.string());
    }
    std::string content;
    // Reads in 64 KiB chunks until read returns 0.
    char buffer[65536];
    while (true) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno("read " + file.string());
        }
        if (got == 0) {
            return content;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace velloro
