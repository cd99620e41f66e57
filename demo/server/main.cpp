// velloro_demo_site: the bundled demo video site on 127.0.0.1, for trying the player and the
// updater without any network.

#include <httplib.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "demo/server/catalog.h"
#include "demo/server/site_routes.h"

namespace {

// Site options and the catalogue path are kept apart because main loads the catalogue itself and
// hands it to the routes by reference.
struct Arguments {
    velloro::demo::SiteOptions site;
    std::string catalog;
};

// Printed on any parse failure, including --help, after which main exits with status 2.
constexpr const char* kUsage =
    "usage: velloro_demo_site [--port N] [--root DIR] [--media DIR] [--skin DIR]\n"
    "                         [--catalog FILE] [--published-version TEXT]\n"
    "Serves the demo video site on 127.0.0.1 (default port 8765).\n";

// Defaults come from build-time macros, and later options override earlier ones. Every option
// takes exactly one value. The result is nullopt for --help or -h, an unknown option, an option
// with no value after it, or a bad port.
std::optional<Arguments> parse(int argc, char** argv) {
    Arguments args;
    args.site.root = VELLORO_DEMO_DIR "/site";
    args.site.media = VELLORO_DEMO_MEDIA_DIR;
    args.site.publishedVersion = "2026.12.2";
    args.catalog = VELLORO_DEMO_DIR "/catalog.tsv";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // An option in last place has no value, so "--port" alone is refused here rather than read
        // past argv.
        if (option == "--help" || option == "-h" || i + 1 >= argc) {
            return std::nullopt;
        }
        // The pre-increment consumes the value, so the loop resumes at the next option.
        const std::string value = argv[++i];
        if (option == "--port") {
            // All of the text must parse and fall in 1..65535. "80x" fails the end check, while
            // "0", "-1" and "70000" fail the range check.
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), args.site.port);
            if (ec != std::errc() || end != value.data() + value.size() || args.site.port < 1 ||
                args.site.port > 65535) {
                return std::nullopt;
            }
        } else if (option == "--root") {
            args.site.root = value;
        } else if (option == "--media") {
            args.site.media = value;
        } else if (option == "--skin") {
            args.site.skin = value;
        } else if (option == "--catalog") {
            args.catalog = value;
        } else if (option == "--published-version") {
            args.site.publishedVersion = value;
        } else {
            return std::nullopt;
        }
    }
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = parse(argc, argv);
    if (!args) {
        std::cerr << kUsage;
        return 2;
    }
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path return false instead of throwing.
    // Only a missing root is fatal; missing media or an empty catalogue only warns, and the server
    // still starts.
    if (!std::filesystem::is_directory(args->site.root, ec)) {
        std::cerr << "velloro_demo_site: no site folder " << args->site.root << '\n';
        return 1;
    }
    if (!std::filesystem::is_directory(args->site.media, ec)) {
        std::cerr << "velloro_demo_site: no media folder " << args->site.media
                  << " (run scripts/demo-media.sh); clips will not play\n";
    }
    // The catalogue must outlive the server; as a local of main it lasts until after listening
    // ends.
    const auto catalog = velloro::demo::Catalog::fromFile(args->catalog);
    if (catalog.series().empty()) {
        std::cerr << "velloro_demo_site: no series in " << args->catalog << '\n';
    }

    // Ctrl+C and kill stop the server cleanly: the signals are taken by a waiting thread
    // instead of a handler, so no state is shared with a signal context.
    sigset_t stopSignals;
    // SIGINT and SIGTERM are blocked before any thread exists, so every thread started later
    // inherits the mask and only the stopper's sigwait receives them.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    velloro::demo::addSiteRoutes(server, catalog, args->site, std::cout);

    // Stopping the server makes listen_after_bind return in the main thread.
    std::thread stopper([&server, &stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });

    if (!server.bind_to_port("127.0.0.1", args->site.port)) {
        std::cerr << "velloro_demo_site: cannot listen on 127.0.0.1:" << args->site.port << '\n';
        // The stopper is still in sigwait, so it is sent SIGTERM to wake it; joining is needed
        // because destroying a joinable std::thread terminates the program.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        return 1;
    }
    std::cout << "velloro_demo_site: http://127.0.0.1:" << args->site.port << "/indexcs.html (site "
              << args->site.root << ", media " << args->site.media << ")" << std::endl;
    // This blocks until stop is called. The SIGTERM afterwards wakes a stopper that is still
    // waiting, so the join cannot hang.
    server.listen_after_bind();
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
