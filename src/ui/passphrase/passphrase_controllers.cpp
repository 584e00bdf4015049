/*
 * Backs the pages for signing up and signing in with a passphrase, both working through an
 * AccountProvider. On sign-up, generate() starts the coroutine run(), which stores the new
 * credentials in m_result; copy() and saveFile() work from that until finish() drops it after the
 * user's confirmation. On sign-in, submit() checks the fields and starts its own run(), which
 * announces success only. Failures reach the pages through the provider's login error, which
 * errorText() puts into words with passphraseErrorText().
 */
#include "passphrase_controllers.h"

#include "core/log.h"
#include "ui/login/login_controller.h"
#include "ui/model_registry.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvi {

namespace {

const Log log(lcAccount, u"PassphraseSignupScreen: ");

using LoginError = AccountProvider::LoginError;

// A location without a path and one whose folder does not exist both give "", so defaultFolder()
// can move on to its second choice with a single test.
QString standardFolder(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() || !QDir(path).exists() ? QString() : path;
}

} // namespace

QString passphraseErrorText(LoginError kind, const QString &details, bool signup)
{
    switch (kind) {
    case LoginError::None:
        return {};
    case LoginError::InvalidCredentials:
        // A sign-up passes no credentials in, so a text about wrong ones would mislead; it takes
        // the generic text below instead.
        if (!signup) {
            return qtTrId("passphraseErrInvalid");
        }
        break;
    case LoginError::ServerUrlMissing:
        return qtTrId("passphraseErrServerMissing");
    case LoginError::NetworkError:
        return qtTrId("passphraseErrNetwork");
    case LoginError::CertificateRefused:
        return qtTrId("errServerIdentity");
    case LoginError::ServerError:
        return qtTrId("passphraseErrServer");
    case LoginError::TooManyAttempts:
        return LoginController::errorTextFor(kind, details);
    default:
        break;
    }
    // The provider's details win; without them the enum's own key stands in. InvalidCredentials on
    // a sign-up with empty details thus shows the code "InvalidCredentials".
    const QString code = details.isEmpty()
        ? QString::fromLatin1(QMetaEnum::fromType<LoginError>().valueToKey(int(kind)))
        : details;
    return (signup ? qtTrId("passphraseErrSignupFailed") : qtTrId("passphraseErrLoginFailed")).arg(code);
}

// ---- PassphraseSignupController -----------------------------------------------------------------

PassphraseSignupController::PassphraseSignupController(QObject *parent)
    : PassphraseSignupController(ModelRegistry::instance().get<AccountProvider>(), parent)
{
}

PassphraseSignupController::PassphraseSignupController(AccountProvider *account, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_downloads([] { return standardFolder(QStandardPaths::DownloadLocation); })
    , m_documents([] { return standardFolder(QStandardPaths::DocumentsLocation); })
{
    // busy() and errorText() read the provider's state, so its changes are announced again as this
    // object's own. Without a provider there is nothing to connect, and generate() does nothing.
    if (account) {
        connect(account, &AccountProvider::busyChanged, this, &PassphraseSignupController::busyChanged);
        connect(account, &AccountProvider::loginErrorChanged, this,
                &PassphraseSignupController::errorTextChanged);
    }
}

PassphraseSignupController::~PassphraseSignupController()
{
    forget();
}

void PassphraseSignupController::setLocale(const QString &locale)
{
    if (m_locale != locale) {
        m_locale = locale;
        Q_EMIT localeChanged();
    }
}

bool PassphraseSignupController::busy() const
{
    // The provider's own state counts too, so an operation started elsewhere on the same provider
    // also holds back generate().
    return m_running || (m_account && m_account->busy());
}

QString PassphraseSignupController::errorText() const
{
    // Once credentials are held the account exists, so an error the provider reports after that is
    // not shown as a failed sign-up.
    if (!m_account || m_result) {
        return {};
    }
    return passphraseErrorText(m_account->loginError(), m_account->loginErrorDetails(), true);
}

void PassphraseSignupController::setAcknowledged(bool acknowledged)
{
    if (m_acknowledged != acknowledged) {
        m_acknowledged = acknowledged;
        Q_EMIT acknowledgedChanged();
    }
}

QString PassphraseSignupController::fileNameFor(const QString &accountNumber)
{
    // Dropping everything but letters, digits and "-" leaves no path separator or dot in the name:
    // "AB/C.2-3" gives "quorvi-account-ABC2-3.txt".
    QString safe = accountNumber;
    safe.remove(QRegularExpression(u"[^A-Za-z0-9-]"_qs));
    return u"quorvi-account-"_qs + safe + u".txt"_qs;
}

QString PassphraseSignupController::suggestedFileName() const
{
    return m_result ? fileNameFor(m_result->accountNumber) : QString();
}

QUrl PassphraseSignupController::defaultFolder() const
{
    // The folders are looked up on each call rather than remembered. setFolderLookups() may pass
    // empty functions, and calling one of those would throw, hence the tests before both calls.
    QString folder = m_downloads ? m_downloads() : QString();
    if (folder.isEmpty() && m_documents) {
        folder = m_documents();
    }
    return folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder);
}

