#pragma once
// A timer: while enabled (Enabled of the control) with an interval above 0, Tick is raised every
// interval milliseconds. It is not shown. The view drives it with a real timer; tests call Tick()
// by hand or advance a ManualTimerScheduler. Changing the interval or enabling the timer starts a
// new interval.

#include "ui/control.h"
#include "ui/event.h"

namespace velloro::ui {

class Timer : public Control {
  public:
    explicit Timer(const ControlInit& init) : Control(init, ControlKind::Timer) {
        SetVisible(false);
    }

    int Interval() const { return interval_ms_; }
    // A negative interval is refused with PropertyError; 0 stops the ticks.
    void SetInterval(int milliseconds);

    // Whether ticks are due: enabled (the control's Enabled) with an interval above 0.
    bool IsRunning() const { return Enabled() && interval_ms_ > 0; }

    Event<> Tick;

  private:
    int interval_ms_ = 0;
};

}  // namespace velloro::ui
