/*
 * Lets several coroutines share one operation: finishWhenDone settles it with the task's outcome,
 * and awaitShared waits for that and rethrows a failure.
 */
#include "core/async.h"

namespace quorvi {

QCoro::Task<> awaitShared(std::shared_ptr<SharedOperation> operation)
{
    // settled is emitted once, so a caller arriving later must not wait for it.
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

} // namespace quorvi
