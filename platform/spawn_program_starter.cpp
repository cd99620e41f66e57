/*
 * Decides which file a start request runs and launches programs, addresses and scripts through
 * SpawnDetached. SpawnDetached forks an intermediate that calls posix_spawn and exits with 0 or
 * 127, then reaps only that intermediate. startProgram resolves names with ResolveProgram,
 * openAddress finds its opener on the search path, and runScript hands the script to /bin/sh. Each
 * method returns false at the first step that fails.
 */
#include "platform/spawn_program_starter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

extern char** environ;

namespace velloro {
namespace {

bool IsRegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

bool EndsWithExe(std::string_view name) {
    constexpr std::string_view kExe = ".exe";
    // A name that is only ".exe", or shorter, has no base name left, so it does not count.
    if (name.size() <= kExe.size()) {
        return false;
    }
    // Compares the last four characters with ASCII lowercasing, so "X.EXE" and "x.Exe" match too.
    for (std::size_t i = 0; i < kExe.size(); ++i) {
        char c = name[name.size() - kExe.size() + i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != kExe[i]) {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> FindInSearchPath(std::string_view searchPath,
                                                      const std::string& program) {
    // A name with a slash is not searched; it must be a regular file as given, and its execute
    // permission is not checked here.
    if (program.find('/') != std::string::npos) {
        return IsRegularFile(program) ? std::optional<std::filesystem::path>(program)
                                      : std::nullopt;
    }
    std::size_t start = 0;
    // Each colon-separated entry is tried in order, and `<=` lets the empty entry after a trailing
    // colon be visited. Example: "/usr/bin::/bin" tries /usr/bin, then "." for the empty middle
    // entry, then /bin.
    while (start <= searchPath.size()) {
        const std::size_t colon = std::min(searchPath.find(':', start), searchPath.size());
        const std::string_view folder = searchPath.substr(start, colon - start);
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? std::string_view(".") : folder) / program;
        if (IsRegularFile(candidate) && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = colon + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ResolveProgram(const std::filesystem::path& folder,
                                                    std::string_view fileName) {
    if (fileName.empty()) {
        return std::nullopt;
    }
    if (fileName.find('/') != std::string_view::npos) {
        const std::filesystem::path given(fileName);
        const auto path = given.is_absolute() ? given : folder / given;
        if (IsRegularFile(path)) {
            return path;
        }
        if (EndsWithExe(fileName)) {
            if (auto bare =
                    std::filesystem::path(path.string().substr(0, path.string().size() - 4));
                IsRegularFile(bare)) {
                return bare;
            }
        }
        return std::nullopt;
    }
    // The exact name is tried first, so an existing X.exe is preferred to X.
    if (const auto exact = folder / fileName; IsRegularFile(exact)) {
        return exact;
    }
    if (EndsWithExe(fileName)) {
        if (const auto bare = folder / fileName.substr(0, fileName.size() - 4);
            IsRegularFile(bare)) {
            return bare;
        }
    }
    return std::nullopt;
}

bool SpawnDetached(const std::filesystem::path& program,
                   const std::vector<std::string>& arguments) {
    // Everything the intermediate process needs is prepared here: after fork() in a
    // threaded program the child may only do what cannot take a lock (no allocation).
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        // The pointers borrow from `arguments`, which stays alive for the whole call; the
        // const_cast only fits posix_spawn's signature.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        return false;
    }
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaultSignals;
    sigemptyset(&defaultSignals);
    // The spawned program gets these signals back at their default disposition, and an empty mask,
    // whatever this process had set or blocked.
    for (const int signal :
         {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2}) {
        sigaddset(&defaultSignals, signal);
    }
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        posix_spawnattr_destroy(&attributes);
        return false;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Descriptors we did not mark close-on-exec (a toolkit's, a library's) stay ours.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif

    const std::string programText = program.string();
    const pid_t intermediate = ::fork();
    // In the child: spawn the real program and leave at once; 127 tells the parent that the spawn
    // failed, and _exit skips atexit handlers and stdio flushing copied from the parent.
    if (intermediate == 0) {
        pid_t started = 0;
        const int result =
            posix_spawn(&started, programText.c_str(), &actions, &attributes, argv.data(), environ);
        ::_exit(result == 0 ? 0 : 127);
    }
    // The parent frees its copies whether or not fork succeeded; the child never reaches this
    // line.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (intermediate < 0) {
        return false;
    }
    int status = 0;
    // EINTR restarts the wait, so the intermediate is always reaped unless waitpid truly fails.
    while (::waitpid(intermediate, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    // True only when the intermediate exited normally with 0, meaning posix_spawn succeeded; what
    // the started program does afterwards is not seen.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

SpawnProgramStarter::SpawnProgramStarter(std::string searchPath, std::string opener)
    : searchPath_(std::move(searchPath)), opener_(std::move(opener)) {}

bool SpawnProgramStarter::startProgram(std::string_view fileName,
                                       const std::vector<std::string>& arguments) {
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    if (error) {
        return false;
    }
    const auto program = ResolveProgram(folder, fileName);
    if (!program) {
        return false;
    }
    std::vector<std::string> argv{program->string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return SpawnDetached(*program, argv);
}

bool SpawnProgramStarter::openAddress(std::string_view address) {
    // The opener is looked up on every call, so one installed after construction is still found.
    const auto opener = FindInSearchPath(searchPath_, opener_);
    if (!opener || address.empty()) {
        return false;
    }
    return SpawnDetached(*opener, {opener->string(), std::string(address)});
}

bool SpawnProgramStarter::runScript(const std::filesystem::path& script) {
    if (!IsRegularFile(script)) {
        return false;
    }
    // The script is an argument to /bin/sh, so it needs no execute bit.
    return SpawnDetached("/bin/sh", {"/bin/sh", script.string()});
}

}  // namespace velloro
