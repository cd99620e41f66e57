#include "gui/mpv/mpv_player_control.h"

#include <QCoreApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <clocale>
#include <cmath>

#include "gui/mpv/full_screen_window.h"
#include "gui/mpv/mpv_link.h"
#include "gui/mpv/mpv_video_widget.h"

namespace velloro {
namespace {

// Reply ids of the observed properties.
enum Observed : std::uint64_t {
    kPause = 1,
    kCoreIdle,
    kPausedForCache,
    kSeeking,
    kEofReached,
    kVideoParams,
    kAudioParams,
    kVoConfigured,
    kDuration,
    kTimePos,
    kCacheSpeed,
    kViaNetwork,
};

struct ObservedProperty {
    Observed id;
    const char* name;
    mpv_format format;
};

constexpr ObservedProperty kObserved[] = {
    {kPause, "pause", MPV_FORMAT_FLAG},
    {kCoreIdle, "core-idle", MPV_FORMAT_FLAG},
    {kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG},
    {kSeeking, "seeking", MPV_FORMAT_FLAG},
    {kEofReached, "eof-reached", MPV_FORMAT_FLAG},
    {kVideoParams, "video-params", MPV_FORMAT_NODE},
    {kAudioParams, "audio-params", MPV_FORMAT_NODE},
    {kVoConfigured, "vo-configured", MPV_FORMAT_FLAG},
    {kDuration, "duration", MPV_FORMAT_DOUBLE},
    {kTimePos, "time-pos", MPV_FORMAT_DOUBLE},
    {kCacheSpeed, "cache-speed", MPV_FORMAT_INT64},
    {kViaNetwork, "demuxer-via-network", MPV_FORMAT_FLAG},
};

// Options set before the core starts. `required` ones make the control unusable when
// libmpv refuses them.
struct Option {
    const char* name;
    const char* value;
    bool required;
};

constexpr Option kOptions[] = {
    {"vo", "libmpv", true},         // draw only through our render context
    {"idle", "yes", true},          // stay alive with nothing loaded
    {"keep-open", "yes", true},     // hold the last frame at the end: eof-reached shows it
    {"terminal", "no", false},      // no user configuration, scripts, on-screen
    {"config", "no", false},        // controller or key bindings: the program's
    {"load-scripts", "no", false},  // transport row is the only control
    {"osc", "no", false},
    {"input-default-bindings", "no", false},
    {"input-vo-keyboard", "no", false},
    // The built-in scripts nothing here uses: each would start a script thread of its own
    // with every player. Versions that lack one of these options lack the script too.
    {"load-stats-overlay", "no", false},
    {"load-osd-console", "no", false},
    {"load-auto-profiles", "no", false},
    {"ytdl", "no", false},             // never run an outside downloader for an address
    {"cache", "yes", false},           // read ahead on streams; its speed is GetSpeed
    {"network-timeout", "30", false},  // a silent server ends the item instead of waiting
    {"audio-client-name", "Velloro", false},
    // Frames are drawn on the UI thread. With an offset, mpv hands a frame over early and
    // holds the drawing call until the frame is due, which starves everything else on that
    // thread (the web panes' loading above all); without one it hands frames over when due.
    {"video-timing-offset", "0", false},
};

bool FlagOf(const mpv_event_property& property) {
    return property.format == MPV_FORMAT_FLAG && *static_cast<const int*>(property.data) != 0;
}

double DoubleOf(const mpv_event_property& property) {
    return property.format == MPV_FORMAT_DOUBLE ? *static_cast<const double*>(property.data) : 0.0;
}

std::int64_t Int64Of(const mpv_event_property& property) {
    return property.format == MPV_FORMAT_INT64 ? *static_cast<const std::int64_t*>(property.data)
                                               : 0;
}

// Whole seconds of a time mpv reports; 0 for unknown and for nonsense.
int WholeSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return 0;
    }
    return static_cast<int>(std::min(std::lround(seconds), 2'000'000'000L));
}

// The "playlist_entry_id" of a loadfile reply.
std::int64_t EntryIdOf(const mpv_node& result) {
    if (result.format != MPV_FORMAT_NODE_MAP || result.u.list == nullptr) {
        return MpvPlaybackTracker::kNoEntry;
    }
    const mpv_node_list& map = *result.u.list;
    for (int i = 0; i < map.num; ++i) {
        if (std::string_view(map.keys[i]) == "playlist_entry_id" &&
            map.values[i].format == MPV_FORMAT_INT64) {
            return map.values[i].u.int64;
        }
    }
    return MpvPlaybackTracker::kNoEntry;
}

}  // namespace

std::unique_ptr<MpvPlayerControl> MpvPlayerControl::create() {
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        qWarning("Qt::AA_ShareOpenGLContexts is not set: full screen will lose the picture");
    }
    // mpv reads and writes numbers with the C locale; the application object set the
    // user's locale, which may use a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    MpvHandle mpv(mpv_create());
    if (!mpv) {
        return nullptr;
    }
    for (const Option& option : kOptions) {
        if (mpv_set_option_string(mpv.get(), option.name, option.value) < 0 && option.required) {
            return nullptr;
        }
    }
    if (mpv_initialize(mpv.get()) < 0) {
        return nullptr;
    }
    return std::unique_ptr<MpvPlayerControl>(new MpvPlayerControl(std::move(mpv)));
}

