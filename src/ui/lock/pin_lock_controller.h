#pragma once

#include "account/account_provider.h"
#include "lock/lock_provider.h"
#include "tunnel/tunnel_provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

#include <chrono>

namespace quorvi {

// The lock screen's logic: the digits typed so far (on the keypad or the keyboard), the check of
// the PIN once it has the stored PIN's length (or, while that is not known, at 4, 5 and 6 digits),
// the shake and the message after a wrong PIN of full length, the one biometric attempt per
// showing, and the forgotten-PIN path (remove the lock's PIN, disconnect, sign out). Digits typed
// while a check runs are kept: they count towards the next attempt. The digits themselves never
// leave this object; the screen sees only how many there are.
class PinLockController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int enteredCount READ enteredCount NOTIFY enteredCountChanged)
    Q_PROPERTY(int dotCount READ dotCount NOTIFY dotCountChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool shaking READ shaking NOTIFY shakingChanged)
    Q_PROPERTY(Problem problem READ problem NOTIFY problemChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY problemChanged)
    Q_PROPERTY(bool biometricKey READ biometricKey NOTIFY biometricKeyChanged)
    Q_PROPERTY(bool resetting READ resetting NOTIFY resettingChanged)

public:
    static constexpr int maxDigits = 6;
    static constexpr int minDigits = 4;
    static constexpr std::chrono::milliseconds shakeDuration { 350 };

    enum class Problem {
        None,
        WrongPin, // six digits that are not the PIN
        CheckFailed, // the stored digest could not be read: no answer either way
        ResetFailed, // the forgotten PIN could not be removed; nothing else was changed
    };
    Q_ENUM(Problem)

    // With the app's models from the registry (as QML creates it).
    explicit PinLockController(QObject *parent = nullptr);
    PinLockController(LockProvider *lock, TunnelProvider *tunnel, AccountProvider *account,
                      QObject *parent = nullptr);
    ~PinLockController() override;

    int enteredCount() const { return int(m_digits.size()); }
    // The number of dots: the stored PIN's length, or the longest PIN while that is not known.
    int dotCount() const;
    bool busy() const { return m_busy; }
    bool shaking() const { return m_shaking; }
    Problem problem() const { return m_problem; }
    QString errorText() const;
    bool biometricKey() const { return m_lock && m_lock->biometricEnabled(); }
    bool resetting() const { return m_resetting; }

    // Keypad and keyboard. While a check runs, a digit is kept for the next attempt and Backspace
    // takes back only such digits.
    Q_INVOKABLE void digit(int value);
    Q_INVOKABLE void backspace();
    // A key event's text: a digit (any script's digit counts only when it is ASCII) goes to
    // `digit`. True when the key was taken.
    Q_INVOKABLE bool typeText(const QString &text);

    // Once, after the screen first showed: the one automatic biometric attempt.
    Q_INVOKABLE void start();
    // The biometric key: the same attempt, at most once per showing.
    Q_INVOKABLE void biometric();

    // The forgotten-PIN path, after the user confirmed: removes the stored PIN first (when that
    // fails, `ResetFailed` and nothing else changes: the user can try again), then disconnects the
    // tunnel when it is up or coming up (its errors ignored), removes the account's tunnel state,
    // signs out and clears the lock. The gate then shows the sign-in screen.
    Q_INVOKABLE void resetAfterForgottenPin();

Q_SIGNALS:
    void enteredCountChanged();
    void dotCountChanged();
    void busyChanged();
    void shakingChanged();
    void problemChanged();
    void biometricKeyChanged();
    void resettingChanged();
    // A wrong PIN of full length: the screen gives what physical feedback it can.
    void rejected();

private:
    QCoro::Task<> submit();
    QCoro::Task<> tryBiometric();
    QCoro::Task<> forgottenPin();
    void setDigits(const QString &digits);
    // Whether an entry of `count` digits is checked.
    bool checkedAt(qsizetype count) const;
    void setBusy(bool busy);
    void setShaking(bool shaking);
    void setProblem(Problem problem);

    QPointer<LockProvider> m_lock;
    QPointer<TunnelProvider> m_tunnel;
    QPointer<AccountProvider> m_account;
    QString m_digits;
    // Typed while a full-length attempt is checked: the start of the next one if it is wrong.
    QString m_pending;
    // The length of the attempt being checked.
    qsizetype m_checking = 0;
    bool m_busy = false;
    bool m_shaking = false;
    bool m_biometricTried = false;
    bool m_resetting = false;
    Problem m_problem = Problem::None;
    QTimer m_shakeTimer;
};

} // namespace quorvi
