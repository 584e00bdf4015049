#include "desktop/instance_channel.h"

#include "core/log.h"
#include "platform/local_peer.h"

#include <QCoroLocalSocket>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace quorvi::desktop {

namespace {
const Log log(lcDesktop, u"[instance_channel] ");

// Moves the first line ("\n" included) of `buffer` to `line`; false while there is none.
bool takeLine(QByteArray &buffer, QByteArray &line)
{
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        return false;
    }
    line = buffer.left(end + 1);
    buffer.remove(0, end + 1);
    return true;
}
} // namespace

InstanceServer::InstanceServer(QObject *parent)
    : InstanceServer(Options {}, parent)
{
}

InstanceServer::InstanceServer(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    if (!m_options.peerUser) {
        m_options.peerUser = peerUserOf;
    }
    if (m_options.self.isEmpty()) {
        m_options.self = currentUser();
    }
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString &name)
{
    m_taken = false;
    if (name.isEmpty()) {
        return false;
    }
    // Probing the socket and then replacing it would leave a gap in which two clients starting
    // together both find nobody and both listen. The lock closes it: only its holder goes on.
    m_lock = InstanceLock::tryAcquire(name);
    if (!m_lock) {
        logDebug(log, QStringLiteral("another client is running"));
        m_taken = true;
        return false;
    }
    // With the claim held, whatever socket is there was left by a client that is gone.
    QLocalServer::removeServer(name);
    // Kept until the server listens: its own instances of the name hold it from then on.
    const std::unique_ptr<ChannelClaim> claim = claimInstanceChannel(name);
    if (!claim) {
        logWarning(log, QStringLiteral("the channel's name is taken by another user"));
        m_lock.reset();
        return false;
    }
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(m_options.maxClients);
    if (!m_server->listen(name)) {
        logWarning(log, QStringLiteral("cannot listen: ") + m_server->errorString());
        m_server.reset();
        m_lock.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &InstanceServer::onNewConnection);
    return true;
}

QString InstanceServer::fullServerName() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void InstanceServer::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Nothing is read from a connection before its user is known to be this one.
        if (m_options.peerUser(socket->socketDescriptor()) != m_options.self) {
            note(QStringLiteral("refused a connection of another user"));
            socket->abort();
            socket->deleteLater();
            Q_EMIT peerRefused();
            continue;
        }
        if (m_waiting.size() + m_handling >= m_options.maxClients) {
            if (m_waiting.isEmpty()) {
                note(QStringLiteral("too many requests under way; a connection refused"));
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // Its serve() sees the connection closed and ends.
            note(QStringLiteral("too many connections; the oldest one that sent nothing was closed"));
            m_waiting.takeFirst()->abort();
        }
        serve(socket);
    }
}

void InstanceServer::note(const QString &line)
{
    Noted &noted = m_noted[line];
    if (noted.since.isValid() && noted.since.elapsed() < m_options.logInterval.count()) {
        ++noted.leftOut;
        return;
    }
    logWarning(log,
               noted.leftOut > 0 ? line + QStringLiteral(" (and %1 more like it)").arg(noted.leftOut) : line);
    noted.leftOut = 0;
    noted.since.start();
}

