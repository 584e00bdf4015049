#include "core/async.h"
#include "engine/quorvi_bridge.h"
#include "engine/quorvi_ffi.h"
#include "support/devkit_engine.h"
#include "support/log_capture.h"
#include "tunnel/tunnel_config.h"

#include <QFile>
#include <QJsonArray>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;
using namespace std::chrono_literals;

namespace {
// applicationDirPath() needs the application object, so the directory is asked for at each call
// and not kept in a namespace-scope constant.
QString binDir()
{
    return QCoreApplication::applicationDirPath();
}

const QString partialEngine = QStringLiteral("libquorvi-partial.so");

int partialOutstandingStrings()
{
    // Opening a library file that is already loaded gives the same instance, so the counter read
    // here is the one the bridge's calls have changed.
    QLibrary lib(QDir(binDir()).filePath(partialEngine));
    const auto fn = reinterpret_cast<int32_t (*)()>(lib.resolve("PartialEngineOutstandingStrings"));
    // -1 cannot be mistaken for the balanced count of 0, so a counter that cannot be resolved
    // fails the comparison.
    return fn ? fn() : -1;
}

// The JSON text the engine's start functions take.
QString localConfig(quint16 serverPort, quint16 listenPort)
{
    // Both addresses stay on loopback. The user id and the key are fixed, recognisable words
    // because startRunStop searches the log for them.
    TunnelConfig c;
    c.server = QStringLiteral("127.0.0.1:%1").arg(serverPort);
    c.listen = QStringLiteral("127.0.0.1:%1").arg(listenPort);
    c.userId = QStringLiteral("user-1");
    c.psk = QStringLiteral("secret-psk");
    return QString::fromUtf8(c.toJson());
}
} // namespace

