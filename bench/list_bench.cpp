// A history of 10,000 rows: adding a row at the top and deleting a row, each with the
// save that follows it (the whole file rewritten and flushed to the disk).

#include <benchmark/benchmark.h>

#include <string>

#include "common/durable_file.h"
#include "player/lists/play_list_page.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kRows = 10000;

std::string HistoryFile() {
    std::string body =
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tbody>";
    for (int i = kRows; i-- > 0;) {
        velloro::ListRow row = velloro::HistoryRow(
            "reelnet://qvod://" + std::to_string(i) + "|ABCDEF0123456789|Episode.rmvb|",
            "Series" + std::to_string(i), i, "第1集", 1);
        body += "<tr><td>" + velloro::RowHtml(row) + "</tr>";
    }
    body += "</tbody></table>";
    return std::string(velloro::kListHeadText) + body + "\r\n";
}

void BM_AddRowAndSave(benchmark::State& state) {
    velloro::TempFolder folder;
    auto file = folder.path() / "p.htm";
    velloro::ReplaceFileContent(file, HistoryFile());
    velloro::HistoryList history(file);
    int n = 0;
    for (auto _ : state) {
        auto outcome = history.AddEpisode("reelnet://qvod://new|X|y.rmvb|",
                                          "New" + std::to_string(n++), 1, "", 0);
        benchmark::DoNotOptimize(outcome);
        state.PauseTiming();
        history.Delete("New");  // keep the list at its size
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddRowAndSave)->Unit(benchmark::kMillisecond);

void BM_DeleteRowAndSave(benchmark::State& state) {
    velloro::TempFolder folder;
    auto file = folder.path() / "p.htm";
    velloro::ReplaceFileContent(file, HistoryFile());
    velloro::HistoryList history(file);
    for (auto _ : state) {
        state.PauseTiming();
        velloro::InsertRowAtTop(history.Document(), {"Gone", "reelnet://qvod://gone|"});
        state.ResumeTiming();
        int deleted = history.Delete("Gone");
        history.Save(velloro::BodyMarkup::Outer);
        benchmark::DoNotOptimize(deleted);
    }
}
BENCHMARK(BM_DeleteRowAndSave)->Unit(benchmark::kMillisecond);

void BM_DuplicateTest(benchmark::State& state) {
    velloro::TempFolder folder;
    auto file = folder.path() / "p.htm";
    velloro::ReplaceFileContent(file, HistoryFile());
    velloro::HistoryList history(file);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.HasRow("Series5000"));
    }
}
BENCHMARK(BM_DuplicateTest)->Unit(benchmark::kMillisecond);

void BM_LoadList(benchmark::State& state) {
    velloro::TempFolder folder;
    auto file = folder.path() / "p.htm";
    velloro::ReplaceFileContent(file, HistoryFile());
    for (auto _ : state) {
        velloro::HistoryList history(file);
        benchmark::DoNotOptimize(history.Document().Body());
    }
}
BENCHMARK(BM_LoadList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
