/*
 * Exposes the player over MPRIS2 on the session bus. Two adaptors, one for the root interface and
 * one for the Player interface, are children of MprisService. They answer property reads and
 * method calls by reading MediaCommands state and forwarding commands to it or to the MprisHooks
 * callbacks. MprisService registers the object and a bus name, then polls the state on a timer,
 * compares it with the last snapshot and sends PropertiesChanged and Seeked for what differs.
 * Property reads always query the current state; signals come only from the timer.
 */
#include "gui/desktop/mpris_service.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QUrl>
#include <cmath>
#include <utility>

#include "gui/qt_text.h"

namespace velloro::gui {

namespace {

// Both adaptors are exported at this path, and PropertiesChanged is sent from it.
constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
constexpr char kServiceName[] = "org.mpris.MediaPlayer2.Velloro";
constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";
// Microseconds per second: MPRIS times are in microseconds, while the player's state counts whole
// seconds.
constexpr qlonglong kMicroseconds = 1000000;

// Stopped falls through to the final return, so any status other than the two named cases is
// reported as Stopped.
QString StatusName(PlaybackStatus status) {
    switch (status) {
        case PlaybackStatus::Playing:
            return QStringLiteral("Playing");
        case PlaybackStatus::Paused:
            return QStringLiteral("Paused");
        case PlaybackStatus::Stopped:
            break;
    }
    return QStringLiteral("Stopped");
}

// A local file as a file URL; an address as it is.
QString UrlOfLink(const std::string& link) {
    const QString text = ToQt(link);
    // Paths beginning with '/' become fully encoded file URLs, so spaces and non-ASCII characters
    // are percent-encoded; anything else is passed on unchanged.
    return link.starts_with('/') ? QUrl::fromLocalFile(text).toString(QUrl::FullyEncoded) : text;
}

int Seconds(qlonglong microseconds) {
    // Integer division truncates toward zero: 2,500,000 gives 2 and -1,500,000 gives -1, so any
    // offset under one second becomes 0.
    return static_cast<int>(microseconds / kMicroseconds);
}

}  // namespace

// org.mpris.MediaPlayer2
class MprisRoot final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

  public:
    // Parenting the adaptor to the service ties its lifetime to the service; the service is the
    // object that gets registered, and Qt exports its adaptors with it.
    explicit MprisRoot(MprisService& service) : QDBusAbstractAdaptor(&service), service_(service) {}

    bool canQuit() const { return false; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Corvina"); }
    QString desktopEntry() const { return QStringLiteral("velloro"); }
    QStringList supportedUriSchemes() const { return {QStringLiteral("file")}; }
    QStringList supportedMimeTypes() const { return {}; }

  public slots:
    void Raise() {
        // The hook may be empty, and calling an empty std::function throws, hence the check.
        if (service_.hooks().raise) {
            service_.hooks().raise();
        }
    }
    // The player ends only through its own menu.
    void Quit() {}

  private:
    MprisService& service_;
};

// org.mpris.MediaPlayer2.Player
class MprisPlayer final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canControl)
    Q_PROPERTY(bool CanGoPrevious READ canControl)
    Q_PROPERTY(bool CanPlay READ canControl)
    Q_PROPERTY(bool CanPause READ canControl)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

  public:
    explicit MprisPlayer(MprisService& service)
        : QDBusAbstractAdaptor(&service), service_(service) {
        // Relays the service's seeked signal as this interface's D-Bus Seeked signal.
        connect(&service, &MprisService::seeked, this, &MprisPlayer::Seeked);
    }

    QString playbackStatus() const { return StatusName(service_.state().status); }
    // Rate is fixed at 1.0, and MinimumRate and MaximumRate read the same getter, so clients see
    // no rate range and writes are dropped.
    double rate() const { return 1.0; }
    void setRate(double) {}
    QVariantMap metadata() const { return service_.metadata(); }
    // Volume is held in hundredths: a state volume of 75 reads as 0.75.
    double volume() const { return service_.state().volume / 100.0; }
    void setVolume(double volume) {
        // NaN and infinite values are ignored; otherwise 0.756 rounds to 76 before it reaches the
        // commands.
        if (std::isfinite(volume)) {
            service_.commands().SetVolume(static_cast<int>(std::lround(volume * 100)));
        }
    }
    // 42 seconds reads as 42,000,000 microseconds; the state carries no sub-second position.
    qlonglong position() const { return service_.state().positionSeconds * kMicroseconds; }
    // Seeking is offered only while the item has a known positive length.
    bool canSeek() const { return service_.state().lengthSeconds > 0; }
    bool canControl() const { return true; }

  public slots:
    void Next() { service_.commands().Next(); }
    void Previous() { service_.commands().Previous(); }
    void Pause() { service_.commands().Pause(); }
    void PlayPause() { service_.commands().PlayPause(); }
    void Stop() { service_.commands().Stop(); }
    void Play() { service_.commands().Play(); }
    // The relative offset is cut to whole seconds by Seconds, so a nudge smaller than one second
    // seeks by zero.
    void Seek(qlonglong offset) { service_.commands().SeekBy(Seconds(offset)); }
    // Only for the item that plays, and within it, as MPRIS asks.
    void SetPosition(const QDBusObjectPath& track, qlonglong position) {
        const MediaState state = service_.state();
        // A stale track id, a negative position or one past the end is dropped; for a 180-second
        // item the upper bound is 180,000,000.
        if (track.path() != service_.trackId() || position < 0 ||
            position > state.lengthSeconds * kMicroseconds) {
            return;
        }
        service_.commands().SeekTo(Seconds(position));
    }
    void OpenUri(const QString& uri) {
        const QUrl url(uri);
        // Only file URLs reach the hook, converted to local paths; other schemes, and an unset
        // hook, are ignored.
        if (url.isLocalFile() && service_.hooks().openFile) {
            service_.hooks().openFile(FromQt(url.toLocalFile()));
        }
    }

  signals:
    void Seeked(qlonglong position);

  private:
    MprisService& service_;
};

