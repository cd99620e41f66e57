// A history of 1,000 and of 10,000 rows: adding a row at the top and deleting a row, each
// with the save that follows it (the whole file rewritten and flushed to the disk), the
// duplicate test alone, and loading the list file.

#include <benchmark/benchmark.h>

#include <string>

#include "common/durable_file.h"
#include "player/lists/play_list_page.h"
#include "tests/support/temp_folder.h"

namespace {

std::string HistoryFile(int rows) {
    std::string body =
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tbody>";
    for (int i = rows; i-- > 0;) {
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
    velloro::ReplaceFileContent(file, HistoryFile(static_cast<int>(state.range(0))));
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
BENCHMARK(BM_AddRowAndSave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DeleteRowAndSave(benchmark::State& state) {
    velloro::TempFolder folder;
    auto file = folder.path() / "p.htm";
    velloro::ReplaceFileContent(file, HistoryFile(static_cast<int>(state.range(0))));
    velloro::HistoryList history(file);
    for (auto _ : state) {
        state.PauseTiming();
        history.Add({"Gone", "reelnet://qvod://gone|"});
        state.ResumeTiming();
        int deleted = history.Delete("Gone");
        history.Save(velloro::BodyMarkup::Outer);
        benchmark::DoNotOptimize(deleted);
    }
}
BENCHMARK(BM_DeleteRowAndSave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DuplicateTest(benchmark::State& state) {
    velloro::TempFolder folder;
    auto file = folder.path() / "p.htm";
    velloro::ReplaceFileContent(file, HistoryFile(static_cast<int>(state.range(0))));
    velloro::HistoryList history(file);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.HasRow("Series" + std::to_string(state.range(0) / 2)));
    }
}
BENCHMARK(BM_DuplicateTest)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadList(benchmark::State& state) {
    velloro::TempFolder folder;
    auto file = folder.path() / "p.htm";
    velloro::ReplaceFileContent(file, HistoryFile(static_cast<int>(state.range(0))));
    // Up to the first duplicate test answered: that is when the row texts are first read.
    for (auto _ : state) {
        velloro::HistoryList history(file);
        benchmark::DoNotOptimize(history.HasRow("not in the list"));
    }
}
BENCHMARK(BM_LoadList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What a save costs apart from the rows: the list's text written and flushed as it is.
void BM_DurableWriteOfTheFile(benchmark::State& state) {
    velloro::TempFolder folder;
    auto file = folder.path() / "p.htm";
    const std::string text = HistoryFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        velloro::ReplaceFileContent(file, text);
    }
}
BENCHMARK(BM_DurableWriteOfTheFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The list's text made from the document, without writing it.
void BM_ListText(benchmark::State& state) {
    velloro::TempFolder folder;
    auto file = folder.path() / "p.htm";
    velloro::ReplaceFileContent(file, HistoryFile(static_cast<int>(state.range(0))));
    velloro::HistoryList history(file);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            velloro::ListFileText(history.Document(), velloro::BodyMarkup::Inner));
    }
}
BENCHMARK(BM_ListText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
