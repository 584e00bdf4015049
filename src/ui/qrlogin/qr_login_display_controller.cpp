/*
 * Shows a QR code for signing in here and waits for another device to approve it. start() fetches
 * a nonce and starts two timers: one polls the service, the other drives the countdown. An
 * approved poll hands its session to adopt(), which ends in signedIn() or an error state. The
 * coroutines overlap, so each notes m_attempt before waiting and drops its result if the number
 * has changed since; start() and stop() both raise it.
 */
#include "qr_login_display_controller.h"

#include "account/account_errors.h"
#include "account/qr_login.h"
#include "core/log.h"
#include "ui/model_registry.h"

#include <cmath>

namespace quorvi {

namespace {
const Log log(lcAccount, u"QrLoginDisplayScreen: ");
}

QrLoginDisplayController::QrLoginDisplayController(QObject *parent)
    : QrLoginDisplayController(ModelRegistry::instance().get<AccountProvider>(), Clock::system(), parent)
{
}

QrLoginDisplayController::QrLoginDisplayController(AccountProvider *account, const Clock &clock,
                                                   QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_account(account)
{
    m_pollTimer.setInterval(defaultPollInterval);
    m_tickTimer.setInterval(defaultTickInterval);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] { poll(); });
    connect(&m_tickTimer, &QTimer::timeout, this, &QrLoginDisplayController::tick);
}

QrLoginDisplayController::~QrLoginDisplayController() = default;

QString QrLoginDisplayController::countdownText() const
{
    return qtTrId("qrLoginCountdown").arg(m_remaining);
}

void QrLoginDisplayController::setPollInterval(int ms)
{
    // Zero and negative values are ignored: a QTimer at 0 would fire on every pass of the event
    // loop.
    if (ms > 0 && ms != pollInterval()) {
        m_pollTimer.setInterval(ms);
        Q_EMIT timingChanged();
    }
}

void QrLoginDisplayController::setTickInterval(int ms)
{
    if (ms > 0 && ms != tickInterval()) {
        m_tickTimer.setInterval(ms);
        Q_EMIT timingChanged();
    }
}

void QrLoginDisplayController::begin()
{
    // m_attempt is 0 until the first start, so the initial state cannot block it. After that, a
    // request for a code or an adoption under way is not interrupted.
    if (m_attempt > 0 && (m_state == State::Loading || m_state == State::Approving)) {
        return;
    }
    start();
}

void QrLoginDisplayController::stop()
{
    // Raising the number makes answers still under way stale; stopping the timers alone would not
    // hold those back.
    ++m_attempt;
    stopTimers();
}

QCoro::Task<> QrLoginDisplayController::start()
{
    QPointer<QrLoginDisplayController> self(this);
    const quint64 attempt = ++m_attempt;
    stopTimers();
    setPayload({});
    setState(State::Loading);
    // Kept for the whole attempt, so the polls go to the service that issued the nonce.
    m_service = m_account ? m_account->service() : nullptr;
    if (!m_service) {
        setState(State::Error);
        co_return;
    }
    // This copy keeps the service alive during the wait, even if the controller is destroyed or a
    // newer attempt replaces m_service.
    const std::shared_ptr<AccountService> service = m_service;
    State failure = State::Error;
    try {
        const QrLoginStart started = co_await service->qrStart();
        if (!self || attempt != m_attempt) {
            co_return;
        }
        m_nonce = started.nonce;
        // The countdown runs on this device's clock: from the nonce's lifetime when the service gives
        // it (this clock may be set differently from the service's), else from its expiry moment.
        m_expiresAt
            = started.ttlSeconds ? m_clock.now().toUTC().addSecs(*started.ttlSeconds) : started.expiresAt;
        // The payload is set before the state, so a page reacting to Waiting already finds the
        // code.
        setPayload(qrLoginPayload(started.nonce));
        setState(State::Waiting);
        // The first tick comes only after a full interval; this fills in the countdown at once.
        updateRemaining();
        m_pollTimer.start();
        m_tickTimer.start();
        co_return;
    } catch (const ApiException &error) {
        // A 404 is taken to mean that the service does not offer QR sign-in, which gets its own
        // state.
        failure = error.statusCode() == 404 ? State::Unsupported : State::Error;
        logWarning(log, u"start failed: "_qs + error.message());
    } catch (const std::exception &error) {
        logWarning(log, u"start failed: "_qs + QString::fromUtf8(error.what()));
    }
    // A newer attempt may have begun while this one was failing, and its state must not be
    // overwritten.
    if (self && attempt == m_attempt) {
        setState(failure);
    }
}

