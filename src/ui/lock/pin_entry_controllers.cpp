#include "pin_entry_controllers.h"

#include "ui/model_registry.h"

namespace quorvi {

bool isPinFormat(const QString &pin)
{
    if (pin.size() < 4 || pin.size() > 6) {
        return false;
    }
    for (const QChar c : pin) {
        // The explicit range keeps out digits of other scripts, which QChar::isDigit would accept.
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// ---- PinSetupController -------------------------------------------------------------------------

PinSetupController::PinSetupController(QObject *parent)
    : QObject(parent)
{
}

PinSetupController::~PinSetupController()
{
    m_first.fill(QLatin1Char('0'));
}

QString PinSetupController::filtered(const QString &text)
{
    return PinPromptController::filtered(text);
}

bool PinSetupController::next(const QString &firstEntry)
{
    // A repeated call after the step has moved on must not replace the entry that the confirmation
    // is compared with.
    if (m_step != Step::FirstEntry) {
        return false;
    }
    if (!isPinFormat(firstEntry)) {
        setErrorText(qtTrId("lockPinFormatError"));
        return false;
    }
    m_first = firstEntry;
    m_step = Step::Confirmation;
    setErrorText({});
    Q_EMIT stepChanged();
    return true;
}

bool PinSetupController::confirm(const QString &confirmation)
{
    if (m_step != Step::Confirmation) {
        return false;
    }
    if (confirmation != m_first) {
        setErrorText(qtTrId("lockPinConfirmMismatch"));
        return false;
    }
    setErrorText({});
    Q_EMIT finished(m_first);
    return true;
}

void PinSetupController::setErrorText(const QString &text)
{
    if (m_errorText != text) {
        m_errorText = text;
        Q_EMIT errorTextChanged();
    }
}

// ---- PinPromptController ------------------------------------------------------------------------

PinPromptController::PinPromptController(QObject *parent)
    : PinPromptController(ModelRegistry::instance().get<LockProvider>(), parent)
{
}

PinPromptController::PinPromptController(LockProvider *lock, QObject *parent)
    : QObject(parent)
    , m_lock(lock)
{
}

// Characters past the sixth digit are dropped rather than rejected: "12a3-45678" becomes "123456".
QString PinPromptController::filtered(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9' && digits.size() < 6) {
            digits.append(c);
        }
    }
    return digits;
}

void PinPromptController::submit(const QString &pin)
{
    if (m_busy) {
        return;
    }
    if (pin.size() < 4 || pin.size() > 6) {
        setErrorText(qtTrId("lockPinFormatError"));
        return;
    }
    check(pin);
}

void PinPromptController::clear()
{
    setErrorText({});
}

QCoro::Task<> PinPromptController::check(QString pin)
{
    if (!m_lock) {
        co_return;
    }
    QPointer<PinPromptController> self(this);
    setBusy(true);
    const bool ok = co_await m_lock->tryUnlockWithPin(pin);
    pin.fill(QLatin1Char('0'));
    if (!self) {
        co_return;
    }
    setBusy(false);
    if (ok) {
        setErrorText({});
        Q_EMIT verified();
        co_return;
    }
    const bool unreadable = m_lock && m_lock->error() == LockProvider::ErrorKind::StoreReadFailed;
    setErrorText(unreadable ? qtTrId("lockPinCheckFailed") : qtTrId("lockWrongPin"));
    Q_EMIT failed();
}

void PinPromptController::setBusy(bool busy)
{
    if (m_busy != busy) {
        m_busy = busy;
        Q_EMIT busyChanged();
    }
}

void PinPromptController::setErrorText(const QString &text)
{
    if (m_errorText != text) {
        m_errorText = text;
        Q_EMIT errorTextChanged();
    }
}

// ---- LocalAuthController ------------------------------------------------------------------------

LocalAuthController::LocalAuthController(QObject *parent)
    : LocalAuthController(ModelRegistry::instance().get<LockProvider>(), parent)
{
}

LocalAuthController::LocalAuthController(LockProvider *lock, QObject *parent)
    : QObject(parent)
    , m_lock(lock)
{
}

void LocalAuthController::request(const QString &reason)
{
    if (m_running) {
        return;
    }
    m_running = true;
    // While the stage is Starting, which includes the biometric prompt, neither answer method has
    // an effect.
    m_stage = Stage::Starting;
    Q_EMIT runningChanged();
    run(reason);
}

QCoro::Task<> LocalAuthController::run(QString reason)
{
    QPointer<LocalAuthController> self(this);
    // Without a lock the request is refused, unlike a lock without a PIN, where the user is asked.
    if (!m_lock) {
        finish(false);
        co_return;
    }
    if (!m_lock->hasPin()) {
        // The stage is set before the signal because a directly connected handler may answer at
        // once, and the answer counts only in this stage.
        m_stage = Stage::NoLockQuestion;
        Q_EMIT noLockQuestion();
        co_return;
    }
    if (m_lock->biometricEnabled()) {
        const bool passed = co_await m_lock->tryUnlockWithBiometric(reason);
        if (!self) {
            co_return;
        }
        if (passed) {
            finish(true);
            co_return;
        }
    }
    // Reached when biometric unlock is off or did not pass, so a failed prompt leads to the PIN
    // question and not to a refusal.
    m_stage = Stage::PinQuestion;
    Q_EMIT pinQuestion();
}

void LocalAuthController::answerNoLock(bool goOn)
{
    if (m_stage == Stage::NoLockQuestion) {
        finish(goOn);
    }
}

void LocalAuthController::answerPin(bool verified)
{
    if (m_stage == Stage::PinQuestion) {
        finish(verified);
    }
}

void LocalAuthController::finish(bool allowed)
{
    // State is reset before the signals, so a handler of decided can start a new request at once,
    // and a second answer to the same question is ignored.
    m_running = false;
    m_stage = Stage::Idle;
    Q_EMIT runningChanged();
    Q_EMIT decided(allowed);
}

} // namespace quorvi
