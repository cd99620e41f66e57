/*
 * Text helpers for the private links: a test of the first seven characters against a prefix,
 * removal of a piece everywhere through ReplaceAll, and a strict reader of a signed 16-bit decimal
 * that throws rather than guessing.
 */
#include "player/web/link_text.h"

#include <stdexcept>

#include "player/lists/list_text.h"

namespace velloro {

bool HasLinkPrefix(std::string_view text, std::string_view prefix) {
    // Both sides are cut to seven characters, so a text shorter than seven must equal the whole of
    // the prefix's first seven.
    return text.substr(0, 7) == prefix.substr(0, 7);
}

std::string RemoveAll(std::string_view text, std::string_view piece) {
    return ReplaceAll(text, piece, {});
}

std::int16_t ParseInt16(std::string_view text) {
    const std::string trimmed = TrimSpaces(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) {
        negative = trimmed[i] == '-';
        ++i;
    }
    if (i == trimmed.size()) {
        throw std::invalid_argument("not a number: " + trimmed);
    }
    long value = 0;
    for (; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (c < '0' || c > '9') {
            throw std::invalid_argument("not a number: " + trimmed);
        }
        value = value * 10 + (c - '0');
        // The limit is 32768 so that "-32768" gets through the loop; a positive 32768 passes here
        // and is rejected after the sign is applied.
        if (value > 32768) {
            throw std::out_of_range("outside 16 bits: " + trimmed);
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > 32767) {
        throw std::out_of_range("outside 16 bits: " + trimmed);
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace velloro
