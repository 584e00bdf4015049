#include "account_controller.h"

#include "core/log.h"
#include "ui/model_registry.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quorvi {

namespace {
const Log log(lcUi, u"AccountScreen: ");
// me() returns a reference, so the "no profile" result has to be an object that outlives the call.
const std::optional<MeResponse> kNoProfile;
} // namespace

AccountController::AccountController(QObject *parent)
    : AccountController(ModelRegistry::instance().get<AccountProvider>(),
                        ModelRegistry::instance().get<LockProvider>(), parent)
{
}

AccountController::AccountController(AccountProvider *account, LockProvider *lock, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_lock(lock)
{
    if (lock) {
        connect(lock, &LockProvider::loadedChanged, this, &AccountController::canLockNowChanged);
        connect(lock, &LockProvider::hasPinChanged, this, &AccountController::canLockNowChanged);
    }
    if (account) {
        connect(account, &AccountProvider::meChanged, this, &AccountController::profileChanged);
        connect(account, &AccountProvider::signedInChanged, this, &AccountController::profileChanged);
    }
}

// Being signed out hides the profile even if the provider still holds one. The callers here use
// the returned reference within the same call and never keep it across a co_await.
const std::optional<MeResponse> &AccountController::me() const
{
    return m_account && m_account->isSignedIn() ? m_account->me() : kNoProfile;
}

bool AccountController::signedIn() const
{
    return m_account && m_account->isSignedIn();
}

QString AccountController::profileTitleFor(const QString &email, const QString &accountNumber)
{
    if (!email.isEmpty()) {
        return email;
    }
    if (!accountNumber.isEmpty()) {
        return qtTrId("accountTitleWithNumber").arg(accountNumber);
    }
    return QStringLiteral("—");
}

QString AccountController::profileTitle() const
{
    const auto &profile = me();
    // Two empty strings reach the last branch of profileTitleFor(), so being signed out shows the
    // same dash as a profile with neither value.
    return profile ? profileTitleFor(profile->email, profile->accountNumber) : profileTitleFor({}, {});
}

QString AccountController::accountNumber() const
{
    const auto &profile = me();
    return profile ? profile->accountNumber : QString();
}

QString AccountController::planText() const
{
    const auto &profile = me();
    return profile ? profile->plan : QStringLiteral("—");
}

int AccountController::deviceCount() const
{
    const auto &profile = me();
    return profile ? int(profile->deviceCount) : 0;
}

bool AccountController::showMethods() const
{
    const auto &profile = me();
    return profile && (profile->hasPassphrase || profile->hasPassword || !profile->oauthProvider.isEmpty());
}

QString AccountController::summariseMethods(const MeResponse &me)
{
    QStringList linked;
    if (me.hasPassphrase) {
        linked << qtTrId("accountMethodPhraseShort");
    }
    if (me.hasPassword) {
        linked << qtTrId("accountMethodEmailShort");
    }
    if (me.oauthProvider == QLatin1String("google")) {
        linked << QStringLiteral("Google");
    }
    if (linked.isEmpty()) {
        return qtTrId("accountMethodsNone");
    }
    return qtTrId("accountMethodsLinked").arg(linked.join(QStringLiteral(", ")));
}

QString AccountController::methodsSummary() const
{
    const auto &profile = me();
    return profile ? summariseMethods(*profile) : summariseMethods(MeResponse {});
}

bool AccountController::canLockNow() const
{
    return m_lock && m_lock->loaded() && m_lock->hasPin();
}

void AccountController::setSyncing(bool syncing)
{
    if (m_syncing != syncing) {
        m_syncing = syncing;
        Q_EMIT syncingChanged();
    }
}

void AccountController::setSigningOut(bool signingOut)
{
    if (m_signingOut != signingOut) {
        m_signingOut = signingOut;
        Q_EMIT signingOutChanged();
    }
}

void AccountController::syncNow()
{
    // runSync() sets the flag before it first suspends, so a second call during the request ends
    // here. It also uses the account without a null test, which makes this check its precondition.
    if (m_syncing || !m_account) {
        return;
    }
    runSync();
}

QCoro::Task<> AccountController::runSync()
{
    QPointer<AccountController> self(this);
    QPointer<AccountProvider> account = m_account;
    setSyncing(true);
    bool ok = false;
    try {
        ok = co_await account->syncConfig();
    } catch (...) {
        logWarning(log, QStringLiteral("sync failed: ") + describeException(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    setSyncing(false);
    if (ok) {
        Q_EMIT notice(qtTrId("syncedJustNow"), 2000);
    } else {
        Q_EMIT notice(qtTrId("syncFailed"), 3000);
    }
}

void AccountController::copyAccountNumber()
{
    const QString number = accountNumber();
    // Without a number the clipboard keeps what it holds instead of being overwritten with empty
    // text.
    if (number.isEmpty()) {
        return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(number);
    }
    Q_EMIT notice(qtTrId("accountCopied"), 2000);
}

void AccountController::lockNow()
{
    // This test also guarantees that m_lock is not null in the call below.
    if (canLockNow()) {
        m_lock->lockNow();
    }
}

void AccountController::signOut()
{
    if (m_signingOut || !m_account) {
        return;
    }
    runSignOut();
}

QCoro::Task<> AccountController::runSignOut()
{
    QPointer<AccountController> self(this);
    QPointer<AccountProvider> account = m_account;
    setSigningOut(true);
    try {
        co_await account->logout();
    } catch (...) {
        logWarning(log, QStringLiteral("sign-out failed: ") + describeException(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    setSigningOut(false);
    Q_EMIT signedOut();
}

} // namespace quorvi
