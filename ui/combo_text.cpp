/*
 * Splits combo entries into a tag code and display text, and breaks an entry file into lines cut
 * to kMaxComboLine characters without splitting a UTF-8 sequence.
 */
#include "ui/combo_text.h"

#include "common/text_pieces.h"
#include "common/utf8.h"

namespace velloro::ui {

TagCodeSplit SplitTagCode(std::string_view text) {
    std::string trimmed = TrimSpaces(text);
    const bool leading = !trimmed.empty() && trimmed.front() == '=';
    if (leading) {
        trimmed.erase(0, 1);
    }
    const bool trailing = !trimmed.empty() && trimmed.back() == '=';
    if (trailing) {
        trimmed.pop_back();
    }
    // An = at either end means no code: "abc=" and "=abc" both give code "" and display "abc".
    if (leading || trailing) {
        return TagCodeSplit{"", TrimSpaces(trimmed), false};
    }
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string::npos) {
        return TagCodeSplit{trimmed, trimmed, false};
    }
    // " x = y=z " splits at the first = into code "x" and display "y=z".
    return TagCodeSplit{TrimSpaces(std::string_view(trimmed).substr(0, equals)),
                        TrimSpaces(std::string_view(trimmed).substr(equals + 1)), true};
}

namespace {

std::string CutToCharacters(std::string_view line, std::size_t characters) {
    std::size_t pos = 0;
    for (std::size_t count = 0; count < characters && pos < line.size(); ++count) {
        pos += Utf8CharLength(line, pos);
    }
    return std::string(line.substr(0, pos));
}

}  // namespace

std::vector<std::string> ReadComboLines(std::string_view content) {
    std::vector<std::string> lines;
    std::string line;
    auto finish = [&] {
        // A comment line is stored as ";" alone, with no cut applied.
        if (!line.empty() && line.front() == ';') {
            lines.emplace_back(";");
        } else {
            lines.push_back(CutToCharacters(line, kMaxComboLine));
        }
        line.clear();
    };
    for (const char c : content) {
        if (c == '\r') {
            finish();
        } else if (c != '\n') {
            line.push_back(c);
        }
    }
    // Text after the last carriage return is kept only if non-empty, so content ending in \r adds
    // no empty line, while empty lines between two returns stay as "".
    if (!line.empty()) {
        finish();
    }
    return lines;
}

}  // namespace velloro::ui
