#pragma once
// The sending side of the hand-over: one execute to the first player, and the whole
// sequence a later start sends before it ends. A first instance that is missing or does
// not answer is not reported; the sequence then ends quickly.
//
// An execute that was written but not acknowledged in time is not lost: it waits in the
// first player's link and is served, in order, once that player gets to it.

#include <chrono>
#include <string>
#include <string_view>

#include "platform/link.h"

namespace velloro {

// How long a later start waits, all executes together, for the first player to answer.
inline constexpr std::chrono::milliseconds kHandOverBudget{1000};
// The least time one execute gets, so that every text is at least written.
inline constexpr std::chrono::milliseconds kMinimumExecuteTime{50};

// Sends `text` as one execute to service "halvor.Co Player", topic "FormDDE", waiting at
// most `timeout` for the answer. A failure is swallowed.
void SendToFirstInstance(LinkClient& client, std::string_view text,
                         std::chrono::milliseconds timeout = kHandOverBudget);

// "Show", "Count", "ShowTime", then "CommandLine=" + `commandLine` when that is not
// empty; within kHandOverBudget in all (plus kMinimumExecuteTime per late execute).
void HandOverToFirstInstance(LinkClient& client, const std::string& commandLine);

}  // namespace velloro
