// The settings file reader on any file: a value is never longer than 254 characters.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/ini.h"
#include "common/utf8.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_file.h"

// The input is split into section, key and file text. The file is then read with the fuzzed pair
// and with the fixed pair Version1/Version.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velloro;
    const auto [section, key, content] = fuzz::Pieces<3>(data, size);
    const auto file = fuzz::WriteScratch("Version.ini", content);
    for (const auto& [s, k] : {std::pair{section, key}, std::pair{std::string_view("Version1"),
                                                                  std::string_view("Version")}}) {
        const std::string value = GetFromIni(s, k, file);
        std::size_t characters = 0;
        // Length is counted in UTF-8 characters, stepping by Utf8CharLength, because the 254 limit
        // applies to characters, not bytes.
        for (std::size_t pos = 0; pos < value.size(); pos += Utf8CharLength(value, pos)) {
            ++characters;
        }
        fuzz::Require(characters <= 254);
    }
    return 0;
}
