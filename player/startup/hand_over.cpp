/*
 * Sends a later start's executes to the first player, with one shared deadline for the whole
 * sequence, so the hand-over stays bounded.
 */
#include "player/startup/hand_over.h"

#include <algorithm>

#include "common/run_step.h"
#include "player/startup/link_names.h"

namespace velloro {

void SendToFirstInstance(LinkClient& client, std::string_view text,
                         std::chrono::milliseconds timeout) {
    RunStep([&] { client.execute(kLinkService, kLinkTopic, text, timeout); });
}

void HandOverToFirstInstance(LinkClient& client, const std::string& commandLine) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + kHandOverBudget;
    const auto send = [&](std::string_view text) {
        // Each execute gets what is left of the shared deadline, but never less than
        // kMinimumExecuteTime: if earlier executes used 980 ms, the next still waits 50 ms, not
        // 20.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        SendToFirstInstance(client, text, std::max(left, kMinimumExecuteTime));
    };
    send(kExecuteShow);
    send(kExecuteCount);
    send(kExecuteShowTime);
    if (!commandLine.empty()) {
        send(std::string(kExecuteCommandLine) + commandLine);
    }
}

}  // namespace velloro
