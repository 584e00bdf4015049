/*
 * Keeps the state of the application lock and decides when it closes and opens. load() reads the
 * choices and the PIN digest, sets the starting state, and only then begins to follow the
 * application's move to the background and back. Unlocking goes either through a fresh read and
 * comparison of the stored digest or through the system's verification prompt, and both end in
 * unlock(). Store access is asynchronous, so the object may be destroyed while a coroutine waits;
 * the coroutines that use members afterwards hold a QPointer to it. State changes after loading
 * emit their signal only when the value really differs.
 */
#include "lock/lock_provider.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "core/secure_store.h"
#include "platform/app_lifecycle.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QRandomGenerator>

namespace quorvi {

namespace {
const Log log(lcLock, u"LockProvider: ");

using Outcome = platform::UserVerification::Outcome;
using Availability = platform::UserVerification::Availability;

// Ties a policy to its stored key and to the time allowed in the background. An empty threshold
// means that coming back never locks, which differs from zero, where each recorded stay locks.
struct PolicyEntry
{
    LockProvider::LockPolicy policy;
    QStringView key;
    std::optional<std::chrono::seconds> threshold;
};

// The keys are what the preferences hold: after renaming one, an existing stored value would no
// longer match and would read as Immediate. The first row must stay the strictest, since entryFor
// falls back to it.
constexpr PolicyEntry kPolicies[] = {
    { LockProvider::LockPolicy::Immediate, u"immediate", std::chrono::seconds(0) },
    { LockProvider::LockPolicy::After1m, u"1m", std::chrono::seconds(60) },
    { LockProvider::LockPolicy::After5m, u"5m", std::chrono::seconds(300) },
    { LockProvider::LockPolicy::After15m, u"15m", std::chrono::seconds(900) },
    { LockProvider::LockPolicy::OnStartupOnly, u"startup", std::nullopt },
};

const PolicyEntry &entryFor(LockProvider::LockPolicy policy)
{
    for (const PolicyEntry &entry : kPolicies) {
        if (entry.policy == policy) {
            return entry;
        }
    }
    return kPolicies[0];
}

// Equality of two digests whose running time does not depend on where they first differ.
bool sameDigest(const QString &a, const QString &b)
{
    const QByteArray x = a.toLatin1();
    const QByteArray y = b.toLatin1();
    if (x.size() != y.size()) {
        return false;
    }
    // Differing bits are gathered with OR, so a later equal pair cannot cancel an earlier
    // mismatch: 'a' ^ 'b' is 0x61 ^ 0x62 = 0x03, and the result stays non-zero to the end.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        difference |= static_cast<unsigned char>(x[i] ^ y[i]);
    }
    return difference == 0;
}
} // namespace

// Counts a system prompt as open for as long as it lives (see enterBackground).
class LockProvider::PromptGuard
{
public:
    explicit PromptGuard(LockProvider *lock)
        : m_lock(lock)
    {
        // A count and not a flag, because an unlock prompt and a connect check can overlap: with
        // two open, closing one leaves 1 and going to the background is still ignored.
        ++m_lock->m_openPrompts;
    }
    ~PromptGuard()
    {
        // The guard lives in a coroutine's frame and can outlast the lock, hence the QPointer and
        // this test.
        if (m_lock) {
            --m_lock->m_openPrompts;
        }
    }
    // A copy would lower the count twice for a single increase.
    PromptGuard(const PromptGuard &) = delete;
    PromptGuard &operator=(const PromptGuard &) = delete;

private:
    QPointer<LockProvider> m_lock;
};

QString LockProvider::policyKey(LockPolicy policy)
{
    return entryFor(policy).key.toString();
}

// The match is exact and case-sensitive, so "5m" gives After5m while "5M", like an absent key,
// gives the strictest policy.
LockProvider::LockPolicy LockProvider::policyFromKey(const std::optional<QString> &key)
{
    if (key) {
        for (const PolicyEntry &entry : kPolicies) {
            if (entry.key == *key) {
                return entry.policy;
            }
        }
    }
    return LockPolicy::Immediate;
}

