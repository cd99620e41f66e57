/*
 * Holds one entry per timer with its subscription and its next due time, which is empty while the
 * timer is not running. Each entry observes its timer, so an Enabled or Interval change resets the
 * due time from now_. Advance walks the due entries in time order, moving now_ to each tick before
 * raising it.
 */
#include "ui/manual_timer_scheduler.h"

#include "ui/form.h"
#include "ui/timer.h"

namespace velloro::ui {

ManualTimerScheduler::~ManualTimerScheduler() {
    for (const Entry& entry : entries_) {
        entry.timer->Unsubscribe(entry.subscription);
    }
}

void ManualTimerScheduler::Add(Timer& timer) {
    const std::size_t slot = entries_.size();
    entries_.push_back(Entry{&timer, 0, std::nullopt});
    // The observer captures the slot index, not a pointer, because later Adds may reallocate
    // entries_.
    entries_[slot].subscription = timer.Subscribe([this, slot](Property property) {
        if (property == Property::Enabled || property == Property::Interval) {
            Restart(entries_[slot]);
        }
    });
    Restart(entries_[slot]);
}

void ManualTimerScheduler::AddAll(const Form& form) {
    for (const auto& control : form.Controls()) {
        if (control->Kind() == ControlKind::Timer) {
            Add(static_cast<Timer&>(*control));
        }
    }
}

void ManualTimerScheduler::Restart(Entry& entry) {
    if (entry.timer->IsRunning()) {
        entry.due = now_ + std::chrono::milliseconds(entry.timer->Interval());
    } else {
        entry.due.reset();
    }
}

void ManualTimerScheduler::Advance(std::chrono::milliseconds step) {
    const auto end = now_ + step;
    for (;;) {
        Entry* next = nullptr;
        for (Entry& entry : entries_) {
            // The strict < keeps the earliest-added entry on ties. Example: interval 100 from time
            // 0, Advance(250) ticks at 100 and 200, then Now() is 250.
            if (entry.due && *entry.due <= end && (next == nullptr || *entry.due < *next->due)) {
                next = &entry;
            }
        }
        if (next == nullptr) {
            break;
        }
        now_ = *next->due;
        // The next interval counts from this tick, unless the handler restarts the timer.
        next->due = now_ + std::chrono::milliseconds(next->timer->Interval());
        next->timer->Tick();
    }
    now_ = end;
}

}  // namespace velloro::ui
