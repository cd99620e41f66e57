#pragma once
// Trimming and splitting of plain text: the one home of these helpers for both programs
// and every layer (header only, so the platform adapters may use it too). The trims
// differ on purpose in what they take away, and their names say which:
//   TrimSpaces          U+0020 only, as the programs have always trimmed their own texts
//                       (list items, links, combo entries); a tab or line break stays
//   TrimAsciiWhitespace space, tab, LF, FF, CR: white space as HTML and HTTP headers
//                       and INI lines know it
//   TrimEnd             the given characters at the end only (the line breaks that end
//                       a list, trailing white space of markup)

#include <string>
#include <string_view>
#include <vector>

namespace velloro {

inline constexpr std::string_view kAsciiWhitespace = " \t\n\f\r";
inline constexpr std::string_view kLineBreaks = "\r\n";

// Without any of `characters` at either end.
constexpr std::string_view TrimAny(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// Without any of `characters` at the end.
constexpr std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    const auto last = text.find_last_not_of(characters);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

inline std::string TrimSpaces(std::string_view text) {
    return std::string(TrimAny(text, " "));
}

constexpr std::string_view TrimAsciiWhitespace(std::string_view text) {
    return TrimAny(text, kAsciiWhitespace);
}

// The pieces between the separators; an empty text gives no pieces at all, a text
// without the separator one.
inline std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    if (text.empty()) {
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + separator.size()) {
        pieces.push_back(text.substr(start, at - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace velloro
