/*
 * Reports which sign-in methods the account profile has and runs changes to them one at a time
 * through the account API. The status getters read the provider's current profile on each call, so
 * no copy is kept here and its change signal is simply passed on. The four change requests check
 * their preconditions and then share one coroutine, run(), which holds the busy flag, turns the
 * outcome into text and signals it.
 */
#include "auth_methods_controller.h"

#include "account/account_errors.h"
#include "core/log.h"
#include "ui/model_registry.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quorvi {

namespace {
const Log log(lcUi, u"AuthMethodsScreen: ");
} // namespace

AuthMethodsController::AuthMethodsController(QObject *parent)
    : AuthMethodsController(ModelRegistry::instance().get<AccountProvider>(),
                            ModelRegistry::instance().get<AccountApi>(), parent)
{
}

AuthMethodsController::AuthMethodsController(AccountProvider *account, AccountApi *api, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_api(api)
{
    // Without a provider there is nothing to forward, and the status getters answer false or an
    // empty string.
    if (account) {
        connect(account, &AccountProvider::meChanged, this, &AuthMethodsController::profileChanged);
    }
}

bool AuthMethodsController::hasPassphrase() const
{
    return m_account && m_account->me() && m_account->me()->hasPassphrase;
}

bool AuthMethodsController::hasPassword() const
{
    return m_account && m_account->me() && m_account->me()->hasPassword;
}

bool AuthMethodsController::googleLinked() const
{
    return m_account && m_account->me() && m_account->me()->oauthProvider == QLatin1String("google");
}

QString AuthMethodsController::emailSubtitle() const
{
    // A true hasPassword() proves that the provider and its profile both exist, so they are
    // dereferenced without another check.
    return hasPassword() ? m_account->me()->email : QString();
}

// Rethrowing lets the catch clauses choose the text by type. The pointer must not be null, since
// std::rethrow_exception is undefined for one. Being static, it needs no live controller when
// run() calls it after an await.
QString AuthMethodsController::errorText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &e) {
        if (e.apiMessage() == QLatin1String("last_auth_method")) {
            return qtTrId("accountMethodLastOne");
        }
        if (e.apiMessage() == QLatin1String("email_taken")) {
            return qtTrId("accountMethodEmailTaken");
        }
        return qtTrId("accountMethodFailed").arg(e.message());
    } catch (const AuthException &e) {
        return qtTrId("accountMethodAuthError").arg(e.code());
    } catch (const AccountStateError &e) {
        return e.message();
    } catch (...) {
        return qtTrId("accountMethodFailed").arg(describeException(std::current_exception()));
    }
}

QString AuthMethodsController::emailError(const QString &email) const
{
    return email.contains(QLatin1Char('@')) ? QString() : qtTrId("accountEmailInvalid");
}

QString AuthMethodsController::passwordError(const QString &password) const
{
    // Counts UTF-16 units without trimming: 7 are too short, 8 pass, and spaces count.
    return password.size() >= 8 ? QString() : qtTrId("accountPasswordShort");
}

bool AuthMethodsController::emailFormValid(const QString &email, const QString &password) const
{
    return emailError(email).isEmpty() && passwordError(password).isEmpty();
}

void AuthMethodsController::setBusy(bool busy)
{
    if (m_busy != busy) {
        m_busy = busy;
        Q_EMIT busyChanged();
    }
}

void AuthMethodsController::attachEmail(const QString &email, const QString &password)
{
    if (m_busy || !m_api || !emailFormValid(email, password)) {
        return;
    }
    // QCoro starts the coroutine at once and lets it run on after the task is dropped, so busy is
    // set before control returns to the caller.
    run(Operation::AttachEmail, email.trimmed(), password);
}

void AuthMethodsController::detachEmail()
{
    if (!m_busy && m_api) {
        run(Operation::DetachEmail, {}, {});
    }
}

void AuthMethodsController::attachPassphrase()
{
    if (!m_busy && m_api) {
        run(Operation::AttachPassphrase, {}, {});
    }
}

void AuthMethodsController::detachPassphrase()
{
    if (!m_busy && m_api) {
        run(Operation::DetachPassphrase, {}, {});
    }
}

// The strings are taken by value because the coroutine can outlive the call, and references to the
// caller's strings could dangle after a co_await.
QCoro::Task<> AuthMethodsController::run(Operation operation, QString email, QString password)
{
    QPointer<AuthMethodsController> self(this);
    QPointer<AccountApi> api = m_api;
    setBusy(true);
    QString text;
    QString passphrase;
    try {
        switch (operation) {
        case Operation::AttachEmail:
            co_await api->attachEmail(email, password);
            text = qtTrId("accountEmailAttached");
            break;
        case Operation::DetachEmail:
            co_await api->detachEmail();
            text = qtTrId("accountEmailRemoved");
            break;
        case Operation::AttachPassphrase:
            // Leaves `text` empty so that the result goes out through passphraseIssued. If the
            // call throws, `passphrase` stays empty and the error text goes out as a message.
            passphrase = co_await api->attachPassphrase();
            break;
        case Operation::DetachPassphrase:
            co_await api->detachPassphrase();
            text = qtTrId("accountPassphraseRemoved");
            break;
        }
    } catch (...) {
        // The failure's text names the code only; no secret travels in these exceptions.
        logWarning(log, QStringLiteral("operation failed: ") + describeException(std::current_exception()));
        text = errorText(std::current_exception());
    }
    password.fill(QLatin1Char(' '));
    // The controller can be destroyed during the await. Between the await and this check only
    // locals and static or free functions are used; members are touched again below.
    if (!self) {
        co_return;
    }
    // Cleared before the outcome is signalled, so a handler that starts the next operation is not
    // turned away as busy.
    setBusy(false);
    if (!passphrase.isEmpty()) {
        Q_EMIT passphraseIssued(passphrase);
    } else if (!text.isEmpty()) {
        Q_EMIT message(text);
    }
}

void AuthMethodsController::copy(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(text);
    }
    Q_EMIT message(qtTrId("accountCopied"));
}

} // namespace quorvi
