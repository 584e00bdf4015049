/*
 * Turns the tunnel's state into what a status bar and a kill-switch warning display. Nothing is
 * cached: the getters read the tunnel when asked, and the constructor forwards its signals so that
 * bindings read again. kind() reduces the state to the cases the bar knows, and the label, the
 * button's text and its action all branch on it, so the three agree.
 */
#include "ui/shell/connection_status.h"

#include "tunnel/tunnel_error_text.h"
#include "tunnel/tunnel_provider.h"
#include "ui/model_registry.h"
#include "ui/shell/language_change_watcher.h"

namespace quorvi {

ConnectionStatus::ConnectionStatus(QObject *parent)
    : ConnectionStatus(ModelRegistry::instance().get<TunnelProvider>(), parent)
{
}

ConnectionStatus::ConnectionStatus(TunnelProvider *tunnel, QObject *parent)
    : QObject(parent)
    , m_tunnel(tunnel)
{
    if (m_tunnel) {
        connect(m_tunnel, &TunnelProvider::stateChanged, this, &ConnectionStatus::barChanged);
        connect(m_tunnel, &TunnelProvider::stateChanged, this, &ConnectionStatus::killSwitchWarningChanged);
        connect(m_tunnel, &TunnelProvider::errorChanged, this, &ConnectionStatus::barChanged);
        connect(m_tunnel, &TunnelProvider::reconnectingChanged, this, &ConnectionStatus::barChanged);
        connect(&m_tunnel->servers(), &ServerList::activeChanged, this, &ConnectionStatus::barChanged);
        connect(&m_tunnel->settings(), &TunnelSettings::killSwitchChanged, this,
                &ConnectionStatus::killSwitchWarningChanged);
    }
    // Only the bar has translated text; the warning's property is a plain bool, so a new language
    // leaves it alone.
    connect(new LanguageChangeWatcher(this), &LanguageChangeWatcher::languageChanged, this,
            &ConnectionStatus::barChanged);
}

// None hides the bar, for a settled tunnel as well as a missing one. Any other kind therefore
// proves that m_tunnel is set, which label() and runAction() rely on when they use it unchecked.
ConnectionStatus::Kind ConnectionStatus::kind() const
{
    if (!m_tunnel) {
        return Kind::None;
    }
    switch (m_tunnel->state()) {
    case TunnelProvider::State::Connecting:
        return Kind::Connecting;
    case TunnelProvider::State::Disconnecting:
        return Kind::Disconnecting;
    case TunnelProvider::State::Error:
        return Kind::Error;
    case TunnelProvider::State::Disconnected:
    case TunnelProvider::State::Connected:
        break;
    }
    return Kind::None;
}

QString ConnectionStatus::errorText(const TunnelProvider &tunnel)
{
    return tunnelErrorText(tunnel.errorKind(), tunnel.errorDetails());
}

QString ConnectionStatus::label() const
{
    switch (kind()) {
    case Kind::Connecting: {
        QString text = tunnelStateText(TunnelProvider::State::Connecting, m_tunnel->isReconnecting());
        // With no active server the state text stands alone, without the separator.
        if (const auto active = m_tunnel->servers().activeConfig()) {
            text += QStringLiteral(" · ") + ServerList::configLabel(*active);
        }
        return text;
    }
    case Kind::Disconnecting:
        return qtTrId("disconnecting");
    case Kind::Error:
        return errorText(*m_tunnel);
    case Kind::None:
        break;
    }
    return {};
}

QString ConnectionStatus::actionText() const
{
    switch (kind()) {
    case Kind::Connecting:
        return qtTrId("cancel");
    case Kind::Error:
        return qtTrId("retry");
    case Kind::Disconnecting:
    case Kind::None:
        break;
    }
    return {};
}

bool ConnectionStatus::killSwitchWarningVisible() const
{
    if (!m_tunnel || !m_tunnel->settings().killSwitch()) {
        return false;
    }
    const auto state = m_tunnel->state();
    // With the kill switch on, Disconnected, Disconnecting and Error give true.
    return state != TunnelProvider::State::Connected && state != TunnelProvider::State::Connecting;
}

// The state is read again at the press, not taken from the button as drawn: if the tunnel has
// connected in the meantime, kind() is None and nothing happens.
void ConnectionStatus::runAction()
{
    switch (kind()) {
    case Kind::Connecting:
        m_tunnel->disconnect();
        break;
    case Kind::Error:
        m_tunnel->connect();
        break;
    case Kind::Disconnecting:
    case Kind::None:
        break;
    }
}

void ConnectionStatus::disableKillSwitch()
{
    if (m_tunnel) {
        m_tunnel->setKillSwitch(false);
    }
}

} // namespace quorvi
