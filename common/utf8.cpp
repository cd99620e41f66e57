/*
 * Encodes and decodes single UTF-8 characters. DecodeUtf8 answers a bad lead byte, a truncated or
 * broken sequence, an overlong form, a surrogate or a value above U+10FFFF with U+FFFD and length
 * 1. Utf8CharLength and LastCharacters measure text through it, and AppendUtf8 does the reverse
 * encoding.
 */
#include "common/utf8.h"

#include <vector>

namespace velloro {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t codePoint) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = kReplacementCharacter;
    }
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // Example: U+00E9 gives 0xC0|0x03 and 0x80|0x29, the bytes C3 A9.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint) {
    if (pos >= text.size()) {
        return 0;
    }
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(pos);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        codePoint = kReplacementCharacter;
        return 1;
    }
    // A sequence cut off by the end of the text consumes only its lead byte, so the next call
    // resumes at the byte that follows.
    if (pos + length > text.size()) {
        codePoint = kReplacementCharacter;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(pos + i);
        if (!isContinuation(next)) {
            codePoint = kReplacementCharacter;
            return 1;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // This catches what the lead byte alone cannot: E0 80 80 decodes below 0x800, ED A0 80 to the
    // surrogate 0xD800, and F4 90 80 80 to 0x110000.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        codePoint = kReplacementCharacter;
        return 1;
    }
    codePoint = value;
    return length;
}

std::size_t Utf8CharLength(std::string_view text, std::size_t pos) {
    char32_t ignored = 0;
    return DecodeUtf8(text, pos, ignored);
}

std::string_view LastCharacters(std::string_view text, std::size_t count) {
    std::vector<std::size_t> starts;
    // Records the offset where each character starts; since each step moves at least one byte, the
    // loop ends.
    for (std::size_t pos = 0; pos < text.size(); pos += Utf8CharLength(text, pos)) {
        starts.push_back(pos);
    }
    // Example: "aéb" has starts 0, 1 and 3, so a count of 2 returns "éb".
    return starts.size() <= count ? text : text.substr(starts[starts.size() - count]);
}

}  // namespace velloro
