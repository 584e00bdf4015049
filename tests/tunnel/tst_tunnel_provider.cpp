#include "core/async.h"
#include "core/errors.h"
#include "engine/quorvi_bridge.h"
#include "engine/quorvi_ffi.h"
#include "platform/system_event_service.h"
#include "support/devkit_engine.h"
#include "support/held_authenticator.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;
using namespace std::chrono_literals;
using State = TunnelProvider::State;
using ErrorKind = TunnelProvider::ErrorKind;

namespace {

// Records every state the provider announces (consecutive repeats folded).
class StateRecorder
{
public:
    // Recording starts at construction, so the state the provider is already in is not in the
    // list. Tests use this to leave out a set-up phase: a recorder made after connect() sees only
    // what follows.
    explicit StateRecorder(TunnelProvider &provider)
    {
        // The signal carries no state, so the handler asks the provider for it. An announcement
        // with an unchanged state adds nothing: Connecting, Connecting, Connected is kept as two
        // entries.
        QObject::connect(&provider, &TunnelProvider::stateChanged, &provider, [this, &provider] {
            if (states.isEmpty() || states.last() != provider.state()) {
                states.append(provider.state());
            }
        });
    }
    // Oldest first, with no two neighbours equal, so tests can compare it with an exact sequence.
    QList<State> states;
};

// (A coroutine of its own: a capturing lambda coroutine would outlive its captures.)
QCoro::Task<> connectAndCount(TunnelProvider *provider, int *finished)
{
    // The counter goes up only after connect() has completed, whatever state it ended in. Both
    // pointers are used after a suspension, so the caller has to keep the provider and the counter
    // alive until the count has arrived.
    co_await provider->connect();
    ++*finished;
}

// Keeps the event loop turning while it polls the condition, which the provider's timers and
// coroutines need to make progress. It returns false when the time runs out, so callers wrap it in
// QVERIFY. The condition is evaluated many times and should have no side effects.
bool waitUntil(const std::function<bool()> &condition, int ms = 5000)
{
    return QTest::qWaitFor(condition, ms);
}

} // namespace

class TestTunnelProvider : public QObject
{
    Q_OBJECT

private:
    // Each test gets fresh stores, a loopback "server" the engine can reach, and short periods.
    std::unique_ptr<MemoryPreferences> m_prefs;
    // Holds the server list, whereas settings, the active index, favourites and managed keys are
    // in m_prefs. Tests read both stores directly to see what was really written.
    std::unique_ptr<MemorySecureStore> m_secure;
    // Moves only when a test advances it, so a connection's start time can be compared exactly.
    std::unique_ptr<ManualClock> m_clock;
    // Only has to accept TCP connections on loopback; no test reads from it or writes to it.
    std::unique_ptr<QTcpServer> m_server;
    // The answer the resolver from makeProvider() gives. It is read at every lookup, so changing
    // it in the middle of a test takes effect at the next one.
    bool m_networkUp = true;
    // Counts lookups as they begin, which shows whether the network monitor is running.
    int m_lookups = 0;

    TunnelProvider::Timing timing() const
    {
        TunnelProvider::Timing t;
        // Only the time-out cases are about the start's time-out (they set their own). Everywhere
        // else the development engine starts in milliseconds (80 ms where a case delays it), but on
        // a machine whose cores are all busy its worker and this thread can wait for hundreds of
        // milliseconds before they run: 10 s is far above any such wait and still ends a start that
        // hangs long before CTest's limit for the whole executable.
        t.startTimeout = 10s;
        t.statsInterval = 15ms;
        t.monitorInterval = 15ms;
        t.firstPingDelay = 1h; // pings are started by hand where a test wants them
        t.pingTimeout = 2s;
        return t;
    }

