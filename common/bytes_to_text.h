#pragma once
// Turns a fetched body into UTF-8 text, reading it in a named character set.
// "GB2312" is read as GBK, its superset, as browsers do. A byte sequence that is not
// valid in the character set becomes U+FFFD and the text after it is kept; a sequence
// cut off by the end of the body becomes one U+FFFD. A UTF-8 byte order mark is dropped.
// It does not guess a character set.

#include <string>
#include <string_view>

namespace velloro {

// Throws std::invalid_argument for a character set that the system cannot read.
std::string BytesToText(std::string_view body, std::string_view charset);

}  // namespace velloro
