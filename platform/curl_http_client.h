#pragma once
// HttpClient over libcurl's easy interface: one blocking transfer per call, on the
// calling thread, with a fresh handle each time (nothing is shared between calls).
//
// libcurl must have been set up before the first call: create a CurlGlobalScope at the
// top of main() (see platform/curl_global_scope.h). This class never does it.
//
// Redirects are followed only for requests that ask for it (see HttpRequest).

#include "platform/http_client.h"

namespace velloro {

class CurlHttpClient final : public HttpClient {
  public:
    HttpResponse send(const HttpRequest& request) override;
};

}  // namespace velloro