MpvPlayerControl::MpvPlayerControl(MpvHandle handle) : mpv_(std::move(handle)) {
    area_ = new QWidget();  // owned by the view once placed; see the destructor
    area_->setObjectName(QStringLiteral("mpvVideoArea"));
    QPalette black = area_->palette();
    black.setColor(QPalette::Window, Qt::black);
    area_->setPalette(black);
    area_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(area_);  // owned by the area
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    video_ =
        new MpvVideoWidget(mpv_.get(), area_);  // owned by the area (or the full-screen window)
    layout->addWidget(video_);

    // Queued: leaving full screen deletes the window the event is still being handled in.
    connect(video_, &MpvVideoWidget::escapePressed, this, &MpvPlayerControl::leaveFullScreen,
            Qt::QueuedConnection);
    connect(video_, &MpvVideoWidget::doubleClicked, this, &MpvPlayerControl::leaveFullScreen,
            Qt::QueuedConnection);

    observeProperties();
    mpv_set_wakeup_callback(mpv_.get(), &MpvPlayerControl::onMpvWakeup, this);
}

MpvPlayerControl::~MpvPlayerControl() {
    // After this returns mpv calls no wakeup any more; calls already posted die with us.
    mpv_set_wakeup_callback(mpv_.get(), nullptr, nullptr);
    if (fullScreenWindow_ && video_ && area_) {
        area_->layout()->addWidget(video_);
    }
    fullScreenWindow_.reset();
    delete video_;  // frees the render context while the core still lives
    delete area_;   // only when the view never took it, or still holds it
}

void MpvPlayerControl::observeProperties() {
    for (const ObservedProperty& property : kObserved) {
        mpv_observe_property(mpv_.get(), property.id, property.name, property.format);
    }
}

void MpvPlayerControl::onMpvWakeup(void* self) {
    auto* control = static_cast<MpvPlayerControl*>(self);
    if (!control->drainPosted_.exchange(true)) {
        QMetaObject::invokeMethod(control, &MpvPlayerControl::drainEvents, Qt::QueuedConnection);
    }
}

void MpvPlayerControl::drainEvents() {
    // Cleared before reading, so that an event arriving meanwhile posts a new call.
    drainPosted_.store(false);
    for (;;) {
        const mpv_event* event = mpv_wait_event(mpv_.get(), 0);
        if (event == nullptr || event->event_id == MPV_EVENT_NONE) {
            break;
        }
        handleEvent(*event);
    }
    notifyPictureChange();
}

void MpvPlayerControl::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_COMMAND_REPLY: {
            const auto* reply = static_cast<const mpv_event_command*>(event.data);
            tracker_.loadReplied(
                event.reply_userdata, event.error >= 0,
                reply != nullptr ? EntryIdOf(reply->result) : MpvPlaybackTracker::kNoEntry);
            break;
        }
        case MPV_EVENT_START_FILE: {
            const auto* start = static_cast<const mpv_event_start_file*>(event.data);
            tracker_.fileStarted(start != nullptr ? start->playlist_entry_id
                                                  : MpvPlaybackTracker::kNoEntry);
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            tracker_.fileLoaded();
            if (tracker_.phase() == ItemPhase::kLoaded) {
                // With keep-open, the end of the item this one replaced pauses mpv once its
                // audio has drained, which may come after our "pause" of the start. The item
                // is open now, so nothing of the old one can pause it any more.
                setPause(wantPause_);
            }
            break;
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            if (end != nullptr) {
                tracker_.fileEnded(end->playlist_entry_id,
                                   end->reason == MPV_END_FILE_REASON_REDIRECT,
                                   end->playlist_insert_id, end->playlist_insert_num_entries);
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE:
            if (event.data != nullptr) {
                handlePropertyChange(event.reply_userdata,
                                     *static_cast<const mpv_event_property*>(event.data));
            }
            break;
        default:
            break;
    }
}

void MpvPlayerControl::handlePropertyChange(std::uint64_t id, const mpv_event_property& property) {
    MpvPlaybackFlags& flags = tracker_.flags;
    switch (id) {
        case kPause:
            flags.pause = FlagOf(property);
            break;
        case kCoreIdle:
            flags.coreIdle = FlagOf(property);
            break;
        case kPausedForCache:
            flags.pausedForCache = FlagOf(property);
            break;
        case kSeeking:
            flags.seeking = FlagOf(property);
            break;
        case kEofReached:
            tracker_.eofReachedChanged(FlagOf(property));
            break;
        case kVideoParams:
            flags.videoParams = property.format == MPV_FORMAT_NODE;
            break;
        case kAudioParams:
            flags.audioParams = property.format == MPV_FORMAT_NODE;
            break;
        case kVoConfigured:
            flags.voConfigured = FlagOf(property);
            break;
        case kDuration:
            duration_ = DoubleOf(property);
            break;
        case kTimePos:
            timePos_ = DoubleOf(property);
            break;
        case kCacheSpeed:
            cacheSpeed_ = Int64Of(property);
            break;
        case kViaNetwork:
            viaNetwork_ = FlagOf(property);
            break;
        default:
            break;
    }
}

