// A screen-saver service for tests: org.freedesktop.ScreenSaver on the session bus with
// Inhibit and UnInhibit, as desktops provide it. It writes one line per change to standard
// output ("inhibit COOKIE APP REASON", "uninhibit COOKIE", "dropped COOKIE" when the
// client left the bus still holding it, then "held N"), and drops what a client held when
// it leaves the bus, as real services do.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QMap>
#include <QObject>
#include <QString>
#include <cstdio>

class FakeScreenSaver final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

  public:
    FakeScreenSaver() {
        watcher_.setConnection(QDBusConnection::sessionBus());
        watcher_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
                [this](const QString& client) {
                    for (auto it = holders_.begin(); it != holders_.end();) {
                        if (it.value() == client) {
                            Say(QStringLiteral("dropped %1").arg(it.key()));
                            it = holders_.erase(it);
                        } else {
                            ++it;
                        }
                    }
                    SayHeld();
                });
    }

  public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        const uint cookie = ++last_;
        const QString client = message().service();
        holders_.insert(cookie, client);
        watcher_.addWatchedService(client);
        Say(QStringLiteral("inhibit %1 %2 %3").arg(cookie).arg(application, reason));
        SayHeld();
        return cookie;
    }
    void UnInhibit(uint cookie) {
        holders_.remove(cookie);
        Say(QStringLiteral("uninhibit %1").arg(cookie));
        SayHeld();
    }

  private:
    static void Say(const QString& line) {
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    }
    void SayHeld() const { Say(QStringLiteral("held %1").arg(holders_.size())); }

    QDBusServiceWatcher watcher_;
    QMap<uint, QString> holders_;
    uint last_ = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeScreenSaver service;
    if (!bus.registerObject("/org/freedesktop/ScreenSaver", &service,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService("org.freedesktop.ScreenSaver")) {
        std::fprintf(stderr, "fake_screen_saver: cannot take the name on the session bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "fake_screen_saver.moc"
