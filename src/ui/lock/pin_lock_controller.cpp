#include "pin_lock_controller.h"

#include "core/log.h"
#include "ui/model_registry.h"

namespace quorvi {

namespace {
const Log log(lcLock, u"PinLockScreen: ");
}

PinLockController::PinLockController(QObject *parent)
    : PinLockController(ModelRegistry::instance().get<LockProvider>(),
                        ModelRegistry::instance().get<TunnelProvider>(),
                        ModelRegistry::instance().get<AccountProvider>(), parent)
{
}

PinLockController::PinLockController(LockProvider *lock, TunnelProvider *tunnel, AccountProvider *account,
                                     QObject *parent)
    : QObject(parent)
    , m_lock(lock)
    , m_tunnel(tunnel)
    , m_account(account)
{
    m_shakeTimer.setSingleShot(true);
    m_shakeTimer.setInterval(shakeDuration);
    connect(&m_shakeTimer, &QTimer::timeout, this, [this] { setShaking(false); });
    if (lock) {
        connect(lock, &LockProvider::biometricEnabledChanged, this, &PinLockController::biometricKeyChanged);
        connect(lock, &LockProvider::pinLengthChanged, this, &PinLockController::dotCountChanged);
    }
}

PinLockController::~PinLockController()
{
    m_digits.fill(QLatin1Char('0'));
    m_pending.fill(QLatin1Char('0'));
}

int PinLockController::dotCount() const
{
    return m_lock && m_lock->pinLength() > 0 ? m_lock->pinLength() : maxDigits;
}

bool PinLockController::checkedAt(qsizetype count) const
{
    return m_lock && m_lock->pinLength() > 0 ? count == m_lock->pinLength()
                                             : count >= minDigits && count <= maxDigits;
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
    case Problem::ResetFailed:
        return qtTrId("lockForgotPinFailed");
    }
    return {};
}

void PinLockController::digit(int value)
{
    if (m_resetting || value < 0 || value > 9) {
        return;
    }
    const QChar typed(char16_t(u'0' + value));
    if (m_busy && m_checking == dotCount()) {
        // The attempt in flight is the last one its digits can make.
        if (m_pending.size() < dotCount()) {
            m_pending.append(typed);
        }
        return;
    }
    if (m_digits.size() >= dotCount()) {
        return;
    }
    setDigits(m_digits + typed);
    setProblem(Problem::None);
    if (!m_busy && checkedAt(m_digits.size())) {
        submit();
    }
}

void PinLockController::backspace()
{
    if (m_resetting) {
        return;
    }
    if (!m_pending.isEmpty()) {
        m_pending.chop(1);
        return;
    }
    if (m_digits.isEmpty() || (m_busy && m_digits.size() <= m_checking)) {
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
    QString attempt = m_digits;
    const bool last = attempt.size() >= dotCount();
    m_checking = attempt.size();
    setBusy(true);
    const bool unlocked = co_await m_lock->tryUnlockWithPin(attempt);
    attempt.fill(QLatin1Char('0'));
    if (!self) {
        co_return;
    }
    const qsizetype checked = m_checking;
    m_checking = 0;
    setBusy(false);
    if (unlocked) {
        m_pending.fill(QLatin1Char('0'));
        m_pending.clear();
        setDigits({});
        co_return;
    }
    if (m_lock && m_lock->error() == LockProvider::ErrorKind::StoreReadFailed) {
        // No answer either way: say so at once instead of waiting for more digits.
        m_pending.clear();
        setDigits({});
        setProblem(Problem::CheckFailed);
        co_return;
    }
    if (!last) {
        // Tried at 4 or 5 digits of a PIN whose length is not known; the user types on, and what
        // was typed during the check is tried next.
        if (m_digits.size() > checked && checkedAt(m_digits.size())) {
            submit();
        }
        co_return;
    }
    setDigits(m_pending);
    m_pending.fill(QLatin1Char('0'));
    m_pending.clear();
    setProblem(Problem::WrongPin);
    setShaking(true);
    m_shakeTimer.start();
    Q_EMIT rejected();
    if (checkedAt(m_digits.size())) {
        submit();
    }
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
    setProblem(Problem::None);
    // The models live for the whole run; this controller goes with the screen once signed out.
    QPointer<PinLockController> self(this);
    QPointer<TunnelProvider> tunnel = m_tunnel;
    QPointer<AccountProvider> account = m_account;
    QPointer<LockProvider> lock = m_lock;
    // The PIN goes first: were it left after the sign-out, the next sign-in would meet it again.
    // The lock stays closed meanwhile, so nothing of the account shows before the sign-out.
    if (lock && !co_await lock->removeStoredPin()) {
        logWarning(log, u"forgotten PIN: the PIN could not be removed; nothing else changed"_qs);
        if (self) {
            m_resetting = false;
            Q_EMIT resettingChanged();
            setProblem(Problem::ResetFailed);
        }
        co_return;
    }
    logDebug(log, u"forgotten PIN: PIN removed; signing out"_qs);
    if (tunnel
        && (tunnel->state() == TunnelProvider::State::Connected
            || tunnel->state() == TunnelProvider::State::Connecting)) {
        try {
            co_await tunnel->disconnect();
        } catch (const std::exception &) {
            // The sign-out and the reset run regardless.
        }
    }
    if (tunnel) {
        co_await tunnel->resetAccountState();
    }
    if (account) {
        co_await account->logout();
    }
    if (lock && !co_await lock->reset()) {
        logWarning(log, u"forgotten PIN: the lock's remaining entries could not be removed"_qs);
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
