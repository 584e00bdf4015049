#pragma once

#include <QObject>
#include <QString>

namespace quorvi::platform {

// The names under which the host reports what happened to the system and the application.
namespace hostnotification {
// The system resumed from sleep.
inline const QString wake = QStringLiteral("wake");
// The user came back to the machine: the session was unlocked or the screen saver ended. A window
// of the application gaining focus is no such event and is never reported under this name.
inline const QString didBecomeActive = QStringLiteral("didBecomeActive");
// The system is about to sleep.
inline const QString willSleep = QStringLiteral("willSleep");
// The user left the machine: the session was locked or the screen saver started.
inline const QString sessionLocked = QStringLiteral("sessionLocked");
} // namespace hostnotification

// The host's power and activation notifications, as one signal of the names above. The platform
// source listens to the operating system only (logind and the screen saver on Linux,
// WM_POWERBROADCAST and session changes on Windows), never to the application's window focus. Tests use this
// base class as it is and emit `notification` themselves.
class SystemPowerSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // One of the names in `hostnotification`.
    void notification(const QString &name);
};

// The source of the platform the program runs on. Call it on the UI thread once a
// QCoreApplication exists. Where the operating system's notifications cannot be reached (no system
// bus, for example), the source says so once in the log and reports only what it still can.
SystemPowerSource *createSystemPowerSource(QObject *parent);

} // namespace quorvi::platform
