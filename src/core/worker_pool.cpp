#include "core/worker_pool.h"

#include <QCoreApplication>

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
        // When the application object goes, calls still under way (a kill switch handed over at
        // start, say) get a moment to end: the process's exit would otherwise finalise the engine
        // library while a worker is inside it. Bounded, since an engine call can hang.
        qAddPostRoutine([] { WorkerPool::pool()->waitForDone(2000); });
        return p;
    }();
    return instance;
}

} // namespace quorvi
