#pragma once
// The text rules of the private links beyond those the play lists share
// (player/lists/list_text.h): the seven-character prefix test, removing a piece
// everywhere and reading a 16-bit signed number.

#include <cstdint>
#include <string>
#include <string_view>

namespace velloro {

// Whether the first seven characters of `text` are exactly `prefix` (case-sensitive).
bool HasLinkPrefix(std::string_view text, std::string_view prefix);

// `text` with every occurrence of `piece` removed, left to right.
std::string RemoveAll(std::string_view text, std::string_view piece);

// A decimal number with an optional sign, spaces around it allowed. Throws
// std::invalid_argument for anything else and std::out_of_range outside 16 bits.
std::int16_t ParseInt16(std::string_view text);

}  // namespace velloro
