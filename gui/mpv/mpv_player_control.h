#pragma once
// The player control over libmpv: plays local files and network streams in a video area
// that the view places in the player host, and answers the status timer's polls from values
// mpv pushed (observed properties), so a poll never waits on mpv.
//
// mpv's events are drained on the UI thread only: mpv's wakeup callback merely posts one
// queued call, which reads events until there are none left.
//
// Full screen moves the video surface out of the video area into a window of its own shown
// full screen on the same screen, and back; the area keeps its place in the view meanwhile.
// Escape, closing that window or a double-click on the video leave full screen.
//
// The control shows no advert page itself: it keeps the address and tells the view when a
// picture appears or goes (hasPicture, pictureChanged); the view shows the page in a web
// pane over the video area while there is no picture.
//
// The hint of the next link is kept (nextLink) but nothing is fetched ahead.

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/mpv/mpv_handle.h"
#include "gui/mpv/mpv_playback_tracker.h"
#include "platform/player_control.h"

class QWidget;

namespace velloro {

class FullScreenWindow;
class MpvVideoWidget;

class MpvPlayerControl final : public QObject, public PlayerControl {
    Q_OBJECT

  public:
    // Makes the mpv core and the video area. Null when libmpv cannot be set up. Needs the
    // Qt application object; create that with Qt::AA_ShareOpenGLContexts set.
    static std::unique_ptr<MpvPlayerControl> create();
    ~MpvPlayerControl() override;

    MpvPlayerControl(const MpvPlayerControl&) = delete;
    MpvPlayerControl& operator=(const MpvPlayerControl&) = delete;

    int GetPlayState() const override;
    void SetLink(const std::string& link) override;
    void SetAdvertPage(const std::string& url) override;
    void StartPlayback() override;
    void PausePlayback() override;
    void StopPlayback() override;
    void SetFullScreen(int mode) override;
    void SetVolume(int volume) override;
    int GetDuration() const override;
    int Position() const override;
    void SetPosition(int seconds) override;
    int GetSpeed() const override;
    void HintNextLink(const std::string& link) override;

    // The widget the view puts into the player host and keeps at the host's size. It is
    // made without a parent; the view's widget that takes it owns it from then on (the
    // control deletes it only when nobody took it).
    QWidget* videoArea() const;
    // The OpenGL surface showing the video: inside the area, or in the full-screen window.
    MpvVideoWidget* videoWidget() const;

    bool isFullScreen() const { return fullScreenWindow_ != nullptr; }
    // True while a picture of the current item is on screen.
    bool hasPicture() const { return tracker_.hasPicture(); }
    const std::string& advertPage() const { return advertPage_; }
    const std::string& link() const { return link_; }
    const std::string& nextLink() const { return nextLink_; }

  signals:
    void pictureChanged(bool hasPicture);
    void advertPageChanged(const QString& url);
    void fullScreenChanged(bool fullScreen);

  private:
    explicit MpvPlayerControl(MpvHandle handle);

    static void onMpvWakeup(void* self);
    void drainEvents();
    void handleEvent(const mpv_event& event);
    void handlePropertyChange(std::uint64_t id, const mpv_event_property& property);
    void observeProperties();
    void notifyPictureChange();

    void setPause(bool pause);
    void enterFullScreen();
    void leaveFullScreen();

    // Declared first so that it goes last: the widgets' render context needs the core.
    MpvHandle mpv_;
    QPointer<QWidget> area_;
    QPointer<MpvVideoWidget> video_;
    std::unique_ptr<FullScreenWindow> fullScreenWindow_;

    MpvPlaybackTracker tracker_;
    std::atomic<bool> drainPosted_{false};
    std::uint64_t nextLoadToken_ = 1;
    bool lastHasPicture_ = false;
    bool wantPause_ = false;  // what the program asked for last

    std::string link_;
    std::string loadedLink_;  // the link of the item asked for last
    std::string advertPage_;
    std::string nextLink_;

    // Last values mpv reported.
    bool viaNetwork_ = false;
    double duration_ = 0.0;
    double timePos_ = 0.0;
    std::int64_t cacheSpeed_ = 0;
};

}  // namespace velloro
