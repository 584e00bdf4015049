// The development engine through its C interface: the proxy with real Qt clients, the measuring
// service, starts and stops, the development controls, autostart, policy and the log file.
#include "quorvi_engine.h"
#include "support/free_port.h"

#include <QtNetwork>
#include <QtTest>

#include <atomic>
#include <functional>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

// Copies the engine's string before giving it back through QuorviFreeString, so a caller holds a
// plain QString and frees nothing itself. A null pointer reads as an empty string, and the free
// call is still made with it; a test that must tell null from empty has to call the engine
// directly.
QString take(char *text)
{
    const QString copy = QString::fromUtf8(text ? text : "");
    QuorviFreeString(text);
    return copy;
}

// Parses what an engine call returned. Text that is not JSON, or JSON that is not an object, comes
// back as an empty object, on which value() gives undefined and toInt() gives 0 or the caller's
// default.
QJsonObject takeObject(char *text)
{
    return QJsonDocument::fromJson(take(text).toUtf8()).object();
}

// Sends one development command and returns the engine's state report. The command "{}" changes
// nothing and serves to read the state; a rejected command answers with an "error" member.
QJsonObject control(const QByteArray &command)
{
    return takeObject(QuorviDevkitControl(command.constData()));
}

// Reads the current figures as an object. With no tunnel running the engine answers "{}", so each
// member is then missing rather than zero.
QJsonObject stats()
{
    return takeObject(QuorviGetStats());
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A port that was free a moment ago, outside the range the system hands out for outgoing
// connections (see freeLoopbackPort).
quint16 freePort()
{
    return freeLoopbackPort();
}

// Probes by binding a listener to ::1 on a port the system picks. The listener goes out of scope
// on return, so the probe leaves nothing open.
bool hasIpv6Loopback()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHostIPv6, 0);
}

// Builds numbered lines until the text reaches at least 150000 bytes. The numbering makes each
// line differ, so a lost, repeated or swapped piece shows in a byte comparison, and the size takes
// the transfer well past a single read.
QByteArray pageBody()
{
    QByteArray body;
    for (int i = 0; body.size() < 150000; ++i)
        body += "line " + QByteArray::number(i) + " of the test page\n";
    return body;
}

// A small HTTP server on its own thread, so that the test thread may block on its sockets.
class HttpServer
{
public:
    // Starts the thread and then creates the listener on it. m_worker lives on m_thread, so the
    // queued function runs there and the QTcpServer gets the right thread affinity. The blocking
    // call returns after m_port is written, which is why port() can be read without a lock; it
    // stays 0 when listening failed.
    HttpServer(const QHostAddress &address, const QByteArray &body)
        : m_body(body)
    {
        m_worker = new QObject;
        m_worker->moveToThread(&m_thread);
        // The worker is deleted by its own thread as that thread ends. The server is its child and
        // the accepted sockets are children of the server, so they go with it and no socket is
        // destroyed from a foreign thread.
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_worker,
            [this, address] {
                auto *server = new QTcpServer(m_worker);
                if (server->listen(address, 0))
                    m_port = server->serverPort();
                QObject::connect(server, &QTcpServer::newConnection, server, [this, server] {
                    // One newConnection signal may stand for several waiting clients, so the queue
                    // is emptied each time.
                    while (QTcpSocket *socket = server->nextPendingConnection())
                        serve(socket);
                });
            },
            Qt::BlockingQueuedConnection);
    }

    // Ends the event loop and waits for the thread. Without the wait, m_body and m_requests could
    // be destroyed while serve() still uses them.
    ~HttpServer()
    {
        m_thread.quit();
        m_thread.wait();
    }

    quint16 port() const { return m_port; }
    int requests() const { return m_requests.load(); }

private:
    // Answers one request per connection with the same body, whatever the path, and closes. Runs
    // on the server thread, where it reads m_body without a lock because nothing changes it after
    // construction.
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // The header may arrive in pieces, so the bytes seen so far are kept in a property of
            // the socket itself. The answer goes out once the blank line is there, and "answered"
            // stops later bytes from causing a second one.
            const QByteArray seen = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", seen);
            if (!seen.contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            ++m_requests;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                          + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n");
            socket->write(m_body);
            // disconnectFromHost() first sends what is still buffered and then closes, so the
            // client gets the whole body before the end of the stream.
            socket->disconnectFromHost();
        });
    }

    QThread m_thread;
    QObject *m_worker = nullptr;
    QByteArray m_body;
    quint16 m_port = 0;
    std::atomic<int> m_requests { 0 };
};

// A hand-driven SOCKS5 client, for the exact bytes and reply codes.
class SocksClient
{
public:
    bool open(quint16 proxyPort)
    {
        socket.connectToHost(QHostAddress::LocalHost, proxyPort);
        return socket.waitForConnected(5000);
    }

    // Waits until size bytes are buffered and takes exactly that many; what follows stays in the
    // socket for the next read. The 10 seconds apply to each wait, not to the whole call, and on
    // failure out is left as it was.
    bool readExactly(QByteArray &out, qint64 size)
    {
        while (socket.bytesAvailable() < size) {
            if (!socket.waitForReadyRead(10000))
                return false;
        }
        out = socket.read(size);
        return true;
    }

    // Greets without authentication, sends the request and returns the reply code (-1: no reply).
    int request(const QByteArray &request)
    {
        socket.write(QByteArray::fromHex("050100"));
        QByteArray answer;
        if (!readExactly(answer, 2) || answer != QByteArray::fromHex("0500"))
            return -1;
        // The request goes out after the method answer has been checked, so a proxy that refuses
        // the greeting yields -1 here and never sees the request.
        socket.write(request);
        QByteArray head;
        if (!readExactly(head, 4))
            return -1;
        // The fourth byte of the reply tells the address type: 4 means 16 address bytes, anything
        // else is taken as 4. With the two port bytes, an IPv4 reply is 4 + 4 + 2 = 10 bytes. They
        // must be read off completely, or the stream's own data would start with leftovers of the
        // reply.
        const int addressSize = head[3] == 0x04 ? 16 : 4;
        QByteArray rest;
        if (!readExactly(rest, addressSize + 2))
            return -1;
        // The cast keeps codes above 127 positive, so that a reply of 0xff reads as 255 and cannot
        // be mistaken for the -1 of a missing reply.
        return static_cast<quint8>(head[1]);
    }

    // Everything up to the peer's close; false when the connection did not close.
    bool readToEnd(QByteArray &out)
    {
        while (socket.state() == QAbstractSocket::ConnectedState) {
            if (!socket.waitForReadyRead(10000))
                break;
            out += socket.readAll();
        }
        // Bytes that came in together with the close are still in the socket's buffer after the
        // loop, and are picked up here.
        out += socket.readAll();
        return socket.state() != QAbstractSocket::ConnectedState
            && socket.error() == QAbstractSocket::RemoteHostClosedError;
    }

    QTcpSocket socket;
};

// Network byte order, high byte first: port 1080 is 0x0438 and becomes 04 38.
QByteArray portBytes(quint16 port)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(port >> 8);
    bytes[1] = char(port & 0xFF);
    return bytes;
}

QByteArray connectIpv4(const QHostAddress &address, quint16 port, char command = 0x01)
{
    QByteArray r = QByteArray("\x05") + command + QByteArray::fromHex("0001");
    const quint32 ip = address.toIPv4Address();
    for (int shift = 24; shift >= 0; shift -= 8)
        r += char((ip >> shift) & 0xFF);
    return r + portBytes(port);
}

// The same layout with address type 4 and the 16 address bytes, which Q_IPV6ADDR already holds in
// network order.
QByteArray connectIpv6(const QHostAddress &address, quint16 port)
{
    const Q_IPV6ADDR ip = address.toIPv6Address();
    return QByteArray::fromHex("05010004") + QByteArray(reinterpret_cast<const char *>(ip.c), 16)
        + portBytes(port);
}

