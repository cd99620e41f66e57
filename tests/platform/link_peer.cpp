// One end of the hand-over link in a process of its own, for the link tests.
//
//   link_peer serve <folder> <service> <topic> <log file> <count>
//     takes the instance lock ("second" and exit 3 when another holds it), serves the
//     link, prints "ready", appends every execute text as a line to <log file> and exits
//     0 after <count> executes (4 when they do not arrive within 20 s).
//   link_peer send <folder> <service> <topic> <text>...
//     sends each text as one execute; the exit code counts those not accepted.
//   link_peer kill <name>
//     KillProcessByName(<name>) over /proc; exits 7 if it returns.

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "common/kill_process.h"
#include "platform/proc_process_table.h"
#include "platform/unix_link.h"

namespace {

int Serve(char** argv) {
    const std::filesystem::path folder = argv[2];
    velloro::FlockInstanceLock lock(folder, argv[3]);
    if (!lock.tryAcquire()) {
        std::puts("second");
        return 3;
    }
    const std::string logFile = argv[5];
    const int wanted = std::stoi(argv[6]);
    int received = 0;
    velloro::UnixLinkServer server(folder, argv[3], argv[4], [&](std::string_view text) {
        std::ofstream(logFile, std::ios::app) << text << '\n';
        ++received;
    });
    if (!server.listening()) {
        std::puts("no server");
        return 2;
    }
    std::puts("ready");
    std::fflush(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (received < wanted && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{server.fd(), POLLIN, 0};
        if (::poll(&entry, 1, 100) > 0) {
            server.processPending();
        }
    }
    return received >= wanted ? 0 : 4;
}

int Send(int argc, char** argv) {
    velloro::UnixLinkClient client(argv[2]);
    int failures = 0;
    for (int i = 5; i < argc; ++i) {
        if (!client.execute(argv[3], argv[4], argv[i], std::chrono::milliseconds(1000))) {
            ++failures;
        }
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::string_view(argv[1]) == "serve") {
        return Serve(argv);
    }
    if (argc >= 5 && std::string_view(argv[1]) == "send") {
        return Send(argc, argv);
    }
    if (argc == 3 && std::string_view(argv[1]) == "kill") {
        velloro::ProcProcessTable processes;
        velloro::KillProcessByName(processes, argv[2]);
        return 7;
    }
    std::fputs(
        "usage: link_peer serve <folder> <service> <topic> <log> <count>\n"
        "       link_peer send <folder> <service> <topic> <text>...\n"
        "       link_peer kill <name>\n",
        stderr);
    return 1;
}
