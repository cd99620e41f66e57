#pragma once
// AsyncHttpRequest over libcurl's multi interface, driven by pump() from the event loop.
// One request at a time. libcurl must have been set up by main() (CurlGlobalScope).

#include <curl/curl.h>

#include <memory>
#include <vector>

#include "platform/async_http_request.h"

namespace velloro {

class CurlEasyTransfer;

class CurlAsyncHttpRequest final : public AsyncHttpRequest {
  public:
    CurlAsyncHttpRequest();
    ~CurlAsyncHttpRequest() override;
    CurlAsyncHttpRequest(const CurlAsyncHttpRequest&) = delete;
    CurlAsyncHttpRequest& operator=(const CurlAsyncHttpRequest&) = delete;

    void start(const HttpRequest& request, std::function<void(int state)> onState) override;
    void pump() override;
    bool busy() const override { return static_cast<bool>(onState_); }

  private:
    void dropTransfer();

    struct MultiDeleter {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };

    std::unique_ptr<CURLM, MultiDeleter> multi_;
    std::unique_ptr<CurlEasyTransfer> transfer_;
    std::function<void(int)> onState_;
    std::vector<int> pending_;  // states reached inside libcurl, delivered by pump()
    unsigned generation_ = 0;   // counts start() calls
};

}  // namespace velloro
