/*
 * The range setters check against the other bound before storing, then pull the value into the new
 * range.
 */
#include "ui/progress_bar.h"

#include "ui/property_error.h"

namespace velloro::ui {

void ProgressBar::SetMin(std::int64_t min) {
    // Checked against the current maximum, so moving the range above it needs SetMax first. From
    // 0..100, SetMin(150) throws, while SetMax(200) then SetMin(150) moves the value from 0 to
    // 150.
    if (min >= max_) {
        throw PropertyError("progress minimum not below the maximum in " + Name());
    }
    Assign(min_, min, Property::Min);
    if (value_ < min_) {
        Assign(value_, min_, Property::Value);
    }
}

void ProgressBar::SetMax(std::int64_t max) {
    if (max <= min_) {
        throw PropertyError("progress maximum not above the minimum in " + Name());
    }
    Assign(max_, max, Property::Max);
    if (value_ > max_) {
        Assign(value_, max_, Property::Value);
    }
}

void ProgressBar::SetValue(std::int64_t value) {
    if (value < min_ || value > max_) {
        throw PropertyError("progress value out of range in " + Name());
    }
    Assign(value_, value, Property::Value);
}

}  // namespace velloro::ui
