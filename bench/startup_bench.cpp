// Start-up of the player with the stub app library: the wall time of a later start
// (the launcher hands over to a running first player and ends), next to the first
// start's time until its link listens and until its app is ready, next to a bare process
// that only connects to the link and sends one execute, and to /bin/true. Each
// repetition is one process; medians over the repetitions. Measures, never judges.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/unix_link.h"
#include "player/startup/link_names.h"
#include "tests/support/temp_folder.h"

// The environment is passed to posix_spawn, so children see the XDG_RUNTIME_DIR that main sets.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// Each benchmark runs this many repetitions of one iteration, that is one process each, and the
// summary uses their median.
constexpr int kRepetitions = 40;

// A started process; its standard output goes to a pipe when asked.
struct Child {
    // Zero means the spawn failed.
    pid_t pid = 0;
    // The pipe's read end when output is captured; otherwise -1.
    int output = -1;
};

Child Spawn(const std::string& program, const std::vector<std::string>& arguments,
            bool captureOutput) {
    Child child;
    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both ends are close-on-exec, but the dup2 copy on standard output is not, so the child keeps
    // only its standard output and not the extra write end.
    if (captureOutput && ::pipe2(pipeFds, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    }
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        child.pid = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that a read sees end of file once the child exits,
    // instead of blocking forever.
    if (pipeFds[1] >= 0) {
        ::close(pipeFds[1]);
        child.output = pipeFds[0];
    }
    return child;
}

int Reap(pid_t pid) {
    int status = 0;
    // waitpid is retried when a signal interrupts it, so the child is always reaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The kill is followed by a reap so that no zombie is left behind, and the pipe is closed.
void Kill(Child& child) {
    ::kill(child.pid, SIGKILL);
    Reap(child.pid);
    if (child.output >= 0) {
        ::close(child.output);
    }
}

// Waits for a line "ready" on the child's output.
bool WaitReady(const Child& child) {
    std::string line;
    for (;;) {
        pollfd entry{child.output, POLLIN, 0};
        // Each character must arrive within 10 seconds; a timeout or a poll error returns false.
        if (::poll(&entry, 1, 10000) <= 0) {
            return false;
        }
        char c = 0;
        // One byte at a time, so nothing past the first newline is consumed; end of file, for
        // example after the child exits, returns false.
        if (::read(child.output, &c, 1) != 1) {
            return false;
        }
        if (c == '\n') {
            // Only the first line counts: any other text before the newline gives false.
            return line == "ready";
        }
        line.push_back(c);
    }
}

// True once something is listening on the socket path; the connection is closed at once and
// nothing is sent.
bool Connects(const std::filesystem::path& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // strncpy leaves the last byte zero, so a path longer than sun_path minus one is cut off
    // rather than overrunning the buffer.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

struct Setup {
    velloro::TempFolder program;
    velloro::TempFolder runtime;
    std::filesystem::path launcher;
    std::filesystem::path linkFolder;
    std::filesystem::path socketPath;
};

// Global because the benchmark functions receive only the state.
Setup* setup = nullptr;

double Seconds(Clock::duration elapsed) {
    return std::chrono::duration<double>(elapsed).count();
}

// The measured time runs until the link accepts a connection, polled every 50 µs for up to 10 s;
// reaching "ready" is kept apart as a counter.
void FirstStartUntilListening(benchmark::State& state) {
    double untilReady = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Child first = Spawn(setup->launcher.string(), {"Velloro"}, true);
        while (!Connects(setup->socketPath) && Clock::now() - start < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (!WaitReady(first)) {
            state.SkipWithError("the first start did not get ready");
        }
        untilReady += Seconds(Clock::now() - start);
        // Each first player is killed so that the next repetition is again a first start.
        Kill(first);
    }
    // kAvgIterations divides the summed time by the iterations, giving the mean milliseconds until
    // the app is ready.
    state.counters["until_app_ready_ms"] =
        benchmark::Counter(untilReady * 1000, benchmark::Counter::kAvgIterations);
}

// Timed runs of `arguments`, one process each, with a first player running.
void TimedProcess(benchmark::State& state, const std::string& program,
                  const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        const auto start = Clock::now();
        Child child = Spawn(program, arguments, false);
        const int status = Reap(child.pid);
        state.SetIterationTime(Seconds(Clock::now() - start));
        // An exit that is not a normal exit with status 0 marks the run as an error.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the process failed");
        }
    }
}

void SecondStart(benchmark::State& state) {
    // The path with a space tests the command line handed to the running player.
    TimedProcess(state, setup->launcher.string(), {"Velloro", "/tmp/a b.mkv"});
}

void BareLinkClient(benchmark::State& state) {
    TimedProcess(state, VELLORO_BENCH_CLIENT, {"startup_bench_client", setup->linkFolder.string()});
}

void BinTrue(benchmark::State& state) {
    TimedProcess(state, "/bin/true", {"true"});
}

// Keeps the medians of the repetitions, for the summary.
class MedianReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Only the median aggregates are kept, keyed by function name, in the benchmarks'
            // millisecond unit.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // in ms
};

}  // namespace

