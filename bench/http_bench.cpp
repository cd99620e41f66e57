// GetHttpText against the loopback server, next to a bare libcurl fetch of the same
// address in this process (a fresh easy handle per fetch, the body kept in a string) and
// to the curl command-line tool; prints how they compare. Measures, never judges.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/recording_reporter.h"
#include "common/http_text.h"
#include "platform/curl_global_scope.h"
#include "platform/curl_http_client.h"
#include "tests/support/loopback_server.h"

namespace {

// libcurl write callback: appends each chunk to the std::string given as write data and returns
// the full byte count, since returning less makes libcurl end the transfer with a write error.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// The least an in-process fetch does: one easy handle, the same header, the body kept.
std::string BareLibcurlFetch(const std::string& address) {
    std::string body;
    // A new easy handle for every fetch, so no connection is kept between fetches; each fetch pays
    // for its own connect.
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "If-Modified-Since: 0");
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // Tells libcurl not to use signals, as a process without signal handling set up for it needs.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    // The header list is freed only after the handle is cleaned up, because the handle refers to
    // it until then.
    curl_slist_free_all(headers);
    return body;
}

// The shell's `command -v` exits 0 only when it finds curl on PATH, so std::system returns 0 only
// in that case.
bool curlToolAvailable() {
    return std::system("command -v curl >/dev/null 2>&1") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    velloro::CurlGlobalScope curl;
    velloro::test::LoopbackServer server;
    const std::string body(2048, 'v');
    // A 2048-byte body of 'v' characters, served at the update path for all three ways of
    // fetching.
    server.route("/player/update/Version.html", body);
    const std::string address = server.url("/player/update/Version.html");
    velloro::CurlHttpClient http;

    benchmark::RegisterBenchmark("GetHttpText", [&](benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(velloro::GetHttpText(http, address, "GB2312",
                                                          velloro::kUpdaterCacheBusterSeparator));
        }
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("libcurl in process", [&](benchmark::State& state) {
        // The bare fetch and the command-line tool both request the address with "?update=1", so
        // they fetch the same address as each other.
        const std::string target = address + "?update=1";
        for (auto _ : state) {
            benchmark::DoNotOptimize(BareLibcurlFetch(target));
        }
    })->Unit(benchmark::kMillisecond);

    // The tool's row is registered only when curl exists; otherwise its time is missing and the
    // last ratio line is skipped.
    const bool haveCurlTool = curlToolAvailable();
    if (haveCurlTool) {
        const std::string command =
            "curl -s -o /dev/null -H 'If-Modified-Since: 0' '" + address + "?update=1'";
        // The command is captured by value because the benchmark runs after this block has ended
        // and the local string is gone.
        benchmark::RegisterBenchmark("curl command line", [command](benchmark::State& state) {
            for (auto _ : state) {
                // Each iteration starts a shell and a curl process, so this time includes process
                // start-up as well as the fetch.
                benchmark::DoNotOptimize(std::system(command.c_str()));
            }
        })->Unit(benchmark::kMillisecond);
    } else {
        std::printf("The curl command-line tool is not installed: only GetHttpText is measured.\n");
    }

    // Flags such as a filter are read here; a row filtered out has no recorded time, and its ratio
    // line is not printed.
    benchmark::Initialize(&argc, argv);
    velloro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ours = reporter.time("GetHttpText");
    const auto bare = reporter.time("libcurl in process");
    // The zero test keeps the division defined; for example, 1.2 ms against 1.0 ms prints 1.20.
    if (ours && bare && *bare > 0) {
        std::printf("GetHttpText / libcurl in process: %.2f (time per fetch)\n", *ours / *bare);
    }
    const auto tool = reporter.time("curl command line");
    if (ours && tool && *ours > 0) {
        // A higher ratio means the tool is slower per fetch; for example, 6.0 ms against 1.5 ms
        // prints 4.0.
        std::printf("curl command line / GetHttpText: %.1f (time per fetch, %zu-byte body)\n",
                    *tool / *ours, body.size());
    }
    return 0;
}
