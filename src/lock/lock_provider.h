#pragma once

#include "core/connect_authenticator.h"
#include "platform/user_verification.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace quorvi {

class AppLifecycle;
class Clock;
class Preferences;
class SecureStore;

// Storage keys of the app lock. The PIN's digest and salt live in the secure store; the choices
// in the preferences store. The PIN itself is never stored.
namespace lockkeys {
inline const QString pinHash = QStringLiteral("lock_pin_hash");
inline const QString pinSalt = QStringLiteral("lock_pin_salt");
// The PIN's number of digits, stored as "<count>:<digest>" so that an entry left over from an
// earlier PIN (its write failed) is recognised as stale and not believed.
inline const QString pinLength = QStringLiteral("lock_pin_length");
inline const QString biometricEnabled = QStringLiteral("lock_biometric_enabled");
inline const QString requireBiometricOnConnect = QStringLiteral("lock_require_biometric_on_connect");
inline const QString policy = QStringLiteral("lock_policy");
} // namespace lockkeys

// The app-wide model of the application lock: a numeric PIN of 4 to 6 digits (kept as a salted
// SHA-256 digest), optional unlocking through the system's user verification (Windows Hello), the
// policy for locking again after time in the background, and the separate check that the tunnel
// runs before each connect when the user asked for it.
//
// The window shows the lock screen while `hasPin` and `locked` are both true; `locked` is only
// ever true while `hasPin` is. An application with a PIN starts locked.
//
// Failures of the stores become state: `error` holds their kind (and `errorDetails` the store's
// own description, never a secret) until the next store operation succeeds; the operation reports
// failure (false) and leaves the lock as it was.
class LockProvider : public QObject, public ConnectAuthenticator
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY hasPinChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(int pinLength READ pinLength NOTIFY pinLengthChanged)
    Q_PROPERTY(LockPolicy policy READ policy NOTIFY policyChanged)
    Q_PROPERTY(bool biometricEnabled READ biometricEnabled NOTIFY biometricEnabledChanged)
    Q_PROPERTY(
        bool requireBiometricOnConnect READ requireBiometricOnConnect NOTIFY requireBiometricOnConnectChanged)
    Q_PROPERTY(bool biometricAvailable READ isBiometricAvailable NOTIFY biometricAvailableChanged)
    Q_PROPERTY(ErrorKind error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString errorDetails READ errorDetails NOTIFY errorChanged)

