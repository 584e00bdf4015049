#include "tunnel/connectivity_monitor.h"

#include "core/errors.h"
#include "core/log.h"
#include "core/worker_pool.h"
#include "platform/name_lookup.h"

#include <QPointer>
#include <QThreadPool>

namespace quorvi {

namespace {
const Log log(lcTunnel, u"[tunnel_provider] ");

// The lookups' own workers. A lookup may hang for the resolver's whole time-out while the next ones
// start beside it; on workers of their own they never hold up an engine call.
QThreadPool *lookupPool()
{
    static QThreadPool *instance = [] {
        auto *p = new QThreadPool();
        p->setObjectName(QStringLiteral("quorvi-lookups"));
        p->setMaxThreadCount(4);
        p->setExpiryTimeout(30000);
        return p;
    }();
    return instance;
}

// A coroutine of its own that holds the host in its frame, so that the lookup keeps it even when
// the resolver that started it is gone.
QCoro::Task<bool> lookUp(QString host)
{
    auto lookup = [host] { return platform::hostResolves(host); };
    co_return co_await onWorker(lookup, lookupPool());
}
} // namespace

ConnectivityMonitor::Resolver ConnectivityMonitor::systemResolver(const QString &host)
{
    return [host] { return lookUp(host); };
}

ConnectivityMonitor::Resolver ConnectivityMonitor::systemResolver()
{
    // Any name that resolves whenever the network works: the reserved example domain.
    return systemResolver(QStringLiteral("example.com"));
}

ConnectivityMonitor::ConnectivityMonitor(std::chrono::milliseconds interval, Resolver resolver,
                                         QObject *parent)
    : QObject(parent)
    , m_resolver(std::move(resolver))
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

void ConnectivityMonitor::start()
{
    stop();
    m_networkLost = false;
    m_timer.start();
}

void ConnectivityMonitor::stop()
{
    m_timer.stop();
    ++m_run;
}

QCoro::Task<> ConnectivityMonitor::tick()
{
    QPointer<ConnectivityMonitor> self(this);
    const quint64 run = m_run;
    bool resolved = false;
    try {
        resolved = co_await m_resolver();
    } catch (...) {
        logWarning(log,
                   QStringLiteral("network check failed: ") + describeException(std::current_exception()));
        co_return;
    }
    if (!self || run != m_run) {
        co_return;
    }
    if (!resolved) {
        if (!m_networkLost) {
            m_networkLost = true;
            Q_EMIT lost();
        }
        co_return;
    }
    if (m_networkLost) {
        m_networkLost = false;
        Q_EMIT recovered();
    }
}

} // namespace quorvi
