#pragma once
// One libcurl easy handle set up from an HttpRequest, collecting the response as it
// arrives. Shared by the synchronous client and the asynchronous request, so that both
// send the same bytes and apply the same time-outs. Not a port: adapters only.

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/http_client.h"

namespace velloro {

class CurlEasyTransfer {
  public:
    enum class Milestone { FirstByte, HeadersComplete };

    // `onMilestone` is called from inside libcurl's callbacks; it must not touch the
    // handle. `keepBody` false (or the request's) discards body bytes; they still count for
    // progress and in `bodyBytes`.
    explicit CurlEasyTransfer(const HttpRequest& request,
                              std::function<void(Milestone)> onMilestone = {},
                              bool keepBody = true);
    ~CurlEasyTransfer();
    CurlEasyTransfer(const CurlEasyTransfer&) = delete;
    CurlEasyTransfer& operator=(const CurlEasyTransfer&) = delete;

    // Null when the handle could not be made; `finish` then reports the failure.
    CURL* handle() const { return easy_.get(); }

    // The response, once libcurl reported `code` for the transfer.
    HttpResponse finish(CURLcode code);

  private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onTransferInfo(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t,
                              curl_off_t);
    void reserveForLength();

    struct EasyDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct ListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    std::unique_ptr<CURL, EasyDeleter> easy_;
    std::unique_ptr<curl_slist, ListDeleter> headerList_;
    std::function<bool(std::uint64_t, std::uint64_t)> onProgress_;
    std::function<bool(std::string_view, std::optional<std::uint64_t>)> onBody_;
    std::function<void(Milestone)> onMilestone_;
    bool keepBody_;
    bool sawFirstByte_ = false;
    bool abortedByCaller_ = false;
    std::string setupError_;
    char errorText_[CURL_ERROR_SIZE] = {};
    HttpResponse response_;
};

}  // namespace velloro
