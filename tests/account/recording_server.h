/*
 * Accepts connections, gathers the bytes of each socket until a whole request is there, records
 * it, asks the handler for a reply and writes that reply out. All of this runs in the event loop,
 * so a test has to keep the loop turning while it waits for an answer. A connection serves one
 * request: a reply that is sent in full is followed by a disconnect. Partial input is kept as a
 * property of its socket, so requests arriving in pieces on several connections do not mix.
 */
#pragma once

// A small HTTP/1.1 server on a loopback port that records every request exactly as it arrived
// (method, target, headers in order, body) and answers from a handler. It can hold back a reply's
// head, or send the head and hold back the body, for tests of the client's waiting.

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <utility>

struct RecordedRequest
{
    QByteArray method;
    QByteArray target; // as sent: path and query, still percent-encoded
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // "/v1/me?x=1" gives "/v1/me"; a target without a question mark is returned whole.
    QByteArray path() const
    {
        return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    }
    // "/v1/me?x=1" gives "x=1". A missing query and an empty one look the same here; target tells
    // them apart.
    QByteArray query() const
    {
        return target.indexOf('?') < 0 ? QByteArray() : target.mid(target.indexOf('?') + 1);
    }
    bool hasHeader(QByteArrayView name) const
    {
        for (const auto &[key, value] : headers) {
            if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    }
    // The first match wins when a header is repeated. A missing header and one with an empty value
    // both give an empty result, so use hasHeader() to tell them apart.
    QByteArray header(QByteArrayView name) const
    {
        for (const auto &[key, value] : headers) {
            if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0) {
                return value;
            }
        }
        return {};
    }
};

struct CannedReply
{
    // Replies are also built by position, as in { 304, {} }, so status and body must remain the
    // first two fields in this order.
    int status = 200;
    QByteArray body = "{}";
    QList<std::pair<QByteArray, QByteArray>> headers = {};
    // With head nothing at all is sent and the socket stays open; with body the remainder waits
    // for releaseBodies().
    enum class Hold { nothing, head, body } hold = Hold::nothing;

    static CannedReply json(int status, const QJsonObject &object)
    {
        return { status, QJsonDocument(object).toJson(QJsonDocument::Compact) };
    }
};

class RecordingServer
{
public:
    using Handler = std::function<CannedReply(const RecordedRequest &)>;

    RecordingServer()
    {
        // Port 0 makes the system pick a free port, so test programs running side by side do not
        // collide.
        if (!m_server.listen(QHostAddress::LocalHost, 0)) {
            qFatal("cannot listen on loopback: %s", qPrintable(m_server.errorString()));
        }
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
    }

    // "http://127.0.0.1:<port>/api"
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(m_server.serverPort()); }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void setReply(CannedReply reply)
    {
        m_handler = [reply](const RecordedRequest &) { return reply; };
    }

    const QList<RecordedRequest> &requests() const { return m_requests; }
    // Needs at least one recorded request.
    const RecordedRequest &last() const { return m_requests.last(); }
    void clear() { m_requests.clear(); }

    // Sends the bodies held back so far.
    void releaseBodies()
    {
        // The list is taken out first, so a body held back while the loop runs waits for the next
        // call instead of changing the list being walked.
        const auto held = std::exchange(m_heldBodies, {});
        for (const auto &[socket, body] : held) {
            // Null when the client has hung up in the meantime and the socket was deleted.
            if (socket) {
                socket->write(body);
                socket->disconnectFromHost();
            }
        }
    }

private:
    void accept()
    {
        // One newConnection signal may stand for several waiting connections, so take them until
        // none is left.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Sockets belong to the server and would otherwise pile up until it is destroyed.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        }
    }

    // Runs for every batch of bytes. TCP may split a request anywhere, so an incomplete one is
    // stored and parsed again from its start when more arrives.
    void read(QTcpSocket *socket)
    {
        QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            socket->setProperty("buffer", buffer);
            return;
        }
        RecordedRequest request;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        // value() gives an empty string for a missing part, so a malformed request line is
        // recorded and does not crash the test.
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        // A request without Content-Length counts as having no body.
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                continue;
            }
            request.headers.append({ line.left(colon).trimmed(), line.mid(colon + 1).trimmed() });
            if (line.left(colon).trimmed().toLower() == "content-length") {
                length = line.mid(colon + 1).trimmed().toLongLong();
            }
        }
        // The 4 is the blank line's "\r\n\r\n". A head of 100 bytes with a Content-Length of 20 is
        // complete at 124 bytes.
        if (buffer.size() < headEnd + 4 + length) {
            socket->setProperty("buffer", buffer);
            return;
        }
        socket->setProperty("buffer", QByteArray());
        request.body = buffer.mid(headEnd + 4, length);
        // baseUrl() ends in "/api"; dropping it here lets tests name routes as "/v1/me".
        if (request.target.startsWith("/api")) {
            request.target = request.target.mid(4);
        }
        // Recorded before the handler runs, so requests whose reply is held back are counted too.
        m_requests.append(request);
        const CannedReply reply = m_handler ? m_handler(request) : CannedReply {};
        respond(socket, reply);
    }

    void respond(QTcpSocket *socket, const CannedReply &reply)
    {
        if (reply.hold == CannedReply::Hold::head) {
            return;
        }
        // HTTP allows no body with these two statuses, whatever the canned reply contains.
        const bool bodyless = reply.status == 204 || reply.status == 304;
        const QByteArray body = bodyless ? QByteArray() : reply.body;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        head += "Connection: close\r\n";
        for (const auto &[name, value] : reply.headers) {
            head += name + ": " + value + "\r\n";
        }
        head += "\r\n";
        if (reply.hold == CannedReply::Hold::body) {
            // The head and the first byte now, the rest on release.
            socket->write(head + body.left(1));
            // Pushes the head out now, so the client sees a reply that has begun but is not
            // complete: for "{}" it gets "{" and waits for "}".
            socket->flush();
            m_heldBodies.append({ QPointer<QTcpSocket>(socket), body.mid(1) });
            return;
        }
        socket->write(head + body);
        // Closes only after the bytes written above have been sent.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    Handler m_handler;
    QList<RecordedRequest> m_requests;
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> m_heldBodies;
};
