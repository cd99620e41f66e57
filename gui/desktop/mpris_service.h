#pragma once
// MPRIS2 on the session bus: the service org.mpris.MediaPlayer2.Velloro with the root and
// Player interfaces at /org/mpris/MediaPlayer2, so media keys and the desktop's media
// widgets see and drive the player. Every command runs through MediaCommands (the
// transport row's handlers); the state comes from there too. Changes are signalled with
// PropertiesChanged (and Seeked for jumps of the position) from a timer that runs at the
// status timer's interval; the bus is never asked more often. Without a session bus, or
// when the name cannot be had, nothing is registered and the player runs as before.

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <string>

#include "player/playback/media_commands.h"

namespace velloro::gui {

struct MprisHooks {
    // The link or file that plays (empty when none).
    std::function<std::string()> link;
    // Shows the main window and brings it to the front.
    std::function<void()> raise;
    // Opens a local media file as a later start would hand it over.
    std::function<void(const std::string& path)> openFile;
    // Interval of the status timer (ms).
    int tickMs = 300;
};

class MprisService final : public QObject {
    Q_OBJECT

  public:
    MprisService(MediaCommands& commands, MprisHooks hooks);
    ~MprisService() override;
    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;

    // The bus name it holds, empty when it is not on the bus.
    const QString& serviceName() const { return serviceName_; }

    // For the adaptors.
    MediaCommands& commands() { return commands_; }
    const MprisHooks& hooks() const { return hooks_; }
    QVariantMap metadata() const;
    QString trackId() const;
    // Reads the state now (a property Get) without signalling.
    MediaState state() const { return commands_.State(); }

  signals:
    void seeked(qlonglong positionMicroseconds);

  private:
    void tick();
    void signalChanges(const QString& interface, const QVariantMap& changed);

    MediaCommands& commands_;
    MprisHooks hooks_;
    QString serviceName_;
    QTimer timer_;
    MediaState last_;
    std::string lastLink_;
    QString lastStatus_;
    int track_ = 0;
};

}  // namespace velloro::gui
