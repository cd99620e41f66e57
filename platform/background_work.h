#pragma once
// Port for work that must not hold up the user-interface thread: `work` runs elsewhere
// and its result comes back to `done` on the thread that asked, from its event loop.
// `work` must touch nothing that the user-interface thread changes meanwhile; `done` may.
// If the runner goes before the work ends, `done` is never called.

#include <functional>
#include <string>

namespace velloro {

class BackgroundWork {
  public:
    virtual ~BackgroundWork() = default;
    virtual void run(std::function<std::string()> work,
                     std::function<void(std::string result)> done) = 0;
};

// Runs the work at once and hands its result over before returning: for tests and for
// callers without an event loop.
class InlineBackgroundWork final : public BackgroundWork {
  public:
    void run(std::function<std::string()> work,
             std::function<void(std::string result)> done) override {
        done(work());
    }
};

}  // namespace velloro