MprisService::MprisService(MediaCommands& commands, MprisHooks hooks)
    : commands_(commands), hooks_(std::move(hooks)) {
    // Without a connected session bus nothing is created, the name stays empty and the timer never
    // starts.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    // The adaptors must exist before registerObject, which exports the adaptors present at that
    // moment.
    new MprisRoot(*this);    // owned by this object
    new MprisPlayer(*this);  // owned by this object
    // If the path is taken, this returns before claiming a name, so no name is left pointing at an
    // unregistered object.
    if (!bus.registerObject(kObjectPath, this)) {
        return;
    }
    // A second player on the same bus (another program folder) takes an instance name.
    for (const QString& name :
         {QString(kServiceName), QStringLiteral("%1.instance%2")
                                     .arg(kServiceName)
                                     .arg(QCoreApplication::applicationPid())}) {
        // The plain name is tried first; if another process holds it, the name with this process
        // id appended is tried, and the first that succeeds is kept.
        if (bus.registerService(name)) {
            serviceName_ = name;
            break;
        }
    }
    if (serviceName_.isEmpty()) {
        // With no name, the object is taken off the path again, leaving nothing registered.
        bus.unregisterObject(kObjectPath);
        return;
    }
    // Seeding the snapshots with the current state keeps the first tick from reporting everything
    // as changed.
    last_ = commands_.State();
    lastLink_ = hooks_.link ? hooks_.link() : std::string();
    lastStatus_ = StatusName(last_.status);
    connect(&timer_, &QTimer::timeout, this, &MprisService::tick);
    timer_.start(hooks_.tickMs);
}

MprisService::~MprisService() {
    // Only unregisters what the constructor actually registered; an empty name means nothing was.
    if (!serviceName_.isEmpty()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(serviceName_);
        bus.unregisterObject(kObjectPath);
    }
}

QString MprisService::trackId() const {
    // track_ counts item changes, so each new item gets a fresh path such as track/3 and clients
    // treat it as a different track.
    return QStringLiteral("/org/velloro/Velloro/track/%1").arg(track_);
}

QVariantMap MprisService::metadata() const {
    const MediaState state = commands_.State();
    QVariantMap map;
    // The trackid is always present, even with nothing playing; length and url are added only when
    // known.
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId())));
    if (state.lengthSeconds > 0) {
        // A 200-second item gives 200,000,000.
        map.insert(QStringLiteral("mpris:length"), state.lengthSeconds * kMicroseconds);
    }
    map.insert(QStringLiteral("xesam:title"), ToQt(state.title));
    const std::string link = hooks_.link ? hooks_.link() : std::string();
    if (!link.empty()) {
        map.insert(QStringLiteral("xesam:url"), UrlOfLink(link));
    }
    return map;
}

void MprisService::tick() {
    const MediaState now = commands_.State();
    const std::string link = hooks_.link ? hooks_.link() : std::string();
    // An item change is detected by its link alone; the counter is bumped before metadata() is
    // called below, so the new trackid goes out in the same signal.
    const bool newItem = link != lastLink_;
    if (newItem) {
        ++track_;
    }

    QVariantMap changed;
    const QString status = StatusName(now.status);
    // Status is compared by its MPRIS name, so only changes to the reported string count.
    if (status != lastStatus_) {
        changed.insert(QStringLiteral("PlaybackStatus"), status);
    }
    if (newItem || now.title != last_.title || now.lengthSeconds != last_.lengthSeconds) {
        changed.insert(QStringLiteral("Metadata"), metadata());
    }
    // CanSeek is sent only when the length crosses between zero and positive, matching canSeek.
    if ((now.lengthSeconds > 0) != (last_.lengthSeconds > 0)) {
        changed.insert(QStringLiteral("CanSeek"), now.lengthSeconds > 0);
    }
    if (now.volume != last_.volume) {
        changed.insert(QStringLiteral("Volume"), now.volume / 100.0);
    }
    // Changes are batched into one PropertiesChanged per tick, and none is sent when nothing
    // changed.
    if (!changed.isEmpty()) {
        signalChanges(kPlayerInterface, changed);
    }
    // Seeked is skipped for a new item and while stopped; otherwise PositionJumped decides from
    // the two snapshots and the tick interval.
    if (!newItem && now.status != PlaybackStatus::Stopped &&
        PositionJumped(last_, now, timer_.interval())) {
        emit seeked(now.positionSeconds * kMicroseconds);
    }
    // The snapshots are updated last, so every comparison above uses the previous tick's values.
    last_ = now;
    lastLink_ = link;
    lastStatus_ = status;
}

void MprisService::signalChanges(const QString& interface, const QVariantMap& changed) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // PropertiesChanged carries the interface name, the changed map and an empty list of
    // invalidated properties.
    signal << interface << changed << QStringList();
    // Sent without waiting for any reply.
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace velloro::gui

#include "mpris_service.moc"
