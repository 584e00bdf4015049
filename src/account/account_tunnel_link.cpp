#include "account/account_tunnel_link.h"

#include "account/account_config_binder.h"
#include "account/account_provider.h"

namespace quorvi {

AccountTunnelLink::AccountTunnelLink(AccountProvider &account, TunnelProvider &tunnel, QObject *parent)
    : AccountTunnelLink(account, tunnel, AccountConfigBinder::defaultRefreshInterval, parent)
{
}

AccountTunnelLink::AccountTunnelLink(AccountProvider &account, TunnelProvider &tunnel,
                                     std::chrono::milliseconds refreshInterval, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_tunnel(tunnel)
    , m_refreshInterval(refreshInterval)
{
    connect(&m_account, &AccountProvider::loadedChanged, this, &AccountTunnelLink::update);
    connect(&m_account, &AccountProvider::signedInChanged, this, &AccountTunnelLink::update);
    update();
}

AccountTunnelLink::~AccountTunnelLink() = default;

void AccountTunnelLink::setSuspended(bool suspended)
{
    if (m_suspended != suspended) {
        m_suspended = suspended;
        update();
    }
}

void AccountTunnelLink::update()
{
    const bool wanted = m_account.loaded() && m_account.isSignedIn() && !m_suspended;
    if (wanted == bool(m_binder)) {
        return;
    }
    if (wanted) {
        m_binder = std::make_unique<AccountConfigBinder>(m_account, m_tunnel, m_refreshInterval);
        m_binder->start();
    } else {
        m_binder.reset();
    }
    Q_EMIT activeChanged();
}

} // namespace quorvi
