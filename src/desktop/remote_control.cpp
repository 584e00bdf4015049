/*
 * Turns requests from the local channel into calls on the tunnel or signals for the window, and
 * answers with the tunnel's state at that moment. `handle` is the way in; its replies are built by
 * `status`, which takes its words from `stateWord` and `errorWord` and asks `isLocked` whether the
 * server may be named. Connecting and disconnecting suspend the coroutine, so this object may be
 * gone when they resume, and `handle` checks for that before touching a member again.
 */
#include "desktop/remote_control.h"

#include "core/errors.h"
#include "core/log.h"
#include "lock/lock_provider.h"
#include "tunnel/server_list.h"
#include "tunnel/tunnel_provider.h"

namespace quorvi::desktop {

namespace {
const Log log(lcDesktop, u"[remote_control] ");
using State = TunnelProvider::State;
using ErrorKind = TunnelProvider::ErrorKind;
} // namespace

RemoteControl::RemoteControl(TunnelProvider &tunnel, LockProvider *lock, QObject *parent)
    : QObject(parent)
    , m_tunnel(tunnel)
    , m_lock(lock)
{
}

// Without a lock object nothing counts as locked. With one that has not loaded yet the answer is
// yes, so an early request cannot get past a PIN that is not known yet; once loaded, `locked()`
// counts only when a PIN is set.
bool RemoteControl::isLocked() const
{
    return m_lock && (!m_lock->loaded() || (m_lock->hasPin() && m_lock->locked()));
}

QString RemoteControl::stateWord(int state)
{
    switch (State(state)) {
    case State::Disconnected:
        return QStringLiteral("disconnected");
    case State::Connecting:
        return QStringLiteral("connecting");
    case State::Connected:
        return QStringLiteral("connected");
    case State::Disconnecting:
        return QStringLiteral("disconnecting");
    case State::Error:
        return QStringLiteral("error");
    }
    // A number outside the enum gets an empty word; with no default case, the compiler can warn
    // about a state left out.
    return {};
}

QString RemoteControl::errorWord(int errorKind)
{
    switch (ErrorKind(errorKind)) {
    case ErrorKind::NoServerSelected:
        return QStringLiteral("no_server");
    case ErrorKind::BiometricCanceled:
        return QStringLiteral("verification_canceled");
    case ErrorKind::NoNetworkPermission:
        return QStringLiteral("no_network_permission");
    case ErrorKind::StartTimeout:
        return QStringLiteral("start_timeout");
    case ErrorKind::StartFailed:
        return QStringLiteral("start_failed");
    case ErrorKind::Unexpected:
        return QStringLiteral("unexpected");
    case ErrorKind::TunnelDown:
        return QStringLiteral("tunnel_down");
    case ErrorKind::EngineNotResponding:
        return QStringLiteral("engine_not_responding");
    case ErrorKind::EngineMissing:
        return QStringLiteral("engine_missing");
    case ErrorKind::None:
        break;
    }
    return {};
}

instance::Reply RemoteControl::status(bool ok) const
{
    instance::Reply reply;
    reply.ok = ok;
    reply.state = stateWord(int(m_tunnel.state()));
    if (m_tunnel.state() == State::Error) {
        reply.error = errorWord(int(m_tunnel.errorKind()));
    }
    if (!isLocked()) {
        if (const auto active = m_tunnel.servers().activeConfig()) {
            reply.location = ServerList::configLabel(*active);
        }
    }
    return reply;
}

QCoro::Task<instance::Reply> RemoteControl::handle(instance::Request request)
{
    QPointer<RemoteControl> self(this);
    switch (request.command) {
    case instance::Command::Show: {
        // Answered first: the second start waits for the answer, not for the window to come up or
        // the link to be taken in, which may take a while on a busy machine.
        const instance::Reply reply = status();
        // Queued, so it runs from the event loop after this coroutine has gone on to its reply.
        // The link is copied because the request does not outlive the coroutine, and with `this`
        // as context the call is dropped if the object is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, link = request.link] {
                Q_EMIT showRequested();
                if (link) {
                    Q_EMIT linkReceived(*link);
                }
            },
            Qt::QueuedConnection);
        co_return reply;
    }
    case instance::Command::Status:
        co_return status();
    case instance::Command::Connect: {
        if (isLocked()) {
            instance::Reply reply = status(false);
            // Not one of the tunnel's error kinds: it replaces whatever error `status` filled in.
            reply.error = QStringLiteral("locked");
            co_return reply;
        }
        if (!m_tunnel.servers().activeConfig()) {
            instance::Reply reply = status(false);
            reply.error = errorWord(int(ErrorKind::NoServerSelected));
            co_return reply;
        }
        try {
            co_await m_tunnel.connect();
        } catch (...) {
            logWarning(log, QStringLiteral("connect failed: ") + describeException(std::current_exception()));
        }
        if (!self) {
            co_return instance::Reply {};
        }
        // A thrown error was only logged, so the state decides: an attempt that ends in Error
        // answers ok = false, "error" and the word for its kind.
        co_return status(m_tunnel.state() == State::Connected);
    }
    case instance::Command::Disconnect:
        try {
            co_await m_tunnel.disconnect();
        } catch (...) {
            logWarning(log,
                       QStringLiteral("disconnect failed: ") + describeException(std::current_exception()));
        }
        if (!self) {
            co_return instance::Reply {};
        }
        co_return status(m_tunnel.state() == State::Disconnected);
    }
    co_return instance::Reply {};
}

} // namespace quorvi::desktop
