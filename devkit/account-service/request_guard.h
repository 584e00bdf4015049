#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

namespace quorvi::devkit {

struct RequestLimits
{
    // Largest declared body (Content-Length) of any request ...
    qint64 maxBodyBytes = 64 * 1024;
    // ... except a new support ticket, which may carry the tail of the client's log.
    qint64 maxTicketBodyBytes = 8 * 1024 * 1024;
    // Time from a connection's opening, or from the first byte of a request, until the request is
    // complete; a slower one is answered 408 and closed. Idle time between requests is not limited.
    int requestTimeoutMs = 30000;
    // After a refusal, what the client still sends is read and dropped for this long (or up to
    // RequestGuard::kLingerBytes) before the close, so that the close is not a reset that could
    // destroy the answer before the client reads it.
    int lingerMs = 1000;
};

// The TCP server under the HTTP server. QtHttpServer 6.4 buffers every request's body in full before
// anyone can look at it and waits for a stalled request forever, so each connection gets a
// RequestGuard that reads the framing of the byte stream first: it sees every request head before
// QtHttpServer parses it, answers an oversized or unframed request itself and closes a request that
// does not arrive in time.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit GuardedTcpServer(RequestLimits limits, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    RequestLimits m_limits;
};

// Follows one connection's requests (head, then Content-Length bytes of body) by peeking at the
// bytes before QtHttpServer reads them; its readyRead slot is connected first, so it runs first.
class RequestGuard : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxHeadBytes = 32 * 1024;
    static constexpr qint64 kLingerBytes = 1024 * 1024;

    RequestGuard(QTcpSocket *socket, const RequestLimits &limits);

private:
    enum class Phase { Head, Body, Refused };

    void onReadyRead();
    void onTimeout();
    // False when the head was refused (and the connection is being closed).
    bool startBody(const QByteArray &head);
    void requestDone();
    void refuse(int status, const QByteArray &code, bool linger);
    void drain();

    QTcpSocket *m_socket;
    RequestLimits m_limits;
    Phase m_phase = Phase::Head;
    QByteArray m_head;
    qint64 m_bodyLeft = 0;
    qint64 m_drained = 0;
    QTimer m_deadline;
    QByteArray m_requestLine; // for the log line of a refusal
};

} // namespace quorvi::devkit
