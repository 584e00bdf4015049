#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace quorvi {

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

} // namespace quorvi
