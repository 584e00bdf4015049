#include "tunnel/connectivity_monitor.h"

#include "core/async.h"
#include "core/errors.h"
#include "core/log.h"

#include <QHostInfo>
#include <QPointer>

#include <memory>

namespace quorvi {

namespace {
const Log log(lcTunnel, u"[tunnel_provider] ");

// Any name that resolves whenever the network works: the reserved example domain.
const QString kMonitorHost = QStringLiteral("example.com");
} // namespace

ConnectivityMonitor::Resolver ConnectivityMonitor::systemResolver()
{
    return []() -> QCoro::Task<bool> {
        auto notifier = std::make_shared<SettleNotifier>();
        auto found = std::make_shared<bool>(false);
        QHostInfo::lookupHost(kMonitorHost, notifier.get(), [notifier, found](const QHostInfo &info) {
            *found = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
            notifier->settle();
        });
        if (!notifier->isSettled()) {
            co_await qCoro(notifier.get(), &SettleNotifier::settled);
        }
        co_return *found;
    };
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
        log(QStringLiteral("network check failed: ") + describeException(std::current_exception()));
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
