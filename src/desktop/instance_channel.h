#pragma once

#include "desktop/instance_protocol.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace quorvi::desktop {

class InstanceLock;

// The user at the far end of a socket (see local_peer.h); tests give another answer.
using PeerUserLookup = std::function<QString(qintptr socketDescriptor)>;

// The running client's end of the local channel. Only this user can open the socket (its access
// is the user's alone), and every connection's peer is checked to be this user before a byte of it
// is read; another user's connection is closed at once. A request longer than the line limit, or
// one that does not arrive within the read time-out, ends the connection. At most `maxClients` are
// served at a time: when they are all taken, a new connection takes the place of the oldest one
// that has not sent its request yet, so that idle connections cannot keep a real request out
// (only requests under way keep a new one out). Each kind of log line is written at most once per
// `logInterval`, with a count of those left out, so that a flood of connections does not flood
// the log.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<QCoro::Task<instance::Reply>(instance::Request)>;

    struct Options
    {
        std::chrono::milliseconds readTimeout = std::chrono::seconds(2);
        int maxClients = 8;
        std::chrono::milliseconds logInterval = std::chrono::seconds(10);
        PeerUserLookup peerUser; // the system's answer when empty
        QString self; // this process's user when empty
    };

    explicit InstanceServer(QObject *parent = nullptr);
    explicit InstanceServer(Options options, QObject *parent = nullptr);
    ~InstanceServer() override;

    // Who answers the requests; until set, every request gets a refusal.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Claims `name` for this process and listens on it. The claim is a lock that is held for as
    // long as this server lives (see InstanceLock), so of two clients that start at the same
    // moment exactly one gets it; the holder then replaces any socket a client that is gone left
    // behind. False when another client holds the claim (takenByAnother() then says so), or the
    // socket cannot be made.
    bool listen(const QString &name);
    bool takenByAnother() const { return m_taken; }
    QString fullServerName() const;

Q_SIGNALS:
    // A connection of another user was closed unread.
    void peerRefused();

private:
    void onNewConnection();
    QCoro::Task<> serve(QLocalSocket *socket);
    // Logs `line` unless the same line was logged within the log interval (then it is counted).
    void note(const QString &line);

    struct Noted
    {
        QElapsedTimer since;
        int leftOut = 0;
    };

    Options m_options;
    Handler m_handler;
    std::unique_ptr<InstanceLock> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    bool m_taken = false;
    // Connections still sending their request, oldest first; each is owned by its serve().
    QList<QLocalSocket *> m_waiting;
    // Requests being answered.
    int m_handling = 0;
    QHash<QString, Noted> m_noted;
};

// The other end: a second start or the command line. Blocking (no event loop needed), for a
// process that does nothing else meanwhile.
struct InstanceAnswer
{
    enum class Failure {
        None,
        NoServer, // nobody listens: no client is running
        NotOurs, // the socket's owner is another user; nothing was sent
        NoAnswer, // no reply within the time-out, or the connection closed first
        BadAnswer, // a reply that is not one
    };
    Failure failure = Failure::None;
    instance::Reply reply;
};

InstanceAnswer sendInstanceRequest(const QString &name, const instance::Request &request,
                                   std::chrono::milliseconds timeout, const PeerUserLookup &peerUser = {});

} // namespace quorvi::desktop
