// An update of 20 files of 1 MB each from the loopback server (the progress pass and the
// fetch of each file, staged, flushed to the disk and moved into place), next to the curl
// command-line tool fetching the same 20 files once: thrown away, saved and flushed like
// the update's, and with the update's request sequence. Prints the ratios and the bytes
// received per byte of file. Measures, never judges.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/recording_reporter.h"
#include "platform/curl_global_scope.h"
#include "platform/curl_http_client.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_process_table.h"
#include "tests/fakes/fake_program_starter.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"
#include "updater/update_form.h"

namespace {

constexpr int kFiles = 20;
constexpr std::size_t kFileBytes = 1 << 20;

// Counts the body bytes that reach the updater.
class CountingHttpClient final : public velloro::HttpClient {
  public:
    velloro::HttpResponse send(const velloro::HttpRequest& request) override {
        velloro::HttpResponse response = http_.send(request);
        received += response.bodyBytes;
        return response;
    }
    std::uint64_t received = 0;

  private:
    velloro::CurlHttpClient http_;
};

std::string fileName(int index) {
    return "file" + std::to_string(index) + ".bin";
}

}  // namespace

int main(int argc, char** argv) {
    velloro::CurlGlobalScope curl;
    velloro::test::LoopbackServer server;
    const std::string body(kFileBytes, 'u');
    std::vector<velloro::DownloadItem> downloadList;
    velloro::TempFolder curlFolder;
    std::string curlCommand = "curl -s";
    std::string savingCommand = "curl -s";
    // The same requests the update makes (a HEAD, three ranges and the whole file each), so
    // that the cost of the request sequence itself shows apart from our implementation.
    std::string sameRequests = "curl -s";
    for (int i = 0; i < kFiles; ++i) {
        const std::string path = "/player/update/" + fileName(i);
        server.route(path, body, velloro::test::ReplyMode::HonoursRange);
        downloadList.push_back({server.url(path), fileName(i)});
        const std::string url = " -o /dev/null '" + server.url(path) + "'";
        curlCommand += url;
        savingCommand +=
            " -o '" + (curlFolder.path() / fileName(i)).string() + "' '" + server.url(path) + "'";
        sameRequests += " -I" + url + " -r 0-409599" + url + " -r 409600-819199" + url +
                        " -r 819200-1048575" + url + url;
    }

    velloro::TempFolder folder;
    CountingHttpClient http;
    velloro::FakeMessageBox messages;
    velloro::FakeProcessTable processes;
    velloro::FakeProgramStarter programs;
    velloro::UpdateForm form({http, messages, processes, programs, {}}, folder.path());
    std::uint64_t updates = 0;

    benchmark::RegisterBenchmark("update of 20 files", [&](benchmark::State& state) {
        for (auto _ : state) {
            form.ShowDownLoad(downloadList);
            ++updates;
        }
    })->Unit(benchmark::kMillisecond);

    const bool haveCurlTool = std::system("command -v curl >/dev/null 2>&1") == 0;
    if (haveCurlTool) {
        benchmark::RegisterBenchmark("curl of 20 files", [&](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(std::system(curlCommand.c_str()));
            }
        })->Unit(benchmark::kMillisecond);
        savingCommand += " && sync -f '" + curlFolder.path().string() + "'";
        benchmark::RegisterBenchmark("curl saving the files", [&](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(std::system(savingCommand.c_str()));
            }
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("curl of the same requests", [&](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(std::system(sameRequests.c_str()));
            }
        })->Unit(benchmark::kMillisecond);
    } else {
        std::printf("The curl command-line tool is not installed: only the update is measured.\n");
    }

    benchmark::Initialize(&argc, argv);
    velloro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ours = reporter.time("update of 20 files");
    const auto tool = reporter.time("curl of 20 files");
    if (ours && tool && *tool > 0) {
        std::printf("update / curl: %.2f (wall time for the same 20 files)\n", *ours / *tool);
    }
    const auto saving = reporter.time("curl saving the files");
    if (ours && saving && *saving > 0) {
        std::printf("update / curl saving and flushing the files: %.2f\n", *ours / *saving);
    }
    const auto same = reporter.time("curl of the same requests");
    if (ours && same && *same > 0) {
        std::printf("update / curl making the same requests: %.2f\n", *ours / *same);
    }
    if (updates > 0) {
        std::printf("bytes received per byte of file: %.2f\n",
                    static_cast<double>(http.received) /
                        static_cast<double>(updates * kFiles * kFileBytes));
    }
    return 0;
}
