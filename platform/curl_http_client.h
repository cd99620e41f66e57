#pragma once
// HttpClient over libcurl's easy interface: one blocking transfer per call, on the
// calling thread, with a fresh handle each time (nothing is shared between calls).
//
// libcurl must have been set up before the first call: create a CurlGlobalScope at the
// top of main() (see platform/curl_global_scope.h). This class never does it.
//
// Redirects are not followed: every address the programs fetch is answered directly by
// the deployment's own servers, and the updater's range requests must come from the
// address they name. A 3xx comes back as it is, like any other status.

#include "platform/http_client.h"

namespace velloro {

class CurlHttpClient final : public HttpClient {
  public:
    HttpResponse send(const HttpRequest& request) override;
};

}  // namespace velloro
