#pragma once
// An HTTP port that keeps the window painted while a synchronous request runs: called
// on the user-interface thread, it sends the request on a thread of its own and runs
// the event loop meanwhile, leaving out user input (so no handler starts in the middle
// of the one that waits). The caller still gets the answer only when the request is
// over, bounded by the request's time-outs. Called on any other thread, it sends at once.

#include "platform/http_client.h"

namespace velloro::gui {

class ResponsiveHttpClient final : public HttpClient {
  public:
    explicit ResponsiveHttpClient(HttpClient& inner) : inner_(inner) {}

    HttpResponse send(const HttpRequest& request) override;

  private:
    HttpClient& inner_;
};

}  // namespace velloro::gui