QCoro::Task<> QrLoginDisplayController::poll()
{
    if (m_state != State::Waiting || !m_service) {
        co_return;
    }
    QPointer<QrLoginDisplayController> self(this);
    const quint64 attempt = m_attempt;
    const std::shared_ptr<AccountService> service = m_service;
    QrLoginPoll answer;
    try {
        answer = co_await service->qrPoll(m_nonce);
    } catch (const std::exception &) {
        // A failed poll is tried again at the next tick; the countdown ends a stuck attempt.
        co_return;
    }
    // Polls overlap; only an answer for the attempt still waiting counts, so one approval is
    // adopted once.
    if (!self || attempt != m_attempt || m_state != State::Waiting) {
        co_return;
    }
    switch (answer.status) {
    case QrPollStatus::Pending:
        break;
    case QrPollStatus::Approved:
        stopTimers();
        // An approval without a session leaves nothing to sign in with, so it ends as an error.
        if (!answer.session) {
            setState(State::Error);
            break;
        }
        // Leaving Waiting before the adoption starts makes answers from overlapping polls fail the
        // check above.
        setState(State::Approving);
        adopt(*answer.session);
        break;
    case QrPollStatus::Expired:
        stopTimers();
        setState(State::Expired);
        break;
    case QrPollStatus::Rejected:
        stopTimers();
        setState(State::Rejected);
        break;
    }
}

// The session is taken by value because poll() does not wait for the adoption, and its `answer` is
// gone when it returns.
QCoro::Task<> QrLoginDisplayController::adopt(Session session)
{
    QPointer<QrLoginDisplayController> self(this);
    const quint64 attempt = m_attempt;
    bool adopted = false;
    if (m_account) {
        try {
            adopted = co_await m_account->adoptSession(std::move(session));
        } catch (const std::exception &error) {
            logWarning(log, u"adopting the session failed: "_qs + QString::fromUtf8(error.what()));
        }
    }
    if (!self || attempt != m_attempt) {
        co_return;
    }
    if (adopted) {
        Q_EMIT signedIn();
    } else {
        setState(State::Error);
    }
}

void QrLoginDisplayController::tick()
{
    if (m_state != State::Waiting) {
        return;
    }
    updateRemaining();
    // Only a moment past the expiry counts: exactly at it the countdown shows 0 and the state
    // stays Waiting until a later tick.
    if (m_clock.now().toUTC() > m_expiresAt) {
        stopTimers();
        setState(State::Expired);
    }
}

void QrLoginDisplayController::updateRemaining()
{
    const qint64 ms = m_clock.now().toUTC().msecsTo(m_expiresAt);
    // Rounded down to whole seconds and never negative: 1999 ms left shows 1, and the last 999 ms
    // show 0.
    const int seconds = ms <= 0 ? 0 : int(ms / 1000);
    // Ticks within the same second change nothing and emit nothing.
    if (seconds != m_remaining) {
        m_remaining = seconds;
        Q_EMIT remainingChanged();
    }
}

void QrLoginDisplayController::stopTimers()
{
    m_pollTimer.stop();
    m_tickTimer.stop();
}

void QrLoginDisplayController::setState(State state)
{
    if (m_state != state) {
        m_state = state;
        Q_EMIT stateChanged();
    }
}

void QrLoginDisplayController::setPayload(const QString &payload)
{
    if (m_payload != payload) {
        m_payload = payload;
        Q_EMIT payloadChanged();
    }
}

} // namespace quorvi
