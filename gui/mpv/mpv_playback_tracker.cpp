/*
 * Works as a small state machine. Commands set the phase and the pending token, and the load reply
 * binds the wanted entry id. File events move the phase on only for that id, but they always
 * record the last started, loaded and ended ids, so a reply that comes late can catch up.
 * playState folds the phase and the observed flags into a play_state code.
 */
#include "gui/mpv/mpv_playback_tracker.h"

#include "platform/player_control.h"

namespace velloro {

void MpvPlaybackTracker::loadRequested(std::uint64_t token) {
    pendingToken_ = token;
    wanted_ = kNoEntry;
    phase_ = ItemPhase::kRequested;
}

void MpvPlaybackTracker::loadRefused() {
    pendingToken_ = 0;
    wanted_ = kNoEntry;
    phase_ = ItemPhase::kEnded;
}

void MpvPlaybackTracker::stopped() {
    pendingToken_ = 0;
    wanted_ = kNoEntry;
    phase_ = ItemPhase::kStopped;
}

void MpvPlaybackTracker::cleared() {
    pendingToken_ = 0;
    wanted_ = kNoEntry;
    phase_ = ItemPhase::kNone;
}

void MpvPlaybackTracker::loadReplied(std::uint64_t token, bool succeeded, std::int64_t entryId) {
    // Token 0 means nothing is pending, so replies that arrive after stopped or cleared are
    // dropped. Example: load 5 is sent, then load 6; the reply to 5 finds pendingToken_ = 6 and is
    // ignored.
    if (token == 0 || token != pendingToken_) {
        return;  // the reply to a load that a later command replaced
    }
    pendingToken_ = 0;
    if (!succeeded) {
        phase_ = ItemPhase::kEnded;
        return;
    }
    wanted_ = entryId;
    syncPhaseWithEvents();
}

// The reply normally comes before the item's events; should it come later, the events
// already seen decide where the item stands.
void MpvPlaybackTracker::syncPhaseWithEvents() {
    // Ended is tested first, so an item that started, loaded and ended before the reply came reads
    // as ended.
    if (wanted_ == lastEnded_) {
        phase_ = ItemPhase::kEnded;
    } else if (wanted_ == lastLoaded_) {
        phase_ = ItemPhase::kLoaded;
    } else if (wanted_ == lastStarted_) {
        phase_ = ItemPhase::kLoading;
        // Stays unarmed while eof-reached still reads true from the item before.
        eofArmed_ = !eofReached_;
    } else {
        phase_ = ItemPhase::kRequested;
    }
}

void MpvPlaybackTracker::fileStarted(std::int64_t entryId) {
    lastStarted_ = entryId;
    if (entryId == wanted_ && wanted_ != kNoEntry) {
        phase_ = ItemPhase::kLoading;
        eofArmed_ = !eofReached_;
    }
}

void MpvPlaybackTracker::fileLoaded() {
    // The event carries no id, so it is credited to the entry that started last.
    lastLoaded_ = lastStarted_;
    if (lastLoaded_ == wanted_ && wanted_ != kNoEntry) {
        phase_ = ItemPhase::kLoaded;
    }
}

void MpvPlaybackTracker::fileEnded(std::int64_t entryId, bool redirected, std::int64_t insertId,
                                   std::int64_t insertCount) {
    lastEnded_ = entryId;
    if (entryId != wanted_ || wanted_ == kNoEntry) {
        return;
    }
    // A redirect that inserts no entries counts as an end. Example: entry 3 is redirected with
    // insertId 4 and insertCount 3, so entry 4 becomes wanted.
    if (redirected && insertCount > 0) {
        // A playlist-like link: its first entry is the item now.
        wanted_ = insertId;
        syncPhaseWithEvents();
        return;
    }
    phase_ = ItemPhase::kEnded;
}

void MpvPlaybackTracker::eofReachedChanged(bool reached) {
    eofReached_ = reached;
    if (!reached) {
        // Only a false arms it, so a true that lingers from the earlier item is ignored until mpv
        // reports false.
        eofArmed_ = true;
    }
}

bool MpvPlaybackTracker::ended() const {
    return eofReached_ && eofArmed_;
}

int MpvPlaybackTracker::playState() const {
    switch (phase_) {
        case ItemPhase::kNone:
        case ItemPhase::kEnded:
            return play_state::kReady;
        case ItemPhase::kStopped:
            return play_state::kStopped;
        case ItemPhase::kRequested:
        case ItemPhase::kLoading:
            return play_state::kBuffering;
        case ItemPhase::kLoaded:
            break;
    }
    // An open item that has reached its end reads as ready, the same as an ended one.
    if (ended()) {
        return play_state::kReady;
    }
    if (flags.pause) {
        return play_state::kPaused;
    }
    // Also counts as buffering while the core is idle or neither video nor audio parameters are
    // known yet.
    if (flags.seeking || flags.pausedForCache || flags.coreIdle ||
        (!flags.videoParams && !flags.audioParams)) {
        return play_state::kBuffering;
    }
    return play_state::kPlaying;
}

bool MpvPlaybackTracker::hasPicture() const {
    return phase_ == ItemPhase::kLoaded && !ended() && flags.voConfigured;
}

bool MpvPlaybackTracker::hasItem() const {
    return phase_ == ItemPhase::kRequested || phase_ == ItemPhase::kLoading ||
           (phase_ == ItemPhase::kLoaded && !ended());
}

}  // namespace velloro
