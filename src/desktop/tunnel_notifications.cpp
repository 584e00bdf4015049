/*
 * Compares the tunnel's state and the kill switch with what was last seen, and sends a
 * notification when a session starts, fails or leaves traffic blocked. Both signals lead to
 * `onChanged`, which works everything out afresh and sends at most one notification per call. The
 * remembered values are updated even when nothing is shown, so news held back while the window is
 * in front does not turn up later.
 */
#include "desktop/tunnel_notifications.h"

#include "platform/notifier.h"
#include "tunnel/server_list.h"
#include "tunnel/tunnel_error_text.h"
#include "tunnel/tunnel_provider.h"

namespace quorvi::desktop {

namespace {
using State = TunnelProvider::State;
using ErrorKind = TunnelProvider::ErrorKind;

// Why the tunnel failed, in the words the window's status bar uses.
QString errorText(const TunnelProvider &tunnel)
{
    return tunnelErrorText(tunnel.errorKind(), tunnel.errorDetails());
}
} // namespace

// Starts from the tunnel's present condition, so a session or a block that already exists is not
// announced as new. `blocking()` reads `m_tunnel`, which must therefore stay declared before
// `m_blocking`.
TunnelNotifications::TunnelNotifications(TunnelProvider &tunnel, Notifier &notifier, InFront windowInFront,
                                         Locked locked, QObject *parent)
    : QObject(parent)
    , m_tunnel(tunnel)
    , m_notifier(notifier)
    , m_windowInFront(std::move(windowInFront))
    , m_locked(std::move(locked))
    , m_previousState(int(tunnel.state()))
    , m_sessionAnnounced(tunnel.state() == State::Connected)
    , m_blocking(blocking())
{
    connect(&tunnel, &TunnelProvider::stateChanged, this, &TunnelNotifications::onChanged);
    connect(&tunnel.settings(), &TunnelSettings::killSwitchChanged, this, &TunnelNotifications::onChanged);
}

// Disconnecting and Error count as blocking too, not just Disconnected; while connecting, nothing
// is reported as blocked.
bool TunnelNotifications::blocking() const
{
    const State state = m_tunnel.state();
    return m_tunnel.settings().killSwitch() && state != State::Connected && state != State::Connecting;
}

void TunnelNotifications::onChanged()
{
    const State state = m_tunnel.state();
    const State previous = State(m_previousState);
    m_previousState = int(state);
    const bool quiet = m_windowInFront && m_windowInFront();
    const bool locked = m_locked && m_locked();
    const bool wasBlocking = m_blocking;
    m_blocking = blocking();
    const bool newlyBlocking = m_blocking && !wasBlocking;

    // The flag outlives Connecting: Connected, Connecting, Connected gives one notification.
    // Disconnected or Error ends the session, and the next Connected is announced again.
    if (state == State::Connected && !m_sessionAnnounced) {
        m_sessionAnnounced = true;
        if (!quiet) {
            const auto active = m_tunnel.servers().activeConfig();
            m_notifier.notify(
                qtTrId("desktopNotifyConnectedTitle"),
                locked || !active
                    ? qtTrId("desktopNotifyConnectedLockedBody")
                    : qtTrId("desktopNotifyConnectedBody").arg(ServerList::configLabel(*active)));
        }
        return;
    }
    if (state == State::Disconnected) {
        m_sessionAnnounced = false;
    }
    // The previous state matters because a kill switch change also comes here: turned on during
    // Error, it skips this branch and is announced as a block below.
    if (state == State::Error && previous != State::Error) {
        const bool wasUp = m_sessionAnnounced;
        m_sessionAnnounced = false;
        // A refused verification is the user's own answer.
        if (m_tunnel.errorKind() == ErrorKind::BiometricCanceled) {
            return;
        }
        if (!quiet) {
            // The engine's details may name the server.
            QString body = locked ? qtTrId("desktopNotifyLockedErrorBody") : errorText(m_tunnel);
            // The block is told in the same notification; the return below keeps it from being
            // sent a second time.
            if (m_blocking) {
                body += u'\n' + qtTrId("desktopNotifyBlockedBody");
            }
            m_notifier.notify(wasUp ? qtTrId("desktopNotifyLostTitle") : qtTrId("desktopNotifyFailedTitle"),
                              body);
        }
        return;
    }
    if (newlyBlocking && !quiet) {
        m_notifier.notify(qtTrId("desktopNotifyBlockedTitle"), qtTrId("desktopNotifyBlockedBody"));
    }
}

} // namespace quorvi::desktop
