#pragma once
// libcurl's process-wide set-up, held for the life of main(). libcurl must be set up
// once per program before any other thread starts, so no library of ours does it: each
// main() (and each test fixture that uses libcurl) creates one of these.

#include <curl/curl.h>

namespace velloro {

class CurlGlobalScope {
  public:
    CurlGlobalScope() : ok_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
    ~CurlGlobalScope() {
        if (ok_) {
            curl_global_cleanup();
        }
    }
    CurlGlobalScope(const CurlGlobalScope&) = delete;
    CurlGlobalScope& operator=(const CurlGlobalScope&) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_;
};

}  // namespace velloro