QCoro::Task<> InstanceServer::serve(QLocalSocket *socketPtr)
{
    // The connection belongs to this coroutine from here on (the server may go first).
    std::unique_ptr<QLocalSocket> socket(socketPtr);
    socket->setParent(nullptr);
    QPointer<InstanceServer> self(this);
    const Handler handler = m_handler;
    const std::chrono::milliseconds readTimeout = m_options.readTimeout;
    m_waiting.append(socket.get());

    // The request line, within the time-out and the size limit.
    QDeadlineTimer deadline(readTimeout);
    QByteArray buffer;
    QByteArray line;
    bool complete = false;
    while (!deadline.hasExpired() && socket->isOpen()) { // closed: made way for a newer one
        buffer += socket->read(instance::kMaxLine + 1 - buffer.size());
        if (takeLine(buffer, line)) {
            complete = true;
            break;
        }
        if (buffer.size() > instance::kMaxLine || socket->state() != QLocalSocket::ConnectedState) {
            break;
        }
        co_await qCoro(socket.get())
            .waitForReadyRead(std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime())));
    }

    // From here on the connection is no longer waiting; a request being answered counts.
    if (self) {
        m_waiting.removeOne(socket.get());
        ++m_handling;
    }
    const auto noteIfServing = [&self](const QString &line) {
        if (self) {
            self->note(line);
        }
    };

    instance::Reply reply;
    if (!complete) {
        // Too long, too slow, or gone: a too-long one is told why, the others are just closed.
        if (buffer.size() > instance::kMaxLine) {
            reply.error = instance::refusalWord(instance::Refusal::TooLong);
            socket->write(instance::encodeReply(reply));
        }
    } else if (const instance::Parsed parsed = instance::parseRequest(line); !parsed.request) {
        noteIfServing(QStringLiteral("refused a request: ") + instance::refusalWord(parsed.refusal));
        reply.error = instance::refusalWord(parsed.refusal);
        socket->write(instance::encodeReply(reply));
    } else if (!handler) {
        reply.error = QStringLiteral("not_ready");
        socket->write(instance::encodeReply(reply));
    } else {
        noteIfServing(QStringLiteral("request: ") + instance::commandWord(parsed.request->command));
        reply = co_await handler(*parsed.request);
        if (socket->state() == QLocalSocket::ConnectedState) {
            socket->write(instance::encodeReply(reply));
        }
    }
    if (socket->state() == QLocalSocket::ConnectedState) {
        socket->flush();
        socket->disconnectFromServer();
        if (socket->state() != QLocalSocket::UnconnectedState) {
            co_await qCoro(socket.get()).waitForDisconnected(std::chrono::milliseconds(1000));
        }
    }
    if (self) {
        --m_handling;
    }
}

InstanceAnswer sendInstanceRequest(const QString &name, const instance::Request &request,
                                   std::chrono::milliseconds timeout, const PeerUserLookup &peerUser)
{
    InstanceAnswer answer;
    if (name.isEmpty()) {
        answer.failure = InstanceAnswer::Failure::NoServer;
        return answer;
    }
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(1000)) {
        answer.failure = InstanceAnswer::Failure::NoServer;
        return answer;
    }
    // The request may carry a link with a key: it goes only to a client of this same user.
    const QString owner
        = peerUser ? peerUser(socket.socketDescriptor()) : peerUserOf(socket.socketDescriptor());
    if (owner != currentUser()) {
        logWarning(log, QStringLiteral("the local channel belongs to another user; nothing sent"));
        socket.abort();
        answer.failure = InstanceAnswer::Failure::NotOurs;
        return answer;
    }
    socket.write(instance::encodeRequest(request));
    socket.flush();
    QDeadlineTimer deadline(timeout);
    QByteArray buffer;
    QByteArray line;
    while (!takeLine(buffer, line)) {
        if (buffer.size() > instance::kMaxLine) {
            answer.failure = InstanceAnswer::Failure::BadAnswer;
            return answer;
        }
        if (socket.bytesAvailable() == 0
            && (socket.state() != QLocalSocket::ConnectedState || deadline.hasExpired()
                || !socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))) {
            if (socket.bytesAvailable() == 0) {
                answer.failure = InstanceAnswer::Failure::NoAnswer;
                return answer;
            }
        }
        buffer += socket.read(instance::kMaxLine + 1 - buffer.size());
    }
    const std::optional<instance::Reply> reply = instance::parseReply(line);
    if (!reply) {
        answer.failure = InstanceAnswer::Failure::BadAnswer;
        return answer;
    }
    answer.reply = *reply;
    return answer;
}

} // namespace quorvi::desktop
