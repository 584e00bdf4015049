#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace quorvi::devkit {

// The stand-ins for the catalogue's tunnel nodes: one loopback TCP listener per server, so that a
// client's connection test and connect reach something real. Accepted connections are held open
// (their input is discarded) until the peer closes them; the oldest are dropped beyond a cap.
class NodeListeners : public QObject
{
    Q_OBJECT

public:
    explicit NodeListeners(QObject *parent = nullptr);
    ~NodeListeners() override;

    // Opens a listener on 127.0.0.1 for the server, on the preferred port when it is free and
    // otherwise on one the system picks. Returns the port, or 0 when no listener could be opened.
    quint16 open(const QString &serverId, quint16 preferredPort = 0);
    // Lets the server answer on the listener of `otherServerId` (a catalogue larger than the
    // listeners one process may hold); false when that one has none.
    bool share(const QString &serverId, const QString &otherServerId);
    // How many listeners open() makes at most; beyond that it returns 0.
    static constexpr int kMaxListeners = 16384;
    void closeAll();

    // "127.0.0.1:<port>", or "" for a server without a listener.
    QString hostFor(const QString &serverId) const;
    quint16 portFor(const QString &serverId) const;

private:
    void accept(QTcpServer *server);

    QHash<QString, QTcpServer *> m_servers;
    QHash<QString, QString> m_shared; // server id -> the server whose listener it answers on
    QList<QTcpSocket *> m_held;
};

} // namespace quorvi::devkit
