#pragma once

#include "account/account_provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

namespace quorvi {

// The sign-in screen's logic: which tab is shown, the field rules of both forms, the show-password
// flags, the text of a failed sign-in, the language sent with every request, and the hand-off to
// AccountProvider. The screen holds layout only.
class LoginController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The interface locale ("en", "ru_RU", "kk", ...); the request language is derived from it.
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QString currentLanguage READ currentLanguage NOTIFY localeChanged)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(bool showSignInPassword READ showSignInPassword WRITE setShowSignInPassword NOTIFY formChanged)
    Q_PROPERTY(bool showSignUpPassword READ showSignUpPassword WRITE setShowSignUpPassword NOTIFY formChanged)
    // Field errors appear once a form has been submitted.
    Q_PROPERTY(bool signInValidated READ signInValidated NOTIFY formChanged)
    Q_PROPERTY(bool signUpValidated READ signUpValidated NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY accountStateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY accountStateChanged)
    Q_PROPERTY(QString otherWaysText READ otherWaysText NOTIFY localeChanged)
    Q_PROPERTY(QString passphraseText READ passphraseText NOTIFY localeChanged)

public:
    enum Tab { SignInTab = 0, SignUpTab = 1 };
    Q_ENUM(Tab)

    // With the app's models from the registry (as QML creates it).
    explicit LoginController(QObject *parent = nullptr);
    LoginController(AccountProvider *account, QObject *parent = nullptr);

    QString locale() const { return m_locale; }
    void setLocale(const QString &locale);
    QString currentLanguage() const { return languageFor(m_locale); }
    int tab() const { return m_tab; }
    void setTab(int tab);
    bool showSignInPassword() const { return m_showSignInPassword; }
    void setShowSignInPassword(bool show);
    bool showSignUpPassword() const { return m_showSignUpPassword; }
    void setShowSignUpPassword(bool show);
    bool signInValidated() const { return m_signInValidated; }
    bool signUpValidated() const { return m_signUpValidated; }
    bool busy() const;
    QString errorText() const;
    QString otherWaysText() const;
    QString passphraseText() const;

    // The request language of a locale: "ru", "en", "zh" or "fa"; "" for any other language.
    static QString languageFor(const QString &locale);
    // The banner text of a failed sign-in; "" for none. Kinds without a text of their own show
    // the failure code (`details`) inside a generic message.
    static QString errorTextFor(AccountProvider::LoginError kind, const QString &details);

    // Field errors: "" when valid.
    Q_INVOKABLE QString emailError(const QString &email) const;
    Q_INVOKABLE QString passwordError(const QString &password) const;
    Q_INVOKABLE QString newPasswordError(const QString &password) const;

    // Validate the form and, when it is valid and nothing runs, start the sign-in (sign-up).
    // True when a request was started.
    Q_INVOKABLE bool submitSignIn(const QString &email, const QString &password);
    Q_INVOKABLE bool submitSignUp(const QString &email, const QString &password);

    // The other ways in; ignored while a request runs.
    Q_INVOKABLE void chooseQr();
    Q_INVOKABLE void choosePassphraseLogin();
    Q_INVOKABLE void choosePassphraseSignup();

    // Called once the screen is shown: switches the account model to the built-in service address
    // after the current frame.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void localeChanged();
    void tabChanged();
    void formChanged();
    void accountStateChanged();
    void qrRequested();
    void passphraseLoginRequested();
    void passphraseSignupRequested();

private:
    QPointer<AccountProvider> m_account;
    QString m_locale;
    int m_tab = SignInTab;
    bool m_showSignInPassword = false;
    bool m_showSignUpPassword = false;
    bool m_signInValidated = false;
    bool m_signUpValidated = false;
};

} // namespace quorvi
