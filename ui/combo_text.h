#pragma once
// The text rules of the combo box's entries and entry files: an entry written as
// code=display (its tag code), and the lines of an entry file.

#include <string>
#include <string_view>
#include <vector>

namespace velloro::ui {

struct TagCodeSplit {
    std::string code;
    std::string display;
    // The text had the form code=display. A text with "=" only at an end ("abc=",
    // "=abc") has no code; a text without "=" is its own code.
    bool has_code = false;
};

// Trims `text` (spaces) and splits it at its first "=", each side trimmed.
TagCodeSplit SplitTagCode(std::string_view text);

// Longest line of an entry file, in characters; longer lines are cut.
inline constexpr std::size_t kMaxComboLine = 80;

// The lines of an entry file: line feeds are dropped and the carriage returns end the
// lines (a last line needs none). A line starting with ";" is a comment and reads as
// ";"; a line longer than kMaxComboLine characters is cut, never inside a character.
std::vector<std::string> ReadComboLines(std::string_view content);

}  // namespace velloro::ui
