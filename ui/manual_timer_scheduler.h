#pragma once
// Drives the timers of forms without a clock: time advances only when Advance is called,
// and every running timer ticks once per elapsed interval, in time order (timers due at
// the same moment tick in the order they were added). Enabling a timer or changing its
// interval starts a new interval from the current moment, also from inside a tick.
// Used by tests and by headless runs; the view uses real timers instead.
// The scheduler must not outlive the timers it drives.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/property.h"

namespace velloro::ui {

class Form;
class Timer;

class ManualTimerScheduler {
  public:
    ManualTimerScheduler() = default;
    ManualTimerScheduler(const ManualTimerScheduler&) = delete;
    ManualTimerScheduler& operator=(const ManualTimerScheduler&) = delete;
    ~ManualTimerScheduler();

    void Add(Timer& timer);
    // Adds every timer of the form.
    void AddAll(const Form& form);

    // Moves time forward, ticking every timer that falls due on the way.
    void Advance(std::chrono::milliseconds step);
    std::chrono::milliseconds Now() const { return now_; }

  private:
    struct Entry {
        Timer* timer;
        ObserverId subscription;
        std::optional<std::chrono::milliseconds> due;
    };
    void Restart(Entry& entry);

    std::vector<Entry> entries_;
    std::chrono::milliseconds now_{0};
};

}  // namespace velloro::ui
