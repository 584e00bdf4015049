/*
 * Exercises the HTTP client of the account service, and the User-Agent text it adds, against small
 * servers on the loopback interface. A test sets up a server, hands the client a network access
 * manager that it will own, and waits for fetch(), which gives the whole response, or send(),
 * which gives the reply once the head is in. An answer with any status counts as a response, while
 * time-outs, refused targets, refused certificates and oversized bodies arrive as
 * TransportException. The User-Agent text is state shared by the whole process, so it is reset
 * after every test.
 */
#include "account/account_errors.h"
#include "account/host_platform.h"
#include "account/user_agent.h"
#include "account/user_agent_client.h"
#include "core/async.h"
#include "core/build_version.h"
#include "recording_server.h"
#include "support/free_port.h"
#include "tls_server.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace quorvi;
using namespace std::chrono_literals;

namespace {

// A network access manager that never reaches the network: it records what it was asked for and
// sends it to a closed loopback port instead.
class GuardedNam : public QNetworkAccessManager
{
public:
    QList<QUrl> asked;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        // Recorded before the address is replaced, so the list shows what the client asked for.
        // The request itself then fails locally, and a broken check can't send anything out of the
        // machine.
        asked.append(request.url());
        QNetworkRequest local(request);
        local.setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/")));
        return QNetworkAccessManager::createRequest(op, local, data);
    }
};

std::unique_ptr<QNetworkAccessManager> loopbackNam()
{
    auto nam = std::make_unique<QNetworkAccessManager>();
    // A proxy set for the system or the application could otherwise take the loopback requests and
    // change the errors that the tests expect.
    nam->setProxy(QNetworkProxy::NoProxy);
    return nam;
}

QNetworkRequest requestTo(const RecordingServer &server, const QString &path)
{
    return QNetworkRequest(QUrl(server.baseUrl() + path));
}

// Lets the event loop run for a while (the client's timers included).
void runEventLoopFor(std::chrono::milliseconds period)
{
    // A nested loop keeps timers and sockets working while the test waits; a plain sleep would
    // stop them all.
    QEventLoop loop;
    QTimer::singleShot(period, &loop, &QEventLoop::quit);
    loop.exec();
}

// A server that answers every request with a head and then whatever `body` says: nothing more
// (a stalled body), or endless data.
class StreamingServer : public QObject
{
public:
    enum class Body { Stall, Endless, DeclaredHuge };

    explicit StreamingServer(Body body)
        : m_body(body)
    {
        // Port 0 lets the system pick a free port, which url() then reads back, so tests running
        // side by side don't collide.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
        m_pump.setInterval(2);
        connect(&m_pump, &QTimer::timeout, this, [this] {
            for (const QPointer<QTcpSocket> &socket : std::as_const(m_streams)) {
                // Adds 64 KiB every 2 ms, but only while less than 1 MiB is waiting to be sent.
                // Without this limit a client that stopped reading would make the buffer grow
                // without end. The pointer is null once its socket has been deleted, and such
                // entries are skipped.
                if (socket && socket->bytesToWrite() < 1 << 20) {
                    socket->write(QByteArray(64 * 1024, 'z'));
                }
            }
        });
    }

    QString url() const { return u"http://127.0.0.1:%1/v1/x"_qs.arg(m_server.serverPort()); }

private:
    void answer(QTcpSocket *socket)
    {
        socket->readAll();
        // A request may arrive in several pieces, each with its own readyRead. Only the first
        // piece is answered, as a second head in the middle of a body would spoil the stream.
        if (m_answered.contains(socket)) {
            return;
        }
        m_answered.append(socket);
        switch (m_body) {
        case Body::Stall:
            // Promises 100 bytes and sends one, so the client waits for 99 that don't come.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{");
            break;
        case Body::Endless:
            // With no Content-Length the body lasts until the connection closes, and this server
            // doesn't close it. The client has to count the bytes itself.
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            m_streams.append(socket);
            m_pump.start();
            break;
        case Body::DeclaredHuge:
            // Only one byte of the body is sent, so a size error here must come from the declared
            // length and not from the data received.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 999999999\r\n\r\n{");
            break;
        }
    }

    Body m_body;
    QTcpServer m_server;
    QTimer m_pump;
    QList<QPointer<QTcpSocket>> m_streams;
    // These pointers are only compared, never followed, so they need no guard against deleted
    // sockets.
    QList<QTcpSocket *> m_answered;
};

} // namespace

class TestUserAgentClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Puts back the text of this build after tests that set a version of their own; otherwise the
    // result of a test would depend on the order in which they run.
    void cleanup() { UserAgent::init(); }

    void userAgentTexts_data()
    {
        QTest::addColumn<QString>("buildVersion");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("value");
        QTest::newRow("version and commit")
            << u"0.1.7+1a2b3c4"_qs << u"0.1.7"_qs << u"quorvi-windows/0.1.7"_qs;
        QTest::newRow("no commit") << u"2.0.1"_qs << u"2.0.1"_qs << u"quorvi-windows/2.0.1"_qs;
        // Nothing stands before the plus sign, so the version falls back to 0.0.0, as it does for
        // an empty build version. The header thus has a version in every row.
        QTest::newRow("commit only") << u"+1a2b3c4"_qs << u"0.0.0"_qs << u"quorvi-windows/0.0.0"_qs;
        QTest::newRow("empty") << QString() << u"0.0.0"_qs << u"quorvi-windows/0.0.0"_qs;
    }

    void userAgentTexts()
    {
        QFETCH(QString, buildVersion);
        QFETCH(QString, version);
        QFETCH(QString, value);
        UserAgent::init(buildVersion, u"windows"_qs);
        QCOMPARE(UserAgent::platform(), u"windows"_qs);
        QCOMPARE(UserAgent::version(), version);
        QCOMPARE(UserAgent::value(), value);
    }

    void userAgentOfThisBuild()
    {
        UserAgent::init();
        QCOMPARE(UserAgent::platform(), HostPlatform::instance().tag());
        // Takes the part before the first plus sign, or the whole text if there is none:
        // 0.1.7+1a2b3c4 gives 0.1.7. This assumes that the build has a version part, since the
        // fallback to 0.0.0 would not match an empty one.
        QCOMPARE(UserAgent::version(), buildVersion().section(u'+', 0, 0));
        QCOMPARE(UserAgent::value(), u"quorvi-"_qs + UserAgent::platform() + u'/' + UserAgent::version());
        QVERIFY(HostPlatform::instance().isDesktop());
    }

    void userAgentAddedUnlessSet()
    {
        UserAgent::init(u"0.1.7+abc"_qs, u"windows"_qs);
        RecordingServer server;
        UserAgentClient client(loopbackNam());

        HttpResponse response = waitBlocking(client.fetch(requestTo(server, u"/v1/plain"_qs)));
        QCOMPARE(response.status, 200);
        QCOMPARE(server.last().header("User-Agent"), QByteArray("quorvi-windows/0.1.7"));

        QNetworkRequest own = requestTo(server, u"/v1/own"_qs);
        // A User-Agent already on the request wins over the client's own, and the method given to
        // fetch() is passed on as it is.
        own.setRawHeader("User-Agent", "custom/1.0");
        waitBlocking(client.fetch(own, "POST", "{}"));
        QCOMPARE(server.last().header("User-Agent"), QByteArray("custom/1.0"));
        QCOMPARE(server.last().method, QByteArray("POST"));
    }

    void answersOfAnyStatusAreResponses()
    {
        RecordingServer server;
        // A 404 has to come back as a response with its body and headers. QNetworkReply reports
        // such a status as an error, so the client must tell it apart from a failure of the
        // connection.
        server.setReply({ 404, "{\"error\":\"not_found\"}", { { "ETag", "\"v1\"" } } });
        UserAgentClient client(loopbackNam());
        const HttpResponse response = waitBlocking(client.fetch(requestTo(server, u"/v1/x"_qs), "DELETE"));
        QCOMPARE(response.status, 404);
        QCOMPARE(response.body, QByteArray("{\"error\":\"not_found\"}"));
        // The server sent the name as ETag: header names are matched without regard to case. A
        // missing header gives a null value, which callers can tell from one that is present but
        // empty.
        QCOMPARE(response.header("etag"), QByteArray("\"v1\""));
        QVERIFY(response.header("x-absent").isNull());
    }

    void headTimeout()
    {
        QCOMPARE(UserAgentClient(loopbackNam()).headTimeout(), 15s);
        // The message keeps the unit of the limit: whole seconds read as 15s here, and the limit
        // of 50 ms below reads as 50ms.
        QCOMPARE(UserAgentClient::timeoutMessage(15s),
                 u"request timed out after 15s \u2014 check network / DNS"_qs);

        RecordingServer server;
        // The server holds back even the head, so the limit of 50 ms set on the client below is
        // the one that runs out.
        server.setReply({ 200, "{}", {}, CannedReply::Hold::head });
        UserAgentClient client(loopbackNam(), 50ms);
        try {
            waitBlocking(client.fetch(requestTo(server, u"/v1/slow?nonce=secret"_qs)));
            QFAIL("no time-out");
        } catch (const TransportException &e) {
            QCOMPARE(e.networkError(), QNetworkReply::TimeoutError);
            QVERIFY(e.isTimeout());
            QCOMPARE(e.text(), u"request timed out after 50ms \u2014 check network / DNS"_qs);
            // The exception keeps the full address for the code that handles it, but its message
            // leaves the query out, so the nonce doesn't end up wherever messages are shown or
            // logged.
            QCOMPARE(e.url(), QUrl(server.baseUrl() + u"/v1/slow?nonce=secret"_qs));
            QVERIFY(!e.message().contains(u"secret"));
        }
    }

    // Only the head is bounded: a body that takes longer than the limit is read to its end.
    void slowBodyIsNotCut()
    {
        RecordingServer server;
        UserAgentClient client(loopbackNam(), 200ms);
        // A first request pays for the network stack's start-up, so the limit below only meets
        // the time of a loopback round trip.
        waitBlocking(client.fetch(requestTo(server, u"/v1/warm-up"_qs)));
        server.setReply({ 200, "{\"a\":\"long body\"}", {}, CannedReply::Hold::body });
        // send() hands over the reply as soon as the head is in, while the body is still held by
        // the server. That is why the status can be read here already.
        ReplyPtr reply = waitBlocking(client.send(requestTo(server, u"/v1/stream"_qs)));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // Waits 500 ms, well past the limit of 200 ms. If the timer still ran after the head had
        // arrived, the reply would have been aborted and finished by the check below.
        runEventLoopFor(500ms);
        QVERIFY(!reply->isFinished());
        server.releaseBodies();
        // The reply may have finished already, and a loop started after its signal would never be
        // left. No events are handled between this check and the connect, so the signal can't be
        // missed in between.
        if (!reply->isFinished()) {
            QEventLoop loop;
            connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("{\"a\":\"long body\"}"));
    }

    // A redirect is followed on the same origin only, so the Authorization header stays there.
    void redirectsStayOnTheOrigin()
    {
        // A second server on another port is another origin, even though the machine is the same.
        RecordingServer elsewhere;
        RecordingServer server;
        server.setHandler([&](const RecordedRequest &request) -> CannedReply {
            if (request.path() == "/v1/moved") {
                return { 302, {}, { { "Location", (server.baseUrl() + u"/v1/here"_qs).toUtf8() } } };
            }
            if (request.path() == "/v1/away") {
                return { 302, {}, { { "Location", (elsewhere.baseUrl() + u"/v1/stolen"_qs).toUtf8() } } };
            }
            return { 200, "{\"ok\":true}" };
        });
        UserAgentClient client(loopbackNam());

        QNetworkRequest moved = requestTo(server, u"/v1/moved"_qs);
        moved.setRawHeader("Authorization", "Bearer secret");
        const HttpResponse response = waitBlocking(client.fetch(moved));
        QCOMPARE(response.status, 200);
        // The last request the server saw is the target of the redirect, so the 200 came from
        // there.
        QCOMPARE(server.last().path(), QByteArray("/v1/here"));

        QNetworkRequest away = requestTo(server, u"/v1/away"_qs);
        away.setRawHeader("Authorization", "Bearer secret");
        // The redirect itself becomes the error, instead of the 302 being handed back as an
        // answer. The empty record of the other server then shows that it was not contacted at
        // all, with or without the header.
        QVERIFY_THROWS_EXCEPTION(TransportException, waitBlocking(client.fetch(away)));
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void connectionRefused()
    {
        const RefusingPort closed;
        const quint16 port = closed.port();
        UserAgentClient client(loopbackNam());
        QNetworkRequest request(QUrl(u"http://127.0.0.1:%1/api/v1/me"_qs.arg(port)));
        try {
            waitBlocking(client.fetch(request));
            // Without this line a fetch that returned normally would skip the catch block and pass
            // the test with nothing checked.
            QFAIL("no transport error");
        } catch (const TransportException &e) {
            QCOMPARE(e.networkError(), QNetworkReply::ConnectionRefusedError);
        }
    }

    // A certificate that is refused (not trusted, or for another host) is told as such, apart from
    // the failures of the connection; a trusted one for the host asked for is a plain answer.
    void refusedCertificate_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<int>("outcome"); // 0 an answer, 1 certificate refused, 2 another failure
        QTest::newRow("trusted, for this host") << u"localhost"_qs << true << true << 0;
        QTest::newRow("not trusted") << u"localhost"_qs << false << true << 1;
        // The same trusted certificate as in the first row, reached by address instead of by name.
        // It covers localhost only, so the check of the host fails although the chain is trusted.
        QTest::newRow("trusted, for another host") << u"127.0.0.1"_qs << true << true << 1;
        QTest::newRow("no TLS at the far end") << u"127.0.0.1"_qs << true << false << 2;
    }

    void refusedCertificate()
    {
        QFETCH(QString, host);
        QFETCH(bool, trusted);
        QFETCH(bool, tls);
        QFETCH(int, outcome);
        TlsServer secure;
        // A plain web server: it answers the TLS greeting with HTTP, a handshake that fails for
        // another reason than a certificate.
        QTcpServer plain;
        QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
        connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
            while (QTcpSocket *socket = plain.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
                    socket->disconnectFromHost();
                });
                // Frees each socket when its connection ends, instead of keeping it until the
                // server goes.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Both servers run in every row, and only the port decides which one the client meets.
        const quint16 port = tls ? secure.port() : plain.serverPort();
        QNetworkRequest request(QUrl(u"https://%1:%2/api/v1/me"_qs.arg(host).arg(port)));
        // The server's certificate is made a trusted root for this request alone. The default
        // configuration is copied and not changed, so the rows that expect a refusal are not
        // affected by those that trust it.
        if (trusted) {
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setCaCertificates({ QSslCertificate(QByteArray(TlsServer::certificatePem)) });
            request.setSslConfiguration(configuration);
        }
        UserAgentClient client(loopbackNam());
        try {
            const HttpResponse response = waitBlocking(client.fetch(request));
            // Fails the rows that expect an error if an answer arrives after all.
            QCOMPARE(outcome, 0);
            QCOMPARE(response.status, 200);
        } catch (const TransportException &e) {
            QVERIFY2(outcome != 0, qPrintable(e.message()));
            // Works in both directions: outcome 1 must be reported as a refused certificate, and
            // outcome 2, the failed handshake with the plain server, must not be.
            QCOMPARE(e.isCertificateRefused(), outcome == 1);
        }
    }

    // Tokens never travel in the clear beyond this machine, nor to anything but a web server.
    void refusedTargets_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("plain http elsewhere") << u"http://192.0.2.10/api/v1/me"_qs;
        QTest::newRow("plain http by name") << u"http://api.example.invalid/api/v1/me"_qs;
        // QNetworkAccessManager can open local files itself, so without the client's own check
        // this request could succeed.
        QTest::newRow("local file") << u"file:///etc/hostname"_qs;
        QTest::newRow("no scheme") << u"/api/v1/me"_qs;
    }

    void refusedTargets()
    {
        QFETCH(QString, url);
        auto nam = std::make_unique<GuardedNam>();
        // Taken before the move, since the client owns the manager afterwards. The pointer is good
        // for as long as the client lives, which is to the end of this function.
        GuardedNam *guarded = nam.get();
        UserAgentClient client(std::move(nam));
        QVERIFY_THROWS_EXCEPTION(TransportException, waitBlocking(client.fetch(QNetworkRequest(QUrl(url)))));
        // The exception alone is not enough, because the closed port would cause one too. The
        // empty list shows that the client refused the address before the manager was asked.
        QVERIFY(guarded->asked.isEmpty());
    }

    // A head followed by a body that never ends, or never comes, fails as a transport error
    // within the limits.
    void bodyIsBoundedInTimeAndSize_data()
    {
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("error");
        QTest::newRow("stalled body")
            << int(StreamingServer::Body::Stall) << int(QNetworkReply::TimeoutError);
        QTest::newRow("endless body")
            << int(StreamingServer::Body::Endless) << int(QNetworkReply::UnknownContentError);
        QTest::newRow("declared too large")
            << int(StreamingServer::Body::DeclaredHuge) << int(QNetworkReply::UnknownContentError);
    }

    void bodyIsBoundedInTimeAndSize()
    {
        QFETCH(int, body);
        QFETCH(int, error);
        StreamingServer server { StreamingServer::Body(body) };
        // The limits are 5 s for the head, 400 ms for the body and 256 KiB for its size. The
        // endless body passes the size limit after four chunks of 64 KiB, a matter of
        // milliseconds, so it fails on size and not on time. The stalled body stays at one byte
        // and fails on time.
        UserAgentClient client(loopbackNam(), 5s, 400ms, 256 * 1024);
        QElapsedTimer elapsed;
        elapsed.start();
        // The exception is copied out of the catch block so that one set of checks serves all
        // rows, and a fetch that ended without an error is caught as well.
        std::optional<TransportException> failure;
        try {
            waitBlocking(client.fetch(QNetworkRequest(QUrl(server.url()))));
        } catch (const TransportException &e) {
            failure = e;
        }
        QVERIFY(failure);
        QCOMPARE(int(failure->networkError()), error);
        // The bound lies below the head limit of 5 s, so that limit can't be what ended the fetch,
        // and it leaves a slow machine plenty of room above the 400 ms.
        QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestUserAgentClient)
#include "tst_user_agent_client.moc"
