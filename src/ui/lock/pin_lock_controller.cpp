/*
 * Collects PIN digits, has the lock provider check them once enough are typed, and turns the
 * answer into the state the screen binds to. A key flows from typeText() or digit() through
 * setDigits() into submit(), a coroutine that suspends during the check while m_busy holds back
 * further input. The biometric attempt and the forgotten-PIN path are coroutines too, started
 * without waiting for their end. Because the controller can be destroyed during such a wait, code
 * after a suspension either tests a QPointer to it or uses locals only.
 */
#include "pin_lock_controller.h"

#include "core/log.h"

namespace quorvi {

namespace {
const Log log(lcLock, u"PinLockScreen: ");
}

PinLockController::PinLockController(QObject *parent)
    : QObject(parent)
{
    m_shakeTimer.setSingleShot(true);
    m_shakeTimer.setInterval(shakeDuration);
    connect(&m_shakeTimer, &QTimer::timeout, this, [this] { setShaking(false); });
}

PinLockController::~PinLockController()
{
    m_digits.fill(QLatin1Char('0'));
}

void PinLockController::setLock(LockProvider *lock)
{
    if (m_lock == lock) {
        return;
    }
    // Without this the previous provider would go on triggering biometricKeyChanged here. Before
    // the first lock is set the handle is empty and nothing is disconnected.
    disconnect(m_biometricConnection);
    m_lock = lock;
    if (lock) {
        m_biometricConnection = connect(lock, &LockProvider::biometricEnabledChanged, this,
                                        &PinLockController::biometricKeyChanged);
    }
    Q_EMIT lockChanged();
    // biometricKey() is computed from the lock, so a swap can change it without a signal from
    // either provider.
    Q_EMIT biometricKeyChanged();
}

void PinLockController::setTunnel(TunnelProvider *tunnel)
{
    if (m_tunnel == tunnel) {
        return;
    }
    m_tunnel = tunnel;
    Q_EMIT tunnelChanged();
}

void PinLockController::setAccount(AccountProvider *account)
{
    if (m_account == account) {
        return;
    }
    m_account = account;
    Q_EMIT accountChanged();
}

QString PinLockController::errorText() const
{
    switch (m_problem) {
    case Problem::None:
        return {};
    case Problem::WrongPin:
        return qtTrId("lockWrongPin");
    case Problem::CheckFailed:
        return qtTrId("lockPinCheckFailed");
    }
    return {};
}

void PinLockController::digit(int value)
{
    if (m_busy || m_resetting || value < 0 || value > 9) {
        return;
    }
    if (m_digits.size() >= maxDigits) {
        return;
    }
    setDigits(m_digits + QChar(char16_t(u'0' + value)));
    // A message from an earlier attempt lasts until the next accepted key.
    setProblem(Problem::None);
    // With the PIN 12345, 1234 is tried at the fourth digit and refused without a message, then
    // 12345 is tried at the fifth.
    if (m_digits.size() >= minDigits) {
        submit();
    }
}

void PinLockController::backspace()
{
    if (m_busy || m_resetting || m_digits.isEmpty()) {
        return;
    }
    setDigits(m_digits.chopped(1));
    setProblem(Problem::None);
}

bool PinLockController::typeText(const QString &text)
{
    // The range test admits ASCII digits only. An accepted key returns true even if digit() then
    // ignores it, as it does when six digits are already entered.
    if (text.size() != 1 || text.at(0) < u'0' || text.at(0) > u'9') {
        return false;
    }
    digit(text.at(0).unicode() - u'0');
    return true;
}

QCoro::Task<> PinLockController::submit()
{
    if (m_busy || !m_lock) {
        co_return;
    }
    QPointer<PinLockController> self(this);
    // This copy lives in the coroutine frame, so the argument outlasts the controller if that is
    // destroyed during the check.
    const QString attempt = m_digits;
    setBusy(true);
    const bool unlocked = co_await m_lock->tryUnlockWithPin(attempt);
    if (!self) {
        co_return;
    }
    // Lifted before the result is examined, so none of the exits below leaves the keypad blocked
    // by m_busy.
    setBusy(false);
    if (unlocked) {
        setDigits({});
        co_return;
    }
    // m_lock is tested again because the provider may have been destroyed or replaced while the
    // check ran.
    if (m_lock && m_lock->error() == LockProvider::ErrorKind::StoreReadFailed) {
        // No answer either way: say so at once instead of waiting for six digits.
        setDigits({});
        setProblem(Problem::CheckFailed);
        co_return;
    }
    if (attempt.size() < maxDigits) {
        // Tried at 4 and 5 digits; the user types on.
        co_return;
    }
    setDigits({});
    setProblem(Problem::WrongPin);
    setShaking(true);
    m_shakeTimer.start();
    Q_EMIT rejected();
}

void PinLockController::start()
{
    tryBiometric();
}

void PinLockController::biometric()
{
    tryBiometric();
}

QCoro::Task<> PinLockController::tryBiometric()
{
    if (m_biometricTried || !m_lock) {
        co_return;
    }
    // Set before the setting is read, so a disabled setting uses up the attempt as well, whereas a
    // missing lock does not.
    m_biometricTried = true;
    if (!m_lock->biometricEnabled()) {
        co_return;
    }
    // A success unlocks the model and the gate removes this screen.
    co_await m_lock->tryUnlockWithBiometric(qtTrId("lockUnlockReason"));
}

void PinLockController::resetAfterForgottenPin()
{
    forgottenPin();
}

QCoro::Task<> PinLockController::forgottenPin()
{
    if (m_resetting) {
        co_return;
    }
    m_resetting = true;
    Q_EMIT resettingChanged();
    // The models live for the whole run; this controller may go with the screen on the way.
    QPointer<TunnelProvider> tunnel = m_tunnel;
    QPointer<AccountProvider> account = m_account;
    QPointer<LockProvider> lock = m_lock;
    log(u"forgotten PIN: signing out and removing the lock"_qs);
    if (tunnel
        && (tunnel->state() == TunnelProvider::State::Connected
            || tunnel->state() == TunnelProvider::State::Connecting)) {
        try {
            co_await tunnel->disconnect();
        } catch (const std::exception &) {
            // The sign-out and the reset run regardless.
        }
    }
    // Tested anew, since the provider can disappear while the disconnect is awaited.
    if (tunnel) {
        co_await tunnel->resetAccountState();
    }
    if (account) {
        co_await account->logout();
    }
    // Comes last, so the lock stays in place until logout() has finished.
    if (lock) {
        const bool removed = co_await lock->reset();
        if (!removed) {
            log(u"forgotten PIN: the lock could not be removed"_qs);
        }
    }
}

void PinLockController::setDigits(const QString &digits)
{
    // Taken before the assignment below overwrites the old length. Replacing digits with equally
    // many others emits nothing, as only the count is visible outside.
    const bool changed = digits.size() != m_digits.size();
    m_digits.fill(QLatin1Char('0'));
    m_digits = digits;
    if (changed) {
        Q_EMIT enteredCountChanged();
    }
}

void PinLockController::setBusy(bool busy)
{
    if (m_busy != busy) {
        m_busy = busy;
        Q_EMIT busyChanged();
    }
}

void PinLockController::setShaking(bool shaking)
{
    if (m_shaking != shaking) {
        m_shaking = shaking;
        Q_EMIT shakingChanged();
    }
}

void PinLockController::setProblem(Problem problem)
{
    if (m_problem != problem) {
        m_problem = problem;
        Q_EMIT problemChanged();
    }
}

} // namespace quorvi
