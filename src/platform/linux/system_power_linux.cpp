#include "core/log.h"
#include "platform/system_power.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <unistd.h>

namespace quorvi::platform {

namespace {
const Log log(lcPlatform, u"SystemEventService: ");

// logind announces a sleep on the system bus: PrepareForSleep(true) just before the system
// sleeps, PrepareForSleep(false) once it has resumed.
const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString prepareForSleep = QStringLiteral("PrepareForSleep");
const QString logindSession = QStringLiteral("org.freedesktop.login1.Session");
// The desktop's screen saver on the session bus: ActiveChanged(true) when it starts (most desktops
// lock the session with it), ActiveChanged(false) when it ends.
const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

class LogindPowerSource final : public SystemPowerSource
{
    Q_OBJECT

public:
    explicit LogindPowerSource(QObject *parent)
        : SystemPowerSource(parent)
    {
        // Window focus is deliberately not watched: switching windows is not a return to the
        // machine, and must not restart a connect in progress.
        watchLogind();
        watchUserReturn();
    }

private Q_SLOTS:
    void onPrepareForSleep(bool start)
    {
        Q_EMIT notification(start ? hostnotification::willSleep : hostnotification::wake);
    }

    void onSessionLocked() { Q_EMIT notification(hostnotification::sessionLocked); }
    void onSessionUnlocked() { Q_EMIT notification(hostnotification::didBecomeActive); }

    void onScreenSaverActiveChanged(bool active)
    {
        Q_EMIT notification(active ? hostnotification::sessionLocked : hostnotification::didBecomeActive);
    }

private:
    // The session's lock and unlock (logind) and the screen saver's start and end (session bus).
    // Either may be missing; then the user's leaving and return are simply not reported.
    void watchUserReturn()
    {
        QDBusConnection system = QDBusConnection::systemBus();
        if (system.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(logindService, logindPath, logindManager,
                                                               QStringLiteral("GetSessionByPID"));
            call << quint32(::getpid());
            const QDBusReply<QDBusObjectPath> session = system.call(call, QDBus::Block, 2000);
            if (session.isValid()) {
                system.connect(logindService, session.value().path(), logindSession, QStringLiteral("Lock"),
                               this, SLOT(onSessionLocked()));
                system.connect(logindService, session.value().path(), logindSession, QStringLiteral("Unlock"),
                               this, SLOT(onSessionUnlocked()));
            }
        }
        QDBusConnection sessionBus = QDBusConnection::sessionBus();
        if (sessionBus.isConnected()) {
            sessionBus.connect(screenSaverService, screenSaverPath, screenSaverService,
                               QStringLiteral("ActiveChanged"), this, SLOT(onScreenSaverActiveChanged(bool)));
        }
    }

    void watchLogind()
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        // Naming logind's service makes the connection accept the signal only from the bus peer
        // that owns that name, which only logind may own on the system bus.
        if (bus.isConnected()
            && bus.connect(logindService, logindPath, logindManager, prepareForSleep, this,
                           SLOT(onPrepareForSleep(bool)))) {
            return;
        }
        // Said once per process, however many sources are made.
        static bool reported = false;
        if (!reported) {
            reported = true;
            QString reason = bus.lastError().message();
            if (reason.isEmpty()) {
                reason = bus.isConnected() ? QStringLiteral("logind not reachable")
                                           : QStringLiteral("no system bus");
            }
            logWarning(log,
                       QStringLiteral(
                           "sleep notifications unavailable (%1); a resume is noticed by the heartbeat only")
                           .arg(reason));
        }
    }
};
} // namespace

SystemPowerSource *createSystemPowerSource(QObject *parent)
{
    return new LogindPowerSource(parent);
}

} // namespace quorvi::platform

#include "system_power_linux.moc"
