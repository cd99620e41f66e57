#pragma once
// Keeps the screen awake while a video plays: asks the desktop's org.freedesktop.ScreenSaver
// service to inhibit the screen saver and idle blanking when a picture starts playing, and
// releases that on pause, stop, the end of the item and when the player goes (a player that
// ends without this object going, as the player's own quit does, leaves the bus, and the
// service drops what it held for it). Looks at the play state at the status timer's pace.
// Calls never wait on the bus; where no such service exists nothing happens and nothing
// is said.

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace velloro::gui {

struct ScreenSaverHooks {
    // The player control's play state code and whether a picture of its item is shown.
    std::function<int()> playState;
    std::function<bool()> hasPicture;
    int tickMs = 300;
};

class ScreenSaverInhibitor final : public QObject {
  public:
    explicit ScreenSaverInhibitor(ScreenSaverHooks hooks);
    ~ScreenSaverInhibitor() override;
    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

  private:
    void tick();
    void inhibit();
    void release();

    ScreenSaverHooks hooks_;
    QTimer timer_;
    // Whether the screen should be awake as last seen, and the service's cookie while an
    // inhibit is held (or asked for: pending_).
    bool wanted_ = false;
    bool pending_ = false;
    bool releaseWhenAnswered_ = false;
    std::optional<uint> cookie_;
};

}  // namespace velloro::gui