std::optional<std::chrono::seconds> LockProvider::policyThreshold(LockPolicy policy)
{
    return entryFor(policy).threshold;
}

LockProvider::LockProvider(Preferences &preferences, SecureStore &secureStore, AppLifecycle *lifecycle,
                           QObject *parent)
    : LockProvider(preferences, secureStore, lifecycle, platform::createUserVerification(), Clock::system(),
                   parent)
{
}

// Reads nothing from the stores. Until load() finishes, hasPin and locked are both false, so
// `loaded` is what tells "no PIN" from "not read yet".
LockProvider::LockProvider(Preferences &preferences, SecureStore &secureStore, AppLifecycle *lifecycle,
                           std::unique_ptr<platform::UserVerification> verification, Clock &clock,
                           QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_secureStore(secureStore)
    , m_lifecycle(lifecycle)
    , m_verification(std::move(verification))
    , m_clock(clock)
{
}

LockProvider::~LockProvider() = default;

// ---- load ---------------------------------------------------------------------------------------

QCoro::Task<> LockProvider::load()
{
    // Becomes null if the object is destroyed during one of the reads below; members must not be
    // touched after a co_await without testing it.
    QPointer<LockProvider> self(this);
    m_biometricEnabled = m_preferences.getBool(lockkeys::biometricEnabled).value_or(false);
    m_requireBiometricOnConnect = m_preferences.getBool(lockkeys::requireBiometricOnConnect).value_or(false);
    m_policy = policyFromKey(m_preferences.getString(lockkeys::policy));

    // Collected in a local so that nobody sees a half-read state while the store is being read;
    // the member is set once the answer is known.
    bool hasPin = false;
    try {
        const std::optional<QString> digest = co_await m_secureStore.read(lockkeys::pinHash);
        if (!self) {
            co_return;
        }
        // An empty digest counts as no PIN, just like an absent one.
        hasPin = digest && !digest->isEmpty();
        if (hasPin) {
            std::optional<QString> lengthEntry;
            try {
                lengthEntry = co_await m_secureStore.read(lockkeys::pinLength);
            } catch (const Error &e) {
                // Only a convenience for the lock screen; the PIN is checked without it.
                logWarning(log, QStringLiteral("could not read the PIN's length: ") + e.message());
            }
            if (!self) {
                co_return;
            }
            m_pinLength = storedLength(lengthEntry, digest);
        }
    } catch (const Error &e) {
        if (!self) {
            co_return;
        }
        // Not knowing whether a PIN is set must not open the application: lock until a later read
        // says there is none.
        logWarning(log,
                   QStringLiteral("could not read the PIN digest; locked until it can be read: ")
                       + e.message());
        hasPin = true;
        m_pinUnknown = true;
        setError(ErrorKind::StoreReadFailed, e.message());
    }
    // All values are in place before the first signal, so a handler that reads another property
    // already gets its final value. The signals go out even for values equal to the defaults, with
    // loadedChanged last.
    m_hasPin = hasPin;
    m_locked = hasPin;
    m_loaded = true;
    Q_EMIT biometricEnabledChanged();
    Q_EMIT requireBiometricOnConnectChanged();
    Q_EMIT policyChanged();
    Q_EMIT hasPinChanged();
    Q_EMIT pinLengthChanged();
    Q_EMIT lockedChanged();
    Q_EMIT loadedChanged();

    if (m_lifecycle) {
        // Connected only now because enterBackground and resume return early while m_hasPin is
        // false, so events before this point would have been lost anyway.
        QObject::connect(m_lifecycle, &AppLifecycle::backgroundChanged, this, [this](bool background) {
            if (background) {
                enterBackground();
            } else {
                resume();
            }
        });
        // The application may have gone to the background during the reads, and no signal will
        // repeat that. The stay is then counted from this moment.
        if (m_lifecycle->inBackground()) {
            enterBackground();
        }
    }
}

// ---- PIN ----------------------------------------------------------------------------------------

QString LockProvider::hashPin(const QString &pin, const QString &salt)
{
    // The stored digests depend on this exact layout; changing the order, the separator or the
    // encoding would make existing PINs fail. The base64 alphabet used for salts has no ':', so
    // the first colon marks where the salt ends.
    const QByteArray text = (salt + QLatin1Char(':') + pin).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

QString LockProvider::newSalt()
{
    // The buffer may start uninitialized because generate() fills the whole range.
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding));
}

