/*
 * Finds a start marker in a text while ignoring letter case, and returns the part of the text that
 * mode picks around it. lowerCopy lowers both the text and the markers with a mapping that keeps
 * each character's UTF-8 length, so byte positions found in the lowered copy index the original
 * source directly. A match counts only on character boundaries. The first and last occurrences of
 * the start marker set the bounds of every mode, and mode 0 throws std::invalid_argument when no
 * end marker follows the start.
 */
#include "common/extract_text.h"

#include <stdexcept>

#include "common/utf8.h"

namespace velloro {
namespace {

// Lower case of one code point, limited to letters whose lower case has the same UTF-8
// length, so that positions in the lower-cased copy are positions in the source.
char32_t lowerSameLength(char32_t c) {
    // For example, U+0410 becomes U+0430, and both take two bytes.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;  // ASCII, Latin-1, Greek, Cyrillic
    }
    // For example, U+0401 becomes U+0451.
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c >= 0xFF21 && c <= 0xFF3A) {
        return c + 0x20;  // full-width Latin
    }
    const bool evenUpper = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) ||
                           (c >= 0x14A && c <= 0x177) || (c >= 0x460 && c <= 0x481) ||
                           (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // For example, U+0100 becomes U+0101 and U+0139 becomes U+013A.
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) {
        return c + 1;  // Latin Extended-A and Cyrillic pairs
    }
    return c;
}

std::string lowerCopy(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            lower += (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte + 0x20) : text[pos];
            ++pos;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text, pos, c);
        // Copying the source bytes keeps the lengths equal, whereas appending U+FFFD would write
        // three bytes in place of one bad byte.
        if (c == kReplacementCharacter) {
            lower.append(text.substr(pos, length));  // kept byte for byte
        } else {
            AppendUtf8(lower, lowerSameLength(c));
        }
        pos += length;
    }
    return lower;
}

bool isContinuationByte(std::string_view text, std::size_t pos) {
    return pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80;
}

// A match counts only where it neither begins nor ends inside a character. With a
// well-formed marker that always holds; the check keeps a malformed one from cutting.
bool onBoundaries(std::string_view text, std::size_t pos, std::size_t length) {
    // At the very end of the text, pos + length is past the last byte and counts as a boundary.
    return !isContinuationByte(text, pos) && !isContinuationByte(text, pos + length);
}

std::size_t findFirst(std::string_view text, std::string_view marker, std::size_t from) {
    for (std::size_t pos = text.find(marker, from); pos != std::string_view::npos;
         pos = text.find(marker, pos + 1)) {
        if (onBoundaries(text, pos, marker.size())) {
            return pos;
        }
    }
    return std::string_view::npos;
}

std::size_t findLast(std::string_view text, std::string_view marker) {
    for (std::size_t pos = text.rfind(marker); pos != std::string_view::npos;
         pos = pos == 0 ? std::string_view::npos : text.rfind(marker, pos - 1)) {
        if (onBoundaries(text, pos, marker.size())) {
            return pos;
        }
    }
    return std::string_view::npos;
}

std::size_t countCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += Utf8CharLength(text, pos)) {
        ++count;
    }
    return count;
}

// Byte position reached after `characters` characters from `pos` (or the end).
std::size_t advanceCharacters(std::string_view text, std::size_t pos, std::size_t characters) {
    for (; characters > 0 && pos < text.size(); --characters) {
        pos += Utf8CharLength(text, pos);
    }
    return pos;
}

}  // namespace

std::string ExtractText(std::string_view source, std::string_view start, std::string_view end,
                        int mode) {
    // An empty start marker gives an empty result in every mode.
    if (start.empty()) {
        return {};
    }
    const std::string lowerSource = lowerCopy(source);
    const std::string lowerStart = lowerCopy(start);
    const std::size_t first = findFirst(lowerSource, lowerStart, 0);
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = findLast(lowerSource, lowerStart);
    // The source marker's byte length equals lowerStart's, because lowering keeps lengths.
    const std::size_t startLength = start.size();

    // Mode 2 gives the text after the first start marker and mode 3 the text from it. Mode 4 runs
    // up to and including the last start marker, mode 5 up to just before it. Mode 6 runs up to
    // and including the first start marker, mode 7 from the last one, and mode 8 up to just before
    // the first one.
    switch (mode) {
        case 0:
        case 1: {
            const std::string lowerEnd = lowerCopy(end);
            // The end marker is searched for from the start marker's first byte, so the end found
            // may lie inside the start marker. Take source "ab-b", start "ab" and end "b": found
            // is 1, which is less than 0 + 2, so mode 0 throws. An empty end always lands at
            // first, so it also throws in mode 0.
            const std::size_t found = findFirst(lowerSource, lowerEnd, first);
            if (mode == 0) {
                if (found == std::string::npos || found < first + startLength) {
                    throw std::invalid_argument("no end marker after the start marker");
                }
                return std::string(source.substr(first + startLength, found - first - startLength));
            }
            if (found == std::string::npos) {
                // With no end marker, mode 1 returns as many characters from the start marker as
                // the end marker has, minus one. An end of "</a>" with no match gives three
                // characters.
                const std::size_t endCharacters = countCharacters(end);
                const std::size_t stop =
                    advanceCharacters(source, first, endCharacters == 0 ? 0 : endCharacters - 1);
                return std::string(source.substr(first, stop - first));
            }
            // Mode 1 returns the span from the start marker through the end marker, both included;
            // an empty end gives an empty result.
            return std::string(source.substr(first, found + end.size() - first));
        }
        case 2:
            return std::string(source.substr(first + startLength));
        case 3:
            return std::string(source.substr(first));
        case 4:
            return std::string(source.substr(0, last + startLength));
        case 5:
            return std::string(source.substr(0, last));
        case 6:
            return std::string(source.substr(0, first + startLength));
        case 7:
            return std::string(source.substr(last));
        case 8:
            return std::string(source.substr(0, first));
        case 9:
            // The result skips only the last start marker's first character. Start "ab" in "xaby"
            // gives "by".
            return std::string(source.substr(last + Utf8CharLength(source, last)));
        // Any other mode gives an empty string.
        default:
            return {};
    }
}

}  // namespace velloro
