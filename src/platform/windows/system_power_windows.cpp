#include "core/log.h"
#include "platform/system_power.h"
#include "platform/win32/win32.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <windows.h>
#include <wtsapi32.h>

namespace quorvi::platform {

namespace {
const Log log(lcPlatform, u"SystemEventService: ");

// The system's power broadcasts (seen by the application's native event filter, once per top-level
// window) and the session's lock and unlock (sent to a message-only window of our own) go through
// one HostEventTracker, which reports changes of state rather than every message.
class WindowsPowerSource final : public SystemPowerSource, public QAbstractNativeEventFilter
{
public:
    explicit WindowsPowerSource(QObject *parent)
        : SystemPowerSource(parent)
    {
        if (QCoreApplication *app = QCoreApplication::instance()) {
            app->installNativeEventFilter(this);
        } else {
            logWarning(log,
                       QStringLiteral("no application object; a resume is noticed by the heartbeat only"));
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
        if (msg->message == WM_POWERBROADCAST) {
            report(m_tracker.powerBroadcast(msg->wParam));
        }
        // The message goes on to Qt and the window procedure as usual.
        return false;
    }

private:
    static constexpr wchar_t kWindowClass[] = L"QuorviSessionWatch";

    void watchSession()
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &WindowsPowerSource::sessionWindowProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kWindowClass;
        // A second source in the same process finds the class registered already.
        if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            // Read before the line: the message is built later, after calls that may reset it.
            const DWORD error = GetLastError();
            logWarning(
                log,
                QStringLiteral("cannot register the session window class (error %1); unlocks are not noticed")
                    .arg(error));
            return;
        }
        m_sessionWindow
            = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
        if (!m_sessionWindow) {
            const DWORD error = GetLastError();
            logWarning(log,
                       QStringLiteral("cannot create the session window (error %1); unlocks are not noticed")
                           .arg(error));
            return;
        }
        SetWindowLongPtrW(m_sessionWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_sessionRegistered
            = WTSRegisterSessionNotification(m_sessionWindow, NOTIFY_FOR_THIS_SESSION) != FALSE;
        if (!m_sessionRegistered) {
            const DWORD error = GetLastError();
            logWarning(log,
                       QStringLiteral("session notifications refused (error %1); unlocks are not noticed")
                           .arg(error));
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

    void sessionChanged(WPARAM change) { report(m_tracker.sessionChange(change)); }

    void report(std::optional<win32::HostEvent> event)
    {
        if (!event) {
            return;
        }
        switch (*event) {
        case win32::HostEvent::WillSleep:
            Q_EMIT notification(hostnotification::willSleep);
            break;
        case win32::HostEvent::Wake:
            Q_EMIT notification(hostnotification::wake);
            break;
        case win32::HostEvent::DidBecomeActive:
            Q_EMIT notification(hostnotification::didBecomeActive);
            break;
        case win32::HostEvent::SessionLocked:
            Q_EMIT notification(hostnotification::sessionLocked);
            break;
        }
    }

    HWND m_sessionWindow = nullptr;
    bool m_sessionRegistered = false;
    win32::HostEventTracker m_tracker;
};
} // namespace

SystemPowerSource *createSystemPowerSource(QObject *parent)
{
    return new WindowsPowerSource(parent);
}

} // namespace quorvi::platform
