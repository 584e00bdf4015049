#pragma once

#include "account/account_provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

#include <functional>
#include <optional>

namespace quorvi {

// The text of a failed passphrase sign-up or sign-in; "" for none. `signup` chooses the generic
// text ("the account was not created" or "sign-in failed", with the code).
QString passphraseErrorText(AccountProvider::LoginError kind, const QString &details, bool signup);

// Creating an anonymous account: asks the service for an account number and a five-word
// passphrase (the account is signed in at once), then shows both once, to copy or save into a text
// file in the downloads folder, until the user confirms they kept them. The credentials are held
// and shown the moment the service created the account, before the new session is taken and the
// main window with its fetches follows. It lives as long as the window's gate, since the main
// window replaces the sign-in pages the moment the account exists.
class PassphraseSignupController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool disclosing READ disclosing NOTIFY credentialsChanged)
    Q_PROPERTY(QString accountNumber READ accountNumber NOTIFY credentialsChanged)
    Q_PROPERTY(QString passphrase READ passphrase NOTIFY credentialsChanged)
    Q_PROPERTY(bool acknowledged READ acknowledged WRITE setAcknowledged NOTIFY acknowledgedChanged)
    Q_PROPERTY(QString suggestedFileName READ suggestedFileName NOTIFY credentialsChanged)
    Q_PROPERTY(QUrl defaultFolder READ defaultFolder CONSTANT)

public:
    // Where the credentials file goes: the downloads folder, else the documents folder; "" for none.
    using FolderLookup = std::function<QString()>;

    // With the app's models from the registry (as QML creates it).
    explicit PassphraseSignupController(QObject *parent = nullptr);
    PassphraseSignupController(AccountProvider *account, QObject *parent = nullptr);
    ~PassphraseSignupController() override;

    QString locale() const { return m_locale; }
    void setLocale(const QString &locale);
    bool busy() const;
    QString errorText() const;
    bool disclosing() const { return m_result.has_value(); }
    QString accountNumber() const { return m_result ? m_result->accountNumber : QString(); }
    QString passphrase() const { return m_result ? m_result->passphrase : QString(); }
    bool acknowledged() const { return m_acknowledged; }
    void setAcknowledged(bool acknowledged);
    QString suggestedFileName() const;
    QUrl defaultFolder() const;

    // Replaces how the downloads and documents folders are found (tests).
    void setFolderLookups(FolderLookup downloads, FolderLookup documents);

    // The text of the credentials file and of "copy both".
    QString credentialsText() const;
    // "quorvi-account-" + the number without anything but letters, digits and "-" + ".txt".
    static QString fileNameFor(const QString &accountNumber);

    Q_INVOKABLE void generate();
    // Puts the account number (0), the passphrase (1) or both as the credentials text (2) on the
    // clipboard and announces it.
    Q_INVOKABLE void copy(int which);
    // Writes the credentials text into a new file in the default folder (readable by the user
    // only), under the suggested name or, when a file of that name is there, the first free
    // "name (2).txt", "name (3).txt" ...; announces where, or why it failed. True when written.
    Q_INVOKABLE bool saveFile();
    // The user confirmed they kept the credentials: they are forgotten here.
    Q_INVOKABLE void finish();

Q_SIGNALS:
    void localeChanged();
    void busyChanged();
    void errorTextChanged();
    void credentialsChanged();
    void acknowledgedChanged();
    void notice(const QString &text);
    void finished();

private:
    QCoro::Task<> run();
    void forget();

    QPointer<AccountProvider> m_account;
    QString m_locale;
    std::optional<PassphraseSignupResult> m_result;
    bool m_acknowledged = false;
    bool m_running = false;
    FolderLookup m_downloads;
    FolderLookup m_documents;
};

// Signing in with an account number and a passphrase.
class PassphraseLoginController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY accountStateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY accountStateChanged)
    Q_PROPERTY(bool showPassphrase READ showPassphrase WRITE setShowPassphrase NOTIFY showPassphraseChanged)
    // Field errors appear once the form has been submitted.
    Q_PROPERTY(bool validated READ validated NOTIFY validatedChanged)

public:
    // With the app's models from the registry (as QML creates it).
    explicit PassphraseLoginController(QObject *parent = nullptr);
    PassphraseLoginController(AccountProvider *account, QObject *parent = nullptr);

    QString locale() const { return m_locale; }
    void setLocale(const QString &locale);
    bool busy() const;
    QString errorText() const;
    bool showPassphrase() const { return m_showPassphrase; }
    void setShowPassphrase(bool show);
    bool validated() const { return m_validated; }

    // The account-number field after an edit: upper case, only "A"–"Z" and "2"–"7", at most 8,
    // a "-" after the fourth when there are more.
    Q_INVOKABLE static QString formatAccountNumber(const QString &text);
    // "" when valid, the "required" text when empty after trimming.
    Q_INVOKABLE QString requiredError(const QString &text) const;

    // Validates and, when valid and nothing runs, signs in with the number as shown and the
    // passphrase exactly as typed. True when a request was started.
    Q_INVOKABLE bool submit(const QString &accountNumber, const QString &passphrase);

Q_SIGNALS:
    void localeChanged();
    void accountStateChanged();
    void showPassphraseChanged();
    void validatedChanged();
    void signedIn();

private:
    QCoro::Task<> run(QString accountNumber, QString passphrase);

    QPointer<AccountProvider> m_account;
    QString m_locale;
    bool m_showPassphrase = false;
    bool m_validated = false;
};

} // namespace quorvi
