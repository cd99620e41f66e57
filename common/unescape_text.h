#pragma once
// Turns text in the JavaScript escape form back into plain text: what the script
// expression unescape('TEXT') evaluates to, with TEXT put between the apostrophes as it
// stands. So the text is first read as the inside of a JavaScript string literal
// (backslash escapes, including legacy octal ones, are decoded), and then %XX and %uXXXX
// are decoded; every other character is kept, and a malformed % sequence stays as it is.
// %XX gives the character U+00XX, not a UTF-8 byte. The result is UTF-8; a surrogate pair
// makes one character, a lone surrogate becomes U+FFFD. No script engine is involved.

#include <string>
#include <string_view>

namespace velloro {

// Throws std::invalid_argument where the expression would not evaluate: an apostrophe
// not preceded by a backslash, a raw line break (CR, LF, U+2028, U+2029), a backslash at
// the end, or a \x or \u not followed by 2 or 4 hex digits.
std::string UnescapeText(std::string_view text);

}  // namespace velloro