// Address type 3 carries the name behind a single length byte, so a name can have at most 255
// bytes. "localhost" is sent as 09 and nine letters; an empty name as a bare 00, directly followed
// by the port.
QByteArray connectDomain(const QByteArray &name, quint16 port)
{
    return QByteArray::fromHex("05010003") + char(name.size()) + name + portBytes(port);
}

// The address under which the proxy offers the measuring service instead of connecting outwards.
// The tests use port 1 for download, 2 for upload and 3 for latency, and expect ports 0 and 4 to
// be refused.
const QHostAddress SpeedTest(QStringLiteral("198.18.0.1"));

} // namespace

// Drives one engine that is shared by the whole process, so what one test sets would be seen by
// the next. init() and cleanup() therefore run around each test function and each data row, and a
// test starts its own tunnel on a port it picks itself. The page server, the refusing port and the
// temporary home folder last for the whole run.
class TestDevkitEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fetchesPageThroughSocksProxy();
    void connectsByEachAddressType_data();
    void connectsByEachAddressType();
    void answersFailedConnectsWithReplyCodes_data();
    void answersFailedConnectsWithReplyCodes();
    void refusesClientsWithoutNoAuth();
    void boundsPendingHandshakes();
    void closesSlowHandshakes_data();
    void closesSlowHandshakes();

    void speedTestDownload();
    void speedTestUpload_data();
    void speedTestUpload();
    void speedTestLatency();
    void speedTestForwardsToUpstream();

    void startFailures_data();
    void startFailures();
    void startAcceptsEveryConfigKey();
    void stopClosesStreamsAndFreesPort();
    void startWhileRunningReplacesTunnel();
    void nullArgumentsReadAsEmpty();

    void controlStartErrorAndCounters();
    void controlStatsScriptAndConnectionState();
    void controlRejectsBadCommands_data();
    void controlRejectsBadCommands();
    void controlReportHidesSecrets();
    void delayedStartEndsEarly_data();
    void delayedStartEndsEarly();

    void killSwitchFollowsConfigAndSetter();
    void dnsUpstream_data();
    void dnsUpstream();
    void testConnection_data();
    void testConnection();

    void policyOverridesAndCounts();
    void policyRejectsBadOverlays_data();
    void policyRejectsBadOverlays();

    void autostartEntry();
    void autostartReportsUnwritableFolder();
    void logFileNamesEventsButNoSecrets();

    void concurrentCallsAreSafe();

private:
    QJsonObject config(quint16 listenPort) const;
    QString startOn(quint16 listenPort);

    // Holds the config and data folders the environment points to, and is removed with the test
    // object at the end.
    QTemporaryDir m_home;
    // The address nothing answers on, for the whole run.
    const RefusingPort m_refusing;
    std::unique_ptr<HttpServer> m_http;
    // The page the HTTP servers send; tests compare what came through the proxy with it byte for
    // byte.
    QByteArray m_body;
};

// Runs once, before the first init() and so before the first engine call in this class. The
// folders have to be in the environment by then, since the engine finds its autostart entry and
// its log through them.
void TestDevkitEngine::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Private folders even when run outside CTest: autostart and the log must never touch the
    // developer's own.
    qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", m_home.filePath("data").toUtf8());
    // LOCALAPPDATA takes precedence over the XDG data folder for the log, so a value inherited
    // from the developer's environment would lead the log away from the temporary folder.
    qunsetenv("LOCALAPPDATA");
    m_body = pageBody();
    m_http = std::make_unique<HttpServer>(QHostAddress::LocalHost, m_body);
    QVERIFY(m_http->port() != 0);
}

void TestDevkitEngine::init()
{
    QVERIFY(!control(R"({"reset": true})").contains("error"));
}

// Runs after a failed test too, which may have returned early with a tunnel up and overrides in
// place. Stopping comes before the reset, so that this stop call is not left standing in the
// counters.
void TestDevkitEngine::cleanup()
{
    take(QuorviStopTunnel());
    control(R"({"reset": true})");
    // Policy settings are undone through their own calls: the override of each category, and the
    // overlay by replacing it with an empty list.
    for (const char *code : { "ads", "trackers", "streaming", "social" })
        take(QuorviClearPolicyCategoryOverride(code));
    take(QuorviSetUserPolicyOverlay(0, "[]"));
}

// The smallest config the tests start with. The server address points to the page server because a
// start fails when nothing answers there; a plain listening port is enough for it.
QJsonObject TestDevkitEngine::config(quint16 listenPort) const
{
    return QJsonObject {
        { "server", QStringLiteral("127.0.0.1:%1").arg(m_http->port()) },
        { "listen", QStringLiteral("127.0.0.1:%1").arg(listenPort) },
        { "transport", "tls" },
    };
}

// Returns the engine's error text; an empty string means the tunnel is up.
QString TestDevkitEngine::startOn(quint16 listenPort)
{
    return take(QuorviStartTunnel(compact(config(listenPort)).constData()));
}

// Uses Qt's own SOCKS5 client rather than the hand-driven one, so the proxy is checked against an
// implementation that was not written for this test. The request names the page server as its
// target, and the body has to arrive unchanged.
void TestDevkitEngine::fetchesPageThroughSocksProxy()
{
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());
    QCOMPARE(take(QuorviGetListenAddr()), QStringLiteral("127.0.0.1:%1").arg(port));
    QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("connected"));

    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, "127.0.0.1", port));
    QNetworkReply *reply
        = manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/page").arg(m_http->port()))));
    // The reply needs the event loop to make progress, and finished.wait() runs one. Nothing has
    // been processed between get() and here, so the signal cannot have been missed.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), m_body);
    delete reply;

    // The engine counts a chunk right after passing it on, so the count may trail the client.
    QTRY_VERIFY(stats().value("bytes_down").toInteger() >= m_body.size());
    const QJsonObject s = stats();
    // A lower bound for what the client sent: the bare request line and the blank line are 22
    // bytes, the - 1 leaving out the literal's closing zero. Qt adds headers of its own, so an
    // exact figure would depend on the Qt version.
    QVERIFY(s.value("bytes_up").toInteger() >= qint64(sizeof("GET /page HTTP/1.1\r\n\r\n") - 1));
    QVERIFY(s.value("connection_count").toInteger() >= 1);
    QCOMPARE(s.value("connected"), QJsonValue(true));
    QCOMPARE(s.value("conn_state"), QJsonValue("connected"));
    QVERIFY(s.value("kill_switch").isBool());
    QVERIFY(s.value("uptime_seconds").isDouble());
    QVERIFY(s.value("active_streams").isDouble());
    // The server closes after the page, so the stream ends without the client's help.
    QTRY_COMPARE(stats().value("active_streams").toInt(), 0);
}

void TestDevkitEngine::connectsByEachAddressType_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("ipv4 literal") << "ipv4";
    QTest::newRow("domain name") << "domain";
    QTest::newRow("ipv6 literal") << "ipv6";
}

void TestDevkitEngine::connectsByEachAddressType()
{
    QFETCH(QString, kind);
    // Declared outside the branch so that the IPv6 server lives until the response has been read.
    std::unique_ptr<HttpServer> v6;
    QByteArray request;
    if (kind == "ipv4") {
        request = connectIpv4(QHostAddress::LocalHost, m_http->port());
    } else if (kind == "domain") {
        // "localhost" may resolve to ::1 first, where nothing listens: the next address is tried.
        request = connectDomain("localhost", m_http->port());
    } else {
        if (!hasIpv6Loopback())
            QSKIP("no IPv6 loopback on this machine");
        v6 = std::make_unique<HttpServer>(QHostAddress::LocalHostIPv6, m_body);
        request = connectIpv6(QHostAddress::LocalHostIPv6, v6->port());
    }
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());

    SocksClient client;
    QVERIFY(client.open(port));
    QCOMPARE(client.request(request), 0);
    // From here on the socket is a plain stream to the page server. The server closes after one
    // answer, which is what lets readToEnd() find the end.
    client.socket.write("GET / HTTP/1.1\r\nHost: test\r\n\r\n");
    QByteArray response;
    QVERIFY(client.readToEnd(response));
    QVERIFY(response.startsWith("HTTP/1.1 200 OK"));
    QVERIFY(response.endsWith(m_body));
}

