#include "player/lists/list_nesting.h"

#include <array>
#include <string>
#include <vector>

#include "platform/ascii.h"

namespace velloro {
namespace {

constexpr std::array<std::string_view, 19> kVoidElements = {
    "area", "base",  "basefont", "bgsound", "br",   "col",   "embed",  "frame", "hr", "image",
    "img",  "input", "keygen",   "link",    "meta", "param", "source", "track", "wbr"};
// Elements whose text runs to their own end tag, with no tags inside, wherever the tree
// builder meets them (outside the refused elements below).
constexpr std::array<std::string_view, 3> kTextOnlyElements = {"style", "title", "textarea"};
// Elements after which the tokenizer reads tags by rules this check does not follow (or
// reads the text of the elements above as tags). No list holds them.
constexpr std::array<std::string_view, 10> kRefusedElements = {
    "script", "plaintext", "noscript", "svg",      "math",
    "xmp",    "iframe",    "noembed",  "noframes", "frameset"};

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    for (const std::string_view entry : names) {
        if (name == entry) {
            return true;
        }
    }
    return false;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsTagSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    bool StartsWith(std::string_view prefix) const {
        return text_.substr(pos_, prefix.size()) == prefix;
    }
    void Skip(std::size_t count) { pos_ = std::min(pos_ + count, text_.size()); }
    // Moves past the first `marker` from here; to the end when there is none.
    void SkipPast(std::string_view marker) {
        const auto found = text_.find(marker, pos_);
        pos_ = found == std::string_view::npos ? text_.size() : found + marker.size();
    }
    std::size_t Find(std::string_view marker) const { return text_.find(marker, pos_); }
    void MoveTo(std::size_t pos) { pos_ = std::min(pos, text_.size()); }

    // A tag name, lower case, up to white space, "/" or ">".
    std::string TagName() {
        std::string name;
        while (!AtEnd() && !IsTagSpace(Peek()) && Peek() != '/' && Peek() != '>') {
            name.push_back(LowerAscii(Peek()));
            ++pos_;
        }
        return name;
    }

    // The attributes of a tag up to and past its ">"; false when the text ends first.
    bool SkipAttributes() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '>') {
                ++pos_;
                return true;
            }
            if (IsTagSpace(c) || c == '/') {
                ++pos_;
                continue;
            }
            // A name (its first character may be "="), then perhaps a value.
            ++pos_;
            while (!AtEnd() && !IsTagSpace(Peek()) && Peek() != '/' && Peek() != '>' &&
                   Peek() != '=') {
                ++pos_;
            }
            while (!AtEnd() && IsTagSpace(Peek())) {
                ++pos_;
            }
            if (Peek() != '=') {
                continue;
            }
            ++pos_;
            while (!AtEnd() && IsTagSpace(Peek())) {
                ++pos_;
            }
            const char quote = Peek();
            if (quote == '"' || quote == '\'') {
                ++pos_;
                SkipPast(std::string_view(&quote, 1));
            } else {
                while (!AtEnd() && !IsTagSpace(Peek()) && Peek() != '>') {
                    ++pos_;
                }
            }
        }
        return false;
    }

    // Moves to the end tag that closes the text of `name` ("</name" then white space,
    // "/" or ">", any case); to the end when there is none.
    void SkipTextOf(std::string_view name) {
        while (!AtEnd()) {
            const auto open = Find("</");
            if (open == std::string_view::npos) {
                pos_ = text_.size();
                return;
            }
            const std::string_view after = text_.substr(open + 2);
            const bool closes = after.size() > name.size() &&
                                EqualsIgnoringAsciiCase(after.substr(0, name.size()), name) &&
                                (IsTagSpace(after[name.size()]) || after[name.size()] == '/' ||
                                 after[name.size()] == '>');
            if (closes) {
                pos_ = open;
                return;
            }
            pos_ = open + 2;
        }
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

bool HasListNesting(std::string_view markup, std::size_t maxDepth) {
    Scanner scan(markup);
    std::vector<std::string> open;
    while (!scan.AtEnd()) {
        const std::size_t next = scan.Find("<");
        if (next == std::string_view::npos) {
            break;
        }
        scan.MoveTo(next);
        if (scan.StartsWith("<!--")) {
            scan.Skip(4);
            // "<!-->" and "<!--->" end at once; otherwise "-->" or "--!>" ends it.
            if (scan.StartsWith(">")) {
                scan.Skip(1);
                continue;
            }
            if (scan.StartsWith("->")) {
                scan.Skip(2);
                continue;
            }
            const auto plain = scan.Find("-->");
            const auto bang = scan.Find("--!>");
            if (bang < plain) {
                scan.MoveTo(bang + 4);
            } else {
                scan.MoveTo(plain == std::string_view::npos ? markup.size() : plain + 3);
            }
            continue;
        }
        if (scan.StartsWith("<![CDATA[")) {
            return false;
        }
        if (scan.StartsWith("<!") || scan.StartsWith("<?") ||
            (scan.StartsWith("</") && !IsAsciiLetter(scan.Peek(2)) && scan.Peek(2) != '\0')) {
            scan.SkipPast(">");  // a bogus comment, or "</>"
            continue;
        }
        if (scan.StartsWith("</")) {
            scan.Skip(2);
            if (scan.AtEnd()) {
                break;
            }
            const std::string name = scan.TagName();
            if (!scan.SkipAttributes()) {
                break;  // the text ends inside the tag: the tokenizer drops it
            }
            if (open.empty() || open.back() != name) {
                return false;
            }
            open.pop_back();
            continue;
        }
        if (!IsAsciiLetter(scan.Peek(1))) {
            scan.Skip(1);  // a "<" of the text
            continue;
        }
        scan.Skip(1);
        const std::string name = scan.TagName();
        if (!scan.SkipAttributes()) {
            break;
        }
        if (IsOneOf(name, kRefusedElements)) {
            return false;
        }
        if (IsOneOf(name, kVoidElements)) {
            continue;
        }
        open.push_back(name);
        if (open.size() > maxDepth) {
            return false;
        }
        if (IsOneOf(name, kTextOnlyElements)) {
            scan.SkipTextOf(name);
        }
    }
    return true;
}

}  // namespace velloro
