#pragma once
// Player control port: the members through which the program drives its embedded player
// (link, advert page, start, pause, stop, volume, full screen, seek, next-link hint) and the
// reads that the status timer polls (play state, length, position, transfer speed).
// The program handles no events of the control; it learns the state only by asking.
// Knows no toolkit and no player library; the libmpv adapter lives in gui/mpv/.

#include <functional>
#include <memory>
#include <string>

namespace velloro {

// Codes returned by GetPlayState. A control may report further codes; callers leave
// everything unchanged for codes they do not know.
namespace play_state {
inline constexpr int kReady = 0;    // nothing loaded, the item ended, or it could not play
inline constexpr int kStopped = 1;  // after StopPlayback, until the next start
inline constexpr int kPaused = 2;
inline constexpr int kPlaying = 3;
inline constexpr int kBuffering = 10;  // loading, seeking or waiting for data
inline constexpr int kStopping = 11;   // on the way to kStopped
}  // namespace play_state

class PlayerControl {
  public:
    virtual ~PlayerControl() = default;

    // One of the play_state codes.
    virtual int GetPlayState() const = 0;

    // The item to play: a qvod:// link, a plain address or a local file path. Like the
    // address property of a media control, setting it opens the item and starts it, so a
    // file handed over by a later start plays at once; setting the link that is open
    // already just goes on playing it.
    virtual void SetLink(const std::string& link) = 0;

    // Address of the page shown in the video area while the control has no picture.
    virtual void SetAdvertPage(const std::string& url) = 0;

    // Loads the link and plays it; resumes when that item is paused.
    virtual void StartPlayback() = 0;
    virtual void PausePlayback() = 0;
    virtual void StopPlayback() = 0;

    // -1: show the video full screen; 0: windowed.
    virtual void SetFullScreen(int mode) = 0;

    // 0..100; values outside are clamped.
    virtual void SetVolume(int volume) = 0;

    // Length of the item in whole seconds; 0 when unknown.
    virtual int GetDuration() const = 0;

    // Current position in whole seconds; 0 when nothing is loaded.
    virtual int Position() const = 0;
    // Seeks to an absolute position in seconds.
    virtual void SetPosition(int seconds) = 0;

    // Transfer speed of the stream in KB/s; 0 for local files.
    virtual int GetSpeed() const = 0;

    // The link of the item that follows the current one, so that the control may prepare
    // it. Called on every status tick while an item plays.
    virtual void HintNextLink(const std::string& link) = 0;
};

// Creates the player control, or returns nullptr when it cannot be created (the player
// library is missing or broken); the start-up reports a damaged installation then.
using PlayerControlFactory = std::function<std::unique_ptr<PlayerControl>()>;

}  // namespace velloro
