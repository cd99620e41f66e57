#pragma once
// A progress bar: a value between a minimum and a maximum (64-bit, so that byte counts
// of large files fit). The maximum must stay above the minimum and the value inside
// the range: other values are refused with PropertyError. Narrowing the range pulls
// the value into it.

#include <cstdint>

#include "ui/control.h"

namespace velloro::ui {

class ProgressBar : public Control {
  public:
    explicit ProgressBar(const ControlInit& init) : Control(init, ControlKind::ProgressBar) {}

    std::int64_t Min() const { return min_; }
    std::int64_t Max() const { return max_; }
    std::int64_t Value() const { return value_; }
    void SetMin(std::int64_t min);
    void SetMax(std::int64_t max);
    void SetValue(std::int64_t value);

  private:
    std::int64_t min_ = 0;
    std::int64_t max_ = 100;
    std::int64_t value_ = 0;
};

}  // namespace velloro::ui
