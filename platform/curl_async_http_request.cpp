/*
 * Runs one libcurl easy transfer inside a private multi handle and turns its progress into
 * transfer_state codes. start() queues milestones from CurlEasyTransfer's callback into pending_.
 * pump() lets libcurl work without waiting, appends the final state once the multi handle reports
 * the transfer done, and hands the queued states to the callback. generation_, bumped by each
 * start(), lets pump() notice that a callback started a new request and stop delivering the old
 * one's states.
 */
#include "platform/curl_async_http_request.h"

#include <utility>

#include "platform/curl_easy_transfer.h"

namespace velloro {

// A failed curl_multi_init leaves multi_ null, and start() then reports kError.
CurlAsyncHttpRequest::CurlAsyncHttpRequest() : multi_(curl_multi_init()) {}

CurlAsyncHttpRequest::~CurlAsyncHttpRequest() {
    dropTransfer();
}

void CurlAsyncHttpRequest::dropTransfer() {
    // The easy handle is detached from the multi handle before the transfer that owns it is
    // destroyed.
    if (transfer_ && transfer_->handle() != nullptr && multi_) {
        curl_multi_remove_handle(multi_.get(), transfer_->handle());
    }
    transfer_.reset();
}

void CurlAsyncHttpRequest::start(const HttpRequest& request,
                                 std::function<void(int state)> onState) {
    dropTransfer();
    pending_.clear();
    // A pump() that is delivering the previous request's states sees the changed generation and
    // stops after the callback that called start().
    ++generation_;
    onState_ = std::move(onState);

    auto note = [this](CurlEasyTransfer::Milestone milestone) {
        pending_.push_back(milestone == CurlEasyTransfer::Milestone::FirstByte
                               ? transfer_state::kReceivingResponse
                               : transfer_state::kResponseReceived);
    };
    // The body is not kept, as this port passes on only states.
    transfer_ = std::make_unique<CurlEasyTransfer>(request, note, /*keepBody=*/false);
    if (!multi_ || transfer_->handle() == nullptr ||
        curl_multi_add_handle(multi_.get(), transfer_->handle()) != CURLM_OK) {
        transfer_.reset();
        pending_.push_back(transfer_state::kError);  // reported by the next pump()
    }
}

void CurlAsyncHttpRequest::pump() {
    if (!onState_) {
        return;
    }
    if (transfer_) {
        int running = 0;
        // Does only the work that is ready now; running is unused, since completion is read from
        // the message queue below.
        curl_multi_perform(multi_.get(), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
            // Only the done message for the current handle ends the request: result CURLE_OK gives
            // kResponseCompleted, any other code kError.
            if (message->msg == CURLMSG_DONE && message->easy_handle == transfer_->handle()) {
                const bool completed = message->data.result == CURLE_OK;
                pending_.push_back(completed ? transfer_state::kResponseCompleted
                                             : transfer_state::kError);
                dropTransfer();
                break;
            }
        }
    }

    // Deliver from copies: a callback may start a new request, which resets the members;
    // the states of the old request then stop.
    const std::vector<int> states = std::exchange(pending_, {});
    const std::function<void(int)> onState = onState_;
    const unsigned generation = generation_;
    for (const int state : states) {
        if (state == transfer_state::kResponseCompleted || state == transfer_state::kError) {
            onState_ = nullptr;  // no longer busy, so the callback may start again
        }
        onState(state);
        if (generation_ != generation) {
            return;
        }
    }
}

}  // namespace velloro
