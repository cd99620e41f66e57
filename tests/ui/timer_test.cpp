// Timers ticked by hand and by the manual scheduler.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/manual_timer_scheduler.h"
#include "ui/property_error.h"
#include "ui/timer.h"

namespace velloro::ui {
namespace {

using std::chrono::milliseconds;

// Form with three timers whose handlers log their tick time. They read the time through now, which
// returns 0 until the fixture replaces it.
class TimerForm : public Form {
  public:
    TimerForm() : Form("timers") {
        status.SetInterval(300);
        advert.SetInterval(5000);
        idle.SetInterval(0);
        status.Tick = [this] { log.push_back("status@" + std::to_string(now())); };
        advert.Tick = [this] { log.push_back("advert@" + std::to_string(now())); };
        idle.Tick = [this] { log.push_back("idle"); };
    }
    Timer& status = Add<Timer>("mdTime");
    Timer& advert = Add<Timer>("TextAdTime");
    Timer& idle = Add<Timer>("idle");
    std::vector<std::string> log;
    std::function<long()> now = [] { return 0L; };
};

class TimerTest : public ::testing::Test {
  protected:
    TimerTest() {
        // The lambda reads scheduler only when a handler runs, so it is not used before it is
        // built, even though scheduler is declared after form.
        form.now = [this] { return static_cast<long>(scheduler.Now().count()); };
        // Registers the form's timers so that Advance can tick them.
        scheduler.AddAll(form);
    }
    TimerForm form;
    ManualTimerScheduler scheduler;
};

TEST_F(TimerTest, TickByHandRunsTheHandler) {
    // Calling Tick directly runs the handler with no scheduler involved, so the stamp is the time
    // 0.
    form.status.Tick();
    EXPECT_EQ(form.log, std::vector<std::string>{"status@0"});
}

TEST_F(TimerTest, EveryRunningTimerTicksOncePerIntervalInTimeOrder) {
    scheduler.Advance(milliseconds(5100));
    // 5100 / 300 gives 17 status ticks at 300, 600 … 5100. advert ticks once at 5000, and idle
    // never ticks.
    ASSERT_EQ(form.log.size(), 18u);  // 17 status ticks up to 5100 and one advert tick
    EXPECT_EQ(form.log[0], "status@300");
    // Status ticks at 300 to 4800 fill indices 0 to 15, so advert at 5000 comes at 16, before
    // status at 5100.
    EXPECT_EQ(form.log[16], "advert@5000");
    EXPECT_EQ(form.log[17], "status@5100");
}

TEST_F(TimerTest, DisabledTimersAndZeroIntervalsDoNotTick) {
    form.status.SetEnabled(false);
    form.advert.SetEnabled(false);
    scheduler.Advance(milliseconds(60000));
    EXPECT_TRUE(form.log.empty());
}

TEST_F(TimerTest, EnablingOrChangingTheIntervalStartsANewInterval) {
    form.advert.SetEnabled(false);
    scheduler.Advance(milliseconds(200));
    form.status.SetInterval(100);  // restarts at 200: next tick at 300
    scheduler.Advance(milliseconds(150));
    form.status.SetEnabled(false);
    // status ticked once at 300 and was disabled at 350, so this advance logs nothing.
    scheduler.Advance(milliseconds(1000));
    form.status.SetEnabled(true);  // restarts at 1350
    scheduler.Advance(milliseconds(100));
    // Re-enabled at 1350 with a 100 ms interval, status ticks next at 1450.
    EXPECT_EQ(form.log, (std::vector<std::string>{"status@300", "status@1450"}));
}

TEST_F(TimerTest, HandlerThatStopsItsOwnTimerTicksOnce) {
    // The handler disables its own timer during its first tick at 5000, so no later tick follows
    // in the 60000 ms.
    form.advert.Tick = [this] {
        form.log.push_back("advert");
        form.advert.SetEnabled(false);
    };
    form.status.SetEnabled(false);
    scheduler.Advance(milliseconds(60000));
    EXPECT_EQ(form.log, std::vector<std::string>{"advert"});
}

TEST_F(TimerTest, NegativeIntervalIsRefused) {
    EXPECT_THROW(form.status.SetInterval(-1), PropertyError);
    // The refused value leaves the interval at 300.
    EXPECT_EQ(form.status.Interval(), 300);
}

}  // namespace
}  // namespace velloro::ui
