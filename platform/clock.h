#pragma once
// Clock port: the wall-clock time, for the few places that put the date into a request
// or seed a random number. Tests pass a fake.

#include <chrono>

namespace velloro {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
};

class SystemClock final : public Clock {
  public:
    std::chrono::system_clock::time_point now() const override {
        return std::chrono::system_clock::now();
    }
};

}  // namespace velloro
