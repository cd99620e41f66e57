/*
 * Loads a tab-separated series catalog and builds the texts a demo server sends about it.
 * Catalog::fromFile keeps only lines with five fields and a valid id, and find returns the first
 * series with a given id. jsEscape writes text in the %XX/%uXXXX form of JavaScript's escape,
 * reading UTF-8 through nextCodePoint. reelnetLink and listText join escaped titles with
 * mediaAddress into "&&&"- and "$$"-separated texts.
 */
#include "demo/server/catalog.h"

#include <charconv>
#include <cstdint>
#include <fstream>

namespace velloro::demo {
namespace {

// Always returns at least one part: "a\t\tb" gives "a", "" and "b", and a trailing tab adds an
// empty last part.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return parts;
        }
        start = tab + 1;
    }
}

// Decodes one UTF-8 sequence at text[i] and advances i; a stray byte decodes as itself.
std::uint32_t nextCodePoint(const std::string& text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t cp = lead;
    // Lead bytes F0 to F7 take three continuation bytes, E0 to EF two, and C0 to DF one.
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        cp = lead & 0x07u;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else {
        ++i;
        return lead;
    }
    // Bytes i through i+extra must lie inside the text; otherwise only the lead byte is consumed
    // and returned as the value.
    if (i + extra >= text.size()) {
        ++i;
        return lead;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        // A missing continuation byte also returns only the lead byte, which jsEscape then writes
        // as %XX.
        if ((c & 0xC0u) != 0x80u) {
            ++i;
            return lead;
        }
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // Example: "é" (C3 A9) gives 0x03<<6 | 0x29 = 0xE9, and i advances by 2.
    i += extra + 1;
    return cp;
}

void appendHex(std::string& out, std::uint32_t value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Writes the lowest `digits` nibbles, most significant first: 0xE9 with 4 digits gives "00E9".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xFu];
    }
}

}  // namespace

Catalog Catalog::fromFile(const std::string& path) {
    Catalog catalog;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto parts = splitTabs(line);
        if (parts.size() != 5) {
            continue;
        }
        Series s;
        const auto& idText = parts[0];
        const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), s.id);
        // The whole id text must be a number from 1 to 32767; "12a", "0" or "-3" cause the line to
        // be skipped.
        if (ec != std::errc() || end != idText.data() + idText.size() || s.id <= 0 ||
            s.id > 32767) {
            continue;
        }
        s.title = parts[1];
        s.kind = parts[2];
        s.colour = parts[3];
        s.summary = parts[4];
        catalog.series_.push_back(std::move(s));
    }
    return catalog;
}

std::optional<Series> Catalog::find(int id) const {
    for (const auto& s : series_) {
        if (s.id == id) {
            return s;
        }
    }
    return std::nullopt;
}

std::string jsEscape(const std::string& utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::uint32_t cp = nextCodePoint(utf8, i);
        // Letters, digits and @*_+-./ are written unchanged; every other code point is escaped.
        const bool plain = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
                           (cp >= '0' && cp <= '9') || cp == '@' || cp == '*' || cp == '_' ||
                           cp == '+' || cp == '-' || cp == '.' || cp == '/';
        if (plain) {
            out += static_cast<char>(cp);
        } else if (cp < 0x100) {
            out += '%';
            appendHex(out, cp, 2);
        } else if (cp < 0x10000) {
            out += "%u";
            appendHex(out, cp, 4);
        } else {
            // Code points above U+FFFF become two %u escapes holding their UTF-16 surrogate pair.
            const std::uint32_t v = cp - 0x10000;
            out += "%u";
            appendHex(out, 0xD800 + (v >> 10), 4);
            out += "%u";
            appendHex(out, 0xDC00 + (v & 0x3FFu), 4);
        }
    }
    return out;
}

std::string episodeLabel(int episode) {
    return "第" + std::to_string(episode) + "集";
}

std::string mediaAddress(const std::string& host, int seriesId, int episode) {
    return "http://" + host + "/media/s" + std::to_string(seriesId) + "e" +
           std::to_string(episode) + ".mp4";
}

std::string reelnetLink(const std::string& host, const Series& s, int episode) {
    // The list index of episode k is k - 1, so the next index is k.
    return "reelnet://" + mediaAddress(host, s.id, episode) + "&&&" + jsEscape(s.title) + "&&&" +
           std::to_string(s.id) + "&&&" + jsEscape("·" + episodeLabel(episode)) + "&&&" +
           std::to_string(episode);
}

std::string listText(const std::string& host, const Series& s) {
    std::string text;
    // Every entry ends in "$$$", including the last one; when kEpisodes is below 1, the loop does
    // not run and the text is empty.
    for (int e = 1; e <= kEpisodes; ++e) {
        text += "reelnet://" + mediaAddress(host, s.id, e) + "$$" +
                jsEscape(s.title + "·" + episodeLabel(e)) + "$$$";
    }
    return text;
}

std::string htmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Works byte by byte; the bytes of UTF-8 characters never equal these five ASCII characters,
    // so multibyte text passes through unchanged.
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace velloro::demo
