/*
 * Copies an address byte by byte. Letters, digits, URL syntax characters and existing %XX escapes
 * are kept; every other byte is written as "%" and two upper-case hex digits.
 */
#include "common/url_escape.h"

namespace velloro {
namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Unreserved characters and the delimiters of the URL syntax.
bool carriedAsIs(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    constexpr std::string_view kSyntax = "-._~:/?#[]@!$&'()*+,;=";
    return kSyntax.find(c) != std::string_view::npos;
}

}  // namespace

std::string EscapeForUrl(std::string_view address) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        // The check needs both digits inside the text, so a "%" in one of the last two places, as
        // in "a%4", becomes %25.
        const bool madeEscape = c == '%' && i + 2 < address.size() && isHexDigit(address[i + 1]) &&
                                isHexDigit(address[i + 2]);
        if (carriedAsIs(c) || madeEscape) {
            escaped += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        escaped += '%';
        // The high and low nibbles index the digit table: a blank (0x20) becomes %20, and the byte
        // 0xC3 becomes %C3.
        escaped += kHex[byte >> 4];
        escaped += kHex[byte & 0x0F];
    }
    return escaped;
}

}  // namespace velloro