// Expected codes follow SOCKS5: 4 host unreachable, 5 connection refused, 7 command not supported,
// 8 address type not supported. The closed port comes from m_refusing, which stays reserved for
// the run, so nothing else can start to listen there between this table and the test.
void TestDevkitEngine::answersFailedConnectsWithReplyCodes_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("rep");
    const quint16 closed = m_refusing.port();
    QTest::newRow("refused") << connectIpv4(QHostAddress::LocalHost, closed) << 0x05;
    QTest::newRow("bind") << connectIpv4(QHostAddress::LocalHost, closed, 0x02) << 0x07;
    QTest::newRow("udp associate") << connectIpv4(QHostAddress::LocalHost, closed, 0x03) << 0x07;
    // Type 9 has no known length, so the engine cannot tell how many bytes belong to the address.
    // It has to answer on the type alone; waiting for more would leave this client without a
    // reply, as one further byte is all it sends.
    QTest::newRow("unknown address type") << QByteArray::fromHex("0501000902") << 0x08;
    QTest::newRow("empty name") << connectDomain("", 80) << 0x04;
    QTest::newRow("malformed name") << connectDomain("no such host!", 80) << 0x04;
    QTest::newRow("measuring service, other port") << connectIpv4(SpeedTest, 4) << 0x05;
    QTest::newRow("measuring service, port 0") << connectIpv4(SpeedTest, 0) << 0x05;
}

void TestDevkitEngine::answersFailedConnectsWithReplyCodes()
{
    QFETCH(QByteArray, request);
    QFETCH(int, rep);
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());
    SocksClient client;
    QVERIFY(client.open(port));
    // request() reads the complete reply, bound address and port included, so a failure must be
    // answered in full as well. After it the proxy has to close without sending anything else.
    QCOMPARE(client.request(request), rep);
    QByteArray rest;
    QVERIFY(client.readToEnd(rest));
    QVERIFY(rest.isEmpty());
}

// The greeting offers method 2 alone. The engine must answer 05 ff, "no acceptable method", and
// close. The raw bytes are sent here because request() always offers method 0.
void TestDevkitEngine::refusesClientsWithoutNoAuth()
{
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());
    SocksClient client;
    QVERIFY(client.open(port));
    client.socket.write(QByteArray::fromHex("050102")); // user/password only
    QByteArray answer;
    QVERIFY(client.readToEnd(answer));
    QCOMPARE(answer, QByteArray::fromHex("05ff"));
}

void TestDevkitEngine::boundsPendingHandshakes()
{
    // The defaults are checked first, which also shows that a limit set by an earlier test does
    // not carry over. The limit of 2 is then set before the tunnel starts.
    QJsonObject state = control("{}");
    QCOMPARE(state.value("max_pending_handshakes").toInt(), 64);
    QCOMPARE(state.value("handshake_timeout_ms").toInt(), 10000);
    QVERIFY(!control(R"({"max_pending_handshakes": 2})").contains("error"));
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());

    // Two connections that say nothing take both places.
    SocksClient first;
    SocksClient second;
    QVERIFY(first.open(port));
    QVERIFY(second.open(port));
    // open() returns as soon as the system has completed the connection, possibly before the
    // engine has accepted it. Without waiting for the count to reach 2, the third client might not
    // find both places taken.
    QTRY_COMPARE(control("{}").value("pending_handshakes").toInt(), 2);

    // A third is closed at once, without an answer.
    SocksClient refused;
    // Opening still succeeds, since the system completes the connection before the engine decides;
    // the refusal shows as a close with no bytes.
    QVERIFY(refused.open(port));
    QByteArray nothing;
    QVERIFY(refused.readToEnd(nothing));
    QVERIFY(nothing.isEmpty());
    QCOMPARE(control("{}").value("refused_connections").toInt(), 1);

    // The waiting ones are still served; a finished handshake gives its place back.
    QCOMPARE(first.request(connectIpv4(QHostAddress::LocalHost, m_http->port())), 0);
    // The place must be free before the next client comes, or that one would be refused as the
    // third and the refused count would no longer be 1 at the end.
    QTRY_COMPARE(control("{}").value("pending_handshakes").toInt(), 1);
    SocksClient next;
    QVERIFY(next.open(port));
    QCOMPARE(next.request(connectIpv4(QHostAddress::LocalHost, m_http->port())), 0);
    QCOMPARE(second.request(connectIpv4(QHostAddress::LocalHost, m_http->port())), 0);
    QTRY_COMPARE(control("{}").value("pending_handshakes").toInt(), 0);
    QCOMPARE(control("{}").value("refused_connections").toInt(), 1);
}

void TestDevkitEngine::closesSlowHandshakes_data()
{
    QTest::addColumn<int>("byteIntervalMs");
    QTest::newRow("silent client") << -1;
    // Each byte comes well within any one wait; only the whole handshake is too slow.
    QTest::newRow("trickling client") << 60;
}

void TestDevkitEngine::closesSlowHandshakes()
{
    QFETCH(int, byteIntervalMs);
    QVERIFY(!control(R"({"handshake_timeout_ms": 300})").contains("error"));
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());

    SocksClient client;
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(client.open(port));
    QByteArray received;
    // The trickling handshake has 3 + 10 = 13 bytes, at 60 ms each about 780 ms, far more than the
    // 300 ms allowed. The greeting is complete with the third byte, after about 120 ms, so its
    // answer may arrive in time. With -1 nothing is sent at all.
    if (byteIntervalMs > 0) {
        const QByteArray handshake
            = QByteArray::fromHex("050100") + connectIpv4(QHostAddress::LocalHost, m_http->port());
        for (const char byte : handshake) {
            if (client.socket.state() != QAbstractSocket::ConnectedState)
                break;
            client.socket.write(&byte, 1);
            // Sends the byte now rather than leaving it in Qt's buffer, so the bytes really arrive
            // spread out over time.
            client.socket.flush();
            QTest::qWait(byteIntervalMs);
            received += client.socket.readAll();
        }
    }
    QVERIFY(client.readToEnd(received));
    // Well below both the default handshake limit of 10000 ms and the 10 seconds readToEnd()
    // waits, so passing shows that the shortened limit caused the close.
    QVERIFY(elapsed.elapsed() < 5000);
    // At most the answer to the greeting; never the answer to the request.
    QVERIFY2(received.isEmpty() || received == QByteArray::fromHex("0500"), received.toHex().constData());
    QCOMPARE(control("{}").value("handshake_timeouts").toInt(), 1);
    QTRY_COMPARE(control("{}").value("pending_handshakes").toInt(), 0);

    // A prompt client is still served.
    SocksClient prompt;
    // The time limit covers the handshake alone, and a client that was closed for being slow must
    // not keep its place or hinder the next one.
    QVERIFY(prompt.open(port));
    QCOMPARE(prompt.request(connectIpv4(QHostAddress::LocalHost, m_http->port())), 0);
}

void TestDevkitEngine::speedTestDownload()
{
    // Shortens the service's "second" to 20 ms, so a timed measurement ends almost at once. It is
    // set before the start and undone by the reset in cleanup().
    control(R"({"speed_test_second_ms": 20})");
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());
    SocksClient client;
    QVERIFY(client.open(port));
    QCOMPARE(client.request(connectIpv4(SpeedTest, 1)), 0);
    client.socket.write(QByteArray::fromHex("01010000"));
    QByteArray data;
    QVERIFY(client.readToEnd(data)); // closed by the service after L "seconds"
    QVERIFY(!data.isEmpty());
    QVERIFY(stats().value("bytes_down").toInteger() >= data.size());
}

void TestDevkitEngine::speedTestUpload_data()
{
    QTest::addColumn<bool>("halfClose");
    QTest::newRow("client half-closes") << true;
    QTest::newRow("time runs out") << false;
}

