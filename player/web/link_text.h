#pragma once
// The small text rules of the private links and the now-playing list text: the
// seven-character prefix test, splitting at a separator, trimming spaces, removing a
// piece everywhere and reading a 16-bit signed number. They follow the rules the
// pages were written for: only the space character is trimmed, a split of "" gives one
// empty field, and a number is plain decimal within -32768..32767.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velloro {

// Whether the first seven characters of `text` are exactly `prefix` (case-sensitive).
bool HasLinkPrefix(std::string_view text, std::string_view prefix);

// The fields of `text` between occurrences of `separator` (never empty: "" is one field).
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// `text` without spaces at either end (other white space is kept).
std::string TrimSpaces(std::string_view text);

// `text` with every occurrence of `piece` removed, left to right.
std::string RemoveAll(std::string_view text, std::string_view piece);

// `text` with every occurrence of `from` replaced by `to`, left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// A decimal number with an optional sign, spaces around it allowed. Throws
// std::invalid_argument for anything else and std::out_of_range outside 16 bits.
std::int16_t ParseInt16(std::string_view text);

}  // namespace velloro
