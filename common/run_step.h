#pragma once
// Many handlers run "with errors ignored": a step that fails is skipped and the next
// one runs. RunStep is that rule in one place: it runs one step and swallows its failure.

#include <exception>
#include <utility>

namespace velloro {

// Runs `step`; returns false when it threw, true otherwise.
template <class Step>
bool RunStep(Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace velloro