// Sends a payload and reads back the service's 8-byte count. After a half-close the service knows
// that the data is complete, so the count must be exact; when time runs out it may stop before it
// has read everything, so the count is only bounded by what was sent.
void TestDevkitEngine::speedTestUpload()
{
    QFETCH(bool, halfClose);
    // With a half-close the time limit is never reached; without, it is a short one.
    control(halfClose ? R"({})" : R"({"speed_test_second_ms": 20})");
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());
    SocksClient client;
    QVERIFY(client.open(port));
    QCOMPARE(client.request(connectIpv4(SpeedTest, 2)), 0);
    // 3145733 bytes in the half-close case. The odd 5 at the end keeps the total off any round
    // block size, so a count made up of whole blocks would not match.
    const QByteArray payload(halfClose ? 3 * 1024 * 1024 + 5 : 4096, 'u');
    client.socket.write(halfClose ? QByteArray::fromHex("011e0000") : QByteArray::fromHex("01010000"));
    client.socket.write(payload);
    // The raw shutdown() below does not know about Qt's write buffer. Bytes still waiting there
    // would never be sent, so the buffer is emptied first.
    while (client.socket.bytesToWrite() > 0)
        QVERIFY(client.socket.waitForBytesWritten(10000));
    if (halfClose)
        QCOMPARE(::shutdown(int(client.socket.socketDescriptor()), SHUT_WR), 0);

    QByteArray answer;
    QVERIFY(client.readExactly(answer, 8));
    quint64 count = 0;
    // The count arrives high byte first. 3145733 is 0x300005, so the bytes are 00 00 00 00 00 30
    // 00 05, and each step shifts what is there by 8 bits and adds the next.
    for (const char byte : answer)
        count = (count << 8) | quint8(byte);
    if (halfClose)
        QCOMPARE(count, quint64(payload.size()));
    else
        QVERIFY(count <= quint64(payload.size()));
    QByteArray rest;
    QVERIFY(client.readToEnd(rest));
    QVERIFY(rest.isEmpty());
    QVERIFY(stats().value("bytes_up").toInteger() >= qint64(count));
}

// After a 4-byte opening, the service echoes probes of 8 bytes each. The test covers a single
// probe, several in one write, and one split over two writes.
void TestDevkitEngine::speedTestLatency()
{
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());
    SocksClient client;
    QVERIFY(client.open(port));
    QCOMPARE(client.request(connectIpv4(SpeedTest, 3)), 0);
    client.socket.write(QByteArray::fromHex("01030000"));

    const QByteArray first = QByteArray::fromHex("0102030405060708");
    client.socket.write(first);
    QByteArray echo;
    QVERIFY(client.readExactly(echo, 8));
    QCOMPARE(echo, first);

    // Three probes at once and half of a fourth: only whole probes come back.
    const QByteArray burst = QByteArray::fromHex("1111111111111111222222222222222233333333333333334444");
    const QByteArray tail = QByteArray::fromHex("444444444444");
    client.socket.write(burst);
    QVERIFY(client.readExactly(echo, 24));
    QCOMPARE(echo, burst.left(24));
    client.socket.write(tail);
    QVERIFY(client.readExactly(echo, 8));
    QCOMPARE(echo, burst.mid(24) + tail);
    // Nothing beyond the whole probes may have come back. The echoes add up to 8 + 24 + 8 = 40
    // bytes, which is the figure the download count has to reach.
    QCOMPARE(client.socket.bytesAvailable(), 0);
    QTRY_VERIFY(stats().value("bytes_down").toInteger() >= 40);
}

// With a measuring server set, each measuring port reaches its own port there: 1 the base, 2 the
// next, 3 the one after; the bytes go both ways and are counted.
void TestDevkitEngine::speedTestForwardsToUpstream()
{
    QTcpServer upstream[3];
    quint16 base = 0;
    // freePort() vouches for a single port, but three in a row are needed. Each attempt binds all
    // three and keeps them bound on success; if one is taken, the next attempt closes the others
    // and tries elsewhere. The bound of 65000 keeps candidate + 2 within the 16-bit port range.
    for (int attempt = 0; attempt < 20 && !base; ++attempt) {
        for (QTcpServer &s : upstream)
            s.close();
        const quint16 candidate = freePort();
        bool all = candidate < 65000;
        for (int i = 0; all && i < 3; ++i)
            all = upstream[i].listen(QHostAddress::LocalHost, candidate + i);
        if (all)
            base = candidate;
    }
    QVERIFY(base);
    QVERIFY(control(QStringLiteral(R"({"speed_test_upstream": "127.0.0.1:%1"})").arg(base).toUtf8())
                .value("speed_test_upstream")
                .toString()
            == QStringLiteral("127.0.0.1:%1").arg(base));
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());
    for (int measuring = 1; measuring <= 3; ++measuring) {
        SocksClient client;
        QVERIFY(client.open(port));
        QCOMPARE(client.request(connectIpv4(SpeedTest, quint16(measuring))), 0);
        // The service's opening bytes have to reach the far server unchanged: with an upstream
        // set, the engine passes them on instead of acting on them.
        const QByteArray mode = QByteArray::fromHex("01080000");
        client.socket.write(mode);
        QVERIFY(client.socket.waitForBytesWritten(5000));
        QTcpServer &far = upstream[measuring - 1];
        QVERIFY(far.waitForNewConnection(5000));
        std::unique_ptr<QTcpSocket> peer(far.nextPendingConnection());
        QByteArray got;
        // Four bytes may arrive in more than one piece. The loop also ends when a wait fails, and
        // the comparison then reports what is missing.
        while (got.size() < 4 && peer->waitForReadyRead(5000))
            got += peer->readAll();
        QCOMPARE(got, mode);
        // Each server answers with its own digit, '1' to '3', so an answer that came from the
        // wrong port would be noticed.
        peer->write(QByteArray(1, char('0' + measuring)));
        QVERIFY(peer->waitForBytesWritten(5000));
        QByteArray answer;
        QVERIFY(client.readExactly(answer, 1));
        QCOMPARE(answer, QByteArray(1, char('0' + measuring)));
    }
    QVERIFY(control(R"({"speed_test_upstream": "no port"})").contains("error"));
}

// The capital words stand for addresses that are known only when the test runs; startFailures()
// fills them in, both in the config and in the expected text. The expected text is compared as a
// beginning, so the malformed JSON row leaves the parser's own wording open.
void TestDevkitEngine::startFailures_data()
{
    QTest::addColumn<QByteArray>("configJson");
    QTest::addColumn<QString>("expected");
    QTest::newRow("malformed JSON") << QByteArray(R"({"server": )") << "invalid config: ";
    QTest::newRow("not an object") << QByteArray("[1]") << "invalid config: expected a JSON object";
    QTest::newRow("empty server") << QByteArray(R"({"server": "", "listen": "LISTEN"})")
                                  << "invalid config: the server address is empty";
    QTest::newRow("server without port") << QByteArray(R"({"server": "127.0.0.1", "listen": "LISTEN"})")
                                         << "invalid config: server address \"127.0.0.1\" is invalid";
    QTest::newRow("server not a text")
        << QByteArray(R"({"server": 42})") << "invalid config: \"server\" must be a text";
    QTest::newRow("unreachable server")
        << QByteArray(R"({"server": "CLOSED", "listen": "LISTEN"})") << "server CLOSED is unreachable";
    QTest::newRow("listen in use") << QByteArray(R"({"server": "SERVER", "listen": "BUSY"})")
                                   << "listen address BUSY is in use";
    QTest::newRow("listen on every interface")
        << QByteArray(R"({"server": "SERVER", "listen": "0.0.0.0:LISTENPORT"})")
        << "listen address 0.0.0.0:LISTENPORT is not a loopback address";
    QTest::newRow("listen invalid") << QByteArray(R"({"server": "SERVER", "listen": "nonsense"})")
                                    << "listen address \"nonsense\" is invalid";
}