class TestQuorviBridge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QuorviFFI::resetForTesting();
        // The library search must be seen before anything has loaded the engine: once a library is
        // in the process, the system finds it by its name alone.
        if (QTest::currentTestFunction() != QByteArrayView("librarySearch")) {
            devkitControl({ { QStringLiteral("reset"), true } });
        }
    }

    void cleanup()
    {
        // The reset has to come before the stop: a test can leave the search pointing at the
        // partial engine, on which stopTunnel throws EngineError. The stop must also succeed when
        // the test started no tunnel.
        QuorviFFI::resetForTesting();
        waitBlocking(QuorviBridge::instance().stopTunnel());
    }

    // The library is loaded from beside the executable by its absolute path, also when another
    // library of the same name is on the system's search path (the bare-name run puts one there).
    // (Runs first: see init.)
    void librarySearch()
    {
        if (qEnvironmentVariableIsSet("QUORVI_DECOY_ON_LIBRARY_PATH")) {
            QVERIFY(qEnvironmentVariable("LD_LIBRARY_PATH").endsWith(u"engine-decoy"_qs));
        }
        LogCapture log;
        QuorviFFI::init();
        const QStringList loaded = log.startingWith(u"[quorvi-ffi] dylib loaded: "_qs);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first(),
                 u"[quorvi-ffi] dylib loaded: "_qs + QDir(binDir()).filePath(u"libquorvi.so"_qs));
        // The development engine, not the stand-in on the search path.
        QVERIFY(QuorviFFI::dylib().resolve("QuorviDevkitControl") != nullptr);
        QVERIFY(QuorviFFI::dylib().resolve("PartialEngineOutstandingStrings") == nullptr);
    }

    // Without a library every operation fails the way its callers expect, and each later use tries
    // to open the library again.
    void missingLibrary()
    {
        QTemporaryDir empty;
        QuorviFFI::setSearchForTesting(u"libquorvi-absent.so"_qs, empty.path());
        LogCapture log;
        QuorviFFI::init();
        QCOMPARE(log.startingWith(u"[quorvi-ffi] dylib load FAILED: "_qs).size(), 1);

        const auto startError = waitBlocking(QuorviBridge::instance().startTunnel(localConfig(1, 2)));
        QVERIFY(startError && startError->contains(u"libquorvi-absent"_qs));
        QCOMPARE(log.startingWith(u"[quorvi-ffi] startTunnel EXCEPTION: "_qs).size(), 1);
        QVERIFY(waitBlocking(QuorviBridge::instance().startDesktopVPN(localConfig(1, 2))).has_value());
        QCOMPARE(QuorviBridge::instance().getStats(), std::nullopt);
        QCOMPARE(QuorviBridge::instance().getListenAddr(), QString());
        const ConnectionTestResult test
            = waitBlocking(QuorviBridge::instance().testConnection(u"h:1"_qs, {}, {}));
        QCOMPARE(test.latencyMs, -1);
        QVERIFY(test.error && test.error->contains(u"libquorvi-absent"_qs));
        waitBlocking(QuorviBridge::instance().recoverNetworking());
        QCOMPARE(log.startingWith(u"[quorvi-bridge] recoverNetworking failed: "_qs).size(), 1);
        QVERIFY(QuorviBridge::instance().setUserPolicyOverlay(false, u"[]"_qs).has_value());
        QVERIFY_THROWS_EXCEPTION(EngineError, waitBlocking(QuorviBridge::instance().stopTunnel()));
        QVERIFY_THROWS_EXCEPTION(EngineError, QuorviBridge::instance().isAutostartInstalled());
        QVERIFY_THROWS_EXCEPTION(EngineError, QuorviBridge::instance().getPolicyStatus());

        // The library appears: the next use opens it.
        QVERIFY(QFile::copy(QDir(binDir()).filePath(u"libquorvi.so"_qs),
                            empty.filePath(u"libquorvi-absent.so"_qs)));
        QCOMPARE(waitBlocking(QuorviBridge::instance().setKillSwitch(false)), std::nullopt);
    }

    // An export missing from the library fails that operation alone, on its first use. The partial
    // engine also shows which test export the bridge picks, and that every returned string is
    // released.
    void missingSymbolAndTestExportChoice()
    {
        QuorviFFI::setSearchForTesting(partialEngine, binDir());
        const auto stats = QuorviBridge::instance().getStats();
        QVERIFY(stats);
        QCOMPARE(stats->bytesDown, 2048);

        const auto startError = waitBlocking(QuorviBridge::instance().startTunnel(localConfig(1, 2)));
        QVERIFY(startError);
        QVERIFY2(startError->startsWith(u"engine export QuorviStartTunnel not found"_qs),
                 qPrintable(*startError));
        QVERIFY_THROWS_EXCEPTION(EngineError, waitBlocking(QuorviBridge::instance().stopTunnel()));

        // "obfs" with a key needs the five-argument export, which this engine lacks...
        const auto full = waitBlocking(QuorviBridge::instance().testConnection(
            u"h:1"_qs, u"sni"_qs, u"chrome"_qs, u"key"_qs, u"obfs"_qs));
        QCOMPARE(full.latencyMs, -1);
        QVERIFY(full.error && full.error->contains(u"QuorviTestConnectionFull"_qs));
        // ...while "obfs" without a key, or any other transport, uses the three-argument one.
        for (const auto &[psk, transport] :
             { std::pair { u""_qs, u"obfs"_qs }, std::pair { u"key"_qs, u"tls"_qs } }) {
            const auto basic
                = waitBlocking(QuorviBridge::instance().testConnection(u"h:1"_qs, {}, {}, psk, transport));
            QCOMPARE(basic, (ConnectionTestResult { 42, std::nullopt }));
        }
        QCOMPARE(waitBlocking(QuorviBridge::instance().setKillSwitch(true)), std::nullopt);
        // No string at all is no success.
        QVERIFY_THROWS_EXCEPTION(EngineError,
                                 waitBlocking(QuorviBridge::instance().setDnsUpstream(u"9.9.9.9:53"_qs)));
        QCOMPARE(partialOutstandingStrings(), 0);
    }

    // A real start through the development engine: the log lines, the proxy address, statistics
    // while it runs and none after the stop.
    void startRunStop()
    {
        QTcpServer server;
        server.setProxy(QNetworkProxy::NoProxy);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const quint16 listenPort = freeLoopbackPort();
        LogCapture log;

        QCOMPARE(
            waitBlocking(QuorviBridge::instance().startTunnel(localConfig(server.serverPort(), listenPort))),
            std::nullopt);
        QCOMPARE(log.startingWith(u"[quorvi-ffi] startTunnel"_qs),
                 (QStringList { u"[quorvi-ffi] startTunnel called with: 127.0.0.1:%1 transport=tls"_qs.arg(
                                    server.serverPort()),
                                u"[quorvi-ffi] startTunnel result: \"\""_qs }));
        for (const QString &line : log.lines()) {
            QVERIFY2(!line.contains(u"secret-psk"_qs) && !line.contains(u"user-1"_qs), qPrintable(line));
        }
        QCOMPARE(QuorviBridge::instance().getListenAddr(), u"127.0.0.1:%1"_qs.arg(listenPort));
        QCOMPARE(QuorviBridge::instance().getConnectionState(), u"connected"_qs);
        const auto stats = QuorviBridge::instance().getStats();
        QVERIFY(stats && stats->connected);
        // The engine received the config's JSON form.
        QCOMPARE(devkitControl().value(u"last_config"_qs).toObject().value(u"listen"_qs).toString(),
                 u"127.0.0.1:%1"_qs.arg(listenPort));

        QCOMPARE(waitBlocking(QuorviBridge::instance().stopTunnel()), std::nullopt);
        QCOMPARE(QuorviBridge::instance().getStats(), std::nullopt);
        QCOMPARE(QuorviBridge::instance().getListenAddr(), QString());
    }

    void startFailureIsTheEngineText()
    {
        devkitControl({ { u"start_error"_qs, u"server refused the handshake"_qs } });
        LogCapture log;
        QCOMPARE(waitBlocking(QuorviBridge::instance().startTunnel(localConfig(1, freeLoopbackPort()))),
                 u"server refused the handshake"_qs);
        QVERIFY(log.contains(u"[quorvi-ffi] startTunnel result: \"server refused the handshake\""_qs));
        log.clear();
        QCOMPARE(waitBlocking(QuorviBridge::instance().startDesktopVPN(localConfig(1, freeLoopbackPort()))),
                 u"server refused the handshake"_qs);
        QVERIFY(log.startingWith(u"[quorvi-ffi]"_qs).isEmpty());
    }

    void statsDecoding_data()
    {
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<bool>("hasSnapshot");
        QTest::addColumn<qint64>("bytesUp");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("connState");
        QTest::newRow("nothing") << u""_qs << false << qint64(0) << false << QString();
        QTest::newRow("empty object") << u"{}"_qs << false << qint64(0) << false << QString();
        QTest::newRow("only connected")
            << u"{\"connected\":true}"_qs << true << qint64(0) << true << u"disconnected"_qs;
        QTest::newRow("full")
            << u"{\"bytes_up\":10,\"bytes_down\":20,\"connected\":true,\"conn_state\":\"reconnecting\",\"uptime_seconds\":3}"_qs
            << true << qint64(10) << true << u"reconnecting"_qs;
        QTest::newRow("nulls take defaults") << u"{\"bytes_up\":null,\"conn_state\":null}"_qs << true
                                             << qint64(0) << false << u"disconnected"_qs;
        QTest::newRow("bytes as text")
            << u"{\"bytes_up\":\"12\",\"connected\":true}"_qs << false << qint64(0) << false << QString();
        QTest::newRow("unused field of wrong type")
            << u"{\"active_streams\":true}"_qs << false << qint64(0) << false << QString();
        QTest::newRow("not json") << u"connected"_qs << false << qint64(0) << false << QString();
        QTest::newRow("array") << u"[1]"_qs << false << qint64(0) << false << QString();
    }

    void statsDecoding()
    {
        QFETCH(QString, engineText);
        QFETCH(bool, hasSnapshot);
        devkitControl({ { u"stats_script"_qs, QJsonArray { engineText } } });
        const auto stats = QuorviBridge::instance().getStats();
        QCOMPARE(stats.has_value(), hasSnapshot);
        if (hasSnapshot) {
            QTEST(stats->bytesUp, "bytesUp");
            QTEST(stats->connected, "connected");
            QTEST(stats->connState, "connState");
        }
    }

    // The stream emits only the ticks that gave a snapshot, and stops when it is dropped.
    void statsStreamSkipsEmptyTicks()
    {
        devkitControl({ { u"stats_script"_qs,
                          QJsonArray { u"{}"_qs, u"{\"bytes_up\":\"x\"}"_qs, u"{\"bytes_up\":5}"_qs } } });
        auto stream = QuorviBridge::instance().statsStream(5ms);
        QSignalSpy spy(stream.get(), &TunnelStatsStream::snapshot);
        QVERIFY(spy.wait(2000));
        QCOMPARE(spy.first().first().value<TunnelStats>().bytesUp, 5);
        // Without a tunnel the engine reports "{}" from now on: nothing more arrives.
        QTest::qWait(50);
        QCOMPARE(spy.size(), 1);
    }

    // Setters answer std::nullopt for success and a text for a refusal. The refused DNS address
    // comes before the accepted one, so the value read back from the engine must be that of the
    // later call.
    void nullify()
    {
        QCOMPARE(waitBlocking(QuorviBridge::instance().setKillSwitch(true)), std::nullopt);
        QVERIFY(waitBlocking(QuorviBridge::instance().setDnsUpstream(u"not an address"_qs)).has_value());
        QCOMPARE(waitBlocking(QuorviBridge::instance().setDnsUpstream(u"9.9.9.9:53"_qs)), std::nullopt);
        QCOMPARE(devkitControl().value(u"dns_upstream"_qs).toString(), u"9.9.9.9:53"_qs);
        QVERIFY(QuorviBridge::instance().setPolicyCategoryEnabled(u"no-such-category"_qs, true).has_value());
        QVERIFY(QuorviBridge::instance().setUserPolicyOverlay(false, u"not json"_qs).has_value());
        QCOMPARE(QuorviBridge::instance().setUserPolicyOverlay(true, u"[]"_qs), std::nullopt);
    }

    // This decoder forgives more than the one for statistics: a numeric error becomes the text
    // "7", and a null latency becomes -1 with no error. An empty answer is reported as "No
    // response", so silence cannot pass for a result without an error.
    void testResultDecoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("latency");
        QTest::addColumn<QString>("error"); // null: none
        QTest::newRow("latency only") << u"{\"latency_ms\":42}"_qs << qint64(42) << QString();
        QTest::newRow("error only") << u"{\"error\":\"refused\"}"_qs << qint64(-1) << u"refused"_qs;
        QTest::newRow("null latency") << u"{\"latency_ms\":null}"_qs << qint64(-1) << QString();
        QTest::newRow("numeric error") << u"{\"latency_ms\":5,\"error\":7}"_qs << qint64(5) << u"7"_qs;
        QTest::newRow("empty text") << u""_qs << qint64(-1) << u"No response"_qs;
    }

    void testResultDecoding()
    {
        QFETCH(QString, text);
        QFETCH(qint64, latency);
        QFETCH(QString, error);
        const ConnectionTestResult result = QuorviBridge::decodeTestResult(text);
        QCOMPARE(result.latencyMs, latency);
        // The test is isNull() and not isEmpty(): a null column stands for no error, while an
        // empty string would demand an error that is present but empty.
        QCOMPARE(result.error, error.isNull() ? std::nullopt : std::optional(error));
    }

    // A real connect to a loopback port, and to a closed one.
    void testConnectionThroughTheEngine()
    {
        QTcpServer server;
        server.setProxy(QNetworkProxy::NoProxy);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const auto open = waitBlocking(
            QuorviBridge::instance().testConnection(u"127.0.0.1:%1"_qs.arg(server.serverPort()), {}, {}));
        QVERIFY(open.latencyMs >= 0);
        QCOMPARE(open.error, std::nullopt);
        const RefusingPort refusing;
        const auto closed = waitBlocking(
            QuorviBridge::instance().testConnection(u"127.0.0.1:%1"_qs.arg(refusing.port()), {}, {}));
        QCOMPARE(closed.latencyMs, -1);
        QVERIFY(closed.error && !closed.error->isEmpty());
    }

    // The unit is chosen from the exact byte count, before rounding: 1048575 / 1024 is 1023.999,
    // which is still KB and prints as 1024.0 KB. KB and MB show one decimal and GB shows two.
    // Nothing larger than GB is used, so 1649267441664 / 1073741824 prints as 1536.00 GB.
    void formatBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << u"0 B"_qs;
        QTest::newRow("1023") << qint64(1023) << u"1023 B"_qs;
        QTest::newRow("1024") << qint64(1024) << u"1.0 KB"_qs;
        QTest::newRow("1536") << qint64(1536) << u"1.5 KB"_qs;
        QTest::newRow("just under 1 MB") << qint64(1048575) << u"1024.0 KB"_qs;
        QTest::newRow("1 MB") << qint64(1048576) << u"1.0 MB"_qs;
        QTest::newRow("2 MB") << qint64(2097152) << u"2.0 MB"_qs;
        QTest::newRow("1 GB") << qint64(1073741824) << u"1.00 GB"_qs;
        QTest::newRow("1.5 TB") << qint64(1649267441664) << u"1536.00 GB"_qs;
    }

    void formatBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(TunnelStats::formatBytes(bytes), text);
    }
};

// A core application without a GUI is enough, but it has to exist, since binDir() asks it for its
// directory.
QTEST_GUILESS_MAIN(TestQuorviBridge)
#include "tst_quorvi_bridge.moc"
