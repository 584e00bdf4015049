/*
 * Opens loopback TCP listeners by server id and holds the connections made to them. Opening binds
 * and records a listener, and sharing adds an alias to one already open, so lookups go through the
 * alias table first. Accepted sockets sit in one list in order of arrival until the peer leaves,
 * newer ones push them out or everything is closed.
 */
#include "node_listeners.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace quorvi::devkit {

namespace {
constexpr int kMaxHeldConnections = 256;
}

NodeListeners::NodeListeners(QObject *parent)
    : QObject(parent)
{
}

NodeListeners::~NodeListeners()
{
    closeAll();
}

quint16 NodeListeners::open(const QString &serverId, quint16 preferredPort)
{
    if (auto *existing = m_servers.value(serverId))
        return existing->serverPort();

    if (m_servers.size() >= kMaxListeners)
        return 0;
    auto *server = new QTcpServer(this);
    // A preferred port that is 0 or taken leads to a system-chosen one, so callers must use the
    // returned port.
    bool listening = preferredPort != 0 && server->listen(QHostAddress::LocalHost, preferredPort);
    if (!listening)
        listening = server->listen(QHostAddress::LocalHost, 0);
    if (!listening) {
        delete server;
        return 0;
    }
    connect(server, &QTcpServer::newConnection, this, [this, server] { accept(server); });
    m_servers.insert(serverId, server);
    return server->serverPort();
}

bool NodeListeners::share(const QString &serverId, const QString &otherServerId)
{
    if (!m_servers.contains(otherServerId))
        return false;
    m_shared.insert(serverId, otherServerId);
    return true;
}

void NodeListeners::closeAll()
{
    m_shared.clear();
    for (QTcpSocket *socket : std::as_const(m_held)) {
        // Disconnected first, because abort() can emit disconnected, whose handler would change
        // m_held while this loop walks it.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_held.clear();
    for (QTcpServer *server : std::as_const(m_servers)) {
        server->close();
        server->deleteLater();
    }
    m_servers.clear();
}

QString NodeListeners::hostFor(const QString &serverId) const
{
    const quint16 port = portFor(serverId);
    return port == 0 ? QString() : QStringLiteral("127.0.0.1:%1").arg(port);
}

quint16 NodeListeners::portFor(const QString &serverId) const
{
    // One step is enough, since share() only accepts a target with its own listener.
    const QTcpServer *server = m_servers.value(m_shared.value(serverId, serverId));
    return server ? server->serverPort() : 0;
}

void NodeListeners::accept(QTcpServer *server)
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        // The socket starts as a child of the server; moving it here keeps a deleted server from
        // taking it along while m_held still points to it.
        socket->setParent(this);
        m_held.append(socket);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_held.removeOne(socket);
            socket->deleteLater();
        });
        // The cap covers all listeners together: the 257th connection drops the oldest.
        while (m_held.size() > kMaxHeldConnections) {
            QTcpSocket *oldest = m_held.takeFirst();
            oldest->disconnect(this);
            oldest->abort();
            oldest->deleteLater();
        }
    }
}

} // namespace quorvi::devkit
