#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <variant>

namespace quorvi {

// The background workers that run blocking calls (engine start and stop, policy refresh, ...), one
// task per call, off the UI thread. A pool of its own so that long engine calls never starve Qt's
// global pool.
class WorkerPool
{
public:
    static QThreadPool *pool();
};

namespace detail {
template <typename R> struct WorkerOutcome
{
    using Value = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
    std::optional<Value> value;
    std::exception_ptr error;
};
} // namespace detail

// Starts `fn` as one task on `pool` (the worker pool unless told). The task catches whatever `fn`
// throws, so the outcome always reaches the awaiting thread intact.
template <typename F> auto startOnWorker(F fn, QThreadPool *pool = WorkerPool::pool())
{
    using R = std::invoke_result_t<F>;
    return QtConcurrent::run(pool, [fn = std::move(fn)]() mutable {
        detail::WorkerOutcome<R> outcome;
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                outcome.value.emplace();
            } else {
                outcome.value.emplace(fn());
            }
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
}

// Runs a copy of `fn` on a worker (of `pool`, the worker pool unless told) and resumes the caller on
// its own thread with the result; an exception thrown by `fn` is rethrown in the caller. `fn` must
// own copies of everything it uses.
//
// `fn` must be a named callable:  auto call = [text] { ... };  co_await onWorker(call);
// (see core/async.h); a temporary is refused at compile time.
template <typename F>
auto onWorker(F &&fn, QThreadPool *pool = WorkerPool::pool())
    -> QCoro::Task<std::invoke_result_t<std::decay_t<F>>>
{
    static_assert(std::is_lvalue_reference_v<F>, "pass a named callable to onWorker (see above)");
    using R = std::invoke_result_t<std::decay_t<F>>;
    auto future = startOnWorker(std::decay_t<F>(fn), pool);
    auto outcome = co_await future;
    if (outcome.error) {
        std::rethrow_exception(outcome.error);
    }
    if constexpr (!std::is_void_v<R>) {
        co_return std::move(*outcome.value);
    }
}

} // namespace quorvi
