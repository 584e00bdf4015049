#pragma once

#include "account/account_api.h"
#include "account/account_provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <exception>

namespace quorvi {

// The sign-in methods page: which methods are linked, linking and removing the passphrase and the
// e-mail with password, the rules of the e-mail form, and the text of each outcome. Each operation
// holds `busy` while it runs; its outcome comes as `message` (a short notice), and a new
// passphrase as `passphraseIssued` (shown once, never stored or logged here).
class AuthMethodsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool hasPassphrase READ hasPassphrase NOTIFY profileChanged)
    Q_PROPERTY(bool hasPassword READ hasPassword NOTIFY profileChanged)
    Q_PROPERTY(bool googleLinked READ googleLinked NOTIFY profileChanged)
    // The e-mail shown under the e-mail method while it is linked; "" otherwise.
    Q_PROPERTY(QString emailSubtitle READ emailSubtitle NOTIFY profileChanged)

public:
    // With the app's models from the registry (as QML creates it).
    explicit AuthMethodsController(QObject *parent = nullptr);
    AuthMethodsController(AccountProvider *account, AccountApi *api, QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    bool hasPassphrase() const;
    bool hasPassword() const;
    bool googleLinked() const;
    QString emailSubtitle() const;

    // The text of a failed operation.
    static QString errorText(std::exception_ptr failure);

    // Field rules of the e-mail form: "" when valid.
    Q_INVOKABLE QString emailError(const QString &email) const;
    Q_INVOKABLE QString passwordError(const QString &password) const;
    // True when both fields are valid.
    Q_INVOKABLE bool emailFormValid(const QString &email, const QString &password) const;

    // Ignored while busy. attachEmail also ignores a form that is not valid, and trims the e-mail.
    Q_INVOKABLE void attachEmail(const QString &email, const QString &password);
    Q_INVOKABLE void detachEmail();
    Q_INVOKABLE void attachPassphrase();
    Q_INVOKABLE void detachPassphrase();
    // Puts the text on the clipboard and says so.
    Q_INVOKABLE void copy(const QString &text);

Q_SIGNALS:
    void busyChanged();
    void profileChanged();
    void message(const QString &text);
    void passphraseIssued(const QString &passphrase);

private:
    enum class Operation { AttachEmail, DetachEmail, AttachPassphrase, DetachPassphrase };
    QCoro::Task<> run(Operation operation, QString email, QString password);
    void setBusy(bool busy);

    QPointer<AccountProvider> m_account;
    QPointer<AccountApi> m_api;
    bool m_busy = false;
};

} // namespace quorvi
