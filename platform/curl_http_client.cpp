/*
 * Sends each request through its own CurlEasyTransfer, blocking in curl_easy_perform; a handle
 * that could not be made reports CURLE_FAILED_INIT.
 */
#include "platform/curl_http_client.h"

#include "platform/curl_easy_transfer.h"

namespace velloro {

HttpResponse CurlHttpClient::send(const HttpRequest& request) {
    CurlEasyTransfer transfer(request);
    if (transfer.handle() == nullptr) {
        return transfer.finish(CURLE_FAILED_INIT);
    }
    return transfer.finish(curl_easy_perform(transfer.handle()));
}

}  // namespace velloro
