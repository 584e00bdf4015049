#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace quorvi {

class TunnelProvider;

namespace desktop {

class Notifier;

// Tells the user through the system's notifications what the tunnel did while they were not
// looking: connected, disconnected by an error (or could not connect), and the kill switch
// blocking traffic with no tunnel up. Nothing is said while the window is in front (the user sees
// it there, and the changes they click there need no notification). An engine's own reconnect is
// not a new connection. While the application is locked a notification names no server and gives
// no engine details (the screen may be seen by someone who may not open the window).
class TunnelNotifications : public QObject
{
    Q_OBJECT

public:
    using InFront = std::function<bool()>;
    using Locked = std::function<bool()>;

    // `locked` tells whether the application is locked (none: never).
    TunnelNotifications(TunnelProvider &tunnel, Notifier &notifier, InFront windowInFront, Locked locked = {},
                        QObject *parent = nullptr);

private:
    void onChanged();
    bool blocking() const;

    TunnelProvider &m_tunnel;
    Notifier &m_notifier;
    InFront m_windowInFront;
    Locked m_locked;
    int m_previousState = 0;
    bool m_sessionAnnounced = false;
    bool m_blocking = false;
};

} // namespace desktop
} // namespace quorvi
