/*
 * Folds application state, window visibility, session lock and sleep into one background flag. The
 * watch functions connect Qt's and the system's signals to the setters; each setter stores its
 * input and calls update(), which recomputes the flag and emits only when it differs.
 */
#include "platform/app_lifecycle.h"

#include <QGuiApplication>

namespace quorvi {

AppLifecycle::AppLifecycle(QObject *parent)
    : QObject(parent)
{
}

void AppLifecycle::watchApplication()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app) {
        return;
    }
    QObject::connect(app, &QGuiApplication::applicationStateChanged, this,
                     &AppLifecycle::setApplicationState);
    // The connection reports later changes only, so the present state is fed in by hand.
    setApplicationState(QGuiApplication::applicationState());
}

void AppLifecycle::watchWindow(QWindow *window)
{
    // Disconnected first, or a window watched earlier would go on overwriting the visibility of
    // the new one.
    QObject::disconnect(m_windowConnection);
    m_window = window;
    if (!window) {
        // With no window, a leftover Minimized or Hidden must not hold the flag at true.
        setWindowVisibility(QWindow::Windowed);
        return;
    }
    m_windowConnection
        = QObject::connect(window, &QWindow::visibilityChanged, this, &AppLifecycle::setWindowVisibility);
    setWindowVisibility(window->visibility());
}

void AppLifecycle::watchSystemEvents(SystemEventService &events)
{
    QObject::connect(&events, &SystemEventService::event, this, &AppLifecycle::handleSystemEvent);
}

void AppLifecycle::setApplicationState(Qt::ApplicationState state)
{
    // Only a step into Active ends the lock: Inactive then Active clears it, a repeated Active
    // does not.
    if (state == Qt::ApplicationActive && m_applicationState != Qt::ApplicationActive) {
        m_sessionLocked = false;
    }
    m_applicationState = state;
    update();
}

void AppLifecycle::setWindowVisibility(QWindow::Visibility visibility)
{
    m_windowVisibility = visibility;
    update();
}

void AppLifecycle::handleSystemEvent(SystemEvent event)
{
    switch (event) {
    case SystemEvent::WillSleep:
        m_asleep = true;
        update();
        break;
    case SystemEvent::Wake:
        // Setting the flag here gives update() something to undo: listeners get true, then false
        // if no other input holds. Already in the background, no extra signal is sent.
        if (!m_asleep && !m_background) {
            // A sleep nobody announced: it began and ended now, as far as anyone can tell.
            m_background = true;
            Q_EMIT backgroundChanged(true);
        }
        m_asleep = false;
        update();
        break;
    case SystemEvent::SessionLocked:
        m_sessionLocked = true;
        update();
        break;
    case SystemEvent::Foreground:
        // The user is back at the machine: the session is open again.
        m_sessionLocked = false;
        update();
        break;
    }
}

void AppLifecycle::update()
{
    // Qt::ApplicationInactive (another window has the focus) is deliberately not counted.
    const bool applicationAway
        = m_applicationState == Qt::ApplicationHidden || m_applicationState == Qt::ApplicationSuspended;
    const bool windowAway = m_windowVisibility == QWindow::Minimized || m_windowVisibility == QWindow::Hidden;
    const bool background = applicationAway || windowAway || m_sessionLocked || m_asleep;
    if (background != m_background) {
        m_background = background;
        Q_EMIT backgroundChanged(background);
    }
}

} // namespace quorvi
