#include "platform/proc_process_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

namespace velloro {
namespace {

std::string BaseName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Up to 64 KiB of `file` under the folder `folder` (a descriptor, or AT_FDCWD).
std::string ReadSmallFile(int folder, const std::string& file) {
    const int fd = ::openat(folder, file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > 65536) {
            break;
        }
    }
    ::close(fd);
    return text;
}

// What the "exe" link of a process folder says: its file name, or why there is none.
enum class ExeLink { Read, Missing, Hidden };

ExeLink ReadExeLink(int folder, const std::string& pidFolder, std::string& name) {
    char target[PATH_MAX];
    const ssize_t length =
        ::readlinkat(folder, (pidFolder + "/exe").c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
        return length < 0 && errno == ENOENT ? ExeLink::Missing : ExeLink::Hidden;
    }
    std::string_view text(target, static_cast<std::size_t>(length));
    constexpr std::string_view kDeleted = " (deleted)";
    if (text.size() > kDeleted.size() && text.substr(text.size() - kDeleted.size()) == kDeleted) {
        text.remove_suffix(kDeleted.size());
    }
    name = BaseName(text);
    return ExeLink::Read;
}

// The name when the exe link cannot be read: the first word of "cmdline", else "comm".
std::string NameWithoutExeLink(int folder, const std::string& pidFolder) {
    const std::string cmdline = ReadSmallFile(folder, pidFolder + "/cmdline");
    const std::string argv0 = cmdline.substr(0, cmdline.find('\0'));
    if (!argv0.empty()) {
        return BaseName(argv0);
    }
    std::string comm = ReadSmallFile(folder, pidFolder + "/comm");
    while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0')) {
        comm.pop_back();
    }
    return comm;
}

bool IsPidName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return name.size() < 10;
}

}  // namespace

std::string ExecutableNameOf(const std::filesystem::path& procPidFolder) {
    std::string name;
    if (ReadExeLink(AT_FDCWD, procPidFolder.string(), name) == ExeLink::Read && !name.empty()) {
        return name;
    }
    return NameWithoutExeLink(AT_FDCWD, procPidFolder.string());
}

ProcProcessTable::ProcProcessTable(std::filesystem::path procRoot)
    : procRoot_(std::move(procRoot)) {}

std::optional<std::vector<ProcessEntry>> ProcProcessTable::snapshot() {
    DIR* folder = ::opendir(procRoot_.c_str());
    if (folder == nullptr) {
        return std::nullopt;
    }
    const int folderFd = ::dirfd(folder);
    std::vector<ProcessEntry> entries;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (!IsPidName(name)) {
            continue;
        }
        // One readlinkat per process is all a snapshot costs for the processes of our
        // user. Kernel threads and zombies have no exe link at all (nor a command line):
        // no signal ends them, so they are left out instead of read name by name. A
        // process that ends while we look leaves an empty name; it is skipped.
        std::string executable;
        const ExeLink link = ReadExeLink(folderFd, name, executable);
        if (link == ExeLink::Missing) {
            continue;
        }
        if (link == ExeLink::Hidden || executable.empty()) {
            // Processes of other users hide their exe link; their command line stays
            // readable.
            executable = NameWithoutExeLink(folderFd, name);
        }
        if (!executable.empty()) {
            entries.push_back({std::stoi(name), std::move(executable)});
        }
    }
    ::closedir(folder);
    return entries;
}

int ProcProcessTable::selfPid() const {
    return static_cast<int>(::getpid());
}

bool ProcProcessTable::terminate(int pid) {
    if (pid <= 0) {
        return false;  // 0 and negative ids address process groups, never one process
    }
    if (pid == selfPid()) {
        // Ending ourselves by name means "end now with exit code 0": no destructors, no
        // atexit handlers and no stream flushing, exactly like a terminated process. This
        // also keeps a half-torn-down toolkit from running anything after the decision.
        ::_exit(0);
    }
    return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

}  // namespace velloro
