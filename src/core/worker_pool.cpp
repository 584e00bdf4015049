#include "core/worker_pool.h"

namespace quorvi {

QThreadPool *WorkerPool::pool()
{
    static QThreadPool *instance = [] {
        auto *p = new QThreadPool();
        p->setObjectName(QStringLiteral("quorvi-workers"));
        // Engine calls may block for their whole time-out; several may be in flight at once
        // (a stop while an abandoned start is still inside the engine, connection tests).
        p->setMaxThreadCount(8);
        p->setExpiryTimeout(30000);
        return p;
    }();
    return instance;
}

} // namespace quorvi
