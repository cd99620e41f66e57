#pragma once
// Cuts a piece out of a text between a start and an end marker. The markers are found
// without regard to letter case; the piece keeps the case of the source. Positions count
// characters, and a cut never falls inside a UTF-8 character.
//
// With F the first and L the last place where `start` occurs:
//   0  after the first start, up to the first end found from F (markers left out)
//   1  from the first start through the first end found from F (markers kept)
//   2  everything after the first start        3  everything from the first start on
//   4  everything through the last start       5  everything before the last start
//   6  everything through the first start      7  everything from the last start on
//   8  everything before the first start
//   9  everything after the first character of the last start
//   other modes: the empty text
// A start marker that does not occur (or is empty) gives the empty text in every mode.
// The search for `end` begins at F itself, so an end marker that begins inside the start
// marker is the one found.

#include <string>
#include <string_view>

namespace velloro {

// Mode 0 throws std::invalid_argument when no end marker follows the first start (also
// when the end found begins inside the start marker). Mode 1 without an end returns the
// first (characters of `end` - 1) characters from the first start.
std::string ExtractText(std::string_view source, std::string_view start, std::string_view end,
                        int mode);

}  // namespace velloro