void MpvPlayerControl::notifyPictureChange() {
    const bool now = tracker_.hasPicture();
    if (now != lastHasPicture_) {
        lastHasPicture_ = now;
        emit pictureChanged(now);
    }
}

int MpvPlayerControl::GetPlayState() const {
    return tracker_.playState();
}

void MpvPlayerControl::SetLink(const std::string& link) {
    link_ = link;
    StartPlayback();
}

void MpvPlayerControl::SetAdvertPage(const std::string& url) {
    advertPage_ = url;
    emit advertPageChanged(QString::fromStdString(url));
}

void MpvPlayerControl::setPause(bool pause) {
    wantPause_ = pause;
    int value = pause ? 1 : 0;
    mpv_set_property_async(mpv_.get(), 0, "pause", MPV_FORMAT_FLAG, &value);
    // mpv reports the new value later; until then the state follows the command. mpv
    // reports it whenever it differs from what it reported last, so this cannot go stale.
    tracker_.flags.pause = pause;
}

void MpvPlayerControl::StartPlayback() {
    if (tracker_.hasItem() && loadedLink_ == link_) {
        setPause(false);  // resume, or keep playing
        return;
    }
    loadedLink_ = link_;
    if (link_.empty()) {
        tracker_.cleared();
    } else if (!IsPlayableLink(link_)) {
        // Nothing of the earlier item may go on playing under the refused one.
        const char* stop[] = {"stop", nullptr};
        mpv_command_async(mpv_.get(), 0, stop);
        tracker_.loadRefused();
    } else {
        if (video_) {
            video_->prepareRendering();
        }
        setPause(false);
        const std::string target = MpvLoadTarget(link_);
        const char* args[] = {"loadfile", target.c_str(), "replace", nullptr};
        const std::uint64_t token = nextLoadToken_++;
        if (mpv_command_async(mpv_.get(), token, args) < 0) {
            tracker_.loadRefused();
        } else {
            tracker_.loadRequested(token);
        }
    }
    notifyPictureChange();
}

void MpvPlayerControl::PausePlayback() {
    setPause(true);
}

void MpvPlayerControl::StopPlayback() {
    const char* args[] = {"stop", nullptr};
    mpv_command_async(mpv_.get(), 0, args);
    tracker_.stopped();
    loadedLink_.clear();
    notifyPictureChange();
}

void MpvPlayerControl::SetFullScreen(int mode) {
    if (mode != 0) {
        enterFullScreen();
    } else {
        leaveFullScreen();
    }
}

void MpvPlayerControl::enterFullScreen() {
    if (fullScreenWindow_ || !video_) {
        return;
    }
    QScreen* screen = area_ ? area_->screen() : nullptr;
    fullScreenWindow_ = std::make_unique<FullScreenWindow>();
    connect(fullScreenWindow_.get(), &FullScreenWindow::leaveRequested, this,
            &MpvPlayerControl::leaveFullScreen, Qt::QueuedConnection);
    fullScreenWindow_->present(video_, screen);
    emit fullScreenChanged(true);
}

void MpvPlayerControl::leaveFullScreen() {
    if (!fullScreenWindow_) {
        return;
    }
    if (video_ && area_) {
        area_->layout()->addWidget(video_);
        video_->show();
    }
    fullScreenWindow_->hide();
    fullScreenWindow_.reset();
    emit fullScreenChanged(false);
}

void MpvPlayerControl::SetVolume(int volume) {
    double value = std::clamp(volume, 0, 100);
    mpv_set_property_async(mpv_.get(), 0, "volume", MPV_FORMAT_DOUBLE, &value);
}

int MpvPlayerControl::GetDuration() const {
    return tracker_.phase() == ItemPhase::kLoaded ? WholeSeconds(duration_) : 0;
}

int MpvPlayerControl::Position() const {
    return tracker_.phase() == ItemPhase::kLoaded ? WholeSeconds(timePos_) : 0;
}

void MpvPlayerControl::SetPosition(int seconds) {
    if (tracker_.phase() != ItemPhase::kLoaded) {
        return;
    }
    const std::string target = std::to_string(std::max(seconds, 0));
    const char* args[] = {"seek", target.c_str(), "absolute", nullptr};
    mpv_command_async(mpv_.get(), 0, args);
}

int MpvPlayerControl::GetSpeed() const {
    if (!tracker_.hasItem() || !viaNetwork_ || cacheSpeed_ <= 0) {
        return 0;
    }
    return static_cast<int>(std::min<std::int64_t>(cacheSpeed_ / 1024, 2'000'000'000));
}

void MpvPlayerControl::HintNextLink(const std::string& link) {
    nextLink_ = link;
}

QWidget* MpvPlayerControl::videoArea() const {
    return area_;
}

MpvVideoWidget* MpvPlayerControl::videoWidget() const {
    return video_;
}

}  // namespace velloro
