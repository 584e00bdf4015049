#include "core/async.h"
#include "core/clock.h"
#include "core/preferences.h"
#include "core/secure_store.h"
#include "engine/quorvi_bridge.h"
#include "support/fake_engine_bridge.h"
#include "support/log_capture.h"
#include "tunnel/connectivity_monitor.h"
#include "tunnel/tunnel_config_store.h"
#include "tunnel/tunnel_provider.h"

#include <QElapsedTimer>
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

    std::unique_ptr<TunnelProvider> makeProvider(std::chrono::milliseconds monitorInterval = 1h)
    {
        TunnelConfig c;
        c.server = u"10.0.0.1:443"_qs;
        c.sni = u"front.example"_qs;
        waitBlocking(m_secure->write(tunnelkeys::savedConfigs,
                                     QString::fromUtf8(TunnelConfigStore::encodeList({ c }))));
        TunnelProvider::Timing timing;
        timing.startTimeout = 1s;
        timing.statsInterval = 10ms;
        timing.stopTimeout = 100ms;
        timing.monitorInterval = monitorInterval;
        timing.firstPingDelay = 1h;
        auto provider = std::make_unique<TunnelProvider>(
            *m_prefs, *m_secure, *m_engine, timing, [this]() -> QCoro::Task<bool> { co_return m_networkUp; },
            *m_clock);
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
    }

    // A start that throws something other than an engine error is an unexpected failure: shown as
    // such, logged and reported as "EXCEPTION: ..."; the next attempt starts afresh.
    void startThrowingIsAnUnexpectedFailure()
    {
        auto provider = makeProvider();
        m_engine->startThrows = [] { throw std::runtime_error("out of handles"); };
        QStringList reported;
        provider->setOnConnectError(
            [&](const QString &text, std::optional<QString> server, std::optional<QString>) {
                reported << text << server.value_or(QString());
            });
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
