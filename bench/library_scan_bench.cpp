// The media library's scan of 100,000 files in nested folders (10 × 10 folders of 10
// sub-folders, 100 files each), next to `find -type f` on the same tree, with the ratio.
// Also the longest tick of the library window's timer while a scan fills its list: the
// window does nothing else on its thread then, so that is its longest pause in repainting.
// Measures, never judges.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "bench/recording_reporter.h"
#include "player/library/library_scan.h"
#include "player/library/media_library.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFanOut = 10;
constexpr int kFilesPerFolder = 100;

int MakeTree(const fs::path& media) {
    int files = 0;
    for (int a = 0; a < kFanOut; ++a) {
        for (int b = 0; b < kFanOut; ++b) {
            for (int c = 0; c < kFanOut; ++c) {
                const fs::path folder = media / ("show" + std::to_string(a)) /
                                        ("season" + std::to_string(b)) /
                                        ("disc" + std::to_string(c));
                fs::create_directories(folder);
                for (int f = 0; f < kFilesPerFolder; ++f) {
                    std::ofstream(folder / ("episode" + std::to_string(f) + ".flv"));
                    ++files;
                }
            }
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    velloro::TempFolder home;
    const fs::path media = home.path() / "Media";
    const int files = MakeTree(media);
    std::printf("tree: %d files in %d folders\n", files, kFanOut * kFanOut * kFanOut);

    benchmark::RegisterBenchmark("library scan", [&](benchmark::State& state) {
        for (auto _ : state) {
            std::size_t found = 0;
            velloro::FindFiles(media, "c:\\Media\\", [&found](velloro::LibraryFile file) {
                benchmark::DoNotOptimize(file.entry.data());
                ++found;
                return true;
            });
            benchmark::DoNotOptimize(found);
        }
    })->Unit(benchmark::kMillisecond);

    const std::string findCommand = "find '" + media.string() + "' -type f >/dev/null";
    benchmark::RegisterBenchmark("find -type f", [&](benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(std::system(findCommand.c_str()));
        }
    })->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    velloro::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ours = reporter.time("library scan");
    const auto find = reporter.time("find -type f");
    if (ours && find && *find > 0) {
        std::printf("library scan / find -type f: %.2f (goal: at most 1.5)\n", *ours / *find);
    }

    // The window's side: the scan runs on its own thread while each tick moves what it
    // found into the list.
    const velloro::DriveTable drives(
        [&home](const std::string& name) -> std::optional<std::string> {
            return name == "VELLORO_DRIVE_C" ? std::optional<std::string>(home.path().string())
                                             : std::nullopt;
        });
    velloro::ListFile form("/opt/velloro");
    velloro::MediaLibrary library(form,
                                  velloro::MediaLibraryPorts{drives, "/opt/velloro", "ad", {}});
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    form.Show();
    Clock::duration longest = Clock::now() - start;
    while (form.List1.ListCount() < files && Clock::now() - start < std::chrono::minutes(1)) {
        const Clock::time_point tick = Clock::now();
        form.Timer1.Tick();
        longest = std::max(longest, Clock::now() - tick);
    }
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    std::printf(
        "library window: list of %d filled in %.1f ms; longest pause of its thread "
        "(the load, or one tick) %.2f ms\n",
        form.List1.ListCount(), ms(Clock::now() - start), ms(longest));
    return 0;
}
