#include "request_guard.h"

#include "service_log.h"

#include <QTcpSocket>

#include <algorithm>
#include <optional>

namespace quorvi::devkit {

namespace {

const QByteArray kHeadEnd = "\r\n\r\n";

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

// The method and the path (without its query) of a request line, for the log.
QByteArray describe(const QByteArray &requestLine)
{
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() < 2)
        return "(no request line)";
    QByteArray path = parts.at(1);
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    // As the other request lines show it: below the base path.
    if (path.startsWith("/api/"))
        path = path.mid(4);
    return parts.at(0).left(16) + ' ' + path.left(200);
}

} // namespace

GuardedTcpServer::GuardedTcpServer(RequestLimits limits, QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
{
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Before the HTTP server sees the socket, so the guard's slot runs before its own.
    new RequestGuard(socket, m_limits);
    addPendingConnection(socket);
}

RequestGuard::RequestGuard(QTcpSocket *socket, const RequestLimits &limits)
    : QObject(socket)
    , m_socket(socket)
    , m_limits(limits)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &RequestGuard::onTimeout);
    connect(m_socket, &QTcpSocket::readyRead, this, &RequestGuard::onReadyRead);
    // A connection that never sends a request counts as a request that never completes.
    m_deadline.start(m_limits.requestTimeoutMs);
}

void RequestGuard::onReadyRead()
{
    if (m_phase == Phase::Refused) {
        drain();
        return;
    }
    // What the HTTP server has not read yet: exactly the bytes that arrived since the last signal,
    // as it reads everything available each time.
    const QByteArray fresh = m_socket->peek(m_socket->bytesAvailable());
    qsizetype at = 0;
    while (at < fresh.size()) {
        if (m_phase == Phase::Body) {
            const qint64 take = std::min<qint64>(m_bodyLeft, fresh.size() - at);
            m_bodyLeft -= take;
            at += take;
            if (m_bodyLeft == 0)
                requestDone();
            continue;
        }
        // A request begins: its time starts with its first byte.
        if (m_head.isEmpty() && !m_deadline.isActive())
            m_deadline.start(m_limits.requestTimeoutMs);
        const qsizetype searchFrom = std::max<qsizetype>(0, m_head.size() - (kHeadEnd.size() - 1));
        const qsizetype before = m_head.size();
        m_head += fresh.mid(at, kMaxHeadBytes + kHeadEnd.size() - m_head.size());
        const qsizetype end = m_head.indexOf(kHeadEnd, searchFrom);
        if (end < 0) {
            if (m_head.size() > kMaxHeadBytes) {
                refuse(431, "headers_too_large", true);
                return;
            }
            at = fresh.size();
            continue;
        }
        const qsizetype headSize = end + kHeadEnd.size();
        at += headSize - before;
        const QByteArray head = m_head.left(headSize);
        m_head.clear();
        if (!startBody(head))
            return;
    }
}

bool RequestGuard::startBody(const QByteArray &head)
{
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray &line : lines)
        line = line.trimmed();
    // Empty lines may come before a request line.
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    m_requestLine = lines.value(0);

    std::optional<qint64> length;
    bool chunked = false;
    bool malformed = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding") {
            chunked = true;
        } else if (name == "content-length") {
            bool ok = false;
            const qint64 declared = value.toLongLong(&ok);
            const bool digits = !value.isEmpty()
                && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            // Two different lengths could frame the stream two ways: refused, like junk.
            if (!ok || !digits || (length && *length != declared))
                malformed = true;
            else
                length = declared;
        }
    }
    if (malformed) {
        refuse(400, "bad_request", true);
        return false;
    }
    // Bodies come with a declared length; a chunked one could not be checked before it arrives.
    if (chunked) {
        refuse(411, "length_required", true);
        return false;
    }

    const QList<QByteArray> parts = m_requestLine.split(' ');
    QByteArray path = parts.value(1);
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    const bool ticket = parts.value(0) == "POST" && path == "/api/v1/support/tickets";
    const qint64 limit = ticket ? m_limits.maxTicketBodyBytes : m_limits.maxBodyBytes;
    if (length.value_or(0) > limit) {
        refuse(413, "payload_too_large", true);
        return false;
    }
    m_bodyLeft = length.value_or(0);
    m_phase = Phase::Body;
    if (m_bodyLeft == 0)
        requestDone();
    return true;
}

void RequestGuard::requestDone()
{
    m_phase = Phase::Head;
    m_deadline.stop();
}

void RequestGuard::onTimeout()
{
    if (m_phase == Phase::Refused) {
        m_socket->disconnectFromHost();
        return;
    }
    // Whatever has arrived is dropped unanswered by the HTTP server; the client hears why.
    refuse(408, "request_timeout", false);
}

void RequestGuard::refuse(int status, const QByteArray &code, bool linger)
{
    m_phase = Phase::Refused;
    m_deadline.stop();
    // The HTTP server never sees this request, nor anything after it.
    disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    connect(m_socket, &QTcpSocket::readyRead, this, &RequestGuard::onReadyRead);
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();

    qCInfo(lcAccountService).noquote() << describe(m_requestLine) << "->" << status << "(refused unread)";
    const QByteArray body = "{\"error\":\"" + code + "\"}";
    m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status)
                    + "\r\nContent-Type: application/json\r\nContent-Length: "
                    + QByteArray::number(body.size())
                    + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body);
    if (!linger) {
        m_socket->disconnectFromHost();
        return;
    }
    m_deadline.start(m_limits.lingerMs);
    drain();
}

void RequestGuard::drain()
{
    m_drained += m_socket->skip(m_socket->bytesAvailable());
    if (m_drained > kLingerBytes)
        m_socket->disconnectFromHost();
}

} // namespace quorvi::devkit
