#pragma once

#include <QObject>

#include <chrono>
#include <memory>

namespace quorvi {

class AccountConfigBinder;
class AccountProvider;
class TunnelProvider;

// The domain glue between the account and the tunnel that follows the sign-in state: while the
// account holds a session (and the application is not locked), an AccountConfigBinder keeps the
// account's tunnel configuration and the tunnel's server list in step; signing out (or locking)
// stops and drops it, and the next sign-in starts a fresh one. The application root owns one for the
// whole run.
class AccountTunnelLink : public QObject
{
    Q_OBJECT

public:
    AccountTunnelLink(AccountProvider &account, TunnelProvider &tunnel, QObject *parent = nullptr);
    AccountTunnelLink(AccountProvider &account, TunnelProvider &tunnel,
                      std::chrono::milliseconds refreshInterval, QObject *parent = nullptr);
    ~AccountTunnelLink() override;

    // The binder while one runs; null otherwise.
    AccountConfigBinder *binder() const { return m_binder.get(); }
    bool isActive() const { return bool(m_binder); }

    // While held, no binder runs (the app lock sets it).
    void setSuspended(bool suspended);
    bool isSuspended() const { return m_suspended; }

Q_SIGNALS:
    void activeChanged();

private:
    void update();

    AccountProvider &m_account;
    TunnelProvider &m_tunnel;
    std::chrono::milliseconds m_refreshInterval;
    std::unique_ptr<AccountConfigBinder> m_binder;
    bool m_suspended = false;
};

} // namespace quorvi
