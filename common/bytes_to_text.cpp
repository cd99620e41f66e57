#include "common/bytes_to_text.h"

#include <errno.h>
#include <iconv.h>

#include <memory>
#include <stdexcept>

#include "common/text_pieces.h"
#include "common/utf8.h"
#include "platform/ascii.h"

namespace velloro {
namespace {

std::string systemCharsetName(std::string_view charset) {
    const std::string name = LowerAscii(TrimAsciiWhitespace(charset));
    if (name == "gb2312" || name == "gb_2312-80" || name == "csgb2312" || name == "x-gbk" ||
        name == "chinese") {
        return "GBK";
    }
    return name;
}

bool isUtf8(const std::string& name) {
    return name == "utf-8" || name == "utf8";
}

// The system's UTF-8 reader still passes the old five- and six-byte forms through as
// they stand; every byte of such a form becomes U+FFFD, as it does in a browser.
std::string WellFormedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t codePoint = 0;
        pos += DecodeUtf8(text, pos, codePoint);
        AppendUtf8(out, codePoint);
    }
    return out;
}

struct IconvCloser {
    void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};

}  // namespace

std::string BytesToText(std::string_view body, std::string_view charset) {
    const std::string from = systemCharsetName(charset);
    if (from.empty()) {
        throw std::invalid_argument("no character set given");
    }
    iconv_t opened = iconv_open("UTF-8", from.c_str());
    if (opened == reinterpret_cast<iconv_t>(-1)) {
        std::string message = "unknown character set: ";
        message += charset;
        throw std::invalid_argument(message);
    }
    const std::unique_ptr<void, IconvCloser> converter(opened);

    std::string text;
    text.reserve(body.size() + body.size() / 2 + 16);
    std::string buffer(4096, '\0');
    // iconv takes a non-const input pointer but does not write through it.
    char* in = const_cast<char*>(body.data());
    size_t inLeft = body.size();
    for (;;) {
        char* out = buffer.data();
        size_t outLeft = buffer.size();
        const size_t result =
            inLeft == 0 ? iconv(opened, nullptr, nullptr, &out, &outLeft)  // flush shift state
                        : iconv(opened, &in, &inLeft, &out, &outLeft);
        const int error = result == static_cast<size_t>(-1) ? errno : 0;
        text.append(buffer.data(), buffer.size() - outLeft);
        if (error == 0) {
            if (inLeft == 0) {
                break;
            }
            continue;
        }
        if (error == E2BIG) {
            continue;  // the buffer was full; go on from where it stopped
        }
        if (error == EILSEQ) {
            AppendUtf8(text, kReplacementCharacter);  // skip one byte and read on
            ++in;
            --inLeft;
            iconv(opened, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        // EINVAL: the body ends inside a character.
        AppendUtf8(text, kReplacementCharacter);
        break;
    }
    if (!isUtf8(from)) {
        return text;
    }
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    return WellFormedUtf8(text);
}

}  // namespace velloro