void TestDevkitEngine::startFailures()
{
    QFETCH(QByteArray, configJson);
    QFETCH(QString, expected);
    // Holds its port for the whole test, which gives the BUSY address.
    QTcpServer busy;
    QVERIFY(busy.listen(QHostAddress::LocalHost, 0));
    const QString closed = QStringLiteral("127.0.0.1:%1").arg(m_refusing.port());
    const QString server = QStringLiteral("127.0.0.1:%1").arg(m_http->port());
    const QString busyAddress = QStringLiteral("127.0.0.1:%1").arg(busy.serverPort());
    const QString listenPort = QString::number(freePort());
    const QString listen = "127.0.0.1:" + listenPort;
    auto fill = [&](QString text) {
        return text.replace("CLOSED", closed)
            .replace("SERVER", server)
            .replace("BUSY", busyAddress)
            .replace("LISTENPORT", listenPort)
            .replace("LISTEN", listen);
    };

    const QString error = take(QuorviStartTunnel(fill(QString::fromUtf8(configJson)).toUtf8().constData()));
    QVERIFY2(error.startsWith(fill(expected)), qPrintable(error));
    // A failed start must leave nothing behind: the state, the listen address and the figures all
    // read as they do when no tunnel was ever started.
    QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("disconnected"));
    QCOMPARE(take(QuorviGetListenAddr()), QString());
    QCOMPARE(take(QuorviGetStats()), QStringLiteral("{}"));
}

// The engine must accept the complete config a client can send, including keys it does not know,
// and report it back. This start goes through QuorviStartDesktopVPN, which takes the same JSON as
// QuorviStartTunnel.
void TestDevkitEngine::startAcceptsEveryConfigKey()
{
    const quint16 port = freePort();
    QJsonObject full = config(port);
    full.insert("sni", "www.example.com");
    full.insert("fingerprint", "chrome");
    full.insert("user_id", "user-1");
    full.insert("psk", "key");
    full.insert("rotation_threshold_kb", 12);
    full.insert("traffic_profile", "browsing");
    full.insert("dns_upstream", "9.9.9.9:53");
    full.insert("disable_ipv6", true);
    full.insert("system_kill_switch", false);
    full.insert("dns_listen", "127.0.0.1:53");
    full.insert("split_tunnel_mode", "exclude");
    full.insert("split_tunnel_cidrs", QJsonArray { "10.0.0.0/8" });
    full.insert("split_tunnel_domains", QJsonArray { "example.org" });
    full.insert("kill_switch", false);
    full.insert("tls_fingerprint_override", "");
    // Nested values, a fraction and a null check that an unknown key is kept with its structure
    // and types, not merely tolerated.
    full.insert("a_key_from_a_newer_client",
                QJsonObject { { "nested", QJsonArray { 1, 2.5, QJsonValue(QJsonValue::Null) } } });

    QCOMPARE(take(QuorviStartDesktopVPN(compact(full).constData())), QString());
    const QJsonObject state = control("{}");
    QCOMPARE(state.value("running"), QJsonValue(true));
    QCOMPARE(state.value("listen"), QJsonValue(QStringLiteral("127.0.0.1:%1").arg(port)));
    // Everything as sent, except the key itself.
    full.insert("psk", "[redacted]");
    QCOMPARE(state.value("last_config").toObject(), full);
    QCOMPARE(state.value("dns_upstream"), QJsonValue("9.9.9.9:53"));
}

void TestDevkitEngine::stopClosesStreamsAndFreesPort()
{
    const quint16 port = freePort();
    QCOMPARE(startOn(port), QString());

    // One forwarded stream that sits idle and one measuring stream that waits for probes.
    QTcpServer idleTarget;
    QVERIFY(idleTarget.listen(QHostAddress::LocalHost, 0));
    SocksClient forwarded;
    QVERIFY(forwarded.open(port));
    QCOMPARE(forwarded.request(connectIpv4(QHostAddress::LocalHost, idleTarget.serverPort())), 0);
    SocksClient probing;
    QVERIFY(probing.open(port));
    QCOMPARE(probing.request(connectIpv4(SpeedTest, 3)), 0);
    probing.socket.write(QByteArray::fromHex("01030000"));
    QVERIFY(probing.socket.waitForBytesWritten(5000));
    // Both streams must be counted as active first; otherwise the stop might come before the
    // engine has them, and the test would show nothing about closing live streams.
    QTRY_COMPARE(stats().value("active_streams").toInt(), 2);

    QCOMPARE(take(QuorviStopTunnel()), QString());
    QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("disconnected"));
    QCOMPARE(take(QuorviGetListenAddr()), QString());
    QCOMPARE(take(QuorviGetStats()), QStringLiteral("{}"));
    QByteArray rest;
    // readToEnd() is true only when the other side closed, so these two lines show that the stop
    // ended both the idle forwarded stream and the waiting measuring stream.
    QVERIFY(forwarded.readToEnd(rest));
    QVERIFY(probing.readToEnd(rest));

    {
        // Binding the port shows that the engine has let go of it. The block closes this listener
        // again, since the tunnel is started on the same port right after.
        QTcpServer reuse;
        QVERIFY2(reuse.listen(QHostAddress::LocalHost, port), qPrintable(reuse.errorString()));
    }
    QCOMPARE(startOn(port), QString());
    // One explicit stop has been made, and the starts around it must not count as further ones.
    QCOMPARE(control("{}").value("stop_calls").toInt(), 1);
}

// A start ends the running tunnel before anything else. The test follows the listen address
// through three cases: another port, the same port again, and a config that is rejected.
void TestDevkitEngine::startWhileRunningReplacesTunnel()
{
    const quint16 first = freePort();
    QCOMPARE(startOn(first), QString());
    const quint16 second = freePort();
    QCOMPARE(startOn(second), QString());
    QCOMPARE(take(QuorviGetListenAddr()), QStringLiteral("127.0.0.1:%1").arg(second));
    QTcpServer reuse;
    QVERIFY2(reuse.listen(QHostAddress::LocalHost, first), qPrintable(reuse.errorString()));

    // Restarting on the address the running tunnel holds works as well.
    QCOMPARE(startOn(second), QString());
    QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("connected"));

    // A start that fails still ends the running tunnel.
    QVERIFY(take(QuorviStartTunnel(R"({"server": ""})")).startsWith("invalid config"));
    QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("disconnected"));
    QTcpServer again;
    QVERIFY2(again.listen(QHostAddress::LocalHost, second), qPrintable(again.errorString()));
}

// Each text argument may be null and is then handled like "". Where an empty text is an error, an
// error must come back; where it is allowed, as for the overlay and the autostart argument, the
// call must succeed.
void TestDevkitEngine::nullArgumentsReadAsEmpty()
{
    QVERIFY(take(QuorviStartTunnel(nullptr)).startsWith("invalid config: "));
    QVERIFY(!take(QuorviSetDNSUpstream(nullptr)).isEmpty());
    QVERIFY(!take(QuorviSetPolicyCategoryEnabled(nullptr, 1)).isEmpty());
    QCOMPARE(take(QuorviSetUserPolicyOverlay(0, nullptr)), QString());
    QCOMPARE(takeObject(QuorviTestConnection(nullptr, nullptr, nullptr)).value("latency_ms").toInt(), -1);
    QCOMPARE(take(QuorviInstallAutostart(nullptr)), QString());
    // Takes back the entry the line above created, so that autostartEntry() later finds none
    // installed.
    QCOMPARE(take(QuorviUninstallAutostart()), QString());
    QVERIFY(takeObject(QuorviDevkitControl(nullptr)).contains("error"));
    QuorviFreeString(nullptr);
}

