#include "core/worker_pool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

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
        // library while a worker is inside it. Bounded, since an engine call can hang. The idle
        // threads are left parked (waitForDone would also end them, racing the exit).
        qAddPostRoutine([] {
            const QDeadlineTimer deadline(2000);
            while (WorkerPool::pool()->activeThreadCount() > 0 && !deadline.hasExpired()) {
                QThread::msleep(5);
            }
        });
        return p;
    }();
    return instance;
}

} // namespace quorvi
