#include "player/playback/resume_tracker.h"

#include <cstdlib>
#include <utility>

#include "common/durable_file.h"
#include "common/run_step.h"

namespace velloro {

ResumeTracker::ResumeTracker(PlayerControl& player, std::filesystem::path file)
    : player_(player), points_(file) {
    // A note that a crash cut short leaves its temporary file beside the resume file; the
    // tracker is made as the player starts, before anything notes a position.
    RemoveLeftTemporaries(file);
}

void ResumeTracker::ItemStarted(const std::string& link) {
    Note();
    key_ = ResumeKey(link);
    seen_ = false;
    notedPosition_.reset();
    pendingSeek_.reset();
    seekInFlight_ = false;
}

void ResumeTracker::ResumeOpenedItem() {
    if (!key_.empty()) {
        RunStep([&] { pendingSeek_ = points_.Find(key_); });
    }
}

void ResumeTracker::Tick() {
    if (key_.empty()) {
        return;
    }
    int state = play_state::kReady;
    RunStep([&] { state = player_.GetPlayState(); });
    if (state == play_state::kReady || state == play_state::kStopped) {
        // Stopped or ended: the last position seen is where the user left it.
        Note();
        seen_ = false;
        return;
    }
    // Buffering in an item seen playing is a seek (or a wait for data): the control already
    // tells where the seek goes, and a seek close to the end may last until the end.
    const bool seeking = seen_ && state == play_state::kBuffering;
    if (state != play_state::kPlaying && state != play_state::kPaused && !seeking) {
        return;
    }
    int duration = 0;
    int position = 0;
    RunStep([&] {
        duration = player_.GetDuration();
        position = player_.Position();
    });
    if (duration <= 0) {
        return;
    }
    if (pendingSeek_) {
        const int target = *pendingSeek_;
        pendingSeek_.reset();
        if (target < duration) {
            RunStep([&] { player_.SetPosition(target); });
            position = target;
            seekInFlight_ = true;
        }
    } else if (std::exchange(seekInFlight_, false) && position < position_) {
        // Read before the resume seek landed; a later position is the user's own seek.
        return;
    }
    const bool firstSight = !seen_;
    position_ = position;
    duration_ = duration;
    seen_ = true;
    if (firstSight && !seekInFlight_) {
        // An item started (or started again) from its beginning changes nothing yet.
        notedPosition_ = position_;
    } else if (!notedPosition_ || std::abs(position_ - *notedPosition_) >= kResumeNoteInterval) {
        Note();
    }
}

void ResumeTracker::ItemStopping() {
    Tick();
}

void ResumeTracker::Note() {
    if (key_.empty() || !seen_ || notedPosition_ == position_) {
        return;
    }
    notedPosition_ = position_;
    if (WorthResuming(position_, duration_)) {
        RunStep([&] { points_.Remember(key_, position_); });
    } else {
        RunStep([&] { points_.Forget(key_); });
    }
}

}  // namespace velloro