// A set start error applies to each start until it is cleared, not just to the next one. The
// counters count calls, not successes: both failed starts count, as does the stop with no tunnel
// running.
void TestDevkitEngine::controlStartErrorAndCounters()
{
    QJsonObject state = control(R"({"start_error": "the server said no"})");
    QCOMPARE(state.value("start_error"), QJsonValue("the server said no"));
    QCOMPARE(startOn(freePort()), QStringLiteral("the server said no"));
    QCOMPARE(startOn(freePort()), QStringLiteral("the server said no"));

    take(QuorviRecoverNetworking());
    take(QuorviStopTunnel());
    take(QuorviTestConnection("127.0.0.1:1", "", ""));
    take(QuorviTestConnectionFull("127.0.0.1:1", "", "", "obfs", "k"));
    state = control("{}");
    QCOMPARE(state.value("running"), QJsonValue(false));
    QCOMPARE(state.value("start_calls").toInt(), 2);
    QCOMPARE(state.value("stop_calls").toInt(), 1);
    QCOMPARE(state.value("recover_calls").toInt(), 1);
    QCOMPARE(state.value("test_calls").toInt(), 2);

    state = control(R"({"reset": true})");
    for (const char *counter : { "start_calls", "stop_calls", "recover_calls", "test_calls" })
        QCOMPARE(state.value(counter).toInt(), 0);
    QCOMPARE(state.value("last_config"), QJsonValue(QJsonValue::Null));
    // The reset has to clear the start error as well as the counters, so a normal start works
    // again.
    QCOMPARE(startOn(freePort()), QString());
    QCOMPARE(control("{}").value("running"), QJsonValue(true));
}

// Scripted figures are handed out one per call, in order and exactly as given, even when they are
// not JSON or are empty. After the three entries the fourth call gives the real answer, "{}",
// because no tunnel is running.
void TestDevkitEngine::controlStatsScriptAndConnectionState()
{
    control(R"({"stats_script": ["{\"bytes_up\": \"5\"}", "not json", ""]})");
    QCOMPARE(take(QuorviGetStats()), QStringLiteral(R"({"bytes_up": "5"})"));
    QCOMPARE(take(QuorviGetStats()), QStringLiteral("not json"));
    QCOMPARE(take(QuorviGetStats()), QString());
    QCOMPARE(take(QuorviGetStats()), QStringLiteral("{}"));

    // The override takes effect only while a tunnel runs: before the start the state still reads
    // "disconnected". An empty text lifts it and the real state shows again.
    control(R"({"connection_state": "reconnecting"})");
    QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("disconnected"));
    QCOMPARE(startOn(freePort()), QString());
    QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("reconnecting"));
    QCOMPARE(stats().value("conn_state"), QJsonValue("reconnecting"));
    control(R"({"connection_state": ""})");
    QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("connected"));
}

// Covers text that is not an object, unknown members, and values of the wrong type or range. The
// last row pairs a valid member with a bad one, to show that a command is applied as a whole or
// not at all.
void TestDevkitEngine::controlRejectsBadCommands_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("not JSON") << QByteArray("reset");
    QTest::newRow("not an object") << QByteArray("[]");
    QTest::newRow("unknown member") << QByteArray(R"({"start_delay": 5})");
    QTest::newRow("negative delay") << QByteArray(R"({"start_delay_ms": -1})");
    QTest::newRow("delay as text") << QByteArray(R"({"start_delay_ms": "5"})");
    QTest::newRow("script of numbers") << QByteArray(R"({"stats_script": [1]})");
    QTest::newRow("no pending handshakes allowed") << QByteArray(R"({"max_pending_handshakes": 0})");
    QTest::newRow("handshake time-out as text") << QByteArray(R"({"handshake_timeout_ms": "100"})");
    QTest::newRow("bad member after a good one") << QByteArray(R"({"start_error": "applied?", "reset": 1})");
}

void TestDevkitEngine::controlRejectsBadCommands()
{
    QFETCH(QByteArray, command);
    QVERIFY(control(command).value("error").isString());
    // Nothing of a rejected command is applied.
    QCOMPARE(control("{}").value("start_error"), QJsonValue(""));
}

// Secrets are placed at the top level, inside a nested object and inside an array of objects, each
// containing the word SECRET. Searching the raw report for that word therefore finds a leak at any
// of these depths, whichever member it came through.
void TestDevkitEngine::controlReportHidesSecrets()
{
    QJsonObject withSecrets = config(freePort());
    withSecrets.insert("user_id", "user-7");
    withSecrets.insert("psk", "psk-SECRET-4711");
    withSecrets.insert("obfs_password", "pw-SECRET-1");
    withSecrets.insert("a_key_from_a_newer_client",
                       QJsonObject { { "auth_token", "token-SECRET-2" }, { "mode", "fast" } });
    withSecrets.insert("transports",
                       QJsonArray { QJsonObject { { "name", "obfs" }, { "psk", "psk-SECRET-3" } } });
    QCOMPARE(take(QuorviStartTunnel(compact(withSecrets).constData())), QString());
    take(QuorviTestConnectionFull(qPrintable(withSecrets.value("server").toString()), "", "", "obfs",
                                  "psk-SECRET-4711"));

    const QString report = take(QuorviDevkitControl("{}"));
    QVERIFY2(!report.contains("SECRET"), qPrintable(report));
    // What the test needs stays: which members came, and everything that is not a secret.
    const QJsonObject sent
        = QJsonDocument::fromJson(report.toUtf8()).object().value("last_config").toObject();
    QCOMPARE(sent.value("psk"), QJsonValue("[redacted]"));
    QCOMPARE(sent.value("obfs_password"), QJsonValue("[redacted]"));
    QCOMPARE(sent.value("user_id"), QJsonValue("user-7"));
    QCOMPARE(sent.value("a_key_from_a_newer_client").toObject().value("mode"), QJsonValue("fast"));
    QCOMPARE(sent.value("transports").toArray().first().toObject().value("name"), QJsonValue("obfs"));

    // An empty key reads as empty: "none given" differs from "given".
    withSecrets.insert("psk", "");
    QCOMPARE(take(QuorviStartTunnel(compact(withSecrets).constData())), QString());
    QCOMPARE(control("{}").value("last_config").toObject().value("psk"), QJsonValue(""));
}

void TestDevkitEngine::delayedStartEndsEarly_data()
{
    QTest::addColumn<bool>("byStop");
    QTest::newRow("reset lifts the delay") << false;
    QTest::newRow("stop cancels the start") << true;
}

void TestDevkitEngine::delayedStartEndsEarly()
{
    QFETCH(bool, byStop);
    // One hour. The start can come back within the test's time only if the reset or the stop ends
    // the delay early.
    control(R"({"start_delay_ms": 3600000})");
    const QByteArray json = compact(config(freePort()));
    QString result = QStringLiteral("not returned");
    // The start blocks its caller for the length of the delay, so it needs a thread of its own.
    // That thread writes result, and it is read only after join(), which makes the plain variable
    // sufficient.
    std::thread starter([&] { result = take(QuorviStartTunnel(json.constData())); });
    // Waits until the engine has registered the start. A stop or reset sent earlier could find
    // nothing to act on, and the start would then begin its full delay.
    QTRY_COMPARE(control("{}").value("start_calls").toInt(), 1);
    QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("disconnected"));

    if (byStop)
        take(QuorviStopTunnel());
    else
        control(R"({"reset": true})");
    starter.join();

    if (byStop) {
        QVERIFY2(result.startsWith("start cancelled"), qPrintable(result));
        QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("disconnected"));
    } else {
        QCOMPARE(result, QString());
        QCOMPARE(take(QuorviGetConnectionState()), QStringLiteral("connected"));
    }
}

// The setting comes from the config at the start and can be changed while the tunnel runs; both
// the figures and the control report must follow the setter.
void TestDevkitEngine::killSwitchFollowsConfigAndSetter()
{
    QJsonObject withKillSwitch = config(freePort());
    withKillSwitch.insert("kill_switch", true);
    QCOMPARE(take(QuorviStartTunnel(compact(withKillSwitch).constData())), QString());
    QCOMPARE(stats().value("kill_switch"), QJsonValue(true));
    QCOMPARE(take(QuorviSetKillSwitch(0)), QString());
    QCOMPARE(stats().value("kill_switch"), QJsonValue(false));
    QCOMPARE(control("{}").value("kill_switch"), QJsonValue(false));
}

