// A list file as the history reads it from the program folder, then the row edits of a
// play and a delete link on it. A damaged file is kept aside and the list starts empty, a
// list without a table refuses rows (an exception); nothing crashes, and a list that loads
// and saves loads back to the same file text.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_file.h"
#include "player/lists/play_list_page.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velloro;
    const auto [title, key, content] = fuzz::Pieces<3>(data, size);
    const auto file = fuzz::WriteScratch("p.htm", content);
    try {
        HistoryList history(file);
        history.AddEpisode("reelnet://qvod://fuzz", title, 7, "1", 2);
        history.Delete(key);
        history.Save(BodyMarkup::Outer);
        const std::string saved = ReadAll(file);
        HistoryList(file).Save(BodyMarkup::Outer);
        fuzz::Require(ReadAll(file) == saved);
    } catch (const std::exception&) {
        // A list without a table.
    }
    // A damaged list is kept aside under a name of its own; one copy at a time will do here.
    std::error_code ec;
    std::filesystem::remove(file.parent_path() / "p-damaged-1.htm", ec);
    return 0;
}
