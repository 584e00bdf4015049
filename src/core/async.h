#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace quorvi {

// How coroutines are written here, because of the compiler (GCC 12) the code base is built with: it
// mishandles the temporaries of a co_await expression that have destructors (it may destroy them
// twice, and it copies an awaiter named there), and it evaluates both co_await operands of a
// conditional expression. So
//   - what an awaited call takes (a callable, a contract, a task, a future) is a named local first,
//     never a temporary written inside the co_await expression;
//   - an awaiter written here is trivially destructible: it holds pointers and plain values only,
//     and the state it waits on lives elsewhere (Wakeup below is the one such awaiter);
//   - a choice between two awaited calls is an if/else, not `a ? co_await x : co_await y`.
// Code that follows one of these rules says so with "(see core/async.h)".

namespace detail {
template <typename T>
QCoro::Task<> runToEnd(QCoro::Task<T> task,
                       std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> &result,
                       std::exception_ptr &error, bool &done, QEventLoop &loop)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            result.emplace(true);
        } else {
            result.emplace(co_await task);
        }
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}
} // namespace detail

// Runs the event loop until `task` has finished and returns its result, rethrowing what it threw.
// For start-up steps and tests only; everything else awaits.
template <typename T> T waitBlocking(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::runToEnd(std::move(task), result, error, done, loop);
    if (!done) {
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*result);
    }
}

// Announces once that an asynchronous operation has settled.
class SettleNotifier : public QObject
{
    Q_OBJECT
public:
    bool isSettled() const { return m_settled; }
    void settle()
    {
        if (!m_settled) {
            m_settled = true;
            Q_EMIT settled();
        }
    }
Q_SIGNALS:
    void settled();

private:
    bool m_settled = false;
};

// An operation in progress that any number of callers may await: the first starts it, later ones
// join it. Awaiting rethrows what the operation threw.
class SharedOperation
{
public:
    bool isDone() const { return m_notifier.isSettled(); }
    void finish(std::exception_ptr error = nullptr)
    {
        m_error = error;
        m_notifier.settle();
    }
    SettleNotifier *notifier() { return &m_notifier; }
    std::exception_ptr error() const { return m_error; }

private:
    SettleNotifier m_notifier;
    std::exception_ptr m_error;
};

// Waits until `operation` has finished; rethrows its failure.
QCoro::Task<> awaitShared(std::shared_ptr<SharedOperation> operation);

class Log;
// Runs `task`, which nobody awaits, to its end; a failure is a warning in `log`: `failed` followed
// by the failure's text ("setting not applied: ...").
QCoro::Task<> detach(QCoro::Task<> task, const Log &log, QString failed);

// Runs `task` to its end in the background and marks `operation` finished then.
QCoro::Task<> finishWhenDone(QCoro::Task<> task, std::shared_ptr<SharedOperation> operation);

namespace detail {
template <typename T> struct RaceState
{
    SettleNotifier notifier;
    std::optional<T> value;
    std::exception_ptr error;
    bool finished = false;
};

template <typename T> QCoro::Task<> settleWith(QCoro::Task<T> task, std::shared_ptr<RaceState<T>> state)
{
    try {
        state->value.emplace(co_await task);
    } catch (...) {
        state->error = std::current_exception();
    }
    state->finished = true;
    state->notifier.settle();
}
} // namespace detail

// Awaits `task` for at most `timeout`. Gives nullopt when the time ran out first; the task then
// goes on to its end unobserved (it is not cancelled). Rethrows what the task threw in time.
template <typename T>
QCoro::Task<std::optional<T>> awaitWithTimeout(QCoro::Task<T> task, std::chrono::milliseconds timeout)
{
    auto state = std::make_shared<detail::RaceState<T>>();
    auto runner = detail::settleWith(std::move(task), state);
    if (!state->finished) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &state->notifier, &SettleNotifier::settle);
        timer.start(timeout);
        co_await qCoro(&state->notifier, &SettleNotifier::settled);
    }
    if (!state->finished) {
        co_return std::nullopt;
    }
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    co_return std::move(state->value);
}

// Lets one coroutine at a time wait until it is woken or its time runs out. Unless told otherwise it
// resumes on a later turn of the event loop, never inside the call to wake(): that call is often
// made from a signal of an object the resumed coroutine may then destroy. Made with
// Resume::AtOnce it resumes inside wake() (or the time-out), for a step that must go on before
// anything else runs.
//
//     Wakeup ended;
//     QObject::connect(run, &Run::ended, ended.context(), [&ended] { ended.wake(); });
//     const bool woken = co_await ended.wait(5s); // false: the time ran out first
class Wakeup
{
public:
    enum class Resume { Later, AtOnce };

    explicit Wakeup(Resume resume = Resume::Later);
    ~Wakeup();
    Wakeup(const Wakeup &) = delete;
    Wakeup &operator=(const Wakeup &) = delete;

    // What co_await takes: trivially destructible (see the note at the top of this file).
    struct Awaiter
    {
        Wakeup *wakeup;
        std::chrono::milliseconds limit; // negative: none
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { wakeup->suspend(waiting, limit); }
        bool await_resume() const noexcept { return wakeup->m_woken; }
    };

    // Until wake() (true) or `limit` has passed (false).
    Awaiter wait(std::chrono::milliseconds limit)
    {
        return { this, std::max(limit, std::chrono::milliseconds(0)) };
    }
    // Until wake().
    Awaiter wait() { return { this, std::chrono::milliseconds(-1) }; }

    // Resumes the waiting coroutine, if any and not resumed already.
    void wake() { resume(true); }
    // The context for connections that wake it: they end with it.
    QObject *context() { return &m_context; }

private:
    void suspend(std::coroutine_handle<> waiting, std::chrono::milliseconds limit);
    void resume(bool woken);

    Resume m_resume;
    QObject m_context;
    QTimer m_timer;
    std::coroutine_handle<> m_waiting;
    bool m_resumeQueued = false;
    bool m_woken = false;
};
static_assert(std::is_trivially_destructible_v<Wakeup::Awaiter>);

} // namespace quorvi
