// The text routines that read what a server or a page sends: the escape form, the marker
// cut and the byte-to-text conversion. Each may refuse its input with the exception its
// header names, and its result is always well-formed UTF-8.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/bytes_to_text.h"
#include "common/extract_text.h"
#include "common/unescape_text.h"
#include "common/utf8.h"
#include "fuzz/fuzz_input.h"

namespace {

bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = velloro::DecodeUtf8(text, pos, codePoint);
        // A malformed byte decodes to U+FFFD of length 1; a real U+FFFD is 3 bytes.
        if (codePoint == velloro::kReplacementCharacter && length == 1) {
            return false;
        }
        pos += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velloro;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t selector = data[0];
    const auto [source, start, end] = fuzz::Pieces<3>(data + 1, size - 1);
    switch (selector % 3) {
        case 0:
            try {
                fuzz::Require(IsWellFormedUtf8(UnescapeText(source)));
            } catch (const std::invalid_argument&) {
            }
            break;
        case 1: {
            const int mode = static_cast<int>(selector / 3) % 12 - 1;
            try {
                const std::string piece = ExtractText(source, start, end, mode);
                fuzz::Require(piece.size() <= source.size());
            } catch (const std::invalid_argument&) {
                fuzz::Require(mode == 0);
            }
            break;
        }
        default:
            for (const char* charset : {"GB2312", "UTF-8"}) {
                fuzz::Require(IsWellFormedUtf8(BytesToText(source, charset)));
            }
            break;
    }
    return 0;
}