void TestDevkitEngine::dnsUpstream_data()
{
    QTest::addColumn<QString>("upstream");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ipv4") << "1.1.1.1:53" << true;
    QTest::newRow("host name") << "dns.example.net:853" << true;
    QTest::newRow("ipv6 in brackets") << "[2606:4700::1111]:53" << true;
    QTest::newRow("highest port") << "8.8.8.8:65535" << true;
    QTest::newRow("no port") << "1.1.1.1" << false;
    QTest::newRow("port 0") << "1.1.1.1:0" << false;
    // Ports are 16 bits wide, so 65535 is the last valid one and 65536 the first that must be
    // refused.
    QTest::newRow("port too high") << "1.1.1.1:65536" << false;
    QTest::newRow("port not a number") << "1.1.1.1:dns" << false;
    QTest::newRow("no address") << ":53" << false;
    QTest::newRow("space in host") << "bad host:53" << false;
    // Without brackets the last group cannot be told from a port: the whole text also reads as an
    // IPv6 address ending in 53.
    QTest::newRow("ipv6 without brackets") << "2606:4700::1111:53" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDevkitEngine::dnsUpstream()
{
    QFETCH(QString, upstream);
    QFETCH(bool, valid);
    // Sets a known good value first. A rejected address must leave it in place, so the check at
    // the end tells "refused" from "refused but stored anyway" or "cleared".
    take(QuorviSetDNSUpstream("9.9.9.9:53"));
    const QString error = take(QuorviSetDNSUpstream(upstream.toUtf8().constData()));
    QCOMPARE(error.isEmpty(), valid);
    QCOMPARE(control("{}").value("dns_upstream").toString(), valid ? upstream : "9.9.9.9:53");
}

void TestDevkitEngine::testConnection_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("transport");
    QTest::addColumn<QString>("psk");
    QTest::addColumn<QString>("error"); // "" when the test must succeed
    QTest::newRow("listening") << "SERVER"
                               << ""
                               << ""
                               << "";
    QTest::newRow("listening, obfs with key") << "SERVER"
                                              << "obfs"
                                              << "k"
                                              << "";
    QTest::newRow("obfs without key") << "SERVER"
                                      << "obfs"
                                      << ""
                                      << "psk required for obfs";
    QTest::newRow("closed port") << "CLOSED"
                                 << ""
                                 << ""
                                 << "connection refused";
    QTest::newRow("no port") << "127.0.0.1"
                             << ""
                             << ""
                             << "invalid server address";
    QTest::newRow("ipv6 listening") << "IPV6"
                                    << ""
                                    << ""
                                    << "";
}

void TestDevkitEngine::testConnection()
{
    QFETCH(QString, server);
    QFETCH(QString, transport);
    QFETCH(QString, psk);
    QFETCH(QString, error);
    // Lives to the end of the function, so the port is still listening when the engine tests the
    // IPv6 address.
    QTcpServer v6;
    if (server == "IPV6") {
        if (!v6.listen(QHostAddress::LocalHostIPv6, 0))
            QSKIP("no IPv6 loopback on this machine");
        server = QStringLiteral("[::1]:%1").arg(v6.serverPort());
    }
    server.replace("SERVER", QStringLiteral("127.0.0.1:%1").arg(m_http->port()));
    server.replace("CLOSED", QStringLiteral("127.0.0.1:%1").arg(freePort()));

    const QByteArray s = server.toUtf8();
    // The short call has no transport or key, so rows that name a transport go through the full
    // one. The same result object is expected from both: a latency on success, and -1 with an
    // error text on failure.
    const QJsonObject result = transport.isEmpty()
        ? takeObject(QuorviTestConnection(s.constData(), "www.example.com", "chrome"))
        : takeObject(QuorviTestConnectionFull(s.constData(), "www.example.com", "chrome",
                                              transport.toUtf8().constData(), psk.toUtf8().constData()));
    if (error.isEmpty()) {
        QVERIFY(result.value("latency_ms").isDouble());
        QVERIFY(result.value("latency_ms").toInt() >= 1); // rounded up: never "0 ms" for an answer
        QVERIFY(!result.contains("error"));
    } else {
        QCOMPARE(result.value("latency_ms").toInt(), -1);
        QVERIFY2(result.value("error").toString().contains(error),
                 qPrintable(result.value("error").toString()));
    }
}

// Follows the active rule count through the policy calls. The count is the sum over the categories
// enabled by the server, less those the user switched off, plus the user's overlay rules when the
// overlay is on.
void TestDevkitEngine::policyOverridesAndCounts()
{
    auto status = [] { return takeObject(QuorviGetPolicyStatus()); };
    auto category = [](const QJsonObject &status, const QString &code) {
        for (const QJsonValue &c : status.value("categories").toArray()) {
            if (c.toObject().value("code").toString() == code)
                return c.toObject();
        }
        return QJsonObject();
    };

    QJsonObject before = status();
    QCOMPARE(before.value("active"), QJsonValue(false));
    QCOMPARE(before.value("reason"), QJsonValue("not_started"));
    qint64 enabledRules = 0;
    for (const QJsonValue &v : before.value("categories").toArray()) {
        const QJsonObject c = v.toObject();
        for (const char *key : { "code", "name", "description", "default_action", "action_override" })
            QVERIFY2(c.value(key).isString(), key);
        QVERIFY(c.value("server_enabled").isBool());
        // user_override is present only when the user has decided. Its absence means that the
        // server's setting applies, while false means switched off by the user, so the two must
        // stay distinct.
        QVERIFY(!c.contains("user_override"));
        if (c.value("server_enabled").toBool())
            enabledRules += c.value("rule_count").toInteger();
    }
    QCOMPARE(before.value("active_rule_count").toInteger(), enabledRules);

    const QJsonObject ads = category(before, "ads");
    QCOMPARE(ads.value("server_enabled"), QJsonValue(true));
    QCOMPARE(take(QuorviSetPolicyCategoryEnabled("ads", 0)), QString());
    QJsonObject after = status();
    QCOMPARE(category(after, "ads").value("user_override"), QJsonValue(false));
    // Switching one category off must lower the total by exactly that category's rules. If the
    // enabled categories held 10 and 4 rules, switching off the first would leave 4.
    QCOMPARE(after.value("active_rule_count").toInteger(),
             enabledRules - ads.value("rule_count").toInteger());
    QVERIFY(!take(QuorviSetPolicyCategoryEnabled("no-such-category", 1)).isEmpty());
    QVERIFY(!take(QuorviClearPolicyCategoryOverride("no-such-category")).isEmpty());
    QCOMPARE(take(QuorviClearPolicyCategoryOverride("ads")), QString());
    QVERIFY(!category(status(), "ads").contains("user_override"));

    const char *overlay = R"([{"type":"domain_suffix","value":"example.com","action":"bypass"},
                              {"type":"domain_suffix","value":".example.org","action":"block"}])";
    QCOMPARE(take(QuorviSetUserPolicyOverlay(0, overlay)), QString());
    // The overlay holds two rules, so the count rises by 2. The same overlay sent with 1 as the
    // first argument adds nothing, and the count returns to the base.
    QCOMPARE(status().value("active_rule_count").toInteger(), enabledRules + 2);
    QCOMPARE(take(QuorviSetUserPolicyOverlay(1, overlay)), QString());
    QCOMPARE(status().value("active_rule_count").toInteger(), enabledRules);

    QCOMPARE(take(QuorviRefreshPolicy()), QString());
    // Each refresh raises the revision by one. It is compared with the value read at the
    // beginning, as the starting number may differ.
    QCOMPARE(status().value("bundle_rev").toInteger(), before.value("bundle_rev").toInteger() + 1);

    QCOMPARE(startOn(freePort()), QString());
    QCOMPARE(status().value("active"), QJsonValue(true));
    QCOMPARE(status().value("reason"), QJsonValue(""));
}

