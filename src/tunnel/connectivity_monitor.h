#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

namespace quorvi {

// Watches the network while the tunnel is up: one DNS lookup of a well-known name every interval.
// A failed lookup marks the network lost (announced once with `lost`); the next successful one after
// that announces `recovered`. Lookups are not serialised: a slow one may overlap the next tick. A
// lookup that ends after `stop()` (or after a restart) is ignored.
class ConnectivityMonitor : public QObject
{
    Q_OBJECT

public:
    // One lookup: true when the name resolved, false on a network failure; anything else may throw
    // (it is logged and the tick changes nothing).
    using Resolver = std::function<QCoro::Task<bool>()>;

    explicit ConnectivityMonitor(std::chrono::milliseconds interval = std::chrono::seconds(5),
                                 Resolver resolver = systemResolver(), QObject *parent = nullptr);

    // Starts (or restarts) the periodic lookups with the network counted as up.
    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    bool networkLost() const { return m_networkLost; }

    // Looks `host` up through the operating system's resolver on a worker, asking it afresh on every
    // lookup: an answer kept from an earlier lookup would hide a network that has just gone (or come
    // back) for as long as it is kept. Without a host: the reserved example domain.
    static Resolver systemResolver(const QString &host);
    static Resolver systemResolver();

Q_SIGNALS:
    void lost();
    void recovered();

private:
    QCoro::Task<> tick();

    QTimer m_timer;
    Resolver m_resolver;
    bool m_networkLost = false;
    // Counts starts and stops, so that a lookup can tell whether it still belongs to the current run.
    quint64 m_run = 0;
};

} // namespace quorvi
