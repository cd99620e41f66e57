#include "platform/proc_process_table.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

namespace velloro {
namespace {

std::string BaseName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ReadSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > 65536) {
            break;
        }
    }
    return text;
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
    std::error_code error;
    const auto target = std::filesystem::read_symlink(procPidFolder / "exe", error);
    if (!error && !target.empty()) {
        std::string text = target.string();
        constexpr std::string_view kDeleted = " (deleted)";
        if (text.size() > kDeleted.size() &&
            std::string_view(text).substr(text.size() - kDeleted.size()) == kDeleted) {
            text.resize(text.size() - kDeleted.size());
        }
        return BaseName(text);
    }
    // Processes of other users hide their exe link; their command line stays readable.
    const std::string cmdline = ReadSmallFile(procPidFolder / "cmdline");
    const std::string argv0 = cmdline.substr(0, cmdline.find('\0'));
    if (!argv0.empty()) {
        return BaseName(argv0);
    }
    std::string comm = ReadSmallFile(procPidFolder / "comm");
    while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0')) {
        comm.pop_back();
    }
    return comm;
}

ProcProcessTable::ProcProcessTable(std::filesystem::path procRoot)
    : procRoot_(std::move(procRoot)) {}

std::optional<std::vector<ProcessEntry>> ProcProcessTable::snapshot() {
    std::error_code error;
    std::filesystem::directory_iterator it(procRoot_, error);
    if (error) {
        return std::nullopt;
    }
    std::vector<ProcessEntry> entries;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) {
            break;
        }
        const std::string name = it->path().filename().string();
        if (!IsPidName(name)) {
            continue;
        }
        // A process that ends while we look leaves an empty name; it is skipped.
        std::string executable = ExecutableNameOf(it->path());
        if (!executable.empty()) {
            entries.push_back({std::stoi(name), std::move(executable)});
        }
    }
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
