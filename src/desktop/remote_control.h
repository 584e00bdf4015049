#pragma once

#include "desktop/instance_protocol.h"
#include "lock/lock_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace quorvi {

class LockProvider;
class TunnelProvider;

namespace desktop {

// What the local channel may do in the running client: show the window (with a configuration link
// to import), tell the tunnel's state, connect and disconnect. While the application is locked
// (or before the lock knows whether it is), it neither connects nor names the server; disconnecting
// stays possible.
class RemoteControl : public QObject
{
    Q_OBJECT

public:
    RemoteControl(TunnelProvider &tunnel, LockProvider *lock, QObject *parent = nullptr);

    void setLock(LockProvider *lock) { m_lock = lock; }

    QCoro::Task<instance::Reply> handle(instance::Request request);

    // The current state as a reply.
    instance::Reply status(bool ok = true) const;
    bool isLocked() const;

    // "disconnected", "connecting", … for a state; "no_server", "start_timeout", … for an error kind.
    static QString stateWord(int state);
    static QString errorWord(int errorKind);

Q_SIGNALS:
    void showRequested();
    // A "quorvi:" link to import (already checked to be one).
    void linkReceived(const QString &link);

private:
    TunnelProvider &m_tunnel;
    QPointer<LockProvider> m_lock;
};

} // namespace desktop
} // namespace quorvi
