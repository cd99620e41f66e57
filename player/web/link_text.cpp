#include "player/web/link_text.h"

#include <stdexcept>

namespace velloro {

bool HasLinkPrefix(std::string_view text, std::string_view prefix) {
    return text.substr(0, 7) == prefix.substr(0, 7);
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> fields;
    if (separator.empty()) {
        fields.emplace_back(text);
        return fields;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

std::string TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) {
        return std::string(text);
    }
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(from, start);
        if (found == std::string_view::npos) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, found - start)).append(to);
        start = found + from.size();
    }
}

std::string RemoveAll(std::string_view text, std::string_view piece) {
    return ReplaceAll(text, piece, {});
}

std::int16_t ParseInt16(std::string_view text) {
    const std::string trimmed = TrimSpaces(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) {
        negative = trimmed[i] == '-';
        ++i;
    }
    if (i == trimmed.size()) {
        throw std::invalid_argument("not a number: " + trimmed);
    }
    long value = 0;
    for (; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (c < '0' || c > '9') {
            throw std::invalid_argument("not a number: " + trimmed);
        }
        value = value * 10 + (c - '0');
        if (value > 32768) {
            throw std::out_of_range("outside 16 bits: " + trimmed);
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > 32767) {
        throw std::out_of_range("outside 16 bits: " + trimmed);
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace velloro
