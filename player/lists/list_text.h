#pragma once
// Small text rules shared by the play-list routines (trimming is common/trim_spaces.h):
// splitting as the lists split (an empty text has no items), replacing every
// occurrence, and the error a list routine reports when a text lacks what it needs.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/trim_spaces.h"

namespace velloro {

// A list text without the field or item asked for (an index past the end, an item
// without its "$$" or "$$$" fields).
class ListTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The pieces between the separators; an empty text gives no pieces at all.
std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace velloro
