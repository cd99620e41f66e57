/*
 * Holds a screen-saver inhibit on the session bus while the play-state and picture hooks say the
 * screen should stay awake. A timer polls the hooks, and tick acts only when the wanted state
 * flips, calling inhibit or release. Inhibit is asynchronous: pending_ marks a request in flight,
 * and releaseWhenAnswered_ queues a release that arrives meanwhile. The reply handler stores the
 * cookie and releases at once if the wish has changed.
 */
#include "gui/desktop/screen_saver_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <utility>

#include "player/playback/media_commands.h"

namespace velloro::gui {

namespace {

constexpr char kService[] = "org.freedesktop.ScreenSaver";
constexpr char kPath[] = "/org/freedesktop/ScreenSaver";
constexpr char kInterface[] = "org.freedesktop.ScreenSaver";

QDBusMessage Call(const char* method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(ScreenSaverHooks hooks) : hooks_(std::move(hooks)) {
    // Without a session bus the timer never starts, so tick never runs.
    if (!QDBusConnection::sessionBus().isConnected()) {
        return;
    }
    connect(&timer_, &QTimer::timeout, this, &ScreenSaverInhibitor::tick);
    timer_.start(hooks_.tickMs);
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    if (cookie_) {
        // The last word to the service: sent without waiting for its answer.
        QDBusMessage message = Call("UnInhibit");
        message << *cookie_;
        QDBusConnection::sessionBus().call(message, QDBus::NoBlock);
    }
}

void ScreenSaverInhibitor::tick() {
    const bool wanted = KeepsScreenAwake(hooks_.playState(), hooks_.hasPicture());
    // Only transitions act, so a failed inhibit is retried only after wanted falls and rises
    // again.
    if (wanted == wanted_) {
        return;
    }
    wanted_ = wanted;
    if (wanted) {
        inhibit();
    } else {
        release();
    }
}

// A missing service answers with an error: then nothing is held, and the next start of a
// picture asks again.
void ScreenSaverInhibitor::inhibit() {
    if (pending_ || cookie_) {
        // A renewed wish to stay awake cancels a release queued during a pending request.
        releaseWhenAnswered_ = false;
        return;
    }
    QDBusMessage message = Call("Inhibit");
    message << QStringLiteral("Corvina") << QStringLiteral("Playing a video");
    pending_ = true;
    auto* watcher = new QDBusPendingCallWatcher(  // deletes itself when answered
        QDBusConnection::sessionBus().asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                pending_ = false;
                const QDBusPendingReply<uint> reply = *call;
                if (reply.isError()) {
                    return;
                }
                cookie_ = reply.value();
                if (releaseWhenAnswered_ || !wanted_) {
                    releaseWhenAnswered_ = false;
                    release();
                }
            });
}

void ScreenSaverInhibitor::release() {
    if (pending_) {
        releaseWhenAnswered_ = true;
        return;
    }
    if (!cookie_) {
        return;
    }
    QDBusMessage message = Call("UnInhibit");
    message << *cookie_;
    // The cookie is cleared before sending, so a second release finds nothing to undo.
    cookie_.reset();
    QDBusConnection::sessionBus().call(message, QDBus::NoBlock);
}

}  // namespace velloro::gui
