/*
 * Runs coroutines nobody awaits, lets several callers share one operation's outcome, and suspends
 * one coroutine until a wake or a time-out. finishWhenDone() stores a task's end in a
 * SharedOperation, from which awaitShared() returns or rethrows. In Wakeup, the timer and wake()
 * both go through resume(), where the first to arrive decides the result.
 */
#include "core/async.h"

#include "core/errors.h"
#include "core/log.h"

namespace quorvi {

QCoro::Task<> detach(QCoro::Task<> task, const Log &log, QString failed)
{
    // A copy: the caller's logger may be gone once the task ends.
    const Log logger = log;
    try {
        co_await task;
    } catch (...) {
        logWarning(logger, failed + describeException(std::current_exception()));
    }
}

QCoro::Task<> awaitShared(std::shared_ptr<SharedOperation> operation)
{
    // The notifier signals only once, so waiting on an operation already done would never end.
    if (!operation->isDone()) {
        co_await qCoro(operation->notifier(), &SettleNotifier::settled);
    }
    if (operation->error()) {
        std::rethrow_exception(operation->error());
    }
}

QCoro::Task<> finishWhenDone(QCoro::Task<> task, std::shared_ptr<SharedOperation> operation)
{
    try {
        co_await task;
        operation->finish();
    } catch (...) {
        operation->finish(std::current_exception());
    }
}

Wakeup::Wakeup(Resume resume)
    : m_resume(resume)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { this->resume(false); });
}

Wakeup::~Wakeup() = default;

void Wakeup::suspend(std::coroutine_handle<> waiting, std::chrono::milliseconds limit)
{
    m_waiting = waiting;
    m_woken = false;
    if (limit >= std::chrono::milliseconds(0)) {
        m_timer.start(limit);
    }
}

void Wakeup::resume(bool woken)
{
    // While a resumption is queued, a later wake or time-out is dropped, so the first result
    // stands.
    if (!m_waiting || m_resumeQueued) {
        return;
    }
    m_woken = woken;
    m_timer.stop();
    if (m_resume == Resume::AtOnce) {
        // Emptied before resuming, because the coroutine may wait again or destroy this object.
        std::exchange(m_waiting, {}).resume();
        return;
    }
    m_resumeQueued = true;
    // A timer of its own delivers the call, so that the resumed coroutine may destroy this object.
    QTimer::singleShot(0, &m_context, [this] {
        m_resumeQueued = false;
        if (auto waiting = std::exchange(m_waiting, {})) {
            waiting.resume();
        }
    });
}

} // namespace quorvi
