#pragma once
// The single-instance decision of a start, taken before any toolkit is loaded: the
// instance lock in the user's private link folder tells the first player from a later
// start. The first player makes its link server listen at once, so that later starts
// that come while it is still starting wait in the server's backlog instead of being
// lost. Plain POSIX underneath; no window, no event loop.
//
// Without a usable private folder no instance can be told from another: the start
// then counts as the first and runs without a link (the server's fd() is -1), rather
// than refusing to start the player at all.

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/link.h"

namespace velloro {

struct InstanceLink {
    // Whether this start is the first player.
    bool first = true;
    // First player: held for as long as this object lives.
    std::unique_ptr<InstanceLock> lock;
    // First player: listening, with no handler yet (executes are refused until one is
    // set). Not listening (fd() -1) without a folder or when the socket cannot be made.
    std::unique_ptr<LinkServer> server;
    // Reaches the first player (always fails without a folder).
    std::unique_ptr<LinkClient> client;
};

// `folder` is the private link folder (PrepareLinkFolder), nothing when there is none.
InstanceLink OpenInstanceLink(const std::optional<std::filesystem::path>& folder);

}  // namespace velloro