void PassphraseSignupController::setFolderLookups(FolderLookup downloads, FolderLookup documents)
{
    m_downloads = std::move(downloads);
    m_documents = std::move(documents);
}

QString PassphraseSignupController::credentialsText() const
{
    // Both values go into one arg() call, which fills the placeholders in a single pass; with
    // chained calls a "%2" inside the first value would be replaced as well.
    return m_result ? qtTrId("passphraseFileBody").arg(m_result->accountNumber, m_result->passphrase)
                    : QString();
}

void PassphraseSignupController::generate()
{
    // Credentials still held block a new sign-up: a second result would replace a passphrase the
    // user has not yet confirmed keeping.
    if (busy() || m_result || !m_account) {
        return;
    }
    run();
}

QCoro::Task<> PassphraseSignupController::run()
{
    // The page may destroy the controller while the request is under way, so after every wait the
    // members are touched only if this pointer still holds.
    QPointer<PassphraseSignupController> self(this);
    m_running = true;
    Q_EMIT busyChanged();
    // The credentials go on screen the moment the account exists: the session is taken after
    // this, and the profile and configuration fetches (however slow, or failing) after that. The
    // sign-up is over then; those fetches keep nothing here busy.
    bool shown = false;
    // The callback refers to `shown` in this coroutine's frame, so the provider may call it only
    // until passphraseSignup() completes and must not keep it for later.
    const auto show = [self, &shown](const PassphraseSignupResult &created) {
        if (!self) {
            return;
        }
        shown = true;
        self->m_running = false;
        Q_EMIT self->busyChanged();
        self->m_result = created;
        // A confirmation belongs to one set of credentials, so it is cleared before the new ones
        // are announced.
        self->setAcknowledged(false);
        Q_EMIT self->credentialsChanged();
        // errorText() turns empty as soon as m_result is set, without any signal from the
        // provider, so the change is announced here.
        Q_EMIT self->errorTextChanged();
    };
    const std::optional<PassphraseSignupResult> result
        = co_await m_account->passphraseSignup(LoginController::languageFor(m_locale), show);
    // Once shown (and perhaps confirmed, and a new sign-up started, meanwhile) nothing more here.
    if (!self || shown) {
        co_return;
    }
    // Reached when the callback never ran. With an empty result the sign-up failed, and the
    // message comes from the provider's login error.
    m_running = false;
    Q_EMIT busyChanged();
    // An account provider that answered without announcing the account first.
    if (result) {
        show(*result);
    }
}