public:
    // When to lock again after the application has been in the background. The order is fixed
    // (it is the order the settings list them in).
    enum class LockPolicy { Immediate, After1m, After5m, After15m, OnStartupOnly };
    Q_ENUM(LockPolicy)

    enum class ErrorKind {
        None,
        StoreReadFailed, // the secure store could not be read (the lock stays as it was)
        StoreWriteFailed, // the secure store or the preferences could not be written
    };
    Q_ENUM(ErrorKind)

    // The stored key of a policy ("immediate", "1m", "5m", "15m", "startup") and back; an absent
    // or unknown key reads as Immediate.
    static QString policyKey(LockPolicy policy);
    static LockPolicy policyFromKey(const std::optional<QString> &key);
    // How long the application may stay in the background before it locks; none for OnStartupOnly.
    static std::optional<std::chrono::seconds> policyThreshold(LockPolicy policy);

    // With the platform's user verification and the system clock. `lifecycle` (not owned; may be
    // null) is followed once `load()` has finished.
    LockProvider(Preferences &preferences, SecureStore &secureStore, AppLifecycle *lifecycle,
                 QObject *parent = nullptr);
    LockProvider(Preferences &preferences, SecureStore &secureStore, AppLifecycle *lifecycle,
                 std::unique_ptr<platform::UserVerification> verification, Clock &clock,
                 QObject *parent = nullptr);
    ~LockProvider() override;

    bool loaded() const { return m_loaded; }
    bool hasPin() const { return m_hasPin; }
    bool locked() const { return m_locked; }
    // How many digits the stored PIN has; 0 when no PIN is set or the count is not known (a PIN
    // stored before the count was, or a store that could not be read).
    int pinLength() const { return m_pinLength; }
    LockPolicy policy() const { return m_policy; }
    bool biometricEnabled() const { return m_biometricEnabled; }
    bool requireBiometricOnConnect() const override { return m_requireBiometricOnConnect; }
    // The last answer of `biometricAvailable()`; false until one came.
    bool isBiometricAvailable() const { return m_biometricAvailable; }
    ErrorKind error() const { return m_error; }
    QString errorDetails() const { return m_errorDetails; }
    // When the application last went to the background; unset while in the foreground.
    std::optional<QDateTime> backgroundedAt() const { return m_backgroundedAt; }

    // Reads the choices and whether a PIN is stored, locks when one is, sets `loaded`, and starts
    // following the application's lifecycle. When the secure store cannot be read, the lock fails
    // closed: it acts as if a PIN were stored until a later read shows there is none.
    QCoro::Task<> load();

    // Stores a new PIN (a new salt every time) and unlocks. False, with nothing changed, for a PIN
    // that is not 4 to 6 ASCII digits or when the store fails.
    QCoro::Task<bool> setPin(QString pin);
    // True when `pin` is the stored PIN (then unlocks), or when no PIN is set. False when it is
    // not, or when the digest or salt is missing or cannot be read.
    QCoro::Task<bool> tryUnlockWithPin(QString pin);
    // With a PIN and biometric unlock switched on: shows the system prompt with `reason` and
    // unlocks when the user passes. False in every other case; never throws.
    QCoro::Task<bool> tryUnlockWithBiometric(QString reason);
    // The check before a connect: shows the system prompt with `reason`; true when the user passed.
    // Looks at no lock state and changes none; never throws.
    QCoro::Task<bool> authenticateForConnect(QString reason) override;
    // Whether the system's user verification can be used here (supported, usable, enrolled). False
    // on any negative answer or failure. Updates `biometricAvailable`.
    QCoro::Task<bool> biometricAvailable();

    // The choices; each writes its preference first and changes the state only when that worked.
    Q_INVOKABLE bool setBiometricEnabled(bool enabled);
    Q_INVOKABLE bool setRequireBiometricOnConnect(bool required);
    Q_INVOKABLE bool setPolicy(quorvi::LockProvider::LockPolicy policy);

    // Locks at once when a PIN is set.
    Q_INVOKABLE void lockNow();

    // Removes the stored digest only, leaving this model's state (still locked, still a PIN) for
    // `reset()` to change: the first step of a reset that must not open the application before the
    // steps between have run. False, with the error set, when the store refused.
    QCoro::Task<bool> removeStoredPin();
    // Removes the PIN (digest and salt) and switches biometric unlock off; the policy and the check
    // before connecting stay. False when the digest could not be removed (the lock then stays).
    QCoro::Task<bool> reset();

    // The lifecycle handler: the application went to the background / came back. Nothing happens
    // while no PIN is set, and going to the background does not count while this model's own
    // system prompt is open (it takes the focus from the window).
    void enterBackground();
    void resume();

Q_SIGNALS:
    void loadedChanged();
    void hasPinChanged();
    void lockedChanged();
    void pinLengthChanged();
    void policyChanged();
    void biometricEnabledChanged();
    void requireBiometricOnConnectChanged();
    void biometricAvailableChanged();
    void errorChanged();

private:
    class PromptGuard;

    // SHA-256 over the UTF-8 bytes of salt + ":" + pin, as 64 lower-case hexadecimal characters.
    static QString hashPin(const QString &pin, const QString &salt);
    // 16 bytes from the system's secure generator, URL-safe base64 with padding (24 characters).
    static QString newSalt();
    static bool validPinFormat(const QString &pin);

    void setHasPin(bool value);
    void setLocked(bool value);
    void setPinLength(int length);
    // The stored count when its digest part matches `digest`, else 0.
    static int storedLength(const std::optional<QString> &entry, const std::optional<QString> &digest);
    void setError(ErrorKind kind, const QString &details = {});
    void clearError() { setError(ErrorKind::None); }
    void unlock();

    Preferences &m_preferences;
    SecureStore &m_secureStore;
    AppLifecycle *m_lifecycle;
    std::unique_ptr<platform::UserVerification> m_verification;
    Clock &m_clock;

    bool m_loaded = false;
    bool m_hasPin = false;
    bool m_locked = false;
    int m_pinLength = 0;
    LockPolicy m_policy = LockPolicy::Immediate;
    bool m_biometricEnabled = false;
    bool m_requireBiometricOnConnect = false;
    bool m_biometricAvailable = false;
    ErrorKind m_error = ErrorKind::None;
    QString m_errorDetails;
    std::optional<QDateTime> m_backgroundedAt;
    // The digest could not be read at load: whether a PIN exists is not known yet.
    bool m_pinUnknown = false;
    // System prompts (unlock or connect check) now open.
    int m_openPrompts = 0;
};

} // namespace quorvi