void TestDevkitEngine::policyRejectsBadOverlays_data()
{
    QTest::addColumn<QByteArray>("overlay");
    QTest::newRow("not JSON") << QByteArray("[{");
    QTest::newRow("object") << QByteArray(R"({"type":"domain_suffix"})");
    QTest::newRow("item not an object") << QByteArray("[1]");
    QTest::newRow("other type") << QByteArray(R"([{"type":"ip","value":"1.2.3.4","action":"bypass"}])");
    QTest::newRow("no value") << QByteArray(R"([{"type":"domain_suffix","action":"bypass"}])");
    QTest::newRow("not a domain") << QByteArray(
        R"([{"type":"domain_suffix","value":"a b.com","action":"bypass"}])");
    QTest::newRow("unknown action") << QByteArray(
        R"([{"type":"domain_suffix","value":"a.com","action":"allow"}])");
    QTest::newRow("second item bad") << QByteArray(
        R"([{"type":"domain_suffix","value":"a.com","action":"block"},
                          {"type":"domain_suffix","value":"","action":"block"}])");
}

void TestDevkitEngine::policyRejectsBadOverlays()
{
    QFETCH(QByteArray, overlay);
    // Puts one valid rule in place first. If a rejected overlay emptied the list, the count would
    // fall by one and the last comparison would fail.
    QCOMPARE(take(QuorviSetUserPolicyOverlay(
                 0, R"([{"type":"domain_suffix","value":"kept.example","action":"tunnel"}])")),
             QString());
    const qint64 count = takeObject(QuorviGetPolicyStatus()).value("active_rule_count").toInteger();
    QVERIFY(!take(QuorviSetUserPolicyOverlay(0, overlay.constData())).isEmpty());
    // The earlier overlay stays in force.
    QCOMPARE(takeObject(QuorviGetPolicyStatus()).value("active_rule_count").toInteger(), count);
}

void TestDevkitEngine::autostartEntry()
{
    // Below the XDG_CONFIG_HOME folder that initTestCase() has set. The test reads the file
    // itself, rather than relying only on what the engine reports.
    const QString entry = m_home.filePath("config/autostart/quorvi.desktop");
    QCOMPARE(QuorviIsAutostartInstalled(), 0);
    QCOMPARE(take(QuorviInstallAutostart("")), QString());
    QCOMPARE(QuorviIsAutostartInstalled(), 1);
    QCOMPARE(control("{}").value("autostart"), QJsonValue(true));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.startsWith("[Desktop Entry]\n"));
    // The entry must name the running program by its canonical path, with symbolic links resolved,
    // in double quotes so that a path with spaces stays one argument.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    QVERIFY2(content.contains("\nExec=\"" + exe.toUtf8() + "\"\n"), content.constData());

    // A set autostart error makes both calls fail without touching the entry, which is why it
    // still counts as installed afterwards.
    control(R"({"autostart_error": "no autostart today"})");
    QCOMPARE(take(QuorviUninstallAutostart()), QStringLiteral("no autostart today"));
    QCOMPARE(take(QuorviInstallAutostart("")), QStringLiteral("no autostart today"));
    QCOMPARE(QuorviIsAutostartInstalled(), 1);
    control(R"({"autostart_error": ""})");

    QCOMPARE(take(QuorviUninstallAutostart()), QString());
    QCOMPARE(QuorviIsAutostartInstalled(), 0);
    QVERIFY(!QFile::exists(entry));
    // Removing an entry that is not there is a success, so a caller may uninstall without asking
    // first.
    QCOMPARE(take(QuorviUninstallAutostart()), QString());
}

void TestDevkitEngine::autostartReportsUnwritableFolder()
{
    // A file where the config folder should be: nothing can be created below it.
    const QString blocker = m_home.filePath("not-a-folder");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", blocker.toUtf8());
    const QString error = take(QuorviInstallAutostart(""));
    const int installed = QuorviIsAutostartInstalled();
    // Restored before the first check on the results. A failing check returns from the function,
    // and the tests that follow would be left with the unusable folder.
    qputenv("XDG_CONFIG_HOME", saved);
    QVERIFY2(error.contains(blocker), qPrintable(error));
    QCOMPARE(installed, 0);
}

// Produces one start, one stop and one connection test with marked secrets, then searches the log
// for the events and for the mark. The user id is marked here too, so it must stay out of the log
// although the control report shows it.
void TestDevkitEngine::logFileNamesEventsButNoSecrets()
{
    auto readLog = [](const QString &path) {
        QFile file(path);
        // A file that cannot be opened reads as empty, so the checks for expected lines fail and
        // no separate check is needed.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QJsonObject withSecrets = config(freePort());
    withSecrets.insert("psk", "psk-SECRET-4711");
    withSecrets.insert("user_id", "uid-SECRET-0815");
    QCOMPARE(take(QuorviStartTunnel(compact(withSecrets).constData())), QString());
    take(QuorviStopTunnel());
    take(QuorviTestConnectionFull(qPrintable(withSecrets.value("server").toString()), "", "", "obfs",
                                  "psk-SECRET-4711"));

    const QString path = m_home.filePath("data/quorvi/quorvi.log");
    QCOMPARE(control("{}").value("log_file").toString(), path);
    const QByteArray log = readLog(path);
    QVERIFY(log.contains("tunnel started: server=" + withSecrets.value("server").toString().toUtf8()
                         + " transport=tls"));
    QVERIFY(log.contains("tunnel stopped"));
    QVERIFY(log.contains("test connection to"));
    QVERIFY(!log.contains("SECRET"));
    static const QRegularExpression stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)");
    // trimmed() takes off the final line break; split() would otherwise yield an empty last line,
    // which has no time stamp and would fail the match.
    for (const QByteArray &line : log.trimmed().split('\n'))
        QVERIFY2(stamp.match(QString::fromUtf8(line)).hasMatch(), line.constData());

    // Where LOCALAPPDATA is set, it wins.
    const QString local = m_home.filePath("local");
    qputenv("LOCALAPPDATA", local.toUtf8());
    // Any call that writes to the log would do. The variable is removed straight after it, before
    // the check, so that a failure here cannot redirect the log of later tests.
    take(QuorviRecoverNetworking());
    qunsetenv("LOCALAPPDATA");
    QVERIFY(readLog(local + "/quorvi/quorvi.log").contains("networking recovery"));
}

// Three threads keep reading while the main thread starts and stops the tunnel and another thread
// stops it at the same moment. What must hold: no crash, figures that always parse, and a defined
// state once the racing calls are over.
void TestDevkitEngine::concurrentCallsAreSafe()
{
    std::atomic<bool> done { false };
    std::atomic<int> badResults { 0 };
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!done.load()) {
                char *s = QuorviGetStats();
                // "{}" parses to a document that is not null, so the moments without a tunnel are
                // fine; a null pointer or broken text counts as bad. The readers only count, and
                // the test thread judges the total after they have ended.
                if (!s || QJsonDocument::fromJson(s).isNull())
                    ++badResults;
                QuorviFreeString(s);
                QuorviFreeString(QuorviGetConnectionState());
                QuorviFreeString(QuorviGetListenAddr());
                QuorviFreeString(QuorviGetPolicyStatus());
                QuorviFreeString(QuorviDevkitControl("{}"));
                QuorviIsAutostartInstalled();
            }
        });
    }
    const QByteArray json = compact(config(freePort()));
    for (int round = 0; round < 5; ++round) {
        std::thread stopper([] { QuorviFreeString(QuorviStopTunnel()); });
        // The stop may come before, during or after this start, so either outcome is valid and the
        // result is dropped. Once the stopper has been joined nothing interferes any more, and the
        // second start must succeed.
        QuorviFreeString(QuorviStartTunnel(json.constData()));
        stopper.join();
        QCOMPARE(take(QuorviStartTunnel(json.constData())), QString());
    }
    QCOMPARE(take(QuorviStopTunnel()), QString());
    // Set after the last stop, so that the readers also run across it; joining them makes the bad
    // result count final.
    done = true;
    for (std::thread &t : readers)
        t.join();
    QCOMPARE(badResults.load(), 0);
    QCOMPARE(take(QuorviGetListenAddr()), QString());
}

// Provides main() with a QCoreApplication, so the sockets and timers have an event loop but no
// display is needed.
QTEST_GUILESS_MAIN(TestDevkitEngine)
#include "tst_devkit_engine.moc"
