#include "login_controller.h"

#include "account/account_provider.h"

#include <QLocale>
#include <QTimer>

namespace quorvi {

LoginController::LoginController(QObject *parent)
    : QObject(parent)
{
}

void LoginController::setAccount(AccountProvider *account)
{
    if (m_account == account) {
        return;
    }
    disconnect(m_accountConnection);
    m_account = account;
    if (account) {
        m_accountConnection = connect(account, &AccountProvider::changed, this,
                                      &LoginController::accountStateChanged);
    }
    Q_EMIT accountChanged();
    Q_EMIT accountStateChanged();
}

void LoginController::setLocale(const QString &locale)
{
    if (m_locale == locale) {
        return;
    }
    m_locale = locale;
    Q_EMIT localeChanged();
}

void LoginController::setTab(int tab)
{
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
    return m_account && m_account->busy();
}

QString LoginController::errorText() const
{
    return m_account ? errorTextFor(m_account->loginErrorText()) : QString();
}

QString LoginController::otherWaysText() const
{
    return currentLanguage() == u"ru" ? QStringLiteral("Другие способы") : QStringLiteral("Other ways");
}

QString LoginController::passphraseText() const
{
    return currentLanguage() == u"ru" ? QStringLiteral("Фраза") : QStringLiteral("Passphrase");
}

QString LoginController::languageFor(const QString &locale)
{
    if (locale.trimmed().isEmpty()) {
        return {};
    }
    // QLocale maps withdrawn codes ("iw", "in") to their current ones.
    const QLocale parsed(locale.trimmed());
    if (parsed.language() == QLocale::C || parsed.language() == QLocale::AnyLanguage) {
        return {};
    }
    const QString code = QLocale::languageToCode(parsed.language()).toLower();
    static const QStringList sent { u"ru"_qs, u"en"_qs, u"zh"_qs, u"fa"_qs };
    return sent.contains(code) ? code : QString();
}

QString LoginController::errorTextFor(const QString &code)
{
    if (code.isEmpty()) {
        return {};
    }
    if (code == u"invalid_credentials") {
        return qtTrId("errInvalidCredentials");
    }
    if (code == u"refresh_rejected") {
        return qtTrId("errSessionExpired");
    }
    if (code == u"email_taken") {
        return qtTrId("emailAlreadyRegistered");
    }
    if (code == u"weak_password") {
        return qtTrId("passwordTooWeak");
    }
    if (code == u"server_url_missing") {
        return qtTrId("errServerUnreachable");
    }
    if (code == u"network_error") {
        return qtTrId("errNetworkError");
    }
    if (code == u"server_error") {
        return qtTrId("errServerError");
    }
    if (code == u"unexpected_error") {
        return qtTrId("errUnexpectedError");
    }
    return qtTrId("errLoginFailedGeneric").arg(code);
}

QString LoginController::emailError(const QString &email) const
{
    return email.contains(u'@') ? QString() : QStringLiteral("invalid");
}

QString LoginController::passwordError(const QString &password) const
{
    return password.isEmpty() ? QStringLiteral("required") : QString();
}

QString LoginController::newPasswordError(const QString &password) const
{
    if (password.isEmpty()) {
        return QStringLiteral("required");
    }
    return password.size() < 8 ? qtTrId("passwordTooWeak") : QString();
}

bool LoginController::submitSignIn(const QString &email, const QString &password)
{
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
    if (!m_signUpValidated) {
        m_signUpValidated = true;
        Q_EMIT formChanged();
    }
    if (!m_account || busy() || !emailError(email).isEmpty() || !newPasswordError(password).isEmpty()) {
        return false;
    }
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
    QTimer::singleShot(0, this, [this] {
        if (m_account) {
            m_account->setServerUrl();
        }
    });
}

} // namespace quorvi
