#pragma once
// What the libmpv control knows about its current item, and the play state code that
// follows from it. It is fed with the commands the control sent and with mpv's events and
// observed properties, in the order they were drained; it calls nothing itself and knows
// neither Qt nor libmpv, so the mapping can be checked with plain event sequences.
//
// mpv names every loaded item by a playlist entry id. Only the events of the item asked
// for last count: the end of the item that a new load replaced, or of one that a later
// load overtook, must not read as "the item ended" (the status timer would start the next
// episode).

#include <cstdint>

namespace velloro {

enum class ItemPhase {
    kNone,       // nothing was started, or the start had no link
    kRequested,  // load sent, mpv has not started the item yet
    kLoading,    // mpv opens the item
    kLoaded,     // the item is open; the observed properties tell the rest
    kEnded,      // the item ended, failed, or its link was refused
    kStopped,    // stopped by the program
};

// Observed mpv properties that decide between playing, paused and buffering.
struct MpvPlaybackFlags {
    bool pause = false;           // "pause"
    bool coreIdle = true;         // "core-idle"
    bool pausedForCache = false;  // "paused-for-cache"
    bool seeking = false;         // "seeking"
    bool videoParams = false;     // "video-params" is available
    bool audioParams = false;     // "audio-params" is available
    bool voConfigured = false;    // "vo-configured"
};

class MpvPlaybackTracker {
  public:
    static constexpr std::int64_t kNoEntry = -1;

    MpvPlaybackFlags flags;

    // Commands the control sent.
    void loadRequested(std::uint64_t token);
    void loadRefused();
    void stopped();
    void cleared();

    // Events drained from mpv.
    void loadReplied(std::uint64_t token, bool succeeded, std::int64_t entryId);
    void fileStarted(std::int64_t entryId);
    void fileLoaded();
    // `insertId`/`insertCount`: the entries that replace a playlist-like item (redirect).
    void fileEnded(std::int64_t entryId, bool redirected, std::int64_t insertId,
                   std::int64_t insertCount);
    void eofReachedChanged(bool reached);

    ItemPhase phase() const { return phase_; }
    // One of the play_state codes.
    int playState() const;
    // True while the item's picture is on screen (paused, playing or seeking).
    bool hasPicture() const;
    // True while an item is asked for, opening or open and not at its end.
    bool hasItem() const;

  private:
    bool ended() const;
    void syncPhaseWithEvents();

    ItemPhase phase_ = ItemPhase::kNone;
    std::uint64_t pendingToken_ = 0;
    std::int64_t wanted_ = kNoEntry;
    std::int64_t lastStarted_ = kNoEntry;
    std::int64_t lastLoaded_ = kNoEntry;
    std::int64_t lastEnded_ = kNoEntry;
    bool eofReached_ = false;
    // "eof-reached" of an earlier item may still read true when the next one starts;
    // it counts only after mpv reported it false for the current item.
    bool eofArmed_ = false;
};

}  // namespace velloro
