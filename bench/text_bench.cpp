// Speed of the text routines on a text of about 1 MB: the size of a large list page.

#include <benchmark/benchmark.h>

#include <string>

#include "common/extract_text.h"
#include "common/unescape_text.h"

namespace {

// 1 << 20 is 1,048,576 bytes.
constexpr std::size_t kTextBytes = 1 << 20;

// Appends whole copies of the piece until the size reaches at least kTextBytes, so the text always
// ends with a complete piece and may run up to piece.size() - 1 bytes past it. A 10-byte piece
// takes 104,858 copies, which is 1,048,580 bytes. The reserve covers that overshoot, so appending
// never reallocates.
std::string repeated(const std::string& piece) {
    std::string text;
    text.reserve(kTextBytes + piece.size());
    while (text.size() < kTextBytes) {
        text += piece;
    }
    return text;
}

void BM_UnescapeTextEscaped(benchmark::State& state) {
    const std::string text = repeated("qvod://ABC/%u7B2C1%u96C6.rmvb|%u6B63%20abc$$");
    for (auto _ : state) {
        benchmark::DoNotOptimize(velloro::UnescapeText(text));
    }
    // Throughput is counted on the real text size, which can be larger than kTextBytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_UnescapeTextEscaped)->Unit(benchmark::kMillisecond);

void BM_UnescapeTextPlain(benchmark::State& state) {
    const std::string text = repeated("reelnet://qvod://plain/影片名称.rmvb|1|");
    for (auto _ : state) {
        benchmark::DoNotOptimize(velloro::UnescapeText(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_UnescapeTextPlain)->Unit(benchmark::kMillisecond);

// The advert markers at the very end: the whole text is searched.
void BM_ExtractTextMarkersAtTheEnd(benchmark::State& state) {
    // The markers are added after the repeated part in upper case, while the search passes them in
    // lower case. Only a case-blind match finds them, and only after reading the whole text.
    const std::string text =
        repeated("<div class=\"Item\">条目 Item</div>\n") + "<!--ADSTAR-->广告文字<!--ADEND-->";
    for (auto _ : state) {
        benchmark::DoNotOptimize(velloro::ExtractText(text, "<!--adstar-->", "<!--adend-->", 0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ExtractTextMarkersAtTheEnd)->Unit(benchmark::kMillisecond);

void BM_ExtractTextLastMarker(benchmark::State& state) {
    const std::string text = repeated("a/b/c/中文/");
    for (auto _ : state) {
        // Every piece ends in "/", so the last marker is the text's final byte, and mode 9 returns
        // an empty string. Lower-casing still reads the whole text.
        benchmark::DoNotOptimize(velloro::ExtractText(text, "/", "", 9));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ExtractTextLastMarker)->Unit(benchmark::kMillisecond);

}  // namespace
