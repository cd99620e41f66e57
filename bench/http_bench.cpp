// GetHttpText against the loopback server, next to the curl command-line tool fetching
// the same address; prints how the two compare. Measures, never judges.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/recording_reporter.h"
#include "common/http_text.h"
#include "platform/curl_global_scope.h"
#include "platform/curl_http_client.h"
#include "tests/support/loopback_server.h"

namespace {

bool curlToolAvailable() {
    return std::system("command -v curl >/dev/null 2>&1") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    velloro::CurlGlobalScope curl;
    velloro::test::LoopbackServer server;
    const std::string body(2048, 'v');
    server.route("/player/update/Version.html", body);
    const std::string address = server.url("/player/update/Version.html");
    velloro::CurlHttpClient http;

    benchmark::RegisterBenchmark("GetHttpText", [&](benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(velloro::GetHttpText(http, address, "GB2312",
                                                          velloro::kUpdaterCacheBusterSeparator));
        }
    })->Unit(benchmark::kMillisecond);

    const bool haveCurlTool = curlToolAvailable();
    if (haveCurlTool) {
        const std::string command =
            "curl -s -o /dev/null -H 'If-Modified-Since: 0' '" + address + "?update=1'";
        benchmark::RegisterBenchmark("curl command line", [command](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(std::system(command.c_str()));
            }
        })->Unit(benchmark::kMillisecond);
    } else {
        std::printf("The curl command-line tool is not installed: only GetHttpText is measured.\n");
    }

    benchmark::Initialize(&argc, argv);
    velloro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ours = reporter.time("GetHttpText");
    const auto tool = reporter.time("curl command line");
    if (ours && tool && *ours > 0) {
        std::printf("curl command line / GetHttpText: %.1f (time per fetch, %zu-byte body)\n",
                    *tool / *ours, body.size());
    }
    return 0;
}
