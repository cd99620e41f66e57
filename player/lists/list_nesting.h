#pragma once
// The depth rule for list files. The program writes its lists itself, every element
// closed by its own end tag, a few levels deep. A file whose markup is not written that
// way, or nests deeper than a list ever does, is damaged: it is not handed to the HTML
// parser, whose time grows with the square of the nesting depth.
//
// The check reads the tags as the HTML tokenizer cuts them (quoted attribute values,
// comments, the text of style and title) and keeps a stack of the elements opened: void
// elements open nothing, and each end tag must close the element opened last. On markup
// that passes, the tree the parser builds is at most three times as deep as that stack
// plus a few levels (an element it opens for each one of ours at the most: a table's
// implied body and row, a formatting element opened again), so the bound holds whatever
// the parser's rules for implied ends do. Markup whose tokens the check cannot place
// safely (scripts, CDATA sections, SVG and MathML, frames) does not pass.

#include <cstddef>
#include <string_view>

namespace velloro {

// Deeper than any list the program writes (about eight levels), far below the depth at
// which parsing slows.
inline constexpr std::size_t kMaxListNesting = 100;

// Whether `markup` is nested as the program writes lists, no deeper than `maxDepth`.
bool HasListNesting(std::string_view markup, std::size_t maxDepth = kMaxListNesting);

}  // namespace velloro