void PassphraseSignupController::copy(int which)
{
    if (!m_result) {
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    switch (which) {
    case 0:
        clipboard->setText(m_result->accountNumber);
        Q_EMIT notice(qtTrId("passphraseCopied"));
        break;
    case 1:
        clipboard->setText(m_result->passphrase);
        Q_EMIT notice(qtTrId("passphraseCopied"));
        break;
    // Any number other than 0 and 1 ends here, not only 2.
    default:
        clipboard->setText(credentialsText());
        Q_EMIT notice(qtTrId("passphraseBothCopied"));
        break;
    }
}

bool PassphraseSignupController::saveFile()
{
    if (!m_result) {
        return false;
    }
    const QString folder = defaultFolder().toLocalFile();
    if (folder.isEmpty()) {
        logWarning(log, u"saving the credentials file failed: no downloads or documents folder"_qs);
        Q_EMIT notice(qtTrId("passphraseFileSaveFailed").arg(qtTrId("passphraseFileNoFolder")));
        return false;
    }
    const QDir dir(folder);
    const QString name = suggestedFileName();
    const QString stem = name.chopped(4); // without ".txt"
    const QByteArray text = credentialsText().toUtf8();
    QString reason;
    // A new file each time: one of the same name (an earlier account's credentials, perhaps) is
    // never replaced. Created only if absent, so a file appearing meanwhile is not overwritten.
    for (int n = 1; n <= 1000; ++n) {
        // The first try uses the plain name, later ones a counter before the extension:
        // "quorvi-account-AB.txt", then "quorvi-account-AB (2).txt". After 1000 taken names the
        // loop gives up with the last open error as the reason.
        const QString path = dir.filePath(n == 1 ? name : stem + u" ("_qs + QString::number(n) + u").txt"_qs);
        QFile file(path);
        // The file holds a secret: only its owner may read it, from its creation on.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            reason = file.errorString();
            // A taken name is worth another try under the next number. If no such file exists, the
            // folder itself refuses (no write permission, for instance) and another name would not
            // help.
            if (QFileInfo::exists(path)) {
                continue;
            }
            break;
        }
        // QFile buffers writes, so write() can accept all bytes although the disk is full. flush()
        // brings that error out here, before success is announced.
        if (file.write(text) != text.size() || !file.flush()) {
            // The reason is read before close() and remove(), which may replace the file's error.
            // Removing the file keeps a cut-off copy from passing for the saved credentials.
            reason = file.errorString();
            file.close();
            file.remove();
            break;
        }
        file.close();
        Q_EMIT notice(qtTrId("passphraseFileSaved").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    logWarning(log, u"saving the credentials file failed: "_qs + reason);
    Q_EMIT notice(qtTrId("passphraseFileSaveFailed").arg(reason));
    return false;
}

void PassphraseSignupController::finish()
{
    if (!m_result || !m_acknowledged) {
        return;
    }
    // The credentials go before the signals, so a handler that reads the properties already finds
    // them empty.
    forget();
    Q_EMIT credentialsChanged();
    Q_EMIT finished();
}

// Shared by finish() and the destructor. It emits nothing itself, so a caller whose listeners are
// still there has to announce the change.
void PassphraseSignupController::forget()
{
    if (m_result) {
        m_result->passphrase.fill(QLatin1Char(' '));
        m_result.reset();
    }
    m_acknowledged = false;
}

// ---- PassphraseLoginController ------------------------------------------------------------------

PassphraseLoginController::PassphraseLoginController(QObject *parent)
    : PassphraseLoginController(ModelRegistry::instance().get<AccountProvider>(), parent)
{
}

PassphraseLoginController::PassphraseLoginController(AccountProvider *account, QObject *parent)
    : QObject(parent)
    , m_account(account)
{
    // Both provider signals lead to one signal here, which is the notifier of `busy` and of
    // `errorText`.
    if (account) {
        connect(account, &AccountProvider::busyChanged, this,
                &PassphraseLoginController::accountStateChanged);
        connect(account, &AccountProvider::loginErrorChanged, this,
                &PassphraseLoginController::accountStateChanged);
    }
}

void PassphraseLoginController::setLocale(const QString &locale)
{
    if (m_locale != locale) {
        m_locale = locale;
        Q_EMIT localeChanged();
    }
}

bool PassphraseLoginController::busy() const
{
    return m_account && m_account->busy();
}

QString PassphraseLoginController::errorText() const
{
    return m_account ? passphraseErrorText(m_account->loginError(), m_account->loginErrorDetails(), false)
                     : QString();
}

void PassphraseLoginController::setShowPassphrase(bool show)
{
    if (m_showPassphrase != show) {
        m_showPassphrase = show;
        Q_EMIT showPassphraseChanged();
    }
}

QString PassphraseLoginController::formatAccountNumber(const QString &text)
{
    QString kept;
    // Characters outside the set are skipped, not refused: "abcd 1efg9h" keeps ABCD, drops the
    // space, "1" and "9", and ends as "ABCD-EFGH". The "-" is dropped and put back in the same
    // way, so formatting an already formatted number changes nothing.
    for (const QChar c : text.toUpper()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'2' && c <= u'7')) {
            kept.append(c);
        }
        if (kept.size() == 8) {
            break;
        }
    }
    // Exactly four characters stay without a "-"; it appears with the fifth, so deleting back to
    // four also removes it.
    if (kept.size() > 4) {
        kept.insert(4, u'-');
    }
    return kept;
}

QString PassphraseLoginController::requiredError(const QString &text) const
{
    return text.trimmed().isEmpty() ? qtTrId("fieldRequired") : QString();
}

bool PassphraseLoginController::submit(const QString &accountNumber, const QString &passphrase)
{
    // Set before the checks, so that submitting an empty form makes the field errors appear.
    // Nothing in this class clears it again.
    if (!m_validated) {
        m_validated = true;
        Q_EMIT validatedChanged();
    }
    // Trimming serves this test only: a passphrase of blanks is refused, while outer blanks around
    // other text are passed on.
    if (!m_account || busy() || !requiredError(accountNumber).isEmpty()
        || !requiredError(passphrase).isEmpty()) {
        return false;
    }
    run(accountNumber, passphrase);
    return true;
}

// The texts are taken by value because the coroutine outlives submit(), whose references may be
// gone once the request is waiting.
QCoro::Task<> PassphraseLoginController::run(QString accountNumber, QString passphrase)
{
    QPointer<PassphraseLoginController> self(this);
    const bool ok = co_await m_account->passphraseLogin(accountNumber, LoginController::languageFor(m_locale),
                                                        passphrase);
    // A refused sign-in emits nothing here; its text arrives through errorText() when the
    // provider's login error changes.
    if (self && ok) {
        Q_EMIT signedIn();
    }
}

} // namespace quorvi
