#pragma once
// A press counter of the main window: a 16-bit signed count that a button advances on
// every press; the parity of the new value picks the branch. Only the parity matters,
// so at the top of the range the count wraps from 32767 to -32768 (two's complement),
// which keeps odd and even alternating for ever instead of failing on overflow.

#include <cstdint>

namespace velloro {

class ToggleCounter {
  public:
    constexpr ToggleCounter() = default;
    constexpr explicit ToggleCounter(std::int16_t value) : value_(value) {}

    constexpr std::int16_t Value() const { return value_; }
    constexpr void Set(std::int16_t value) { value_ = value; }

    // Adds one and returns the new value; 32767 becomes -32768.
    constexpr std::int16_t Advance() {
        value_ = static_cast<std::int16_t>(static_cast<std::uint16_t>(value_) + 1U);
        return value_;
    }

    constexpr bool IsEven() const { return value_ % 2 == 0; }

  private:
    std::int16_t value_ = 0;
};

}  // namespace velloro
