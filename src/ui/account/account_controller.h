#pragma once

#include "account/account_provider.h"
#include "lock/lock_provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace quorvi {

// The account tab's logic: what the profile header, the account-number section and the sign-in
// methods row show, and the actions of the actions card (sync now, lock now, sign out). The
// screen holds layout only.
//
// Signing out here only signs the account out: the application root's AccountTunnelLink follows
// every sign-out by stopping the tunnel (for at most six seconds) and removing the account's servers.
class AccountController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Profile: all change together with the account's profile.
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY profileChanged)
    Q_PROPERTY(QString profileTitle READ profileTitle NOTIFY profileChanged)
    Q_PROPERTY(QString accountNumber READ accountNumber NOTIFY profileChanged)
    Q_PROPERTY(QString planText READ planText NOTIFY profileChanged)
    Q_PROPERTY(int deviceCount READ deviceCount NOTIFY profileChanged)
    Q_PROPERTY(bool showMethods READ showMethods NOTIFY profileChanged)
    Q_PROPERTY(QString methodsSummary READ methodsSummary NOTIFY profileChanged)
    // The lock row: only when the lock has loaded and a PIN is set.
    Q_PROPERTY(bool canLockNow READ canLockNow NOTIFY canLockNowChanged)
    Q_PROPERTY(bool syncing READ syncing NOTIFY syncingChanged)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)

public:
    // With the app's models from the registry (as QML creates it).
    explicit AccountController(QObject *parent = nullptr);
    AccountController(AccountProvider *account, LockProvider *lock, QObject *parent = nullptr);

    bool signedIn() const;
    QString profileTitle() const;
    QString accountNumber() const;
    QString planText() const;
    int deviceCount() const;
    bool showMethods() const;
    QString methodsSummary() const;
    bool canLockNow() const;
    bool syncing() const { return m_syncing; }
    bool signingOut() const { return m_signingOut; }

    // The header's title: the e-mail, else "Аккаунт " and the account number, else "—".
    static QString profileTitleFor(const QString &email, const QString &accountNumber);
    // "Привязано: фраза, email, Google" (those linked, in this order), or that none is linked.
    static QString summariseMethods(const MeResponse &me);

    // Fetches the account's configuration now; ignored while a sync runs. Ends with `notice`
    // "Synced just now", or "Sync failed" when the fetch did not get an answer.
    Q_INVOKABLE void syncNow();
    // Puts the account number on the clipboard; `notice` says so.
    Q_INVOKABLE void copyAccountNumber();
    Q_INVOKABLE void lockNow();
    // Signs out (the screen has asked first); ignored while a sign-out runs. `signedOut` follows.
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void profileChanged();
    void canLockNowChanged();
    void syncingChanged();
    void signingOutChanged();
    // A short message for the bottom of the window, shown for about `milliseconds`.
    void notice(const QString &text, int milliseconds);
    void signedOut();

private:
    QCoro::Task<> runSync();
    QCoro::Task<> runSignOut();
    const std::optional<MeResponse> &me() const;
    void setSyncing(bool syncing);
    void setSigningOut(bool signingOut);

    QPointer<AccountProvider> m_account;
    QPointer<LockProvider> m_lock;
    bool m_syncing = false;
    bool m_signingOut = false;
};

} // namespace quorvi
