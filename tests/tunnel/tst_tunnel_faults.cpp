#include "core/async.h"
#include "engine/quorvi_bridge.h"
#include "support/distinct_config.h"
#include "support/fake_engine_bridge.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/connectivity_monitor.h"
#include "tunnel/tunnel_config_store.h"
#include "tunnel/tunnel_provider.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>
#include <vector>

using namespace quorvi;
using namespace std::chrono_literals;
using State = TunnelProvider::State;
using ErrorKind = TunnelProvider::ErrorKind;

// The tunnel controller against an engine that fails in ways the development engine cannot be
// made to: exceptions out of a start or a stop, statistics that contradict the state. And the
// network-loss monitor on its own.
class TestTunnelFaults : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MemoryPreferences> m_prefs;
    std::unique_ptr<MemorySecureStore> m_secure;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<FakeEngineBridge> m_engine;
    bool m_networkUp = true;
    std::chrono::milliseconds m_startTimeout = 1s;

    std::unique_ptr<TunnelProvider> makeProvider(std::chrono::milliseconds monitorInterval = 1h,
                                                 std::optional<TunnelConfig> stored = std::nullopt,
                                                 TunnelProvider::ConnectErrorHandler onConnectError = {})
    {
        TunnelConfig c;
        c.server = u"10.0.0.1:443"_qs;
        c.sni = u"front.example"_qs;
        if (stored) {
            c = *stored;
        }
        waitBlocking(m_secure->write(tunnelkeys::savedConfigs,
                                     QString::fromUtf8(TunnelConfigStore::encodeList({ c }))));
        TunnelProvider::Timing timing;
        timing.startTimeout = m_startTimeout;
        timing.statsInterval = 10ms;
        timing.stopTimeout = 100ms;
        timing.monitorInterval = monitorInterval;
        timing.firstPingDelay = 1h;
        auto provider = std::make_unique<TunnelProvider>(
            *m_prefs, *m_secure,
            TunnelProvider::Options { .engine = m_engine.get(),
                                      .timing = timing,
                                      .resolver = [this]() -> QCoro::Task<bool> { co_return m_networkUp; },
                                      .clock = m_clock.get(),
                                      .onConnectError = std::move(onConnectError) });
        waitBlocking(provider->loadConfig());
        return provider;
    }

