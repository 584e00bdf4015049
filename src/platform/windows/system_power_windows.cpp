#include "core/log.h"
#include "platform/system_power.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <windows.h>
#include <wtsapi32.h>

namespace quorvi::platform {

namespace {
const Log log(lcPlatform, u"SystemEventService: ");

// Windows broadcasts WM_POWERBROADCAST to every top-level window. Qt hands each copy to the
// application's native event filters, so one suspend or resume may be seen several times (once per
// window), and a resume is announced twice anyway: PBT_APMRESUMEAUTOMATIC always, then
// PBT_APMRESUMESUSPEND when a user is present. The source therefore reports a change of the power
// state, not every message: one "willSleep" per suspend and one "wake" per resume.
class WindowsPowerSource final : public SystemPowerSource, public QAbstractNativeEventFilter
{
public:
    explicit WindowsPowerSource(QObject *parent)
        : SystemPowerSource(parent)
    {
        if (QCoreApplication *app = QCoreApplication::instance()) {
            app->installNativeEventFilter(this);
        } else {
            log(QStringLiteral("no application object; a resume is noticed by the heartbeat only"));
        }
        // Window focus is deliberately not watched: switching windows is not a return to the
        // machine. The session's unlock (WM_WTSSESSION_CHANGE, delivered to windows registered with
        // WTSRegisterSessionNotification) is.
    }

    ~WindowsPowerSource() override
    {
        if (QCoreApplication *app = QCoreApplication::instance()) {
            app->removeNativeEventFilter(this);
        }
    }

    WindowsPowerSource(const WindowsPowerSource &) = delete;
    WindowsPowerSource &operator=(const WindowsPowerSource &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        Q_UNUSED(result);
        if (eventType != "windows_generic_MSG" || !message) {
            return false;
        }
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_WTSSESSION_CHANGE) {
            if (msg->wParam == WTS_SESSION_UNLOCK && !m_unlockSeen) {
                // Each registered window gets its copy: report one unlock per lock.
                m_unlockSeen = true;
                Q_EMIT notification(hostnotification::didBecomeActive);
            } else if (msg->wParam == WTS_SESSION_LOCK) {
                m_unlockSeen = false;
            }
            return false;
        }
        if (msg->message != WM_POWERBROADCAST) {
            return false;
        }
        switch (msg->wParam) {
        case PBT_APMSUSPEND:
            if (!m_suspended) {
                m_suspended = true;
                Q_EMIT notification(hostnotification::willSleep);
            }
            break;
        case PBT_APMRESUMEAUTOMATIC:
        case PBT_APMRESUMESUSPEND:
            if (m_suspended) {
                m_suspended = false;
                Q_EMIT notification(hostnotification::wake);
            }
            break;
        default:
            break;
        }
        // The message goes on to Qt and the window procedure as usual.
        return false;
    }

private:
    bool m_unlockSeen = true;
    // Whether a suspend was reported and its resume not yet. A resume whose suspend was never seen
    // (the program had no window then) is left to the heartbeat, which notices the long gap.
    bool m_suspended = false;
};
} // namespace

SystemPowerSource *createSystemPowerSource(QObject *parent)
{
    return new WindowsPowerSource(parent);
}

} // namespace quorvi::platform
