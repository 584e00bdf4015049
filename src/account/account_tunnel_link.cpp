#include "account/account_tunnel_link.h"

#include "account/account_config_binder.h"
#include "account/account_provider.h"
#include "core/async.h"
#include "core/log.h"
#include "tunnel/tunnel_provider.h"

#include <QPointer>

namespace quorvi {

namespace {
const Log log(lcAccount, u"[account_tunnel_link] ");

// Gives the disconnect a value to return, so that the optional from awaitWithTimeout() can tell an
// ended disconnect (true) from a timeout (none).
QCoro::Task<bool> disconnected(TunnelProvider *tunnel)
{
    co_await tunnel->disconnect();
    co_return true;
}
} // namespace

AccountTunnelLink::AccountTunnelLink(AccountProvider &account, TunnelProvider &tunnel, QObject *parent)
    : AccountTunnelLink(account, tunnel, AccountConfigBinder::Options {}, parent)
{
}

AccountTunnelLink::AccountTunnelLink(AccountProvider &account, TunnelProvider &tunnel,
                                     AccountConfigBinder::Options binderOptions, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_tunnel(tunnel)
    , m_binderOptions(std::move(binderOptions))
{
    connect(&m_account, &AccountProvider::loadedChanged, this, &AccountTunnelLink::update);
    connect(&m_account, &AccountProvider::signedInChanged, this, &AccountTunnelLink::followSignIn);
    m_wasSignedIn = m_account.isSignedIn();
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

void AccountTunnelLink::followSignIn()
{
    const bool signedIn = m_account.isSignedIn();
    const bool signedOut = m_wasSignedIn && !signedIn;
    m_wasSignedIn = signedIn;
    // Drops the binder first, so that it is gone before the clean-up removes the account's
    // servers.
    update();
    if (signedOut) {
        clearAccountState();
    }
}

QCoro::Task<> AccountTunnelLink::clearAccountState()
{
    QPointer<AccountTunnelLink> self(this);
    TunnelProvider *tunnel = &m_tunnel;
    try {
        if (tunnel->state() != TunnelProvider::State::Disconnected) {
            const std::optional<bool> stopped
                = co_await awaitWithTimeout(disconnected(tunnel), disconnectTimeout);
            if (!stopped) {
                logWarning(log, QStringLiteral("the tunnel did not stop in time after the sign-out"));
            }
        }
    } catch (...) {
        logWarning(log,
                   QStringLiteral("stopping the tunnel after the sign-out failed: ")
                       + describeException(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    try {
        co_await tunnel->resetAccountState();
    } catch (...) {
        logWarning(log,
                   QStringLiteral("removing the account's servers failed: ")
                       + describeException(std::current_exception()));
    }
    if (self) {
        Q_EMIT accountStateCleared();
    }
}

void AccountTunnelLink::update()
{
    const bool wanted = m_account.loaded() && m_account.isSignedIn() && !m_suspended;
    if (wanted == bool(m_binder)) {
        return;
    }
    if (wanted) {
        m_binder = std::make_unique<AccountConfigBinder>(m_account, m_tunnel, m_binderOptions);
        m_binder->start();
    } else {
        m_binder.reset();
    }
    Q_EMIT activeChanged();
}

} // namespace quorvi