int main(int argc, char** argv) {
    Setup owned;
    setup = &owned;
    owned.launcher = owned.program.path() / "Velloro";
    // The launcher and the stub sit together in a temporary program folder, because the launcher
    // loads the app library from its own folder.
    std::filesystem::copy_file(VELLORO_LAUNCHER, owned.launcher);
    std::filesystem::copy_file(VELLORO_STUB_APP, owned.program.path() / "libvelloro_player_app.so");
    ::setenv("XDG_RUNTIME_DIR", owned.runtime.path().c_str(), 1);
    ::unsetenv("VELLORO_STUB_LOG");
    ::unsetenv("VELLORO_STUB_MARKER");
    // The folder the launcher is expected to create under the temporary runtime directory; its
    // socket path is the one the probe connects to.
    owned.linkFolder = owned.runtime.path() / "velloro";
    owned.socketPath =
        velloro::LinkSocketPath(owned.linkFolder, velloro::kLinkService, velloro::kLinkTopic);

    benchmark::Initialize(&argc, argv);
    const auto add = [](const char* name, void (*function)(benchmark::State&)) {
        // Manual time, so only the durations passed to SetIterationTime are reported.
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    };
    MedianReporter reporter;

    add("FirstStartUntilListening", FirstStartUntilListening);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Cleared so the second run does not repeat the first-start benchmark.
    benchmark::ClearRegisteredBenchmarks();

    // The later starts need a first player.
    Child first = Spawn(owned.launcher.string(), {"Velloro"}, true);
    // The later starts are timed only once a first player is ready; otherwise they would run as
    // first starts themselves.
    if (!WaitReady(first)) {
        std::fputs("the first player did not start\n", stderr);
        Kill(first);
        return 1;
    }
    add("SecondStart", SecondStart);
    add("BareLinkClient", BareLinkClient);
    add("BinTrue", BinTrue);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Kill(first);

    const auto median = [&](const char* name) -> std::optional<double> {
        const auto found = reporter.medians.find(name);
        return found == reporter.medians.end() ? std::nullopt
                                               : std::optional<double>(found->second);
    };
    const auto second = median("SecondStart");
    std::printf("\nmedians over %d starts (ms):\n", kRepetitions);
    for (const char* name :
         {"FirstStartUntilListening", "SecondStart", "BareLinkClient", "BinTrue"}) {
        if (const auto value = median(name)) {
            std::printf("  %-26s %8.3f\n", name, *value);
        }
    }
    // Each ratio is SecondStart's median over the other's; for example, 12 ms against 0.6 ms
    // prints 20.00.
    for (const char* name : {"BareLinkClient", "FirstStartUntilListening", "BinTrue"}) {
        const auto other = median(name);
        if (second && other && *other > 0) {
            std::printf("  SecondStart / %-26s %6.2f\n", name, *second / *other);
        }
    }
    benchmark::Shutdown();
    return 0;
}