private Q_SLOTS:
    void init()
    {
        m_prefs = std::make_unique<MemoryPreferences>();
        m_secure = std::make_unique<MemorySecureStore>();
        m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        m_engine = std::make_unique<FakeEngineBridge>();
        m_networkUp = true;
        m_startTimeout = 1s;
    }

    // A start that throws something other than an engine error is an unexpected failure: shown as
    // such, logged and reported as "EXCEPTION: ..."; the next attempt starts afresh.
    void startThrowingIsAnUnexpectedFailure()
    {
        QStringList reported;
        auto provider
            = makeProvider(1h, std::nullopt,
                           [&](const QString &text, std::optional<QString> server, std::optional<QString>) {
                               reported << text << server.value_or(QString());
                           });
        m_engine->startThrows = [] { throw std::runtime_error("out of handles"); };
        LogCapture log;
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Error);
        QCOMPARE(provider->errorKind(), ErrorKind::Unexpected);
        QVERIFY2(provider->errorDetails().contains(u"out of handles"_qs),
                 qPrintable(provider->errorDetails()));
        QCOMPARE(reported.size(), 2);
        QCOMPARE(reported[0], u"EXCEPTION: "_qs + provider->errorDetails());
        QCOMPARE(reported[1], u"10.0.0.1:443"_qs);
        QVERIFY(log.contains(u"[tunnel_provider] ERROR: EXCEPTION: "_qs + provider->errorDetails()));
        QCOMPARE(provider->connectedSince(), std::nullopt);

        m_engine->startThrows = nullptr;
        QSignalSpy errors(provider.get(), &TunnelProvider::errorChanged);
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Connected);
        QCOMPARE(provider->errorKind(), ErrorKind::None);
        QCOMPARE(errors.size(), 1); // cleared once, at the start of the attempt
        QCOMPARE(m_engine->startCalls, 2);
    }

    // What the engine is started with: the stored server's own fields as they are, the tunnel
    // settings over their counterparts (each under its own key: the two kill switches differ
    // here), and the split rules of the connect over the server's, or the server's without any.
    void everyFieldReachesTheEngine()
    {
        auto provider = makeProvider(1h, distinctConfig());
        waitBlocking(provider->setKillSwitch(true));
        waitBlocking(provider->setSystemKillSwitch(false));
        waitBlocking(provider->setDisableIPv6(false));
        waitBlocking(provider->setDnsUpstream(u"9.9.9.9:53"_qs));
        waitBlocking(provider->setTlsFingerprintOverride(u"safari_16"_qs));
        SplitTunnelRules rules;
        rules.mode = u"include"_qs;
        rules.excludedIPs = { u"10.0.0.0/8"_qs, u"172.16.0.0/12"_qs };
        rules.excludedDomains = { u"bank.example"_qs };
        waitBlocking(provider->connect(rules));
        QCOMPARE(provider->state(), State::Connected);
        QCOMPARE(m_engine->startedConfigs.size(), 1);
        const QJsonObject sent = QJsonDocument::fromJson(m_engine->startedConfigs.first().toUtf8()).object();
        const QJsonObject expected {
            { u"server"_qs, u"10.9.8.7:8443"_qs },
            { u"transport"_qs, u"obfs"_qs },
            { u"sni"_qs, u"cdn.front.example"_qs },
            { u"fingerprint"_qs, u"firefox"_qs },
            { u"user_id"_qs, u"user-77"_qs },
            { u"psk"_qs, u"psk-77-planted"_qs },
            { u"listen"_qs, u"127.0.0.1:0"_qs },
            { u"rotation_threshold_kb"_qs, 48 },
            { u"traffic_profile"_qs, u"streaming"_qs },
            { u"dns_upstream"_qs, u"9.9.9.9:53"_qs },
            { u"disable_ipv6"_qs, false },
            { u"system_kill_switch"_qs, false },
            { u"dns_listen"_qs, u"127.0.0.2:5353"_qs },
            { u"split_tunnel_mode"_qs, u"include"_qs },
            { u"split_tunnel_cidrs"_qs, QJsonArray { u"10.0.0.0/8"_qs, u"172.16.0.0/12"_qs } },
            { u"split_tunnel_domains"_qs, QJsonArray { u"bank.example"_qs } },
            { u"kill_switch"_qs, true },
            { u"tls_fingerprint_override"_qs, u"safari_16"_qs },
            { u"skew_check_url"_qs, sent.value(u"skew_check_url"_qs) },
        };
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QVERIFY2(sent.value(it.key()) == it.value(), qPrintable(it.key()));
        }
        QCOMPARE(sent.size(), expected.size());
        waitBlocking(provider->disconnect());

        // No rules with the connect: the server's own split rules; no override: the key is absent.
        waitBlocking(provider->setTlsFingerprintOverride(QString()));
        waitBlocking(provider->setSystemKillSwitch(true));
        waitBlocking(provider->connect());
        QCOMPARE(m_engine->startedConfigs.size(), 2);
        const QJsonObject again = QJsonDocument::fromJson(m_engine->startedConfigs.last().toUtf8()).object();
        QCOMPARE(again.value(u"split_tunnel_mode"_qs).toString(), u"exclude"_qs);
        QCOMPARE(again.value(u"split_tunnel_cidrs"_qs).toArray(), QJsonArray { u"192.168.0.0/16"_qs });
        QCOMPARE(again.value(u"split_tunnel_domains"_qs).toArray(), QJsonArray { u"old.example"_qs });
        QVERIFY(!again.contains(u"tls_fingerprint_override"_qs));
        QCOMPARE(again.value(u"system_kill_switch"_qs).toBool(), true);
        QCOMPARE(again.value(u"kill_switch"_qs).toBool(), true);
        waitBlocking(provider->disconnect());
    }

    // The server's key never leaves in a failed start's text, on either way a start fails: the
    // engine's answer and an exception. Not on screen, not in the failure report, not in the log.
    void startFailureTextsLeaveTheKeyOut_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("the engine's answer") << false;
        QTest::newRow("an exception") << true;
    }

    void startFailureTextsLeaveTheKeyOut()
    {
        QFETCH(bool, throws);
        const QString psk = distinctConfig().psk;
        const QString text = u"handshake refused for key "_qs + psk + u" by 10.9.8.7"_qs;
        if (throws) {
            m_engine->startThrows = [text] { throw std::runtime_error(text.toStdString()); };
        } else {
            m_engine->startResult = text;
        }
        QStringList reported;
        auto provider = makeProvider(1h, distinctConfig(),
                                     [&](const QString &message, std::optional<QString>,
                                         std::optional<QString>) { reported << message; });
        LogCapture log;
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Error);
        QVERIFY2(provider->errorDetails().contains(u"handshake refused for key [redacted] by 10.9.8.7"_qs),
                 qPrintable(provider->errorDetails()));
        QCOMPARE(reported.size(), 1);
        QVERIFY2(!reported.first().contains(psk), qPrintable(reported.first()));
        QVERIFY(!log.lines().isEmpty());
        for (const QString &line : log.lines()) {
            QVERIFY2(!line.contains(psk), qPrintable(line));
        }
    }

    // A stop that throws still ends in "disconnected" (no engine means no tunnel), and the failure
    // reaches the caller.
    void stopThrowingStillEndsDisconnected()
    {
        auto provider = makeProvider();
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Connected);
        m_engine->stopThrows = [] { throw std::runtime_error("engine gone"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, waitBlocking(provider->disconnect()));
        QCOMPARE(provider->state(), State::Disconnected);
        QCOMPARE(provider->stats(), std::nullopt);
        QCOMPARE(provider->connectedSince(), std::nullopt);
    }

    // Statistics saying the tunnel is down while it is held connected: with automatic connect off
    // the tunnel is stopped and shown as down, with the engine's state as the details.
    void statisticsReportingTheTunnelDownEndTheConnection()
    {
        auto provider = makeProvider();
        TunnelStats up;
        up.connected = true;
        up.connState = u"connected"_qs;
        up.bytesUp = 10;
        m_engine->stats = up;
        waitBlocking(provider->connect());
        QTRY_VERIFY(provider->stats().has_value());
        QVERIFY(provider->connectedSince());

        TunnelStats down;
        down.connected = false;
        down.connState = u"failed"_qs;
        down.bytesUp = 99;
        m_engine->stats = down;
        QTRY_COMPARE(provider->state(), State::Error);
        QCOMPARE(provider->errorKind(), ErrorKind::TunnelDown);
        QCOMPARE(provider->errorDetails(), u"failed"_qs);
        QCOMPARE(m_engine->stopCalls, 1);
        QCOMPARE(provider->stats(), std::nullopt);
        QCOMPARE(provider->connectedSince(), std::nullopt);
        QTest::qWait(50);
        QCOMPARE(m_engine->startCalls, 1); // no reconnect without automatic connect
    }

    // With automatic connect on, a down tunnel is reconnected at once; when that fails because the
    // network is gone, the network-loss monitor keeps watching and reconnects once it is back.
    void tunnelDownWithAutomaticConnectReconnects()
    {
        m_prefs->setBool(tunnelkeys::autoConnect, true);
        auto provider = makeProvider(10ms);
        TunnelStats up;
        up.connected = true;
        up.connState = u"connected"_qs;
        m_engine->stats = up;
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Connected);

        m_networkUp = false;
        m_engine->startResult = u"network unreachable"_qs;
        TunnelStats down;
        down.connected = false;
        m_engine->stats = down;
        QTRY_COMPARE(m_engine->startCalls, 2);
        QTRY_COMPARE(provider->state(), State::Error);
        QCOMPARE(provider->errorKind(), ErrorKind::StartFailed);

        m_engine->startResult.reset();
        m_engine->stats = up;
        m_networkUp = true;
        QTRY_COMPARE(provider->state(), State::Connected);
        QCOMPARE(m_engine->startCalls, 3);
        QCOMPARE(provider->errorKind(), ErrorKind::None);
    }

    // A start the connect stopped waiting for (its time-out ran out) that brings the tunnel up
    // after all is stopped again, also when a disconnect (the Cancel of the status bar, a sign-out)
    // came meanwhile, and no statistics are read for it. A retry while it is still under way waits
    // for it instead of giving the engine a second start, and times out in turn. What runs is read
    // from the engine.
    void lateStartIsStopped_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("stops"); // the engine's stop calls by the end
        QTest::addColumn<bool>("running");
        QTest::newRow("nothing") << u"nothing"_qs << State::Error << 1 << false;
        QTest::newRow("cancel while starting") << u"cancel"_qs << State::Disconnected << 2 << false;
        QTest::newRow("disconnect after the time-out")
            << u"disconnect"_qs << State::Disconnected << 2 << false;
        QTest::newRow("retry while it is under way") << u"connect"_qs << State::Error << 1 << false;
    }

    void lateStartIsStopped()
    {
        QFETCH(QString, meanwhile);
        QFETCH(State, state);
        QFETCH(int, stops);
        QFETCH(bool, running);
        m_startTimeout = 50ms;
        auto provider = makeProvider();
        TunnelStats up;
        up.connected = true;
        up.connState = u"connected"_qs;
        m_engine->stats = up;
        m_engine->holdStart = true;

        if (meanwhile == u"cancel") {
            auto connecting = provider->connect();
            QCOMPARE(provider->state(), State::Connecting);
            waitBlocking(provider->disconnect()); // waits for the connect's time-out, then stops
        } else {
            waitBlocking(provider->connect());
            QCOMPARE(provider->errorKind(), ErrorKind::StartTimeout);
            if (meanwhile == u"disconnect") {
                waitBlocking(provider->disconnect());
            } else if (meanwhile == u"connect") {
                m_engine->holdStart = false;
                waitBlocking(provider->connect());
            }
        }
        QCOMPARE(provider->state(), state);
        QSignalSpy stats(provider.get(), &TunnelProvider::statsChanged);
        LogCapture log;

        m_engine->releaseStart(); // the first start brings its tunnel up now
        QTRY_VERIFY(
            !log.startingWith(u"[tunnel_provider] a timed-out start returned after all"_qs).isEmpty());
        QTRY_COMPARE(m_engine->stopCalls, stops);
        QCOMPARE(m_engine->tunnelRunning(), running);
        QCOMPARE(provider->state(), state);
        // Statistics would have come every 10 ms.
        QTest::qWait(60);
        QCOMPARE(stats.isEmpty(), !running);
        QCOMPARE(provider->hasStats(), running);
        QCOMPARE(m_engine->startCalls, 1);
    }

    // A stop that never returns ends, after the stop time-out, in "engine not responding" instead
    // of "disconnecting" for good.
    void hungStopShowsEngineNotResponding()
    {
        auto provider = makeProvider();
        waitBlocking(provider->connect());
        m_engine->holdStop = true;
        QElapsedTimer elapsed;
        elapsed.start();
        waitBlocking(provider->disconnect());
        QVERIFY(elapsed.elapsed() < 5000);
        QCOMPARE(provider->state(), State::Error);
        QCOMPARE(provider->errorKind(), ErrorKind::EngineNotResponding);
        QCOMPARE(provider->errorDetails(), u"0.1"_qs);
        m_engine->releaseStop();

        // The next connect starts afresh.
        m_engine->holdStop = false;
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Connected);
        QCOMPARE(provider->errorKind(), ErrorKind::None);
    }

    // The start-up repair of a hung engine gives up after its limit instead of holding start-up.
    void hungRepairIsBounded()
    {
        m_engine->holdRecover = true;
        QElapsedTimer elapsed;
        elapsed.start();
        LogCapture log;
        QCOMPARE(waitBlocking(QuorviBridge::recoverNetworkingWithin(*m_engine, 50ms)), false);
        QVERIFY(elapsed.elapsed() < 5000);
        QCOMPARE(log.startingWith(u"[quorvi-bridge] recoverNetworking did not return in 50 ms"_qs).size(), 1);
        m_engine->releaseStop();
        QCOMPARE(waitBlocking(QuorviBridge::recoverNetworkingWithin(*m_engine, 50ms)), true);
        QCOMPARE(m_engine->recoverCalls, 2);
    }

    // The monitor: a failed lookup marks the network lost once, the next good one recovers it, and a
    // lookup that comes back after stop() is ignored (it must not reconnect a tunnel the user has
    // just disconnected).
    void monitorAnnouncesLossAndRecoveryOfItsOwnRun()
    {
        bool answer = true;
        int lookups = 0;
        auto held = std::make_shared<SettleNotifier>();
        bool hold = false;
        ConnectivityMonitor monitor(10ms, [&, held]() -> QCoro::Task<bool> {
            ++lookups;
            const bool result = answer;
            if (hold) {
                co_await qCoro(held.get(), &SettleNotifier::settled);
            }
            co_return result;
        });
        QSignalSpy lost(&monitor, &ConnectivityMonitor::lost);
        QSignalSpy recovered(&monitor, &ConnectivityMonitor::recovered);
        monitor.start();
        QVERIFY(monitor.isRunning());
        answer = false;
        QTRY_VERIFY(lookups > 3);
        QCOMPARE(lost.size(), 1);
        QVERIFY(monitor.networkLost());
        answer = true;
        QTRY_COMPARE(recovered.size(), 1);

        answer = false;
        QTRY_COMPARE(lost.size(), 2);
        answer = true;
        hold = true;
        const int before = lookups;
        QTRY_VERIFY(lookups > before);
        monitor.stop();
        held->settle();
        QTest::qWait(30);
        QCOMPARE(recovered.size(), 1);
        QVERIFY(!monitor.isRunning());
    }

    // Switching autostart on and off faster than the engine answers: each change reaches the engine
    // only after the one before it has ended (even where the engine would end them newest first),
    // one replaced before its turn never does, and the engine, the switch and the stored value all
    // end as the last change asked for.
    void quickAutostartChangesEndAsTheLast_data()
    {
        QTest::addColumn<QList<bool>>("changes");
        QTest::addColumn<QList<bool>>("engineCalls");
        QTest::newRow("on, off") << QList<bool> { true, false } << QList<bool> { true, false };
        QTest::newRow("on, off, on") << QList<bool> { true, false, true } << QList<bool> { true, true };
        QTest::newRow("on, off, on, off")
            << QList<bool> { true, false, true, false } << QList<bool> { true, false };
    }
    void quickAutostartChangesEndAsTheLast()
    {
        QFETCH(QList<bool>, changes);
        QFETCH(QList<bool>, engineCalls);
        auto provider = makeProvider();
        m_engine->holdAutostart = true;
        std::vector<QCoro::Task<>> running;
        for (const bool on : changes) {
            running.push_back(provider->setAutostart(on));
            QCOMPARE(provider->settings().autostart(), on);
        }
        QCOMPARE(m_engine->autostartCalls, QList<bool> { changes.first() });
        m_engine->holdAutostart = false;
        m_engine->releaseAutostart();
        for (QCoro::Task<> &task : running) {
            waitBlocking(std::move(task));
        }
        QCOMPARE(m_engine->autostartCalls, engineCalls);
        QCOMPARE(m_engine->autostartInstalled, changes.last());
        QCOMPARE(provider->settings().autostart(), changes.last());
        QCOMPARE(m_prefs->getBool(tunnelkeys::autostart), std::optional(changes.last()));
        QCOMPARE(provider->errorKind(), ErrorKind::None);
    }

    // The text of a start that did not return, with the configured time-out in seconds.
    void timeoutText()
    {
        QCOMPARE(TunnelProvider::timeoutText(u"startTunnel"_qs, 20s),
                 u"TIMEOUT: startTunnel did not return in 20s"_qs);
        QCOMPARE(TunnelProvider::timeoutText(u"startDesktopVPN"_qs, 1500ms),
                 u"TIMEOUT: startDesktopVPN did not return in 1.5s"_qs);
        QCOMPARE(TunnelProvider::secondsText(TunnelProvider::Timing {}.startTimeout), u"20"_qs);
    }
};

QTEST_GUILESS_MAIN(TestTunnelFaults)
#include "tst_tunnel_faults.moc"
