/*
 * Replaces pieces of text for the play-list routines.
 */
#include "player/lists/list_text.h"

namespace velloro {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0;
    // Search resumes after each match, so matches never overlap: ReplaceAll("aaa", "aa", "b")
    // gives "ba".
    for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos;
         start = at + from.size()) {
        out.append(text.substr(start, at - start));
        out.append(to);
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace velloro
