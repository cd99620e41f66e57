#pragma once
// Resume: notes where the user stopped in what plays, and takes a list item opened again
// back there.
//
// Every start path tells it the link it hands to the player control (ItemStarted); the
// status tick (Tick) reads the position and length while the item plays, is paused, or
// seeks once it was seen playing.
// The position is noted in the resume file when the item stops or ends, when another item
// starts, and every kResumeNoteInterval seconds of play (so a player that is ended still
// leaves it). A position in an item shorter than a minute or in its last 5 %, and live or
// P2P links, are not kept: the item's old position is dropped instead. An item opened
// from the history or local-film list (ResumeOpenedItem) is sought to its position at the
// first tick that finds it loaded.
//
// It does not show anything, and every step runs with errors ignored.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/player_control.h"
#include "player/lists/resume_points.h"

namespace velloro {

// Seconds of play between two notes while an item plays.
inline constexpr int kResumeNoteInterval = 5;

class ResumeTracker {
  public:
    ResumeTracker(PlayerControl& player, std::filesystem::path file);

    // A link was handed to the player control; what played before is noted first.
    void ItemStarted(const std::string& link);
    // The item just started was opened from a list: it goes on where it was stopped.
    void ResumeOpenedItem();
    // The status tick.
    void Tick();
    // The player control is about to stop: where the item is now is what gets noted (the
    // last tick may be up to 300 ms old), also while a seek is still under way.
    void ItemStopping();

  private:
    void Note();

    PlayerControl& player_;
    ResumePoints points_;
    std::string key_;
    // The last position and length seen while the item was loaded.
    int position_ = 0;
    int duration_ = 0;
    bool seen_ = false;
    std::optional<int> notedPosition_;
    std::optional<int> pendingSeek_;
    // A tick right after a seek may still read the old position.
    bool seekInFlight_ = false;
};

}  // namespace velloro
