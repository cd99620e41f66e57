/*
 * Validates and stores a timer's interval.
 */
#include "ui/timer.h"

#include "ui/property_error.h"

namespace velloro::ui {

void Timer::SetInterval(int milliseconds) {
    // Zero passes and stops the ticks. An unchanged interval notifies nobody, so no new interval
    // starts.
    if (milliseconds < 0) {
        throw PropertyError("negative interval of " + Name());
    }
    Assign(interval_ms_, milliseconds, Property::Interval);
}

}  // namespace velloro::ui
