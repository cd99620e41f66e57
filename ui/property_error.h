#pragma once
// The error a property setter raises for a value the control refuses (a negative
// width, a progress value outside its range, moving a maximised form). Handlers that
// run "with errors ignored" skip such a step through RunStep, as the toolkit would.

#include <stdexcept>
#include <string>

namespace velloro::ui {

class PropertyError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace velloro::ui
