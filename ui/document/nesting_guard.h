#pragma once
// Keeps markup from nesting elements deeper than a browser shows them: a start tag that
// would open an element below the depth limit is left out, so its content lands one level
// up, as browsers flatten trees that are too deep. The parser's time grows with the square
// of the nesting depth and its clean-up recurses, so this runs before every parse.
//
// The depth is estimated from the tags alone with the tree builder's main rules for
// closing elements (end tags within their scope; the implied ends of p, li, dd, dt, option,
// cells, rows, sections, tables, a and nobr; leaving SVG and MathML; nothing nests inside
// raw text, void elements or a select; table parts outside a table are dropped) and for
// opening again the formatting elements (b, i, font…) that an implied end closed, which
// the builder keeps in its list of active formatting elements. Ordinary pages, far below
// the limit, pass unchanged.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velloro::dom {

// Browsers stop nesting at this depth too.
inline constexpr std::size_t kMaxNestingDepth = 512;

// The markup with the start tags that would nest too deep removed, or std::nullopt when
// nothing had to be removed.
std::optional<std::string> CapNesting(std::string_view html,
                                      std::size_t max_depth = kMaxNestingDepth);

}  // namespace velloro::dom
