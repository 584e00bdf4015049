#pragma once

#include "account/account_config_binder.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <memory>

namespace quorvi {

class AccountProvider;
class TunnelProvider;

// The domain glue between the account and the tunnel that follows the sign-in state: while the
// account holds a session (and the application is not locked), an AccountConfigBinder keeps the
// account's tunnel configuration and the tunnel's server list in step; signing out (or locking)
// stops and drops it, and the next sign-in starts a fresh one. Whenever the account goes from signed
// in to signed out (the user signed out, or the session ended on its own), the tunnel is
// disconnected (waiting at most disconnectTimeout) and the account's servers and credentials are
// removed from the tunnel's stored list. The application root owns one for the whole run.
class AccountTunnelLink : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds disconnectTimeout = std::chrono::seconds(6);

    AccountTunnelLink(AccountProvider &account, TunnelProvider &tunnel, QObject *parent = nullptr);
    // Each binder it starts gets `binderOptions`.
    AccountTunnelLink(AccountProvider &account, TunnelProvider &tunnel,
                      AccountConfigBinder::Options binderOptions, QObject *parent = nullptr);
    ~AccountTunnelLink() override;

    // The binder while one runs; null otherwise.
    AccountConfigBinder *binder() const { return m_binder.get(); }
    bool isActive() const { return bool(m_binder); }

    // While held, no binder runs (the app lock sets it).
    void setSuspended(bool suspended);
    bool isSuspended() const { return m_suspended; }

Q_SIGNALS:
    void activeChanged();
    // The tunnel was stopped and the account's servers removed after a sign-out.
    void accountStateCleared();

private:
    void update();
    void followSignIn();
    QCoro::Task<> clearAccountState();

    AccountProvider &m_account;
    TunnelProvider &m_tunnel;
    AccountConfigBinder::Options m_binderOptions;
    std::unique_ptr<AccountConfigBinder> m_binder;
    bool m_suspended = false;
    bool m_wasSignedIn = false;
};

} // namespace quorvi
