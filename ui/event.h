#pragma once
// One event of a control or form: at most one handler, as a form wires one handler
// per event. Raising an event without a handler does nothing. The view and the
// tests raise events by calling the event like a function.

#include <functional>
#include <utility>

namespace velloro::ui {

template <class... Args>
class Event {
  public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Wires the handler (replaces the one before; an empty function unwires).
    template <class F>
    Event& operator=(F&& handler) {
        handler_ = std::forward<F>(handler);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(handler_); }

    // Raises the event. The handler is copied first, so that a handler may rewire its
    // own event while it runs.
    void operator()(Args... args) const {
        if (!handler_) {
            return;
        }
        auto handler = handler_;
        handler(std::forward<Args>(args)...);
    }

  private:
    std::function<void(Args...)> handler_;
};

}  // namespace velloro::ui
