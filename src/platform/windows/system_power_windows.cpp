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
        // machine. The session's unlock is: Windows sends WM_WTSSESSION_CHANGE only to windows
        // registered for it, so a message-only window of our own is registered.
        watchSession();
    }

    ~WindowsPowerSource() override
    {
        if (m_sessionWindow) {
            if (m_sessionRegistered) {
                WTSUnRegisterSessionNotification(m_sessionWindow);
            }
            DestroyWindow(m_sessionWindow);
        }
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
    static constexpr wchar_t kWindowClass[] = L"QuorviSessionWatch";

    void watchSession()
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &WindowsPowerSource::sessionWindowProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kWindowClass;
        // A second source in the same process finds the class registered already.
        if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            log(QStringLiteral("cannot register the session window class (error %1); unlocks are not noticed")
                    .arg(GetLastError()));
            return;
        }
        m_sessionWindow = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
        if (!m_sessionWindow) {
            log(QStringLiteral("cannot create the session window (error %1); unlocks are not noticed")
                    .arg(GetLastError()));
            return;
        }
        SetWindowLongPtrW(m_sessionWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_sessionRegistered = WTSRegisterSessionNotification(m_sessionWindow, NOTIFY_FOR_THIS_SESSION) != FALSE;
        if (!m_sessionRegistered) {
            log(QStringLiteral("session notifications refused (error %1); unlocks are not noticed")
                    .arg(GetLastError()));
        }
    }

    static LRESULT CALLBACK sessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_WTSSESSION_CHANGE) {
            auto *self = reinterpret_cast<WindowsPowerSource *>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (self) {
                self->sessionChanged(wParam);
            }
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void sessionChanged(WPARAM change)
    {
        if (change == WTS_SESSION_UNLOCK && !m_unlockSeen) {
            // One unlock reported per lock.
            m_unlockSeen = true;
            Q_EMIT notification(hostnotification::didBecomeActive);
        } else if (change == WTS_SESSION_LOCK) {
            m_unlockSeen = false;
        }
    }

    HWND m_sessionWindow = nullptr;
    bool m_sessionRegistered = false;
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