bool LockProvider::validPinFormat(const QString &pin)
{
    if (pin.size() < 4 || pin.size() > 6) {
        return false;
    }
    // Compares with '0' to '9' because QChar::isDigit also accepts digits of other scripts: "۱۲۳۴"
    // has four characters but is refused here, while "1234" passes.
    for (const QChar c : pin) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// Writes the salt, then the digest, then the length, and changes the lock's own state only after
// the first two succeeded. The PIN is taken by value because the coroutine needs it after it has
// been suspended.
QCoro::Task<bool> LockProvider::setPin(QString pin)
{
    if (!validPinFormat(pin)) {
        co_return false;
    }
    QPointer<LockProvider> self(this);
    const QString salt = newSalt();
    const QString digest = hashPin(pin, salt);

    // The salt and the digest are two writes. Should the second fail, the first is undone so that
    // the PIN set before still verifies.
    std::optional<QString> previousSalt;
    try {
        previousSalt = co_await m_secureStore.read(lockkeys::pinSalt);
    } catch (const Error &) {
        // Nothing to restore from; the write below will tell whether the store works.
    }
    if (!self) {
        co_return false;
    }
    try {
        co_await m_secureStore.write(lockkeys::pinSalt, salt);
    } catch (const Error &e) {
        if (self) {
            logWarning(log, QStringLiteral("could not store the PIN: ") + e.message());
            setError(ErrorKind::StoreWriteFailed, e.message());
        }
        // The digest has not been touched yet, so the method can stop here with nothing to undo.
        co_return false;
    }
    if (!self) {
        co_return false;
    }
    // C++ does not allow co_await inside a catch handler. The failure is carried out of the
    // handler so that the old salt can be put back with awaited store calls below.
    std::optional<QString> digestFailure;
    try {
        co_await m_secureStore.write(lockkeys::pinHash, digest);
    } catch (const Error &e) {
        digestFailure = e.message();
    }
    if (!self) {
        co_return false;
    }
    if (digestFailure) {
        logWarning(log, QStringLiteral("could not store the PIN: ") + *digestFailure);
        setError(ErrorKind::StoreWriteFailed, *digestFailure);
        try {
            if (previousSalt) {
                co_await m_secureStore.write(lockkeys::pinSalt, *previousSalt);
            } else {
                co_await m_secureStore.remove(lockkeys::pinSalt);
            }
        } catch (const Error &restoreError) {
            logWarning(log,
                       QStringLiteral("could not restore the previous PIN salt: ") + restoreError.message());
        }
        // The lock's state was not changed: an application that was locked stays locked, and the
        // error set above tells why the PIN was not accepted.
        co_return false;
    }
    if (!self) {
        co_return false;
    }
    try {
        // A five-digit PIN is stored as "5:" followed by its digest. The entry is only a help for
        // the lock screen, so a failed write does not fail the whole operation.
        co_await m_secureStore.write(lockkeys::pinLength, QString::number(pin.size()) + u':' + digest);
    } catch (const Error &e) {
        // The entry left behind no longer matches the digest and is not believed.
        logWarning(log, QStringLiteral("could not store the PIN's length: ") + e.message());
    }
    // fill() overwrites the digits but keeps the string's length, so pin.size() below still gives
    // the right count.
    pin.fill(QLatin1Char('0'));
    if (!self) {
        co_return false;
    }
    const int length = int(pin.size());
    // The digest has just been written, so whether a PIN exists is known again, even if load()
    // could not find out.
    m_pinUnknown = false;
    clearError();
    setHasPin(true);
    setPinLength(length);
    setLocked(false);
    co_return true;
}

// Reads digest and salt anew on each attempt and keeps neither in a member, so a PIN that was just
// changed is checked against what the store holds now.
QCoro::Task<bool> LockProvider::tryUnlockWithPin(QString pin)
{
    if (!m_hasPin) {
        co_return true;
    }
    QPointer<LockProvider> self(this);
    std::optional<QString> digest;
    std::optional<QString> salt;
    try {
        digest = co_await m_secureStore.read(lockkeys::pinHash);
        // The store is reached through a member, so the second read is made only while the object
        // still exists.
        if (self) {
            salt = co_await m_secureStore.read(lockkeys::pinSalt);
        }
    } catch (const Error &e) {
        if (self) {
            logWarning(log, QStringLiteral("could not read the PIN digest: ") + e.message());
            setError(ErrorKind::StoreReadFailed, e.message());
        }
        co_return false;
    }
    if (!self) {
        co_return false;
    }
    // Both reads worked, which makes an earlier store error out of date, whether or not the PIN
    // turns out to be right.
    clearError();
    if (m_pinUnknown) {
        // The digest could not be read at start; now it could.
        m_pinUnknown = false;
        if (!digest || digest->isEmpty()) {
            logDebug(log, QStringLiteral("no PIN is stored after all; unlocked"));
            // Unlocks before dropping hasPin: in the other order, handlers of hasPinChanged would
            // see `locked` true without a PIN.
            unlock();
            setHasPin(false);
            co_return true;
        }
    }
    // Without the salt the digest cannot be recomputed, so no entry can match and the lock stays
    // closed.
    if (!digest || !salt) {
        co_return false;
    }
    if (!sameDigest(hashPin(pin, *salt), *digest)) {
        co_return false;
    }
    unlock();
    co_return true;
}

// ---- user verification --------------------------------------------------------------------------

QCoro::Task<bool> LockProvider::tryUnlockWithBiometric(QString reason)
{
    // Tested before the prompt is shown, so a user who has not switched this on never sees it.
    if (!m_hasPin || !m_biometricEnabled) {
        co_return false;
    }
    QPointer<LockProvider> self(this);
    Outcome outcome = Outcome::Failed;
    try {
        // The guard's scope is this block: the count drops as soon as the prompt answers or
        // throws, before the lock changes.
        const PromptGuard prompt(this);
        outcome = co_await m_verification->verify(reason);
    } catch (const std::exception &e) {
        logWarning(log, QStringLiteral("user verification failed: ") + QString::fromUtf8(e.what()));
        co_return false;
    } catch (...) {
        logWarning(log, QStringLiteral("user verification failed"));
        co_return false;
    }
    // Only a Verified outcome unlocks; any other answer, such as the initial Failed, leaves the
    // lock as it was.
    if (!self || outcome != Outcome::Verified) {
        co_return false;
    }
    unlock();
    co_return true;
}

// Needs no PIN and does not look at the biometric unlock setting. It uses no member after the
// wait, so it holds no QPointer of its own; the guard has one for the count.
QCoro::Task<bool> LockProvider::authenticateForConnect(QString reason)
{
    try {
        const PromptGuard prompt(this);
        const Outcome outcome = co_await m_verification->verify(reason);
        co_return outcome == Outcome::Verified;
    } catch (const std::exception &e) {
        logWarning(log, QStringLiteral("user verification failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        logWarning(log, QStringLiteral("user verification failed"));
    }
    co_return false;
}

// Asks the system anew on each call and remembers the answer for the property. A failure counts as
// "not available", and the caller gets the answer even if the object is gone by then.
QCoro::Task<bool> LockProvider::biometricAvailable()
{
    QPointer<LockProvider> self(this);
    bool available = false;
    try {
        available = (co_await m_verification->availability()) == Availability::Available;
    } catch (const std::exception &e) {
        logWarning(log,
                   QStringLiteral("user verification availability failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        logWarning(log, QStringLiteral("user verification availability failed"));
    }
    if (self && available != m_biometricAvailable) {
        m_biometricAvailable = available;
        Q_EMIT biometricAvailableChanged();
    }
    co_return available;
}

// ---- choices ------------------------------------------------------------------------------------

bool LockProvider::setBiometricEnabled(bool enabled)
{
    // The write is made even when the value is unchanged, so a successful call also clears an old
    // error. If it throws, member and signal are left alone and the interface keeps showing the
    // stored choice.
    try {
        m_preferences.setBool(lockkeys::biometricEnabled, enabled);
    } catch (const Error &e) {
        setError(ErrorKind::StoreWriteFailed, e.message());
        return false;
    }
    clearError();
    if (m_biometricEnabled != enabled) {
        m_biometricEnabled = enabled;
        Q_EMIT biometricEnabledChanged();
    }
    return true;
}

bool LockProvider::setRequireBiometricOnConnect(bool required)
{
    // Same order as in setBiometricEnabled: store first, then state, so that
    // requireBiometricOnConnect() does not report a choice that was not saved.
    try {
        m_preferences.setBool(lockkeys::requireBiometricOnConnect, required);
    } catch (const Error &e) {
        setError(ErrorKind::StoreWriteFailed, e.message());
        return false;
    }
    clearError();
    if (m_requireBiometricOnConnect != required) {
        m_requireBiometricOnConnect = required;
        Q_EMIT requireBiometricOnConnectChanged();
    }
    return true;
}

bool LockProvider::setPolicy(LockPolicy policy)
{
    try {
        // Stored by its key and not by its enum number, so the stored value does not depend on the
        // order of the enum.
        m_preferences.setString(lockkeys::policy, policyKey(policy));
    } catch (const Error &e) {
        setError(ErrorKind::StoreWriteFailed, e.message());
        return false;
    }
    clearError();
    if (m_policy != policy) {
        m_policy = policy;
        Q_EMIT policyChanged();
    }
    return true;
}

// ---- locking ------------------------------------------------------------------------------------

void LockProvider::lockNow()
{
    // Locking without a PIN would break the rule that `locked` implies `hasPin`, and no PIN would
    // be there to open it again.
    if (!m_hasPin) {
        return;
    }
    m_backgroundedAt.reset();
    setLocked(true);
}

// Only the digest decides whether a PIN exists at the next load(), so removing it is the step that
// counts. The members are left untouched on purpose; reset() changes them.
QCoro::Task<bool> LockProvider::removeStoredPin()
{
    QPointer<LockProvider> self(this);
    try {
        co_await m_secureStore.remove(lockkeys::pinHash);
    } catch (const Error &e) {
        if (self) {
            logWarning(log, QStringLiteral("could not remove the PIN: ") + e.message());
            setError(ErrorKind::StoreWriteFailed, e.message());
        }
        co_return false;
    }
    if (self) {
        clearError();
    }
    co_return true;
}

// Goes from the step that can still be refused to those that cannot change the outcome: once the
// digest is removed the result is true, and later failures show up only in `error`.
QCoro::Task<bool> LockProvider::reset()
{
    QPointer<LockProvider> self(this);
    const bool removed = co_await removeStoredPin();
    if (!self || !removed) {
        co_return false;
    }
    // The digest is gone, so there is no PIN any more; what follows only tidies up.
    std::optional<QString> failure;
    try {
        co_await m_secureStore.remove(lockkeys::pinSalt);
        co_await m_secureStore.remove(lockkeys::pinLength);
    } catch (const Error &e) {
        failure = e.message();
    }
    if (!self) {
        // The PIN itself was removed, so the answer is true even though no state is left to
        // update.
        co_return true;
    }
    // Tried even when the removals above failed. If this fails too, its message replaces the
    // earlier one.
    try {
        m_preferences.setBool(lockkeys::biometricEnabled, false);
    } catch (const Error &e) {
        failure = e.message();
    }
    if (failure) {
        logWarning(log, QStringLiteral("PIN removed, but tidying up failed: ") + *failure);
        setError(ErrorKind::StoreWriteFailed, *failure);
    } else {
        clearError();
    }
    m_pinUnknown = false;
    m_backgroundedAt.reset();
    // Before setHasPin(false), so that `locked` is never seen true without a PIN.
    setLocked(false);
    setHasPin(false);
    setPinLength(0);
    if (m_biometricEnabled) {
        m_biometricEnabled = false;
        Q_EMIT biometricEnabledChanged();
    }
    co_return true;
}

void LockProvider::enterBackground()
{
    // The system's verification prompt takes the focus from the window; that is the application's
    // own doing, not the user leaving it.
    if (!m_hasPin || m_openPrompts > 0) {
        return;
    }
    // A second call during the same stay keeps the first time, so the stay is measured from its
    // beginning.
    if (!m_backgroundedAt) {
        m_backgroundedAt = m_clock.now();
    }
}

void LockProvider::resume()
{
    if (!m_hasPin) {
        return;
    }
    // Taken and cleared before any of the later returns, so that each stay is measured on its own
    // and an old time cannot count towards the next one.
    const std::optional<QDateTime> since = m_backgroundedAt;
    m_backgroundedAt.reset();
    if (m_locked) {
        return;
    }
    const std::optional<std::chrono::seconds> threshold = policyThreshold(m_policy);
    // No threshold means OnStartupOnly. No start time means that the stay was not recorded, for
    // example because a system prompt had taken the focus.
    if (!threshold || !since) {
        return;
    }
    // With After1m the limit is 60 s = 60000 ms: a stay of 59999 ms stays open and one of 60000 ms
    // locks. Immediate compares with 0, so even a stay of 0 ms locks.
    if (since->msecsTo(m_clock.now()) >= std::chrono::milliseconds(*threshold).count()) {
        setLocked(true);
    }
}

// ---- state --------------------------------------------------------------------------------------

void LockProvider::unlock()
{
    // Forgets a recorded background time, so that a later resume() does not lock again for a stay
    // from before this unlock.
    m_backgroundedAt.reset();
    setLocked(false);
}

void LockProvider::setHasPin(bool value)
{
    if (m_hasPin != value) {
        m_hasPin = value;
        Q_EMIT hasPinChanged();
    }
}

void LockProvider::setPinLength(int length)
{
    if (m_pinLength != length) {
        m_pinLength = length;
        Q_EMIT pinLengthChanged();
    }
}

// "6:" plus the current digest has its colon at index 1: the text after it is compared with the
// digest, the text before it gives 6. An entry from an earlier PIN carries another digest and
// gives 0, meaning unknown.
int LockProvider::storedLength(const std::optional<QString> &entry, const std::optional<QString> &digest)
{
    if (!entry || !digest) {
        return 0;
    }
    const qsizetype colon = entry->indexOf(u':');
    if (colon < 0 || !sameDigest(entry->mid(colon + 1), *digest)) {
        return 0;
    }
    bool ok = false;
    const int length = entry->left(colon).toInt(&ok);
    // The range is that of validPinFormat and must change with it; "9:" with a matching digest
    // still gives 0.
    return ok && length >= 4 && length <= 6 ? length : 0;
}

// Does not check m_hasPin itself; the callers that pass true, lockNow and resume, return early
// without a PIN.
void LockProvider::setLocked(bool value)
{
    if (m_locked != value) {
        m_locked = value;
        Q_EMIT lockedChanged();
    }
}

void LockProvider::setError(ErrorKind kind, const QString &details)
{
    // Kind and details share one signal, so a repeat of the same failure stays silent while a new
    // message for the same kind is announced. clearError() comes here with None and empty details.
    if (m_error != kind || m_errorDetails != details) {
        m_error = kind;
        m_errorDetails = details;
        Q_EMIT errorChanged();
    }
}

} // namespace quorvi