    // The stored config leaves the kill switch and DNS at their defaults, so whatever a test finds
    // in the engine for those came from the provider's settings.
    TunnelConfig config(const QString &server) const
    {
        TunnelConfig c;
        c.server = server;
        c.listen = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort());
        c.sni = u"sni.example"_qs;
        return c;
    }

    // The port is picked by the system in init(), so this is valid only once the server listens,
    // and it differs from test to test.
    QString reachable() const { return u"127.0.0.1:%1"_qs.arg(m_server->serverPort()); }

    // With the fixture's timing() unless `given`, the fixture's resolver and clock, and the rest of
    // `options`.
    std::unique_ptr<TunnelProvider> makeProvider(const QList<TunnelConfig> &configs,
                                                 std::optional<TunnelProvider::Timing> given = std::nullopt,
                                                 TunnelProvider::Options options = {})
    {
        if (!configs.isEmpty()) {
            waitBlocking(m_secure->write(tunnelkeys::savedConfigs,
                                         QString::fromUtf8(TunnelConfigStore::encodeList(configs))));
        }
        const TunnelProvider::Timing t = given ? *given : timing();
        auto resolver = [this]() -> QCoro::Task<bool> {
            ++m_lookups;
            co_return m_networkUp;
        };
        options.timing = t;
        options.resolver = resolver;
        options.clock = m_clock.get();
        auto provider = std::make_unique<TunnelProvider>(*m_prefs, *m_secure, std::move(options));
        new QAbstractItemModelTester(&provider->servers(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, provider.get());
        waitBlocking(provider->loadConfig());
        return provider;
    }

    static int engineCount(const char *counter)
    {
        return devkitControl().value(QLatin1StringView(counter)).toInt();
    }

    static bool engineKillSwitch() { return devkitControl().value(u"kill_switch"_qs).toBool(); }
    static bool engineRunning() { return devkitControl().value(u"running"_qs).toBool(); }

    // `count` statistics snapshots of the engine's, one per tick, saying it is re-establishing the
    // tunnel (and has none meanwhile).
    static void scriptReconnecting(int count)
    {
        QJsonArray script;
        for (int i = 0; i < count; ++i) {
            script.append(u"{\"connected\":false,\"conn_state\":\"reconnecting\",\"bytes_up\":%1}"_qs.arg(i));
        }
        devkitControl({ { u"stats_script"_qs, script } });
    }

private Q_SLOTS:
    void init()
    {
        m_prefs = std::make_unique<MemoryPreferences>();
        m_secure = std::make_unique<MemorySecureStore>();
        m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        m_server = std::make_unique<QTcpServer>();
        QVERIFY(m_server->listen(QHostAddress::LocalHost, 0));
        m_networkUp = true;
        m_lookups = 0;
        devkitControl({ { u"reset"_qs, true } });
    }

    void cleanup()
    {
        devkitControl({ { u"reset"_qs, true } });
        waitBlocking(QuorviBridge::instance().stopTunnel());
    }

    // The missing server is noticed before the engine is involved: the start counter stays at 0
    // and the error has no details.
    void connectWithoutServerFailsAtOnce()
    {
        auto provider = makeProvider({});
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Error);
        QCOMPARE(provider->errorKind(), ErrorKind::NoServerSelected);
        QCOMPARE(provider->errorDetails(), QString());
        QCOMPARE(engineCount("start_calls"), 0);
    }

    // A full connect: the desktop start gets the config with the controller's settings and the
    // split rules overlaid; statistics flow; disconnect stops the engine.
    void connectRunDisconnect()
    {
        auto provider = makeProvider({ config(reachable()) });
        waitBlocking(provider->setKillSwitch(true));
        waitBlocking(provider->setDnsUpstream(u"9.9.9.9:53"_qs));
        SplitTunnelRules rules;
        rules.excludedDomains = { u"bank.example"_qs };
        StateRecorder recorder(*provider);
        LogCapture log;

        waitBlocking(provider->connect(rules));
        QCOMPARE(provider->state(), State::Connected);
        QCOMPARE(provider->connectedSince(), m_clock->now());
        const QJsonObject sent = devkitControl().value(u"last_config"_qs).toObject();
        QCOMPARE(sent.value(u"kill_switch"_qs).toBool(), true);
        QCOMPARE(sent.value(u"dns_upstream"_qs).toString(), u"9.9.9.9:53"_qs);
        QCOMPARE(sent.value(u"split_tunnel_domains"_qs).toArray(), QJsonArray { u"bank.example"_qs });
        QCOMPARE(devkitControl().value(u"kill_switch"_qs).toBool(), true);
        // The stored config keeps its own values.
        QCOMPARE(provider->servers().configs().first().killSwitch, false);

        QVERIFY(waitUntil([&] { return provider->stats().has_value(); }));
        QVERIFY(waitUntil([&] {
            return !log.startingWith(u"[tunnel_provider] stats: connected=true state=connected up="_qs)
                        .isEmpty();
        }));

        waitBlocking(provider->disconnect());
        QCOMPARE(recorder.states,
                 (QList<State> { State::Connecting, State::Connected, State::Disconnecting,
                                 State::Disconnected }));
        QCOMPARE(provider->stats(), std::nullopt);
        QCOMPARE(provider->connectedSince(), std::nullopt);
        QCOMPARE(devkitControl().value(u"running"_qs).toBool(), false);
    }

    void twoConnectsStartTheEngineOnce()
    {
        auto provider = makeProvider({ config(reachable()) });
        devkitControl({ { u"start_delay_ms"_qs, 80 } });
        int finished = 0;
        auto first = connectAndCount(provider.get(), &finished);
        auto second = connectAndCount(provider.get(), &finished);
        QVERIFY(waitUntil([&] { return finished == 2; }));
        QCOMPARE(engineCount("start_calls"), 1);
        QCOMPARE(provider->state(), State::Connected);
    }

    void disconnectWaitsForPendingConnect()
    {
        auto provider = makeProvider({ config(reachable()) });
        devkitControl({ { u"start_delay_ms"_qs, 80 } });
        StateRecorder recorder(*provider);
        auto connecting = provider->connect();
        waitBlocking(provider->disconnect());
        QCOMPARE(recorder.states,
                 (QList<State> { State::Connecting, State::Connected, State::Disconnecting,
                                 State::Disconnected }));
        QCOMPARE(engineCount("stop_calls"), 1);
        QCOMPARE(devkitControl().value(u"running"_qs).toBool(), false);
    }

    // A listener that disconnects as soon as the connect announces itself is not held back; the
    // start that succeeds afterwards leaves the disconnect's state, and no tunnel keeps running.
    void disconnectRacesAheadOfTheStart()
    {
        HeldAuthenticator lock;
        auto provider = makeProvider({ config(reachable()) }, std::nullopt, { .lock = &lock });
        bool disconnectedEarly = false;
        QObject::connect(provider.get(), &TunnelProvider::stateChanged, provider.get(), [&] {
            if (provider->state() == State::Connecting && !disconnectedEarly) {
                disconnectedEarly = true;
                provider->disconnect();
            }
        });
        LogCapture log;
        auto connecting = provider->connect();
        QVERIFY(waitUntil([&] { return provider->state() == State::Disconnected; }));
        lock.answer(true);
        waitBlocking(std::move(connecting));
        QCOMPARE(provider->state(), State::Disconnected);
        QVERIFY(log.contains(u"[tunnel_provider] connect won — but disconnect raced ahead; honouring it"_qs));
        QCOMPARE(devkitControl().value(u"running"_qs).toBool(), false);
        QCOMPARE(lock.lastReason, u"Authenticate to connect Quorvi VPN"_qs);
    }

    void biometricRefusal()
    {
        HeldAuthenticator lock;
        auto provider = makeProvider({ config(reachable()) }, std::nullopt, { .lock = &lock });
        auto connecting = provider->connect();
        lock.answer(false);
        waitBlocking(std::move(connecting));
        QCOMPARE(provider->state(), State::Error);
        QCOMPARE(provider->errorKind(), ErrorKind::BiometricCanceled);
        // No translation table here: the English prompt.
        QCOMPARE(lock.lastReason, u"Authenticate to connect Quorvi VPN"_qs);
        QCOMPARE(engineCount("start_calls"), 0);
    }

    void startFailures_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QJsonObject>("engine");
        QTest::addColumn<ErrorKind>("kind");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("error"); // logged and reported
        QTest::newRow("engine text") << true << QJsonObject { { u"start_error"_qs, u"handshake refused"_qs } }
                                     << ErrorKind::StartFailed << u"handshake refused"_qs
                                     << u"handshake refused"_qs;
        // The time-out is the configured one (300 ms in these rows), in seconds.
        QTest::newRow("desktop time-out")
            << true << QJsonObject { { u"start_delay_ms"_qs, 5000 } } << ErrorKind::StartTimeout << u"0.3"_qs
            << u"TIMEOUT: startDesktopVPN did not return in 0.3s"_qs;
        QTest::newRow("proxy time-out")
            << false << QJsonObject { { u"start_delay_ms"_qs, 5000 } } << ErrorKind::StartTimeout << u"0.3"_qs
            << u"TIMEOUT: startTunnel did not return in 0.3s"_qs;
    }

    void startFailures()
    {
        QFETCH(bool, desktop);
        QFETCH(QJsonObject, engine);
        QFETCH(ErrorKind, kind);
        QFETCH(QString, details);
        QFETCH(QString, error);
        // A short time-out where the row waits for it (the engine is held for 5 s); the retry below
        // then starts an engine that answers at once.
        TunnelProvider::Timing t = timing();
        if (kind == ErrorKind::StartTimeout) {
            t.startTimeout = 300ms;
        }
        QList<QStringList> reported;
        auto provider
            = makeProvider({ config(reachable()) }, t,
                           { .onConnectError = [&](const QString &text, std::optional<QString> server,
                                                   std::optional<QString> sni) {
                               reported.append({ text, server.value_or(u"-"_qs), sni.value_or(u"-"_qs) });
                           } });
        provider->setDesktopVpnEnabled(desktop);
        devkitControl(engine);
        LogCapture log;
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Error);
        QCOMPARE(provider->errorKind(), kind);
        QCOMPARE(provider->errorDetails(), details);
        QVERIFY(log.contains(u"[tunnel_provider] ERROR: "_qs + error));
        QCOMPARE(reported, (QList<QStringList> { { error, reachable(), u"sni.example"_qs } }));
        // Retry works once the engine behaves.
        devkitControl({ { u"reset"_qs, true } });
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Connected);
    }

    // The engine's own reconnecting shows as "connecting" and ends back in "connected" with the
    // same start time; a snapshot that says "not connected" ends the connection (automatic connect
    // is off here) and says why.
    void statisticsDriveTheState()
    {
        auto provider = makeProvider({ config(reachable()) });
        waitBlocking(provider->connect());
        const QDateTime since = *provider->connectedSince();
        m_clock->advanceSecs(30);

        devkitControl({ { u"connection_state"_qs, u"reconnecting"_qs } });
        QVERIFY(waitUntil([&] { return provider->state() == State::Connecting; }));
        devkitControl({ { u"connection_state"_qs, u""_qs } });
        QVERIFY(waitUntil([&] { return provider->state() == State::Connected; }));
        QCOMPARE(*provider->connectedSince(), since);

        devkitControl({ { u"stats_script"_qs, QJsonArray { u"{\"connected\":false,\"bytes_up\":77}"_qs } } });
        QVERIFY(waitUntil([&] { return provider->state() == State::Error; }));
        QCOMPARE(provider->errorKind(), ErrorKind::TunnelDown);
        QCOMPARE(provider->stats(), std::nullopt);
        QCOMPARE(provider->connectedSince(), std::nullopt);
    }

    // A tunnel the engine re-establishes by itself (its statistics say "reconnecting", connected or
    // not) is shown as reconnecting and left to the engine: it runs on and comes back as
    // "connected" with its start time. Only one still reconnecting after the limit is ended, as a
    // tunnel that went down. Whether the tunnel runs is read from the engine.
    void engineReconnectIsLeftAlone_data()
    {
        QTest::addColumn<int>("snapshots"); // reconnecting snapshots before the engine is back
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<bool>("ended");
        // 30 snapshots at 15 ms: about 0.45 s of reconnecting, far inside the 10 s limit.
        QTest::newRow("back in time") << 30 << 10000 << false;
        // Reconnecting for longer than the 150 ms limit (about 60 s of snapshots).
        QTest::newRow("past the limit") << 4000 << 150 << true;
    }

    void engineReconnectIsLeftAlone()
    {
        QFETCH(int, snapshots);
        QFETCH(int, limitMs);
        QFETCH(bool, ended);
        TunnelProvider::Timing t = timing();
        t.reconnectLimit = std::chrono::milliseconds(limitMs);
        auto provider = makeProvider({ config(reachable()) }, t);
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Connected);
        const QDateTime since = *provider->connectedSince();
        m_clock->advanceSecs(30);
        QSignalSpy reconnecting(provider.get(), &TunnelProvider::reconnectingChanged);
        StateRecorder recorder(*provider);

        scriptReconnecting(snapshots);
        QVERIFY(waitUntil([&] { return provider->isReconnecting(); }));
        QCOMPARE(provider->state(), State::Connecting);
        QVERIFY(engineRunning());
        QCOMPARE(engineCount("stop_calls"), 0);

        if (!ended) {
            QVERIFY(waitUntil([&] { return provider->state() == State::Connected; }));
            QCOMPARE(devkitControl().value(u"stats_script_left"_qs).toInt(), 0);
            QVERIFY(!provider->isReconnecting());
            QCOMPARE(*provider->connectedSince(), since);
            QCOMPARE(provider->errorKind(), ErrorKind::None);
            QVERIFY(engineRunning());
            QCOMPARE(engineCount("stop_calls"), 0);
            QCOMPARE(recorder.states, (QList<State> { State::Connecting, State::Connected }));
        } else {
            QVERIFY(waitUntil([&] { return provider->state() == State::Error; }));
            QVERIFY(devkitControl().value(u"stats_script_left"_qs).toInt() > 0); // still reconnecting
            QVERIFY(!provider->isReconnecting());
            QCOMPARE(provider->errorKind(), ErrorKind::TunnelDown);
            QCOMPARE(provider->errorDetails(), u"reconnecting"_qs);
            QVERIFY(!engineRunning());
            QCOMPARE(engineCount("stop_calls"), 1);
            QCOMPARE(recorder.states, (QList<State> { State::Connecting, State::Error }));
        }
        QCOMPARE(reconnecting.size(), 2); // on, then off
    }

    // A start the connect stopped waiting for (its time-out ran out) does not leave a tunnel
    // running when it returns after all: the engine's own record shows it stopped again, and the
    // window keeps showing the time-out.
    void lateStartIsStopped()
    {
        TunnelProvider::Timing t = timing();
        t.startTimeout = 200ms;
        auto provider = makeProvider({ config(reachable()) }, t);
        devkitControl({ { u"start_delay_ms"_qs, 700 } });
        waitBlocking(provider->connect());
        QCOMPARE(provider->errorKind(), ErrorKind::StartTimeout);
        QSignalSpy stats(provider.get(), &TunnelProvider::statsChanged);
        // The engine's start returns about 0.5 s later; its tunnel is then stopped.
        QTRY_COMPARE_WITH_TIMEOUT(engineCount("stop_calls"), 1, 5000);
        QTRY_VERIFY(!engineRunning());
        QCOMPARE(engineCount("start_calls"), 1);
        QCOMPARE(provider->state(), State::Error);
        QCOMPARE(provider->errorKind(), ErrorKind::StartTimeout);
        QVERIFY(stats.isEmpty());

        // The next connect starts a tunnel that stays.
        devkitControl({ { u"reset"_qs, true } });
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Connected);
        QVERIFY(engineRunning());
    }

    // "Retry" right after a start timed out, while the engine's first start is still under way: the
    // engine gets one start at a time (the retry waits for the first), and the tunnel that runs in
    // the end is the retry's.
    void retryWhileTheTimedOutStartRuns()
    {
        TunnelProvider::Timing t = timing();
        t.startTimeout = 300ms;
        auto provider = makeProvider({ config(reachable()) }, t);
        devkitControl({ { u"start_delay_ms"_qs, 500 } });
        waitBlocking(provider->connect());
        QCOMPARE(provider->errorKind(), ErrorKind::StartTimeout);
        devkitControl({ { u"start_delay_ms"_qs, 0 } });
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Connected);
        QTRY_COMPARE(devkitControl().value(u"calls_in_flight"_qs).toInt(), 0);
        QVERIFY(engineRunning());
        QCOMPARE(devkitControl().value(u"starts_in_flight_peak"_qs).toInt(), 1);
    }

    // A stop that did not return in time still ends the tunnel when it does: a connect right after
    // it waits for that, instead of bringing up a tunnel the late stop then ends.
    void connectAfterAStalledStop()
    {
        TunnelProvider::Timing t = timing();
        t.stopTimeout = 100ms;
        auto provider = makeProvider({ config(reachable()) }, t);
        waitBlocking(provider->connect());
        devkitControl({ { u"stop_delay_ms"_qs, 400 } });
        waitBlocking(provider->disconnect());
        QCOMPARE(provider->errorKind(), ErrorKind::EngineNotResponding);
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Connected);
        QTRY_COMPARE(devkitControl().value(u"calls_in_flight"_qs).toInt(), 0);
        QVERIFY(engineRunning());
        QCOMPARE(provider->state(), State::Connected);
    }

    // A DNS server chosen while the tunnel is coming up is the one the running tunnel uses.
    void dnsChangedWhileStarting()
    {
        auto provider = makeProvider({ config(reachable()) });
        devkitControl({ { u"start_delay_ms"_qs, 150 } });
        auto connecting = provider->connect();
        QCOMPARE(provider->state(), State::Connecting);
        waitBlocking(provider->setDnsUpstream(u"9.9.9.9:53"_qs));
        QVERIFY(waitUntil([&] { return provider->state() == State::Connected; }));
        QTRY_COMPARE(devkitControl().value(u"dns_upstream"_qs).toString(), u"9.9.9.9:53"_qs);
    }

    // The server the window shows is the one the tunnel runs through: when the account's list drops
    // the active server while connected, the tunnel moves to the new active one; when the list
    // is left empty, it stops.
    void runningTunnelFollowsTheActiveServer()
    {
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        const QString second = u"127.0.0.1:%1"_qs.arg(other.serverPort());
        auto provider = makeProvider({});
        waitBlocking(provider->syncManagedConfigs({ config(reachable()) }));
        waitBlocking(provider->connect());
        QCOMPARE(devkitControl().value(u"server"_qs).toString(), reachable());

        waitBlocking(provider->syncManagedConfigs({ config(second) }));
        QCOMPARE(provider->servers().activeConfig()->server, second);
        QVERIFY(waitUntil([&] {
            return provider->state() == State::Connected && devkitControl().value(u"server"_qs) == second;
        }));
        QVERIFY(engineRunning());

        waitBlocking(provider->syncManagedConfigs({}));
        QVERIFY(waitUntil([&] { return provider->state() == State::Disconnected; }));
        QVERIFY(!engineRunning());
    }

    // With the shipped periods (a 20 s start time-out): an engine that takes a second and a half to
    // start is slow but valid, and its tunnel is the one shown and kept.
    void slowStartWithTheShippedTimeOut()
    {
        TunnelProvider::Timing shipped;
        shipped.firstPingDelay = 1h; // no pings in this case
        auto provider = makeProvider({ config(reachable()) }, shipped);
        devkitControl({ { u"start_delay_ms"_qs, 1500 } });
        waitBlocking(provider->connect());
        QCOMPARE(provider->state(), State::Connected);
        QVERIFY(engineRunning());
        QVERIFY(waitUntil([&] { return provider->stats().has_value(); }));
        QCOMPARE(engineCount("stop_calls"), 0);
        QCOMPARE(engineKillSwitch(), provider->settings().killSwitch());
    }

    void wakeWhileConnectedReconnects()
    {
        auto provider = makeProvider({ config(reachable()) });
        SystemEventService events(nullptr, *m_clock, 1h);
        provider->bindSystemEvents(&events);
        waitBlocking(provider->connect());
        StateRecorder recorder(*provider);
        const int recovers = engineCount("recover_calls");
        LogCapture log;

        events.handleHostNotification(u"wake"_qs);
        events.handleHostNotification(u"wake"_qs); // dropped: one recovery at a time
        QVERIFY(waitUntil([&] { return recorder.states.size() == 4; }));
        QCOMPARE(recorder.states,
                 (QList<State> { State::Disconnecting, State::Disconnected, State::Connecting,
                                 State::Connected }));
        QCOMPARE(engineCount("recover_calls"), recovers + 1);
        QCOMPARE(log.startingWith(u"[tunnel_provider] system wake — recovering tunnel"_qs).size(), 1);
    }

    void wakeWhileDisconnectedOnlyRecovers()
    {
        auto provider = makeProvider({ config(reachable()) });
        SystemEventService events(nullptr, *m_clock, 1h);
        provider->bindSystemEvents(&events);
        const int recovers = engineCount("recover_calls");
        events.handleHostNotification(u"wake"_qs);
        QVERIFY(waitUntil([&] { return engineCount("recover_calls") == recovers + 1; }));
        QTest::qWait(30);
        QCOMPARE(provider->state(), State::Disconnected);
        QCOMPARE(engineCount("start_calls"), 0);
        // "foreground" only matters while connecting.
        events.handleHostNotification(u"didBecomeActive"_qs);
        QTest::qWait(30);
        QCOMPARE(engineCount("recover_calls"), recovers + 1);
    }

    void automaticConnectAtMostOncePerRun()
    {
        m_prefs->setBool(tunnelkeys::autoConnect, true);
        auto provider = makeProvider({ config(reachable()) });
        waitBlocking(provider->tryAutoConnect());
        QCOMPARE(provider->state(), State::Connected);
        waitBlocking(provider->disconnect());
        waitBlocking(provider->tryAutoConnect());
        QCOMPARE(provider->state(), State::Disconnected);
        QCOMPARE(engineCount("start_calls"), 1);

        // Off at the first call: that call uses the chance up.
        m_prefs->setBool(tunnelkeys::autoConnect, false);
        auto second = makeProvider({});
        waitBlocking(second->tryAutoConnect());
        waitBlocking(second->setAutoConnect(true));
        waitBlocking(second->tryAutoConnect());
        QCOMPARE(second->state(), State::Disconnected);
        QCOMPARE(engineCount("start_calls"), 1);
    }

    // After a lost network comes back, the monitor reconnects when automatic connect is on; a
    // sleep stops the monitor.
    void networkMonitor()
    {
        m_prefs->setBool(tunnelkeys::autoConnect, true);
        auto provider = makeProvider({ config(reachable()) });
        waitBlocking(provider->connect());
        QVERIFY(waitUntil([&] { return m_lookups > 0; }));
        LogCapture log;
        m_networkUp = false;
        const int seen = m_lookups;
        QVERIFY(waitUntil([&] { return m_lookups > seen + 1; }));
        m_networkUp = true;
        QVERIFY(waitUntil(
            [&] { return log.contains(u"[tunnel_provider] Network recovered, reconnecting..."_qs); }));
        QCOMPARE(provider->state(), State::Connected); // already up: no second connect
        QCOMPARE(engineCount("start_calls"), 1);

        SystemEventService events(nullptr, *m_clock, 1h);
        provider->bindSystemEvents(&events);
        events.handleHostNotification(u"willSleep"_qs);
        const int afterSleep = m_lookups;
        QTest::qWait(60);
        QCOMPARE(m_lookups, afterSleep);
        QCOMPARE(provider->state(), State::Connected);
    }

    // Kill switch and DNS changed mid-session reach the running engine (read back from the engine);
    // the other settings wait for the next connect.
    void settingsChangedWhileConnectedReachTheEngine()
    {
        auto provider = makeProvider({ config(reachable()) });
        waitBlocking(provider->connect());
        QCOMPARE(devkitControl().value(u"kill_switch"_qs).toBool(), false);
        waitBlocking(provider->setKillSwitch(true));
        waitBlocking(provider->setDnsUpstream(u"9.9.9.9:53"_qs));
        QCOMPARE(devkitControl().value(u"kill_switch"_qs).toBool(), true);
        QCOMPARE(devkitControl().value(u"dns_upstream"_qs).toString(), u"9.9.9.9:53"_qs);
        // A value that is no address is refused before it reaches the setting or the engine.
        QVERIFY_THROWS_EXCEPTION(FormatError, waitBlocking(provider->setDnsUpstream(u"dns.google:53"_qs)));
        QCOMPARE(provider->settings().dnsUpstream(), u"9.9.9.9:53"_qs);
        QCOMPARE(devkitControl().value(u"dns_upstream"_qs).toString(), u"9.9.9.9:53"_qs);

        waitBlocking(provider->setDisableIPv6(false));
        QCOMPARE(devkitControl().value(u"last_config"_qs).toObject().value(u"disable_ipv6"_qs).toBool(),
                 true);
        waitBlocking(provider->disconnect());
        waitBlocking(provider->connect());
        const QJsonObject sent = devkitControl().value(u"last_config"_qs).toObject();
        QCOMPARE(sent.value(u"disable_ipv6"_qs).toBool(), false);
        QCOMPARE(sent.value(u"dns_upstream"_qs).toString(), u"9.9.9.9:53"_qs);
    }

    // The engine's kill switch is the setting at all times, not only while connected: from the
    // start (the engine begins with its own), on every change while disconnected (the warning's
    // "Disable kill switch" among them), also when the store refuses the change, in the order the
    // changes were made, and across a connect. Read back from the engine.
    void killSwitchFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored on") << true;
        QTest::newRow("stored off") << false;
    }

    void killSwitchFollowsTheSetting()
    {
        QFETCH(bool, stored);
        waitBlocking(QuorviBridge::instance().setKillSwitch(!stored));
        m_prefs->setBool(tunnelkeys::killSwitch, stored);
        auto provider = makeProvider({ config(reachable()) });
        QTRY_COMPARE(engineKillSwitch(), stored);

        waitBlocking(provider->setKillSwitch(!stored));
        QCOMPARE(provider->state(), State::Disconnected);
        QCOMPARE(engineKillSwitch(), !stored);

        m_prefs->setFailWrites(true);
        QVERIFY_THROWS_EXCEPTION(StoreError, waitBlocking(provider->setKillSwitch(stored)));
        QCOMPARE(engineKillSwitch(), stored);
        m_prefs->setFailWrites(false);

        // Three changes at once: the engine ends with the last.
        auto first = provider->setKillSwitch(!stored);
        auto second = provider->setKillSwitch(stored);
        waitBlocking(provider->setKillSwitch(!stored));
        waitBlocking(std::move(first));
        waitBlocking(std::move(second));
        QCOMPARE(engineKillSwitch(), !stored);

        waitBlocking(provider->connect());
        QCOMPARE(engineKillSwitch(), !stored);
        waitBlocking(provider->disconnect());
        QCOMPARE(engineKillSwitch(), !stored);
        waitBlocking(provider->setKillSwitch(stored));
        QCOMPARE(engineKillSwitch(), stored);
    }

    // An engine library that cannot be opened at start-up cannot be told the kill switch; once it
    // opens (here by the next connect, which fails) it is told.
    void killSwitchReachesAnEngineOpenedLater()
    {
        waitBlocking(QuorviBridge::instance().setKillSwitch(false));
        m_prefs->setBool(tunnelkeys::killSwitch, true);
        QTemporaryDir empty;
        QuorviFFI::setSearchForTesting(QuorviFFI::libraryFileName(), empty.path());
        const auto restore = qScopeGuard([] { QuorviFFI::resetForTesting(); });
        LogCapture log;
        auto provider = makeProvider({ config(reachable()) });
        QVERIFY(waitUntil([&] {
            return !log.startingWith(u"[tunnel_provider] kill switch not passed to the engine: "_qs)
                        .isEmpty();
        }));
        QCOMPARE(engineKillSwitch(), false);

        QuorviFFI::resetForTesting(); // the library is there again
        devkitControl({ { u"start_error"_qs, u"handshake refused"_qs } });
        waitBlocking(provider->connect());
        QCOMPARE(provider->errorKind(), ErrorKind::StartFailed);
        QTRY_COMPARE(engineKillSwitch(), true);
    }

    // A preference store that refuses writes does not keep a kill-switch or DNS change from the
    // running engine; the store failure still reaches the caller.
    void settingsReachTheEngineWhenStoringFails()
    {
        auto provider = makeProvider({ config(reachable()) });
        waitBlocking(provider->connect());
        m_prefs->setFailWrites(true);
        QVERIFY_THROWS_EXCEPTION(StoreError, waitBlocking(provider->setKillSwitch(true)));
        QVERIFY_THROWS_EXCEPTION(StoreError, waitBlocking(provider->setDnsUpstream(u"9.9.9.9:53"_qs)));
        QCOMPARE(devkitControl().value(u"kill_switch"_qs).toBool(), true);
        QCOMPARE(devkitControl().value(u"dns_upstream"_qs).toString(), u"9.9.9.9:53"_qs);
        QCOMPARE(provider->settings().killSwitch(), true);
        QCOMPARE(provider->settings().dnsUpstream(), u"9.9.9.9:53"_qs);
    }

    // Nothing is connected here; the test looks only at what is written and which change signals
    // are sent. The spies must exist before the first setter runs.
    void settingsAreStored()
    {
        auto provider = makeProvider({});
        TunnelSettings &settings = provider->settings();
        QSignalSpy fingerprint(&settings, &TunnelSettings::tlsFingerprintOverrideChanged);
        QSignalSpy ipv6(&settings, &TunnelSettings::disableIpv6Changed);
        QSignalSpy systemKillSwitch(&settings, &TunnelSettings::systemKillSwitchChanged);
        QSignalSpy desktop(&settings, &TunnelSettings::desktopVpnEnabledChanged);
        QSignalSpy killSwitch(&settings, &TunnelSettings::killSwitchChanged);
        waitBlocking(provider->setTlsFingerprintOverride(u"chrome_120"_qs));
        QCOMPARE(m_prefs->getString(tunnelkeys::tlsFingerprintOverride), u"chrome_120"_qs);
        // Clearing the override removes the key instead of storing an empty text. It counts as a
        // change too, so the fingerprint signal is expected twice.
        waitBlocking(provider->setTlsFingerprintOverride(QString()));
        QVERIFY(!m_prefs->contains(tunnelkeys::tlsFingerprintOverride));
        waitBlocking(provider->setDisableIPv6(false));
        waitBlocking(provider->setSystemKillSwitch(true));
        provider->setDesktopVpnEnabled(false);
        QCOMPARE(m_prefs->getBool(tunnelkeys::disableIpv6), false);
        QCOMPARE(m_prefs->getBool(tunnelkeys::systemKillSwitch), true);
        QCOMPARE(m_prefs->getBool(tunnelkeys::desktopVpn), false);
        QCOMPARE(fingerprint.size(), 2);
        QCOMPARE(ipv6.size(), 1);
        QCOMPARE(systemKillSwitch.size(), 1);
        QCOMPARE(desktop.size(), 1);
        // Setting the value a setting already has announces nothing (and still stores it).
        waitBlocking(provider->setDisableIPv6(false));
        // The kill switch is off by default, so this announces nothing, yet the value is written
        // to the store.
        waitBlocking(provider->setKillSwitch(false));
        QCOMPARE(ipv6.size(), 1);
        QCOMPARE(killSwitch.size(), 0);
        QCOMPARE(m_prefs->getBool(tunnelkeys::killSwitch), false);

        // A failing store reaches the caller; the value in memory has changed already.
        m_prefs->setFailWrites(true);
        QVERIFY_THROWS_EXCEPTION(StoreError, waitBlocking(provider->setAutoConnect(true)));
        QCOMPARE(settings.autoConnect(), true);
    }

    void settingsAreLoaded()
    {
        m_prefs->setBool(tunnelkeys::killSwitch, true);
        m_prefs->setString(tunnelkeys::dnsUpstream, u"8.8.4.4:53"_qs);
        m_prefs->setBool(tunnelkeys::disableIpv6, false);
        m_prefs->setRaw(tunnelkeys::systemKillSwitch, u"garbage"_qs); // unreadable: default
        auto provider = makeProvider({ config(reachable()) });
        const TunnelSettings &settings = provider->settings();
        QCOMPARE(settings.killSwitch(), true);
        QCOMPARE(settings.dnsUpstream(), u"8.8.4.4:53"_qs);
        QCOMPARE(settings.disableIpv6(), false);
        QCOMPARE(settings.systemKillSwitch(), false);
        QCOMPARE(settings.desktopVpnEnabled(), true);
        QCOMPARE(provider->servers().activeIndex(), 0);
    }

    void damagedListKeepsDefaults()
    {
        waitBlocking(m_secure->write(tunnelkeys::savedConfigs, u"[{\"server\":5}]"_qs));
        m_prefs->setBool(tunnelkeys::autoConnect, true);
        TunnelProvider provider(
            *m_prefs, *m_secure,
            TunnelProvider::Options { .timing = timing(),
                                      .resolver = []() -> QCoro::Task<bool> { co_return true; },
                                      .clock = m_clock.get() });
        waitBlocking(provider.loadConfig());
        QCOMPARE(provider.servers().count(), 0);
        QCOMPARE(provider.servers().activeIndex(), -1);
        QCOMPARE(m_secure->values().value(tunnelkeys::savedConfigs), u"[{\"server\":5}]"_qs);
        QCOMPARE(m_secure->values().value(tunnelkeys::damagedSavedConfigs), u"[{\"server\":5}]"_qs);
        waitBlocking(provider.tryAutoConnect());
        QCOMPARE(provider.state(), State::Disconnected);
    }

    // A refused autostart change springs back and is announced with the engine's text; it is not
    // the tunnel's error: the failed connect shown before it stays shown.
    void autostartRollsBackOnFailure()
    {
        auto provider = makeProvider({ config(reachable()) });
        devkitControl({ { u"start_error"_qs, u"handshake refused"_qs } });
        waitBlocking(provider->connect());
        QCOMPARE(provider->errorKind(), ErrorKind::StartFailed);
        QSignalSpy failed(provider.get(), &TunnelProvider::autostartFailed);
        QSignalSpy errors(provider.get(), &TunnelProvider::errorChanged);
        devkitControl({ { u"autostart_error"_qs, u"no autostart folder"_qs } });
        waitBlocking(provider->setAutostart(true));
        QCOMPARE(provider->settings().autostart(), false);
        QVERIFY(!devkitControl().value(u"autostart"_qs).toBool());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), u"no autostart folder"_qs);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(provider->errorKind(), ErrorKind::StartFailed);
        QCOMPARE(provider->errorDetails(), u"handshake refused"_qs);
        QCOMPARE(provider->state(), State::Error);
        QVERIFY(!m_prefs->contains(tunnelkeys::autostart));

        devkitControl({ { u"reset"_qs, true } });
        waitBlocking(provider->setAutostart(true));
        QCOMPARE(provider->settings().autostart(), true);
        QCOMPARE(m_prefs->getBool(tunnelkeys::autostart), true);
        QVERIFY(QuorviBridge::instance().isAutostartInstalled());
        waitBlocking(provider->setAutostart(false));
        QVERIFY(!QuorviBridge::instance().isAutostartInstalled());
    }

    // ---- the list side ----

    void selectAndAdd()
    {
        auto provider = makeProvider({});
        waitBlocking(provider->addConfig(config(u"a.example:443"_qs)));
        QCOMPARE(provider->servers().activeIndex(), 0);
        waitBlocking(provider->addConfig(config(u"b.example:443"_qs)));
        waitBlocking(provider->selectConfig(2)); // == length: nothing
        QCOMPARE(provider->servers().activeIndex(), 0);
        waitBlocking(provider->selectConfig(1));
        QCOMPARE(provider->servers().activeIndex(), 1);
        QCOMPARE(m_prefs->getInt(tunnelkeys::activeConfigIndex), 1);
        QCOMPARE(TunnelConfigStore::decodeList(m_secure->values().value(tunnelkeys::savedConfigs)).size(), 2);
        // The label drops the port; a server without one is shown as it is.
        QCOMPARE(ServerList::configLabel(provider->servers().configs().at(1)), u"b.example"_qs);
        QCOMPARE(ServerList::configLabel(config(u"bare-host"_qs)), u"bare-host"_qs);
    }

    void syncManagedConfigs_data()
    {
        // Lists of servers; "*" marks the active one; "u:" marks a user-added config.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("activeBefore");
        QTest::addColumn<QStringList>("managedBefore");
        QTest::addColumn<QStringList>("incoming");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("active");
        QTest::newRow("empty incoming keeps user configs and their active one")
            << QStringList { u"m1"_qs, u"u1"_qs, u"m2"_qs } << u"u1"_qs << QStringList { u"m1"_qs, u"m2"_qs }
            << QStringList {} << QStringList { u"u1"_qs } << 0;
        QTest::newRow("replaced in place, active follows")
            << QStringList { u"u1"_qs, u"m1"_qs, u"m2"_qs } << u"m2"_qs << QStringList { u"m1"_qs, u"m2"_qs }
            << QStringList { u"m2"_qs, u"m3"_qs } << QStringList { u"u1"_qs, u"m2"_qs, u"m3"_qs } << 1;
        QTest::newRow("active server gone: first becomes active")
            << QStringList { u"m1"_qs, u"m2"_qs } << u"m2"_qs << QStringList { u"m1"_qs, u"m2"_qs }
            << QStringList { u"m3"_qs } << QStringList { u"m3"_qs } << 0;
        QTest::newRow("user config with an incoming server becomes managed")
            << QStringList { u"x"_qs } << u"x"_qs << QStringList {} << QStringList { u"x"_qs, u"y"_qs }
            << QStringList { u"x"_qs, u"y"_qs } << 0;
        QTest::newRow("first sync fills an empty list")
            << QStringList {} << QString() << QStringList {} << QStringList { u"a"_qs, u"b"_qs }
            << QStringList { u"a"_qs, u"b"_qs } << 0;
    }

    void syncManagedConfigs()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, activeBefore);
        QFETCH(QStringList, managedBefore);
        QFETCH(QStringList, incoming);
        QFETCH(QStringList, after);
        QFETCH(int, active);
        QList<TunnelConfig> configs;
        for (const QString &s : before) {
            configs.append(config(s));
        }
        m_prefs->setStringList(tunnelkeys::managedConfigKeys, managedBefore);
        if (!activeBefore.isNull()) {
            m_prefs->setInt(tunnelkeys::activeConfigIndex, int(before.indexOf(activeBefore)));
        }
        auto provider = makeProvider(configs);
        QList<TunnelConfig> in;
        for (const QString &s : incoming) {
            TunnelConfig c = config(s);
            c.psk = u"fresh"_qs;
            in.append(c);
        }
        waitBlocking(provider->syncManagedConfigs(in));
        QStringList servers;
        for (const TunnelConfig &c : provider->servers().configs()) {
            servers.append(c.server);
            QCOMPARE(provider->servers().isManaged(c.server), incoming.contains(c.server));
            if (incoming.contains(c.server)) {
                QCOMPARE(c.psk, u"fresh"_qs);
            }
        }
        QCOMPARE(servers, after);
        QCOMPARE(provider->servers().activeIndex(), after.isEmpty() ? -1 : active);
        const QStringList stored
            = m_prefs->getStringList(tunnelkeys::managedConfigKeys).value_or(QStringList());
        QCOMPARE(QSet<QString>(stored.cbegin(), stored.cend()),
                 QSet<QString>(incoming.cbegin(), incoming.cend()));
        QCOMPARE(TunnelConfigStore::decodeList(m_secure->values().value(tunnelkeys::savedConfigs)).size(),
                 after.size());
    }

    // Latencies stay with their servers through a merge, and favourites come first with the active
    // index following the active config.
    void latenciesAndFavoritesFollowTheirServers()
    {
        QTcpServer second;
        QVERIFY(second.listen(QHostAddress::LocalHost, 0));
        const QString open2 = u"127.0.0.1:%1"_qs.arg(second.serverPort());
        const QString closed = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort());
        m_prefs->setStringList(tunnelkeys::favoriteConfigs, { open2 });
        m_prefs->setInt(tunnelkeys::activeConfigIndex, 2);
        auto provider = makeProvider({ config(reachable()), config(closed), config(open2) });
        // The favourite moved to the front; the active one (index 2) moved with it.
        QCOMPARE(provider->servers().configs().first().server, open2);
        QCOMPARE(provider->servers().activeIndex(), 0);

        waitBlocking(provider->pingAllServers());
        const ServerList &servers = provider->servers();
        QVERIFY(servers.latencyOf(open2).value_or(-2) >= 0);
        QVERIFY(servers.latencyOf(reachable()).value_or(-2) >= 0);
        QCOMPARE(servers.latencyOf(closed), -1); // refused
        // The model shows them on the rows of their servers.
        QCOMPARE(servers.index(2).data(ServerList::LatencyRole), QVariant(-1));
        QCOMPARE(servers.index(0).data(ServerList::ServerRole).toString(), open2);

        // A merge that reorders keeps each latency with its server.
        m_prefs->setStringList(tunnelkeys::managedConfigKeys, {});
        waitBlocking(provider->syncManagedConfigs({ config(closed) }));
        const int closedIndex = servers.indexOf(closed);
        QCOMPARE(servers.index(closedIndex).data(ServerList::LatencyRole), QVariant(-1));
        QCOMPARE(servers.activeServer(), open2);
        QCOMPARE(servers.configs().at(servers.activeIndex()).server, open2);
    }

    void pingTimeOutStoresMinusOne()
    {
        TunnelProvider::Timing t = timing();
        t.pingTimeout = 30ms;
        auto provider = makeProvider({ config(reachable()) }, t);
        devkitControl({ { u"test_delay_ms"_qs, 2000 } });
        waitBlocking(provider->pingAllServers());
        QCOMPARE(provider->servers().latencyOf(reachable()), -1);
    }

    void resetAccountState()
    {
        m_prefs->setStringList(tunnelkeys::favoriteConfigs, { u"a"_qs });
        m_prefs->setString(tunnelkeys::savedConfigs, u"[]"_qs); // an older copy
        auto provider = makeProvider({ config(u"a"_qs) });
        waitBlocking(provider->syncManagedConfigs({ config(u"b"_qs) }));
        waitBlocking(provider->setKillSwitch(true));
        waitBlocking(provider->resetAccountState());
        QCOMPARE(provider->servers().count(), 0);
        QCOMPARE(provider->servers().activeIndex(), -1);
        QCOMPARE(provider->servers().latencyOf(u"b"_qs), std::nullopt);
        QVERIFY(provider->servers().managedKeys().isEmpty());
        QVERIFY(provider->servers().favorites().isEmpty());
        for (const QString &key : { tunnelkeys::savedConfigs, tunnelkeys::activeConfigIndex,
                                    tunnelkeys::favoriteConfigs, tunnelkeys::managedConfigKeys }) {
            QVERIFY2(!m_prefs->contains(key), qPrintable(key));
        }
        QVERIFY(!m_secure->values().contains(tunnelkeys::savedConfigs));
        QCOMPARE(provider->settings().killSwitch(), true); // settings stay
    }
};

QTEST_GUILESS_MAIN(TestTunnelProvider)
#include "tst_tunnel_provider.moc"
