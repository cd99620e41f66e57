#pragma once
// The background-work port on threads of our own: each piece of work runs on a thread,
// and its result is posted back to the thread that made this object, where `done` runs
// from the event loop. The destructor waits for work still running (each is bounded by
// its own time-outs) and drops results not yet delivered.

#include <QObject>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/background_work.h"

namespace velloro::gui {

class QtBackgroundWork final : public QObject, public BackgroundWork {
  public:
    QtBackgroundWork() = default;
    ~QtBackgroundWork() override;

    void run(std::function<std::string()> work,
             std::function<void(std::string result)> done) override;

  private:
    std::vector<std::thread> threads_;
};

}  // namespace velloro::gui
