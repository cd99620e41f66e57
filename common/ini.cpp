/*
 * Reads one value from an INI file with no state kept between calls. ReadFile loads the whole file
 * as bytes, and GetFromIni walks it line by line, tracking whether the current section is the
 * wanted one. The matched value is unquoted and then cut by CutToCharacters. CharacterLength lets
 * that cut count UTF-8 characters rather than bytes.
 */
#include "common/ini.h"

#include "common/text_pieces.h"
#include "platform/ascii.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "common/run_step.h"

namespace velloro {
namespace {

// The reader answers through a buffer of 255 characters, one of them the terminator.
constexpr std::size_t kMaxValueCharacters = 254;

// Strips only one pair of matching quotes: '"a' and '"a'' stay unchanged, and a lone quote is kept
// because the size must be at least 2.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Length in bytes of the UTF-8 character at `pos`; a malformed byte counts as one character.
std::size_t CharacterLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    // Lead bytes 0xC0, 0xC1 and 0xF5 to 0xFF, like continuation bytes, keep length 1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    // A sequence cut off by the end of the text counts as one byte, so the check below never reads
    // past the end.
    if (pos + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// Example: "aé" (3 bytes) cut to 1 character gives "a", never half of "é".
std::string_view CutToCharacters(std::string_view text, std::size_t characters) {
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < text.size() && count < characters; ++count) {
        pos += CharacterLength(text, pos);
    }
    return text.substr(0, pos);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    // A missing file, a directory or a failed status check all give nullopt, which GetFromIni
    // turns into an empty value.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::optional<std::string> content;
    // The stream reports a read error (a bad disk, a file gone) by throwing.
    RunStep([&] {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            // If reading throws, emplace does not complete and content stays empty, so a read
            // error looks like a missing file.
            content.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    });
    return content;
}

}  // namespace

std::string GetFromIni(std::string_view section, std::string_view key,
                       const std::filesystem::path& file) {
    const auto content = ReadFile(file);
    if (!content) {
        return {};
    }
    std::string_view text = *content;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // The byte-order mark is dropped so it does not become part of the first header or key name.
    if (text.substr(0, kBom.size()) == kBom) {
        text.remove_prefix(kBom.size());
    }
    const std::string_view wantedSection = TrimAsciiWhitespace(section);
    const std::string_view wantedKey = TrimAsciiWhitespace(key);

    // Lines before the first section header belong to the section without a name.
    bool inWantedSection = wantedSection.empty();
    // Each pass takes the text up to the next LF; trimming then also removes the CR of a CRLF
    // ending.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = TrimAsciiWhitespace(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            // A line starting with '[' but without ']' is not a header; it falls through and is
            // read as a key line.
            if (const auto close = line.rfind(']'); close != std::string_view::npos) {
                if (inWantedSection) {
                    return {};  // a later section of the same name is never searched
                }
                // Only the text between '[' and the last ']' is compared, so "[ Main ] x" names
                // the section "Main".
                inWantedSection = EqualsIgnoringAsciiCase(
                    TrimAsciiWhitespace(line.substr(1, close - 1)), wantedSection);
                continue;
            }
        }
        if (!inWantedSection) {
            continue;
        }
        const auto equals = line.find('=');
        // Without '=', the whole line is the name, and a matching key gives the empty value.
        const std::string_view name = TrimAsciiWhitespace(line.substr(0, equals));
        if (EqualsIgnoringAsciiCase(name, wantedKey)) {
            const std::string_view value = equals == std::string_view::npos
                                               ? std::string_view()
                                               : TrimAsciiWhitespace(line.substr(equals + 1));
            // Example: 'Version = "1.2"' gives the name "Version" and the value "1.2" once the
            // quotes are removed.
            return std::string(CutToCharacters(Unquote(value), kMaxValueCharacters));
        }
    }
    return {};
}

}  // namespace velloro
