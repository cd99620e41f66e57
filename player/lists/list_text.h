#pragma once
// Small text rules shared by the play-list routines (trimming and splitting are
// common/text_pieces.h): replacing every occurrence, and the error a list routine reports
// when a text lacks what it needs.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_pieces.h"

namespace velloro {

// A list text without the field or item asked for (an index past the end, an item
// without its "$$" or "$$$" fields).
class ListTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace velloro
