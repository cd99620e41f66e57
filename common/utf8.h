#pragma once
// Small UTF-8 helpers for the text routines: writing a code point, and measuring the
// character that starts at a byte position. A byte that does not start a well-formed
// sequence counts as a character of its own, so no cut ever lands inside a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace velloro {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends `codePoint` in UTF-8; surrogates and values above U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// Length in bytes (1 to 4) of the character that starts at `pos`; 0 at the end.
std::size_t Utf8CharLength(std::string_view text, std::size_t pos);

// Decodes the character at `pos` into `codePoint` and returns its length in bytes
// (0 at the end). A malformed byte decodes to U+FFFD with length 1.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint);

// The last `count` characters of `text`, or all of it when it is shorter.
std::string_view LastCharacters(std::string_view text, std::size_t count);

}  // namespace velloro
