#include "core/log.h"
#include "platform/system_power.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QGuiApplication>

namespace quorvi::platform {

namespace {
const Log log(lcPlatform, u"SystemEventService: ");

// logind announces a sleep on the system bus: PrepareForSleep(true) just before the system
// sleeps, PrepareForSleep(false) once it has resumed.
const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString prepareForSleep = QStringLiteral("PrepareForSleep");

class LogindPowerSource final : public SystemPowerSource
{
    Q_OBJECT

public:
    explicit LogindPowerSource(QObject *parent)
        : SystemPowerSource(parent)
    {
        watchActivation();
        watchLogind();
    }

private Q_SLOTS:
    void onPrepareForSleep(bool start)
    {
        Q_EMIT notification(start ? hostnotification::willSleep : hostnotification::wake);
    }

private:
    void watchActivation()
    {
        // A process without a GUI application has no activation to report.
        const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        if (!app) {
            return;
        }
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) {
                Q_EMIT notification(hostnotification::didBecomeActive);
            }
        });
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
            log(QStringLiteral(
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
