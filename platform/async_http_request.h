#pragma once
// Port for a request that runs while the user-interface thread goes on: start it, then
// call pump() from a timer of the event loop. pump() never blocks; the state callback
// runs inside pump(), on the calling thread. The body is not kept.
//
// The state codes are those of the old transfer control that the site probe listens to:
// the probe reacts to 7, 11 and 12 and ignores the others.

#include <functional>

#include "platform/http_client.h"

namespace velloro {

namespace transfer_state {
inline constexpr int kReceivingResponse = 7;   // the first byte of the response arrived
inline constexpr int kResponseReceived = 8;    // the response headers are complete
inline constexpr int kError = 11;              // communication error; the request is over
inline constexpr int kResponseCompleted = 12;  // the whole response arrived
}  // namespace transfer_state

class AsyncHttpRequest {
  public:
    virtual ~AsyncHttpRequest() = default;

    // Starts `request`, dropping a request still under way (its callback is not called
    // again). The request ends with exactly one of kError and kResponseCompleted; an HTTP
    // error status still completes.
    virtual void start(const HttpRequest& request, std::function<void(int state)> onState) = 0;

    // Moves the transfer on without waiting and delivers the states reached since the
    // last call. The callback may start a new request.
    virtual void pump() = 0;

    // True from start() until the final state has been delivered.
    virtual bool busy() const = 0;
};

}  // namespace velloro
