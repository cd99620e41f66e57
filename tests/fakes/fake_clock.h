#pragma once
// Clock for tests: answers the time point a test sets.

#include <chrono>

#include "platform/clock.h"

namespace velloro {

class FakeClock final : public Clock {
  public:
    std::chrono::system_clock::time_point time{};

    std::chrono::system_clock::time_point now() const override { return time; }
};

}  // namespace velloro
