/*
 * Keeps the state of the sign-in and sign-up forms and passes valid input to an AccountProvider. A
 * submit first marks its form as validated, which lets field errors appear, then checks the model,
 * the busy state and the fields before it starts the request. Its return value says only that a
 * request was started; the outcome comes back through the model's signals, relayed as
 * accountStateChanged, after which busy and errorText are read again. The locale decides the
 * language sent with both kinds of request.
 */
#include "login_controller.h"

#include "account/account_provider.h"
#include "ui/model_registry.h"

#include <QLocale>
#include <QTimer>

namespace quorvi {

LoginController::LoginController(QObject *parent)
    : LoginController(ModelRegistry::instance().get<AccountProvider>(), parent)
{
}

LoginController::LoginController(AccountProvider *account, QObject *parent)
    : QObject(parent)
    , m_account(account)
{
    // Three model signals feed one signal because errorText depends on both the login error and
    // the signed-out reason, and shares its notifier with busy.
    if (account) {
        connect(account, &AccountProvider::busyChanged, this, &LoginController::accountStateChanged);
        connect(account, &AccountProvider::loginErrorChanged, this, &LoginController::accountStateChanged);
        connect(account, &AccountProvider::signedOutReasonChanged, this,
                &LoginController::accountStateChanged);
    }
}

void LoginController::setLocale(const QString &locale)
{
    if (m_locale == locale) {
        return;
    }
    m_locale = locale;
    // Also the notifier of currentLanguage, otherWaysText and passphraseText, so bindings fetch
    // the translated texts again after a change of locale.
    Q_EMIT localeChanged();
}

void LoginController::setTab(int tab)
{
    // QML passes a plain int; dropping other numbers keeps m_tab at 0 or 1.
    if (tab != SignInTab && tab != SignUpTab) {
        return;
    }
    if (m_tab == tab) {
        return;
    }
    m_tab = tab;
    // An error of one form does not follow to the other.
    if (m_account) {
        m_account->clearLoginError();
    }
    Q_EMIT tabChanged();
}

void LoginController::setShowSignInPassword(bool show)
{
    if (m_showSignInPassword != show) {
        m_showSignInPassword = show;
        Q_EMIT formChanged();
    }
}

void LoginController::setShowSignUpPassword(bool show)
{
    if (m_showSignUpPassword != show) {
        m_showSignUpPassword = show;
        Q_EMIT formChanged();
    }
}

bool LoginController::busy() const
{
    // A missing model counts as idle: the choose methods still emit then, while the submit methods
    // test m_account themselves.
    return m_account && m_account->busy();
}

QString LoginController::errorText() const
{
    if (!m_account) {
        return {};
    }
    // Until the next failed attempt, a session that ended on its own says so.
    if (m_account->loginError() == AccountProvider::LoginError::None
        && m_account->signedOutReason() == AccountProvider::SignedOutReason::SessionExpired) {
        return errorTextFor(AccountProvider::LoginError::SessionExpired, QString());
    }
    return errorTextFor(m_account->loginError(), m_account->loginErrorDetails());
}

QString LoginController::otherWaysText() const
{
    return qtTrId("loginOtherWays");
}

QString LoginController::passphraseText() const
{
    return qtTrId("loginPassphrase");
}

QString LoginController::languageFor(const QString &locale)
{
    if (locale.trimmed().isEmpty()) {
        return {};
    }
    // QLocale maps withdrawn codes ("iw", "in") to their current ones.
    const QLocale parsed(locale.trimmed());
    // QLocale turns a name it can't parse into the C locale, so such a name ends here with no
    // language.
    if (parsed.language() == QLocale::C || parsed.language() == QLocale::AnyLanguage) {
        return {};
    }
    // "ru_RU" becomes "ru" and is returned; "kk" is a valid language but not in the list, so the
    // result is "".
    const QString code = QLocale::languageToCode(parsed.language()).toLower();
    static const QStringList sent { u"ru"_qs, u"en"_qs, u"zh"_qs, u"fa"_qs };
    return sent.contains(code) ? code : QString();
}

QString LoginController::errorTextFor(AccountProvider::LoginError kind, const QString &details)
{
    using LoginError = AccountProvider::LoginError;
    switch (kind) {
    case LoginError::None:
        return {};
    case LoginError::InvalidCredentials:
        return qtTrId("errInvalidCredentials");
    case LoginError::SessionExpired:
        return qtTrId("errSessionExpired");
    case LoginError::EmailTaken:
        return qtTrId("emailAlreadyRegistered");
    case LoginError::WeakPassword:
        return qtTrId("passwordTooWeak");
    case LoginError::ServerUrlMissing:
    case LoginError::ServerUnreachable:
        return qtTrId("errServerUnreachable");
    case LoginError::NetworkError:
        return qtTrId("errNetworkError");
    case LoginError::CertificateRefused:
        return qtTrId("errServerIdentity");
    case LoginError::ServerError:
        return qtTrId("errServerError");
    case LoginError::Unexpected:
        return qtTrId("errUnexpectedError");
    case LoginError::TooManyAttempts:
        // The details are put into the text as the number of seconds; without them the wording
        // that has no number is used.
        return details.isEmpty() ? qtTrId("accountTooManyAttempts")
                                 : qtTrId("accountTooManyAttemptsSeconds").arg(details);
    case LoginError::DeviceLimitReached:
    case LoginError::Other:
        break;
    }
    // Shown inside a generic message, the code as the service named it.
    return qtTrId("errLoginFailedGeneric").arg(details);
}

QString LoginController::emailError(const QString &email) const
{
    // Looks for an "@" and nothing more, so other mistakes in an address show only through the
    // outcome of the request.
    return email.contains(u'@') ? QString() : qtTrId("fieldInvalid");
}

QString LoginController::passwordError(const QString &password) const
{
    // The length rule of newPasswordError is not applied to signing in, so a shorter existing
    // password can still be submitted.
    return password.isEmpty() ? qtTrId("fieldRequired") : QString();
}

QString LoginController::newPasswordError(const QString &password) const
{
    if (password.isEmpty()) {
        return qtTrId("fieldRequired");
    }
    // Counts UTF-16 units, spaces included: 7 are refused, 8 pass.
    return password.size() < 8 ? qtTrId("passwordTooWeak") : QString();
}

bool LoginController::submitSignIn(const QString &email, const QString &password)
{
    // Set before the checks so that a refused submit makes the field errors visible. It is never
    // reset, so the errors then follow the typing.
    if (!m_signInValidated) {
        m_signInValidated = true;
        Q_EMIT formChanged();
    }
    if (!m_account || busy() || !emailError(email).isEmpty() || !passwordError(password).isEmpty()) {
        return false;
    }
    // The outcome reaches the screen through the account model's state.
    m_account->login(email.trimmed(), currentLanguage(), password);
    return true;
}

bool LoginController::submitSignUp(const QString &email, const QString &password)
{
    // Separate from the sign-in flag, so submitting one form does not show errors in the other.
    if (!m_signUpValidated) {
        m_signUpValidated = true;
        Q_EMIT formChanged();
    }
    if (!m_account || busy() || !emailError(email).isEmpty() || !newPasswordError(password).isEmpty()) {
        return false;
    }
    // Only the address is trimmed; spaces in a password may belong to it.
    m_account->registerAccount(email.trimmed(), currentLanguage(), password);
    return true;
}

void LoginController::chooseQr()
{
    if (!busy()) {
        Q_EMIT qrRequested();
    }
}

void LoginController::choosePassphraseLogin()
{
    if (!busy()) {
        Q_EMIT passphraseLoginRequested();
    }
}

void LoginController::choosePassphraseSignup()
{
    if (!busy()) {
        Q_EMIT passphraseSignupRequested();
    }
}

void LoginController::start()
{
    // Runs on the next pass of the event loop. With `this` as context the call is dropped if the
    // controller is deleted first, and the model is tested inside because it may be gone by then.
    QTimer::singleShot(0, this, [this] {
        if (m_account) {
            m_account->setServerUrl();
        }
    });
}

} // namespace quorvi
