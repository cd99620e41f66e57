/*
 * Reproduces unescape('TEXT') in four passes chained by UnescapeText. toUnits decodes UTF-8 into
 * UTF-16 units. evaluateLiteral applies the string-literal rules, throwing std::invalid_argument
 * where the literal would not evaluate. unescape then decodes %XX and %uXXXX, and toUtf8 encodes
 * the units back to UTF-8. Working on UTF-16 units lets %uD83D%uDE00 form one character across two
 * escapes, and lets a lone surrogate reach AppendUtf8, which turns it into U+FFFD.
 */
#include "common/unescape_text.h"

#include <stdexcept>

#include "common/utf8.h"

namespace velloro {
namespace {

// Returns 0 to 15 for a hex digit and -1 for anything else, which hexNumber treats as a failed
// escape.
int hexValue(char32_t c) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<int>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A' + 10);
    }
    return -1;
}

// Value of the `count` hex digits at `pos`, or -1 when they are not all there.
long hexNumber(const std::u16string& units, std::size_t pos, std::size_t count) {
    // Too few units left counts as failure, so "%4" at the end of the text stays as written.
    if (pos + count > units.size()) {
        return -1;
    }
    long value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = hexValue(units[pos + i]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

void appendUnits(std::u16string& units, char32_t c) {
    // Example: U+1F600 minus 0x10000 is 0xF600, giving the high unit 0xD83D and the low unit
    // 0xDE00.
    if (c >= 0x10000) {
        c -= 0x10000;
        units += static_cast<char16_t>(0xD800 + (c >> 10));
        units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        units += static_cast<char16_t>(c);
    }
}

std::u16string toUnits(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    // DecodeUtf8 returns at least 1 while pos is inside the text, so the loop always advances;
    // malformed bytes arrive as U+FFFD.
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = 0;
        pos += DecodeUtf8(text, pos, c);
        appendUnits(units, c);
    }
    return units;
}

bool isLineTerminator(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

bool isOctal(char16_t c) {
    return c >= u'0' && c <= u'7';
}

[[noreturn]] void fail(const char* why) {
    throw std::invalid_argument(why);
}

// The value of the string literal '<source>'.
std::u16string evaluateLiteral(const std::u16string& source) {
    std::u16string value;
    value.reserve(source.size());
    for (std::size_t pos = 0; pos < source.size();) {
        const char16_t c = source[pos];
        if (c == u'\'') {
            fail("an apostrophe ends the script text early");
        }
        if (isLineTerminator(c)) {
            fail("a line break inside the script text");
        }
        if (c != u'\\') {
            value += c;
            ++pos;
            continue;
        }
        if (pos + 1 >= source.size()) {
            fail("a backslash escapes the closing apostrophe");
        }
        const char16_t escaped = source[pos + 1];
        pos += 2;
        switch (escaped) {
            case u'b':
                value += u'\b';
                break;
            case u'f':
                value += u'\f';
                break;
            case u'n':
                value += u'\n';
                break;
            case u'r':
                value += u'\r';
                break;
            case u't':
                value += u'\t';
                break;
            case u'v':
                value += u'\v';
                break;
            case u'x': {
                const long number = hexNumber(source, pos, 2);
                if (number < 0) {
                    fail("\\x without two hex digits");
                }
                // Two hex digits give U+0000 to U+00FF, so \x41 gives 'A'.
                value += static_cast<char16_t>(number);
                pos += 2;
                break;
            }
            case u'u': {
                const long number = hexNumber(source, pos, 4);
                if (number < 0) {
                    fail("\\u without four hex digits");
                }
                value += static_cast<char16_t>(number);
                pos += 4;
                break;
            }
            // CR LF after a backslash is one continuation, so the LF is consumed too.
            case u'\r':
                if (pos < source.size() && source[pos] == u'\n') {
                    ++pos;
                }
                break;  // a line continuation adds nothing
            case u'\n':
            case 0x2028:
            case 0x2029:
                break;
            default:
                if (isOctal(escaped)) {
                    // Legacy octal escape: up to three digits, at most \377.
                    int number = escaped - u'0';
                    // A first digit from 0 to 3 allows two more digits, and 4 to 7 only one: \101
                    // gives 'A' (65), while \477 reads \47 (39, an apostrophe) and keeps the final
                    // '7' as text.
                    const std::size_t maxMore = escaped <= u'3' ? 2 : 1;
                    for (std::size_t more = 0;
                         more < maxMore && pos < source.size() && isOctal(source[pos]); ++more) {
                        number = number * 8 + (source[pos] - u'0');
                        ++pos;
                    }
                    value += static_cast<char16_t>(number);
                } else {
                    value += escaped;  // any other character stands for itself
                }
                break;
        }
    }
    return value;
}

// JavaScript's unescape on UTF-16 units.
std::u16string unescape(const std::u16string& units) {
    std::u16string out;
    out.reserve(units.size());
    for (std::size_t pos = 0; pos < units.size();) {
        // When 'u' follows the '%', only the four-digit form is tried; if it fails, the '%' is
        // kept and scanning resumes at 'u', so "%u4" stays "%u4".
        if (units[pos] == u'%') {
            if (pos + 1 < units.size() && units[pos + 1] == u'u') {
                const long number = hexNumber(units, pos + 2, 4);
                if (number >= 0) {
                    out += static_cast<char16_t>(number);
                    pos += 6;
                    continue;
                }
            } else {
                // Example: "%41" gives 'A' and advances three units, while "%4G" keeps the '%' and
                // continues at '4'.
                const long number = hexNumber(units, pos + 1, 2);
                if (number >= 0) {
                    out += static_cast<char16_t>(number);
                    pos += 3;
                    continue;
                }
            }
        }
        out += units[pos];
        ++pos;
    }
    return out;
}

std::string toUtf8(const std::u16string& units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t pos = 0; pos < units.size(); ++pos) {
        const char16_t unit = units[pos];
        // A high surrogate directly followed by a low one is combined: D83D DE00 gives U+1F600,
        // and both units are consumed.
        if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < units.size() &&
            units[pos + 1] >= 0xDC00 && units[pos + 1] <= 0xDFFF) {
            const char32_t high = unit - 0xD800;
            const char32_t low = units[pos + 1] - 0xDC00;
            AppendUtf8(text, 0x10000 + (high << 10) + low);
            ++pos;
        } else {
            AppendUtf8(text, unit);  // a lone surrogate becomes U+FFFD
        }
    }
    return text;
}

}  // namespace

std::string UnescapeText(std::string_view text) {
    // The passes run in this order, so an escape made by the literal pass is decoded again:
    // "\x2541" becomes "%41", then "A".
    return toUtf8(unescape(evaluateLiteral(toUnits(text))));
}

}  // namespace velloro
