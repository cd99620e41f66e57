/*
 * Estimates, without building a tree, how deep the HTML5 tree builder would nest some markup, and
 * removes start tags that would pass a depth limit. Scanner reads tags in source order and skips
 * text, comments, doctype-like markup and the contents of raw-text elements. ApplyStartTag and
 * ApplyEndTag replay a selection of the tree builder's rules on OpenElements: implied closings,
 * scopes, list items, table parts, select, foreign content and the closing of formatting elements.
 * OpenElements also keeps the list of active formatting elements, so elements that are opened
 * again count toward the depth. CapNesting drives all of them and returns the text with the
 * dropped tags cut out, or nullopt when it drops none.
 */
#include "ui/document/nesting_guard.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/ascii.h"

namespace velloro::dom {
namespace {

// A view of one of the name tables below.
class Names {
  public:
    // Taking a reference to a whole array lets the length be deduced. Names neither copies nor
    // owns the table, so it may only view arrays that outlive it, such as the constexpr tables
    // below.
    template <std::size_t N>
    constexpr Names(const std::string_view (&names)[N]) : begin_(names), end_(names + N) {}
    constexpr const std::string_view* begin() const { return begin_; }
    constexpr const std::string_view* end() const { return end_; }

  private:
    const std::string_view* begin_;
    const std::string_view* end_;
};

// A linear search; every table here is short.
bool In(std::string_view name, Names names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "image" appears here because the tree builder turns it into img, which is void.
constexpr std::string_view kVoid[] = {
    "area", "base",  "basefont", "bgsound", "br",   "col",   "embed",  "frame", "hr", "image",
    "img",  "input", "keygen",   "link",    "meta", "param", "source", "track", "wbr"};
// The contents of these elements are skipped by SkipRawText, so tags inside them add no depth.
constexpr std::string_view kRawText[] = {"script", "style",  "textarea", "title",
                                         "xmp",    "iframe", "noembed",  "noframes"};
// These start tags close an open p (within button scope), and none of them re-opens formatting
// elements in CapNesting.
constexpr std::string_view kClosesP[] = {
    "address", "article", "aside",    "blockquote", "center", "details", "dialog",  "dir",
    "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "header",  "hgroup",
    "main",    "menu",    "nav",      "ol",         "p",      "section", "summary", "ul",
    "h1",      "h2",      "h3",       "h4",         "h5",     "h6",      "pre",     "listing",
    "form",    "table",   "hr",       "xmp",        "li",     "dd",      "dt",      "plaintext"};
constexpr std::string_view kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
// The default scope: a search for an open element stops at any of these.
constexpr std::string_view kScope[] = {"applet", "caption", "html",   "table",   "td",
                                       "th",     "marquee", "object", "template"};
constexpr std::string_view kTableScope[] = {"html", "table", "template"};
constexpr std::string_view kFormatting[] = {"a",    "b", "big",   "code",   "em",     "font", "i",
                                            "nobr", "s", "small", "strike", "strong", "tt",   "u"};
// The names are lower case, "foreignobject" included, because the scanner lowers every name. The
// table serves as a boundary for closing formatting elements, list items and ordinary end tags.
constexpr std::string_view kSpecial[] = {"address",
                                         "applet",
                                         "area",
                                         "article",
                                         "aside",
                                         "base",
                                         "basefont",
                                         "bgsound",
                                         "blockquote",
                                         "body",
                                         "br",
                                         "button",
                                         "caption",
                                         "center",
                                         "col",
                                         "colgroup",
                                         "dd",
                                         "details",
                                         "dir",
                                         "div",
                                         "dl",
                                         "dt",
                                         "embed",
                                         "fieldset",
                                         "figcaption",
                                         "figure",
                                         "footer",
                                         "form",
                                         "frame",
                                         "frameset",
                                         "h1",
                                         "h2",
                                         "h3",
                                         "h4",
                                         "h5",
                                         "h6",
                                         "head",
                                         "header",
                                         "hgroup",
                                         "hr",
                                         "html",
                                         "iframe",
                                         "img",
                                         "input",
                                         "keygen",
                                         "li",
                                         "link",
                                         "listing",
                                         "main",
                                         "marquee",
                                         "menu",
                                         "meta",
                                         "nav",
                                         "noembed",
                                         "noframes",
                                         "noscript",
                                         "object",
                                         "ol",
                                         "p",
                                         "param",
                                         "plaintext",
                                         "pre",
                                         "script",
                                         "section",
                                         "select",
                                         "source",
                                         "style",
                                         "summary",
                                         "table",
                                         "tbody",
                                         "td",
                                         "template",
                                         "textarea",
                                         "tfoot",
                                         "th",
                                         "thead",
                                         "title",
                                         "tr",
                                         "track",
                                         "ul",
                                         "wbr",
                                         "xmp",
                                         "svg",
                                         "math",
                                         "foreignobject",
                                         "desc",
                                         "mi",
                                         "mo",
                                         "mn",
                                         "ms",
                                         "mtext",
                                         "annotation-xml"};
// In svg or math content, these start tags end the foreign content unless an integration point is
// nearer.
constexpr std::string_view kForeignBreakout[] = {
    "b",      "big",  "blockquote", "body",  "br",   "center", "code",    "dd",   "div",
    "dl",     "dt",   "em",         "embed", "h1",   "h2",     "h3",      "h4",   "h5",
    "h6",     "head", "hr",         "i",     "img",  "li",     "listing", "menu", "meta",
    "nobr",   "ol",   "p",          "pre",   "ruby", "s",      "small",   "span", "strong",
    "strike", "sub",  "sup",        "table", "tt",   "u",      "ul",      "var",  "font"};
constexpr std::string_view kListItemPassable[] = {"address", "div", "p"};
// The default scope plus button; an open p is closed only within it.
constexpr std::string_view kButtonScope[] = {"applet", "caption", "html",   "table",    "td",
                                             "th",     "marquee", "object", "template", "button"};
constexpr std::string_view kLi[] = {"li"};
constexpr std::string_view kDdDt[] = {"dd", "dt"};
constexpr std::string_view kCells[] = {"td", "th"};
constexpr std::string_view kSections[] = {"tbody", "thead", "tfoot", "caption", "colgroup"};
constexpr std::string_view kTable[] = {"table"};
constexpr std::string_view kTableParts[] = {"td",    "th",      "tr",       "tbody", "thead",
                                            "tfoot", "caption", "colgroup", "table"};
// A new table closes an open table unless one of these lies between them.
constexpr std::string_view kNestedTableStops[] = {"td", "th", "caption", "html", "template"};
constexpr std::string_view kNone[] = {""};
constexpr std::string_view kRowParents[] = {"tbody", "thead", "tfoot"};
// Start tags that put a marker into the list of active formatting elements.
constexpr std::string_view kMarkers[] = {"applet", "caption", "marquee", "object",
                                         "td",     "th",      "template"};
// Start tags before which the tree builder does not re-open formatting elements (block
// elements, table parts, and elements whose content is raw text).
constexpr std::string_view kNoReopening[] = {
    "html",    "head",     "body",     "frameset", "frame",    "title",   "style", "script",
    "noembed", "noframes", "noscript", "iframe",   "textarea", "tr",      "td",    "th",
    "tbody",   "thead",    "tfoot",    "caption",  "colgroup", "template"};
// Inside these, HTML start tags do not break out of the surrounding svg or math.
constexpr std::string_view kIntegrationPoints[] = {
    "foreignobject", "desc", "title", "mi", "mo", "mn", "ms", "mtext", "annotation-xml"};

// Only the ASCII white space of HTML; the locale plays no part.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// begin and end are byte offsets of the tag's whole text in the input. They are used to cut the
// tag out and, as text, as its formatting key.
struct Tag {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the '>'
    std::string name;
    bool is_end = false;
    bool self_closing = false;
};

// The open elements as the estimate sees them, and the tree builder's list of active
// formatting elements: a b, i, font… closed by the end of an element around it stays
// active and is opened again before the next inline content, so unclosed formatting
// elements can deepen the tree far beyond their own tags.
class OpenElements {
  public:
    // Counts only the elements that are pushed, without re-openings still to come.
    std::size_t Depth() const { return open_.size(); }
    // The depth once the active formatting elements that are not open are opened again.
    std::size_t EstimatedDepth() const {
        // Example: open_ holds [div], and after the last marker the active list holds b (closed)
        // and i (still open). The estimate is 1 + 1 = 2. Markers never count.
        return open_.size() + static_cast<std::size_t>(std::count_if(
                                  active_.begin(), active_.end(), [&](const Active& a) {
                                      return !a.IsMarker() && !live_.contains(a.id);
                                  }));
    }
    // counts_ answers in constant time, without a scan of open_; FindName also uses it to return
    // early.
    bool Has(std::string_view name) const {
        auto it = counts_.find(name);
        return it != counts_.end() && it->second > 0;
    }
    // True while an svg or math element is open anywhere in the stack, not only at the top.
    bool InForeign() const { return Has("svg") || Has("math"); }
    const std::string& At(std::size_t i) const { return open_[i].name; }
    const std::string& Top() const { return open_.back().name; }
    // Only TopIs checks for an empty stack; callers of Top and At check Depth first.
    bool TopIs(std::string_view name) const { return !open_.empty() && open_.back().name == name; }

    // `key` tells formatting elements apart as the builder does (name and attributes);
    // the tag's text stands for it.
    void Push(std::string name, std::string_view key = {}) {
        // A fresh id tells apart elements of the same name, so live_ can say whether an active
        // entry's element is still open.
        const std::uint64_t id = nextId_++;
        if (In(name, kFormatting)) {
            AddActive(name, key, id);
        } else if (In(name, kMarkers)) {
            // A marker is an entry with an empty name.
            active_.push_back({});
        }
        PushElement(std::move(name), id);
    }
    // Pops the element at `index` and everything above it.
    void PopTo(std::size_t index) {
        // Afterwards exactly `index` elements remain.
        while (open_.size() > index) {
            Removed(open_.back());
            open_.pop_back();
        }
    }
    void Erase(std::size_t from, std::size_t to) {
        // Removes the range [from, to) and leaves the elements above it open. Removal runs from
        // the top down so that clearing at markers follows the nesting.
        for (std::size_t i = to; i-- > from;) {
            Removed(open_[i]);
        }
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(from),
                    open_.begin() + static_cast<std::ptrdiff_t>(to));
    }
    // An end tag of a formatting element, or a new a or nobr, takes the last active one
    // of that name out of the list.
    void Deactivate(std::string_view name) {
        // The search stops at the last marker, because entries before it belong to an enclosing
        // cell or object.
        for (std::size_t i = active_.size(); i-- > 0 && !active_[i].IsMarker();) {
            if (active_[i].name == name) {
                active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    // Opens again the active formatting elements since the last marker that are not open.
    void Reopen() {
        // Steps back to just after the last marker or the last entry that is still open; every
        // entry from there to the end is reopened. With [marker, b (closed), i (closed)], both b
        // and i are pushed.
        std::size_t first = active_.size();
        while (first > 0 && !active_[first - 1].IsMarker() &&
               !live_.contains(active_[first - 1].id)) {
            --first;
        }
        for (std::size_t i = first; i < active_.size(); ++i) {
            // The new id goes into the entry, so the reopened element counts as open and is not
            // reopened again.
            active_[i].id = nextId_++;
            PushElement(active_[i].name, active_[i].id);
        }
    }
    // From the top down: the index of the nearest element named in `targets`, unless an
    // element of `stops` (that is not a target) comes first.
    std::optional<std::size_t> Find(Names targets, Names stops) const {
        // A name in both sets counts as a target, because targets are tested first.
        for (std::size_t i = open_.size(); i-- > 0;) {
            if (In(open_[i].name, targets)) {
                return i;
            }
            if (In(open_[i].name, stops)) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
    std::optional<std::size_t> FindName(std::string_view target, Names stops) const {
        // Returns at once when no element of that name is open.
        if (!Has(target)) {
            return std::nullopt;
        }
        for (std::size_t i = open_.size(); i-- > 0;) {
            if (open_[i].name == target) {
                return i;
            }
            if (In(open_[i].name, stops)) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

  private:
    // Within this class, Element means this struct and not the document model's element.
    struct Element {
        std::string name;
        std::uint64_t id = 0;
    };
    struct Active {
        std::string name;  // empty for a marker
        std::string key;
        std::uint64_t id = 0;
        bool IsMarker() const { return name.empty(); }
    };

    void PushElement(std::string name, std::uint64_t id) {
        // An entry in counts_ stays at zero after its last removal, which is why Has tests for
        // more than zero.
        ++counts_[name];
        live_.insert(id);
        open_.push_back({std::move(name), id});
    }
    void Removed(const Element& element) {
        --counts_[element.name];
        live_.erase(element.id);
        // Closing a cell, caption, object or similar element drops the active entries down to and
        // including the last marker.
        if (In(element.name, kMarkers)) {
            // Leaving a cell (caption, object…) forgets what was active inside it.
            while (!active_.empty() && !active_.back().IsMarker()) {
                active_.pop_back();
            }
            if (!active_.empty()) {
                active_.pop_back();
            }
        }
    }
    // The builder keeps at most three equal entries since the last marker.
    void AddActive(const std::string& name, std::string_view key, std::uint64_t id) {
        // Equal means the same name and the same tag text, looked for back to the last marker. The
        // fourth "<b>" in "<b><b><b><b>" finds three equal entries, so the earliest is removed and
        // the list keeps three.
        std::size_t equal = 0;
        std::size_t earliest = active_.size();
        for (std::size_t i = active_.size(); i-- > 0 && !active_[i].IsMarker();) {
            if (active_[i].key == key && active_[i].name == name) {
                ++equal;
                earliest = i;
            }
        }
        if (equal >= 3) {
            active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(earliest));
        }
        active_.push_back({name, std::string(key), id});
    }

    // Looked up by string_view without making a string.
    struct NameHash {
        using is_transparent = void;
        // Together with std::equal_to<>, this lets counts_ be searched with a string_view.
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    // Bottom to top, as the elements were pushed.
    std::vector<Element> open_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> counts_;
    std::vector<Active> active_;
    std::unordered_set<std::uint64_t> live_;
    // Ids start at 1, so the default id 0 of a marker never matches an open element.
    std::uint64_t nextId_ = 1;
};

class Scanner {
  public:
    // The scanner keeps only a view, so the input must outlive it.
    explicit Scanner(std::string_view html) : html_(html) {}

    // The next tag, skipping text, comments, doctypes and processing instructions.
    std::optional<Tag> Next() {
        while (pos_ < html_.size()) {
            std::size_t lt = html_.find('<', pos_);
            // A '<' that is the last character cannot begin a tag, so scanning ends there.
            if (lt == std::string_view::npos || lt + 1 >= html_.size()) {
                break;
            }
            char c = html_[lt + 1];
            // A '<' begins a tag only when a letter follows it, or "/" and then a letter. Any
            // other '<', as in "a < b", is text, and the scan moves one character on.
            if (IsAlpha(c)) {
                return ReadTag(lt, lt + 1, false);
            }
            if (c == '/' && lt + 2 < html_.size() && IsAlpha(html_[lt + 2])) {
                return ReadTag(lt, lt + 2, true);
            }
            if (c == '!' && html_.substr(lt, 4) == "<!--") {
                SkipComment(lt + 4);
            } else if (c == '!' || c == '?' || c == '/') {
                SkipPast('>', lt + 2);
            } else {
                pos_ = lt + 1;
            }
        }
        pos_ = html_.size();
        return std::nullopt;
    }

    // Skips raw text up to (not including) the end tag `</name`.
    void SkipRawText(std::string_view name) {
        // A match is "</" plus the name in any ASCII case, followed by white space, '/', '>' or
        // the end of the input. In a script, "</SCRIPT >" ends it but "</scriptx>" does not. pos_
        // stops at the '<', so Next reads the end tag itself.
        for (std::size_t at = pos_; (at = html_.find("</", at)) != std::string_view::npos;
             at += 2) {
            std::size_t after = at + 2 + name.size();
            if (after <= html_.size() &&
                EqualsIgnoringAsciiCase(html_.substr(at + 2, name.size()), name) &&
                (after == html_.size() || IsSpace(html_[after]) || html_[after] == '/' ||
                 html_[after] == '>')) {
                pos_ = at;
                return;
            }
        }
        // With no end tag, the rest of the input is raw text.
        pos_ = html_.size();
    }
    void SkipToEnd() { pos_ = html_.size(); }

  private:
    void SkipPast(char c, std::size_t from) {
        std::size_t at = html_.find(c, from);
        pos_ = at == std::string_view::npos ? html_.size() : at + 1;
    }
    void SkipComment(std::size_t body) {
        // "<!-->" and "<!--->" end the comment at once.
        if (html_.substr(body, 1) == ">") {
            pos_ = body + 1;
            return;
        }
        if (html_.substr(body, 2) == "->") {
            pos_ = body + 2;
            return;
        }
        std::size_t a = html_.find("-->", body);
        std::size_t b = html_.find("--!>", body);
        // The comment ends at the earlier of "-->" and "--!>", or at the end of the input when
        // neither appears.
        std::size_t end = std::min(a == std::string_view::npos ? html_.size() : a + 3,
                                   b == std::string_view::npos ? html_.size() : b + 4);
        pos_ = end;
    }

    std::optional<Tag> ReadTag(std::size_t begin, std::size_t name_at, bool is_end) {
        Tag tag;
        tag.begin = begin;
        tag.is_end = is_end;
        std::size_t i = name_at;
        while (i < html_.size() && !IsSpace(html_[i]) && html_[i] != '/' && html_[i] != '>') {
            // The name ends at white space, '/' or '>', and is lowered as it is read.
            tag.name += LowerAscii(html_[i]);
            ++i;
        }
        // Attributes, as the tokenizer reads them: a ">" inside a quoted value does not end
        // the tag.
        while (true) {
            while (i < html_.size() && IsSpace(html_[i])) {
                ++i;
            }
            if (i >= html_.size()) {
                pos_ = html_.size();  // a tag cut off by the end of the text is dropped
                return std::nullopt;
            }
            if (html_[i] == '>') {
                tag.end = i + 1;
                break;
            }
            if (html_[i] == '/') {
                // A '/' that is not followed by '>' is skipped.
                if (i + 1 < html_.size() && html_[i + 1] == '>') {
                    tag.self_closing = true;
                    tag.end = i + 2;
                    break;
                }
                ++i;
                continue;
            }
            ++i;  // the first character of a name may be anything, "=" included
            while (i < html_.size() && !IsSpace(html_[i]) && html_[i] != '/' && html_[i] != '>' &&
                   html_[i] != '=') {
                ++i;
            }
            while (i < html_.size() && IsSpace(html_[i])) {
                ++i;
            }
            if (i < html_.size() && html_[i] == '=') {
                ++i;
                while (i < html_.size() && IsSpace(html_[i])) {
                    ++i;
                }
                if (i < html_.size() && (html_[i] == '"' || html_[i] == '\'')) {
                    // A quoted value runs to the matching quote, so a '>' inside it does not end
                    // the tag. An unclosed quote runs to the end of the input, and the tag is then
                    // dropped.
                    std::size_t close = html_.find(html_[i], i + 1);
                    i = close == std::string_view::npos ? html_.size() : close + 1;
                } else {
                    // An unquoted value ends at white space or '>'.
                    while (i < html_.size() && !IsSpace(html_[i]) && html_[i] != '>') {
                        ++i;
                    }
                }
            }
        }
        // Scanning resumes after the tag.
        pos_ = tag.end;
        return tag;
    }

    std::string_view html_;
    std::size_t pos_ = 0;
};

// The formatting element at `index` closes as the adoption agency closes it: with the
// elements above it when none of them is special, otherwise up to the first special one.
void CloseFormatting(OpenElements& open, std::size_t index) {
    // With [div, b, span, p], closing b at index 1 finds the special p at 3 and erases b and span,
    // so p stays open. With [div, b, span], everything from b up is popped.
    for (std::size_t i = index + 1; i < open.Depth(); ++i) {
        if (In(open.At(i), kSpecial)) {
            open.Erase(index, i);
            return;
        }
    }
    open.PopTo(index);
}

// The item that a new li (dd, dt) closes: the nearest one, unless a special element other
// than address, div and p comes first.
std::optional<std::size_t> FindListItem(const OpenElements& open, Names targets) {
    // With [ul, li, div], a new li finds the li, because div may be passed. With [li, ul], the
    // special ul stops the search, so a nested list does not close the outer item.
    for (std::size_t i = open.Depth(); i-- > 0;) {
        if (In(open.At(i), targets)) {
            return i;
        }
        if (In(open.At(i), kSpecial) && !In(open.At(i), kListItemPassable)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void CloseP(OpenElements& open) {
    if (auto p = open.FindName("p", kButtonScope)) {
        open.PopTo(*p);
    }
}

// Closes what a start tag closes; returns whether the tag opens an element at all.
bool ApplyStartTag(OpenElements& open, const Tag& tag) {
    const std::string& t = tag.name;
    // An HTML breakout tag pops everything up to and including the nearest svg or math, unless an
    // integration point is reached first. Any other self-closing tag in foreign content opens
    // nothing.
    if (open.InForeign()) {
        if (In(t, kForeignBreakout)) {
            for (std::size_t i = open.Depth(); i-- > 0;) {
                if (In(open.At(i), kIntegrationPoints)) {
                    break;
                }
                if (open.At(i) == "svg" || open.At(i) == "math") {
                    open.PopTo(i);
                    break;
                }
            }
        } else if (tag.self_closing) {
            return false;
        }
    }
    // html, head and body merge into the ones that already exist, and void elements hold no
    // content, so none of them adds depth.
    if (t == "html" || t == "head" || t == "body" || In(t, kVoid)) {
        return false;
    }
    // Inside a select, only option and optgroup open elements. A nested select closes the open one
    // and opens nothing, while input, keygen and textarea close it and then go on.
    if (open.Has("select")) {
        if (t == "select") {
            open.PopTo(*open.FindName("select", kNone));
            return false;
        }
        if (t == "input" || t == "keygen" || t == "textarea") {
            open.PopTo(*open.FindName("select", kNone));
        } else if (t != "option" && t != "optgroup") {
            return false;  // ignored inside a select
        }
    }
    // A form inside an open form is ignored.
    if (t == "form" && open.Has("form")) {
        return false;
    }
    if (t != "table" && In(t, kTableParts) && !open.Has("table")) {
        return false;  // cells, rows and sections outside a table are dropped, not opened
    }
    if (t == "li") {
        if (auto li = FindListItem(open, kLi)) {
            open.PopTo(*li);
        }
    } else if (t == "dd" || t == "dt") {
        if (auto d = FindListItem(open, kDdDt)) {
            open.PopTo(*d);
        }
    }
    if (In(t, kClosesP) && open.Has("p")) {
        CloseP(open);
    }
    // A heading closes a heading only when that heading is the current element.
    if (In(t, kHeadings) && (open.Depth() > 0 && In(open.Top(), kHeadings))) {
        open.PopTo(open.Depth() - 1);
    }
    if (t == "option" && open.TopIs("option")) {
        open.PopTo(open.Depth() - 1);
    } else if (t == "optgroup") {
        if (open.TopIs("option")) {
            open.PopTo(open.Depth() - 1);
        }
        if (open.TopIs("optgroup")) {
            open.PopTo(open.Depth() - 1);
        }
    } else if (t == "button") {
        if (auto b = open.FindName("button", kScope)) {
            open.PopTo(*b);
        }
    } else if (t == "a" || t == "nobr") {
        // A new a or nobr first takes the last active entry of its name out of the list, then
        // closes an open one in scope, as its end tag would.
        open.Deactivate(t);
        if (auto f = open.FindName(t, kScope)) {
            CloseFormatting(open, *f);
        }
    } else if (t == "td" || t == "th") {
        // A new cell closes the open cell within table scope, but leaves the row open.
        if (auto cell = open.Find(kCells, kTableScope)) {
            open.PopTo(*cell);
        }
    } else if (t == "tr") {
        if (auto row = open.FindName("tr", kTableScope)) {
            open.PopTo(*row);
        }
    } else if (t == "tbody" || t == "thead" || t == "tfoot" || t == "caption" || t == "colgroup") {
        if (auto section = open.Find(kSections, kTableScope)) {
            open.PopTo(*section);
        }
    } else if (t == "table") {
        // A table nested directly in a table closes the outer one. A cell, caption or template
        // between them stops this.
        if (auto table = open.Find(kTable, kNestedTableStops)) {
            open.PopTo(*table);
        }
    }
    // true lets the caller push the element, subject to the raw-text and depth checks.
    return true;
}

void ApplyEndTag(OpenElements& open, const std::string& t) {
    // An end tag for a name that is not open changes nothing on the stack. A formatting one still
    // removes its active entry, so that the element is not reopened later.
    if (!open.Has(t)) {
        if (In(t, kFormatting)) {
            open.Deactivate(t);  // closed before by the end of an element around it
        }
        return;
    }
    // In foreign content, an ordinary end tag pops to the nearest element of that name.
    if (open.InForeign() && !In(t, kSpecial) && !In(t, kFormatting)) {
        open.PopTo(*open.FindName(t, kNone));
        return;
    }
    // A formatting end tag closes its element only when that element is in scope.
    if (In(t, kFormatting)) {
        if (auto f = open.FindName(t, kScope)) {
            open.Deactivate(t);
            CloseFormatting(open, *f);
        }
        return;
    }
    // Table parts look as far as table scope and special elements as far as the default scope.
    // Other names stop at the nearest special element: with [div, span, p], "</span>" closes
    // nothing.
    Names stops = In(t, kTableParts) ? Names(kTableScope)
                  : In(t, kSpecial)  ? Names(kScope)
                                     : Names(kSpecial);
    if (auto e = open.FindName(t, stops)) {
        open.PopTo(*e);
    }
}

// The sections a browser makes for a row or cell that comes without them.
void PushImpliedTableParents(OpenElements& open, std::string_view t) {
    // Only rows and cells have implied parents.
    if (open.Depth() == 0 || (t != "tr" && t != "td" && t != "th")) {
        return;
    }
    // "<table><td>" gives table, tbody, tr, td, a depth of 4 from two tags.
    if (open.Top() == "table") {
        open.Push("tbody");
    }
    if (t != "tr" && In(open.Top(), kRowParents)) {
        open.Push("tr");
    }
}

}  // namespace

// A result of nullopt means nothing was dropped and the caller can keep its text as it is.
std::optional<std::string> CapNesting(std::string_view html, std::size_t max_depth) {
    // Fewer tags than the limit cannot nest past it.
    if (static_cast<std::size_t>(std::count(html.begin(), html.end(), '<')) <= max_depth) {
        return std::nullopt;
    }
    Scanner scanner(html);
    OpenElements open;
    std::vector<std::pair<std::size_t, std::size_t>> dropped;
    while (std::optional<Tag> tag = scanner.Next()) {
        if (tag->is_end) {
            ApplyEndTag(open, tag->name);
            continue;
        }
        // The foreign state is taken before the tag is applied, because a breakout tag can end
        // foreign content. Reopening and raw-text handling use the state the tag was read in.
        bool foreign = open.InForeign();
        const bool opens = ApplyStartTag(open, *tag);
        // The re-opening runs before the check on `opens`, so a br or another tag that opens
        // nothing still re-opens formatting elements.
        if (!foreign && !In(tag->name, kClosesP) && !In(tag->name, kNoReopening)) {
            open.Reopen();
        }
        if (!opens) {
            continue;
        }
        // The whole tag text serves as the key. <b class=x> and <b class=y> differ, and so do tags
        // that differ only in spacing or attribute order.
        const std::string_view key = html.substr(tag->begin, tag->end - tag->begin);
        // After a plaintext tag, the rest of the input is text and holds no tags.
        if (!foreign && tag->name == "plaintext") {
            scanner.SkipToEnd();
        } else if (!foreign && In(tag->name, kRawText)) {
            // Raw-text elements are not pushed, so they add no depth. Their end tag then finds
            // nothing open and is ignored.
            scanner.SkipRawText(tag->name);  // nothing nests inside; the end tag follows
        } else if (open.EstimatedDepth() >= max_depth) {
            dropped.emplace_back(tag->begin, tag->end);
        } else {
            // The implied parents are pushed before the second check because they count toward the
            // depth. They stay in the estimate even when the tag itself is then dropped.
            PushImpliedTableParents(open, tag->name);
            if (open.EstimatedDepth() < max_depth) {
                open.Push(tag->name, key);
            } else {
                // With max_depth 3 and [table] open, "<td>" pushes tbody and tr, which makes the
                // estimate 3, so the td is dropped.
                dropped.emplace_back(tag->begin, tag->end);
            }
        }
    }
    if (dropped.empty()) {
        return std::nullopt;
    }
    // The scanner only moves forward, so the dropped ranges are in order and never overlap.
    // Everything between them is copied.
    std::string capped;
    capped.reserve(html.size());
    std::size_t from = 0;
    for (auto [begin, end] : dropped) {
        capped.append(html.substr(from, begin - from));
        from = end;
    }
    capped.append(html.substr(from));
    // "<div><div><div>x" with max_depth 2 has three '<', more than the limit. The first two divs
    // are pushed, the third meets an estimate of 2 and is dropped, giving "<div><div>x".
    return capped;
}

}  // namespace velloro::dom
