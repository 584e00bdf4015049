#pragma once

#include "platform/system_event_service.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace quorvi {

// Whether the application is in the background, as the app lock counts it on the desktop.
//
// In the background while any of these holds:
// - the main window is minimised or hidden (closed to the tray);
// - the session is locked (from the host's "session locked" to its "did become active", the
//   session's unlock or the screen saver's end);
// - the system is asleep (from "willSleep" to "wake");
// - the application is hidden or suspended as a whole (Qt::ApplicationHidden, Suspended).
// Another window in front of the main one (Qt::ApplicationInactive) is no background: the user is
// still at the machine, the window is still on screen. In the foreground when none holds. A "wake"
// that was not announced by "willSleep" (the heartbeat noticed a frozen process) counts as a
// background moment that ended at once. A session lock whose unlock goes unreported ends too when
// the application becomes active again after having been inactive (focus comes back only once
// the session is unlocked).
//
// The inputs are fed by the application, the window and the system event stream (see the watch
// functions), or directly by tests; `backgroundChanged` announces every change of the result.
class AppLifecycle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool inBackground READ inBackground NOTIFY backgroundChanged)

public:
    // Starts in the foreground: active application, visible window, session open, system awake.
    explicit AppLifecycle(QObject *parent = nullptr);

    bool inBackground() const { return m_background; }

    // Follows the application's state (needs a QGuiApplication; reads the current state now).
    void watchApplication();
    // Follows one window's visibility (the main window); replaces a window watched before.
    void watchWindow(QWindow *window);
    // Follows the system's sleep and wake.
    void watchSystemEvents(SystemEventService &events);

    // The inputs.
    void setApplicationState(Qt::ApplicationState state);
    void setWindowVisibility(QWindow::Visibility visibility);
    void handleSystemEvent(SystemEvent event);

Q_SIGNALS:
    void backgroundChanged(bool inBackground);

private:
    void update();

    Qt::ApplicationState m_applicationState = Qt::ApplicationActive;
    QWindow::Visibility m_windowVisibility = QWindow::Windowed;
    bool m_asleep = false;
    bool m_sessionLocked = false;
    bool m_background = false;
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_windowConnection;
};

} // namespace quorvi
