#include "core/async.h"
#include "engine/quorvi_bridge.h"
#include "platform/system_event_service.h"
#include "support/devkit_engine.h"
#include "support/free_port.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/trusted_networks.h"
#include "tunnel/tunnel_config_store.h"
#include "tunnel/tunnel_provider.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>

#include <functional>
#include <random>

using namespace quorvi;
using namespace std::chrono_literals;
using State = TunnelProvider::State;
using ErrorKind = TunnelProvider::ErrorKind;

// Random sequences of what users and the system do to the tunnel, run against the development
// engine; after every step that settles, what the window shows is checked against what the engine
// reports of itself. A failure prints the seed and the steps so far; QUORVI_MODEL_SEED (and
// QUORVI_MODEL_STEPS) run that one sequence instead of the usual ones.

namespace {

// Periods short enough for a thousand steps, far enough apart that each fault is told apart.
constexpr auto kStartTimeout = 400ms;
constexpr auto kStopTimeout = 300ms;
constexpr auto kReconnectLimit = 300ms;
// A slow start ends well within the time-out, a hanging one well after it; a stalled stop outlasts
// its time-out.
constexpr int kSlowStartMs = 120;
constexpr int kHangingStartMs = 700;
constexpr int kStalledStopMs = 500;
// How long a step may take to settle: the longest chain of limits a step can set off (a wake's
// stop, recovery and start, each running into its time-out, and the engine's own delays), with room
// for a machine whose cores are all busy.
constexpr int kSettleBoundMs = 8000;

QString onOff(bool value)
{
    return value ? u"on"_qs : u"off"_qs;
}

const char *stateName(State state)
{
    switch (state) {
    case State::Disconnected:
        return "disconnected";
    case State::Connecting:
        return "connecting";
    case State::Connected:
        return "connected";
    case State::Disconnecting:
        return "disconnecting";
    case State::Error:
        return "error";
    }
    return "?";
}

// Waits `ms` on the event loop. Through a notifier: QCoro's await of QTimer::timeout binds a null
// reference to the timer's private signal tag (UBSan reports it).
QCoro::Task<> sleepFor(int ms)
{
    SettleNotifier elapsed;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &elapsed, &SettleNotifier::settle);
    timer.start(ms);
    co_await qCoro(&elapsed, &SettleNotifier::settled);
}

// A biometric check that answers by itself after a moment: passed or refused as the test set it.
class AnsweringAuthenticator : public ConnectAuthenticator
{
public:
    bool requireBiometricOnConnect() const override { return required; }
    QCoro::Task<bool> authenticateForConnect(QString) override
    {
        const bool answer = pass;
        co_await sleepFor(20);
        co_return answer;
    }
    bool required = false;
    bool pass = true;
};

QCoro::Task<> tracked(QCoro::Task<> task, std::shared_ptr<int> running)
{
    ++*running;
    try {
        co_await task;
    } catch (...) {
        // A setting that could not be stored, a stop that failed: the invariants tell the rest.
    }
    --*running;
}

// What the sign-out does to the tunnel: stopped (within the sign-out's limit), then the account's
// servers forgotten.
QCoro::Task<bool> disconnected(TunnelProvider *tunnel)
{
    co_await tunnel->disconnect();
    co_return true;
}

QCoro::Task<> signOut(TunnelProvider *tunnel)
{
    if (tunnel->state() != State::Disconnected) {
        co_await awaitWithTimeout(disconnected(tunnel), 6s);
    }
    co_await tunnel->resetAccountState();
}

// What the locations page does when another server is picked: chosen, and a running tunnel moved.
QCoro::Task<> pickServer(TunnelProvider *tunnel, int index)
{
    co_await tunnel->selectConfig(index);
    if (tunnel->state() == State::Connected || tunnel->state() == State::Connecting) {
        co_await tunnel->disconnect();
        co_await tunnel->connect();
    }
}

// A sync of the account's servers, followed by the automatic connect the binder asks for.
QCoro::Task<> syncServers(TunnelProvider *tunnel, QList<TunnelConfig> configs)
{
    co_await tunnel->syncManagedConfigs(std::move(configs));
    co_await tunnel->tryAutoConnect();
}

QCoro::Task<> cancelAfter(TunnelProvider *tunnel, int ms)
{
    co_await sleepFor(ms);
    co_await tunnel->disconnect();
}

// "Retry" pressed as soon as the window offers it.
QCoro::Task<> connectAndRetry(TunnelProvider *tunnel)
{
    co_await tunnel->connect();
    if (tunnel->state() == State::Error) {
        co_await tunnel->connect();
    }
}

QCoro::Task<> disconnectAndConnect(TunnelProvider *tunnel)
{
    co_await tunnel->disconnect();
    co_await tunnel->connect();
}

QCoro::Task<> afterDelay(int ms, std::function<QCoro::Task<>()> change)
{
    co_await sleepFor(ms);
    co_await change();
}

} // namespace

class TestTunnelModel : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        explicit Run(quint32 seed)
            : random(seed)
        {
        }
        std::mt19937 random;
        QStringList steps;
        bool signedIn = true;
        bool locked = false;
        // The user wants a tunnel: their last act on it was a connect (kept through a tunnel that
        // went down and came back by itself), and they have not signed out since.
        bool wanted = false;
        // Whether a tunnel was wanted when the app locked.
        bool wantedAtLock = false;
    };

    std::unique_ptr<MemoryPreferences> m_prefs;
    std::unique_ptr<MemorySecureStore> m_secure;
    std::unique_ptr<ManualClock> m_clock;
    std::vector<std::unique_ptr<QTcpServer>> m_servers;
    std::unique_ptr<SystemEventService> m_events;
    AnsweringAuthenticator m_authenticator;
    // Which network the machine is on, and the trusted-networks rule that acts on it.
    std::unique_ptr<platform::FixedNetworkWatcher> m_network;
    std::unique_ptr<TrustedNetworks> m_trusted;
    bool m_networkUp = true;
    std::shared_ptr<int> m_running = std::make_shared<int>(0);

    QList<TunnelConfig> configs(const QList<int> &which) const
    {
        QList<TunnelConfig> out;
        for (int i : which) {
            TunnelConfig c;
            c.server = u"127.0.0.1:%1"_qs.arg(m_servers.at(i)->serverPort());
            c.listen = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort());
            c.sni = u"node%1.example"_qs.arg(i);
            out.append(c);
        }
        return out;
    }

    std::unique_ptr<TunnelProvider> makeProvider()
    {
        waitBlocking(m_secure->write(tunnelkeys::savedConfigs,
                                     QString::fromUtf8(TunnelConfigStore::encodeList(configs({ 0, 1 })))));
        TunnelProvider::Timing t;
        t.startTimeout = kStartTimeout;
        t.stopTimeout = kStopTimeout;
        t.statsInterval = 20ms;
        t.monitorInterval = 30ms;
        t.firstPingDelay = 1h;
        t.pingTimeout = 1s;
        t.reconnectLimit = kReconnectLimit;
        auto resolver = [this]() -> QCoro::Task<bool> { co_return m_networkUp; };
        auto provider = std::make_unique<TunnelProvider>(
            *m_prefs, *m_secure,
            TunnelProvider::Options {
                .timing = t, .resolver = resolver, .clock = m_clock.get(), .lock = &m_authenticator });
        provider->bindSystemEvents(m_events.get());
        waitBlocking(provider->loadConfig());
        return provider;
    }

    void start(QCoro::Task<> task) { tracked(std::move(task), m_running); }

    static void engine(const QJsonObject &command) { devkitControl(command); }

    // Waits until nothing is under way (no step's operation, no engine call, no transition) and it
    // stays so for a few statistics periods; false when that does not happen within the bound.
    bool settle(TunnelProvider &tunnel)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        QElapsedTimer quiet;
        while (elapsed.elapsed() < kSettleBoundMs) {
            QTest::qWait(5);
            const bool still = *m_running == 0 && devkitControl().value(u"calls_in_flight"_qs).toInt() == 0
                && tunnel.state() != State::Connecting && tunnel.state() != State::Disconnecting;
            if (!still) {
                quiet.invalidate();
            } else if (!quiet.isValid()) {
                quiet.start();
            } else if (quiet.elapsed() >= 60) { // three statistics periods
                return true;
            }
        }
        return false;
    }

    // The invariants; the first that does not hold, or an empty text.
    QString violation(TunnelProvider &tunnel, const Run &run) const
    {
        const QJsonObject report = devkitControl();
        const bool running = report.value(u"running"_qs).toBool();
        const State state = tunnel.state();
        const QString shown = u" (window: %1, engine: %2)"_qs.arg(QLatin1StringView(stateName(state)),
                                                                  running ? u"running"_qs : u"stopped"_qs);
        if (running != (state == State::Connected)) {
            return u"a tunnel runs exactly when the window says connected"_qs + shown;
        }
        if (report.value(u"kill_switch"_qs).toBool() != tunnel.settings().killSwitch()) {
            return u"the engine's kill switch is %1, the setting %2"_qs.arg(
                onOff(report.value(u"kill_switch"_qs).toBool()), onOff(tunnel.settings().killSwitch()));
        }
        if (report.value(u"starts_in_flight_peak"_qs).toInt() > 1) {
            return u"%1 starts were under way at once"_qs.arg(
                report.value(u"starts_in_flight_peak"_qs).toInt());
        }
        if (running) {
            const std::optional<TunnelConfig> active = tunnel.servers().activeConfig();
            const QString server = report.value(u"server"_qs).toString();
            if (!active || active->server != server) {
                return u"the engine runs %1 while the window shows %2"_qs.arg(
                    server, active ? active->server : u"no server"_qs);
            }
            if (report.value(u"dns_upstream"_qs).toString() != tunnel.settings().dnsUpstream()) {
                return u"the engine's DNS is %1, the setting %2"_qs.arg(
                    report.value(u"dns_upstream"_qs).toString(), tunnel.settings().dnsUpstream());
            }
            const QJsonObject sent = report.value(u"last_config"_qs).toObject();
            const bool ipv6Off = sent.value(u"disable_ipv6"_qs).toBool();
            if (ipv6Off != tunnel.settings().disableIpv6()) {
                return u"the engine's \"disable IPv6\" is %1, the setting %2"_qs.arg(
                    onOff(ipv6Off), onOff(tunnel.settings().disableIpv6()));
            }
            if (!run.signedIn) {
                return u"a tunnel runs after the sign-out"_qs;
            }
            if (run.locked && !run.wantedAtLock) {
                return u"a tunnel came up while the app was locked"_qs;
            }
        }
        return {};
    }

    // One step: drawn, carried out, settled and checked. False (with the test failed) on a fault.
    bool step(TunnelProvider &tunnel, Run &run)
    {
        auto draw = [&run](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(run.random)); };
        const State state = tunnel.state();
        const bool up = state == State::Connected || state == State::Connecting;
        const bool canAct = run.signedIn && !run.locked; // the window is usable
        QString name;
        std::optional<State> expected;
        std::optional<ErrorKind> expectedError;

        // The faults of the step before end (a reset would also forget what the engine last started).
        engine({ { u"start_delay_ms"_qs, 0 },
                 { u"stop_delay_ms"_qs, 0 },
                 { u"start_error"_qs, QString() },
                 { u"stats_script"_qs, QJsonArray() } });
        const int kind = draw(26);
        if (kind <= 4 && canAct && !up) {
            // Connect, now and then with a fault of the engine's or a biometric check first.
            const int fault = draw(8);
            const bool noServer = !tunnel.servers().activeConfig().has_value();
            m_authenticator.required = fault == 5 || fault == 6;
            m_authenticator.pass = fault != 6;
            if (fault == 1) {
                engine({ { u"start_delay_ms"_qs, kSlowStartMs } });
            } else if (fault == 2) {
                engine({ { u"start_delay_ms"_qs, kHangingStartMs } });
            } else if (fault == 3) {
                engine({ { u"start_error"_qs, u"handshake refused"_qs } });
            }
            static const char *const faults[]
                = { "", " (slow start)",      " (hanging start)",           " (refused start)",
                    "", " (biometric check)", " (biometric check refused)", "" };
            name = u"connect"_qs + QLatin1StringView(faults[fault]);
            run.wanted = true;
            start(tunnel.connect());
            if (noServer) {
                expected = State::Error;
                expectedError = ErrorKind::NoServerSelected;
            } else if (fault == 2) {
                expected = State::Error;
                expectedError = ErrorKind::StartTimeout;
            } else if (fault == 3) {
                expected = State::Error;
                expectedError = ErrorKind::StartFailed;
            } else if (fault == 6) {
                expected = State::Error;
                expectedError = ErrorKind::BiometricCanceled;
            } else if (state == State::Disconnected || state == State::Error) {
                expected = State::Connected;
            }
        } else if (kind <= 6 && canAct && state != State::Disconnected) {
            const bool stall = draw(5) == 0;
            if (stall) {
                engine({ { u"stop_delay_ms"_qs, kStalledStopMs } });
            }
            name = stall ? u"disconnect (stalled stop)"_qs : u"disconnect"_qs;
            run.wanted = false;
            start(tunnel.disconnect());
            if (!stall && state != State::Error) {
                expected = State::Disconnected;
            }
        } else if (kind == 7 && canAct && !up && tunnel.servers().activeConfig()) {
            // Connect and cancel while the start is under way (or already done).
            const int after = draw(kSlowStartMs + 60);
            engine({ { u"start_delay_ms"_qs, kSlowStartMs } });
            name = u"connect, cancel after %1 ms"_qs.arg(after);
            run.wanted = false;
            start(tunnel.connect());
            start(cancelAfter(&tunnel, after));
        } else if (kind == 8 && canAct) {
            const bool on = !tunnel.settings().killSwitch();
            name = on ? u"kill switch on"_qs : u"kill switch off"_qs;
            start(tunnel.setKillSwitch(on));
        } else if (kind == 9 && canAct) {
            static const char *const dns[]
                = { "1.1.1.1:53", "9.9.9.9:53", "8.8.8.8:53", "[2606:4700::1111]:53" };
            const QString value = QLatin1StringView(dns[draw(4)]);
            name = u"DNS "_qs + value;
            start(tunnel.setDnsUpstream(value));
        } else if (kind == 10 && canAct && !up) {
            // The switch is locked while a tunnel runs or comes up.
            const bool off = !tunnel.settings().disableIpv6();
            name = off ? u"IPv6 off"_qs : u"IPv6 on"_qs;
            start(tunnel.setDisableIPv6(off));
        } else if (kind == 11 && canAct && tunnel.servers().count() > 1) {
            const int index = draw(tunnel.servers().count());
            name = u"pick server %1"_qs.arg(index);
            start(pickServer(&tunnel, index));
        } else if (kind == 12 && run.signedIn) {
            QList<int> which;
            for (int i = 0; i < int(m_servers.size()); ++i) {
                if (draw(2) == 0) {
                    which.append(i);
                }
            }
            if (which.isEmpty()) {
                which.append(draw(int(m_servers.size())));
            }
            QStringList text;
            for (int i : which) {
                text.append(QString::number(i));
            }
            name = u"account servers {%1}"_qs.arg(text.join(u','));
            start(syncServers(&tunnel, configs(which)));
        } else if (kind == 13) {
            name = u"wake"_qs;
            Q_EMIT m_events->event(SystemEvent::Wake);
        } else if (kind == 14) {
            name = u"sleep"_qs;
            Q_EMIT m_events->event(SystemEvent::WillSleep);
        } else if (kind == 15) {
            m_networkUp = !m_networkUp;
            name = m_networkUp ? u"network back"_qs : u"network lost"_qs;
        } else if (kind == 16 && state == State::Connected) {
            // The engine loses the tunnel: brings it back by itself, or gives it up.
            const int ticks = 1 + draw(6);
            const bool back = draw(2) == 0;
            QJsonArray script;
            for (int i = 0; i < ticks; ++i) {
                script.append(u"{\"connected\":false,\"conn_state\":\"reconnecting\"}"_qs);
            }
            if (!back) {
                script.append(u"{\"connected\":false,\"conn_state\":\"disconnected\"}"_qs);
            }
            engine({ { u"stats_script"_qs, script } });
            name = back ? u"engine reconnects (%1 ticks)"_qs.arg(ticks) : u"engine loses the tunnel"_qs;
        } else if (kind == 17) {
            if (run.signedIn) {
                name = u"sign out"_qs;
                run.signedIn = false;
                run.wanted = false;
                m_trusted->setSignedIn(false);
                start(signOut(&tunnel));
            } else {
                name = u"sign in"_qs;
                run.signedIn = true;
                m_trusted->setSignedIn(true);
                start(syncServers(&tunnel, configs({ draw(int(m_servers.size())) })));
            }
        } else if (kind == 18) {
            run.locked = !run.locked;
            // A tunnel already up when the app locks was not started under the lock: the rule for
            // untrusted networks may have brought it up on its own (its connect waits across a
            // sign-out for the next sign-in and unlock, which this model does not follow).
            run.wantedAtLock = run.wanted || up;
            m_trusted->setLocked(run.locked);
            name = run.locked ? u"lock"_qs : u"unlock"_qs;
        } else if (kind == 19 && canAct) {
            const bool on = !tunnel.settings().autoConnect();
            name = on ? u"automatic connect on"_qs : u"automatic connect off"_qs;
            start(tunnel.setAutoConnect(on));
        } else if (kind == 20 && canAct && !up && tunnel.servers().activeConfig()) {
            engine({ { u"start_delay_ms"_qs, kHangingStartMs } });
            name = u"connect (hanging start), retry at once"_qs;
            run.wanted = true;
            start(connectAndRetry(&tunnel));
        } else if (kind == 21 && canAct && state == State::Connected) {
            engine({ { u"stop_delay_ms"_qs, kStalledStopMs } });
            name = u"disconnect (stalled stop), connect at once"_qs;
            run.wanted = true;
            start(disconnectAndConnect(&tunnel));
        } else if (kind == 22 && canAct && !up && tunnel.servers().activeConfig()) {
            // A setting changed while the start is under way.
            const int after = draw(kSlowStartMs);
            const int which = draw(3);
            engine({ { u"start_delay_ms"_qs, kSlowStartMs } });
            run.wanted = true;
            start(tunnel.connect());
            TunnelProvider *provider = &tunnel;
            if (which == 0) {
                const bool on = !tunnel.settings().killSwitch();
                name = u"connect (slow start), kill switch %1 after %2 ms"_qs.arg(onOff(on)).arg(after);
                start(afterDelay(after, [provider, on] { return provider->setKillSwitch(on); }));
            } else if (which == 1) {
                const QString value
                    = tunnel.settings().dnsUpstream() == u"9.9.9.9:53" ? u"1.1.1.1:53"_qs : u"9.9.9.9:53"_qs;
                name = u"connect (slow start), DNS %1 after %2 ms"_qs.arg(value).arg(after);
                start(afterDelay(after, [provider, value] { return provider->setDnsUpstream(value); }));
            } else {
                const int index = draw(std::max(1, tunnel.servers().count()));
                name = u"connect (slow start), pick server %1 after %2 ms"_qs.arg(index).arg(after);
                start(afterDelay(after, [provider, index] { return pickServer(provider, index); }));
            }
        } else if (kind == 23) {
            // Another network (or none): Wi-Fi names with two access points each, and a wired one.
            static const char *const names[] = { "Home", "Cafe", "Airport", "Office" };
            const int which = draw(5);
            std::optional<platform::NetworkIdentity> network;
            if (which < 4) {
                const QString label = QLatin1StringView(names[which]);
                network = which == 3
                    ? platform::NetworkIdentity { platform::NetworkIdentity::Kind::Wired,
                                                  u"uuid-office"_qs,
                                                  label,
                                                  {} }
                    : platform::NetworkIdentity { platform::NetworkIdentity::Kind::WiFi, label, label,
                                                  u"AP-%1-%2"_qs.arg(which).arg(draw(2)) };
            }
            const std::optional<platform::NetworkIdentity> before = m_network->current();
            const bool anotherNetwork
                = network && (!before || before->kind != network->kind || before->key != network->key);
            name = network ? u"join %1 (%2)"_qs.arg(network->name, network->accessPoint) : u"offline"_qs;
            m_authenticator.required = false;
            m_network->set(network);
            if (network && !m_trusted->isCurrentTrusted() && m_trusted->connectOnUntrusted()) {
                run.wanted = true; // the automatic connect, now or once the lock or sign-in allow it
                if (anotherNetwork && canAct && tunnel.servers().activeConfig()
                    && (state == State::Disconnected
                        || (state == State::Error && tunnel.errorKind() != ErrorKind::EngineNotResponding))) {
                    expected = State::Connected;
                }
            }
        } else if (kind == 24 && canAct && m_network->current()) {
            name = u"trust this network"_qs;
            m_trusted->trustCurrent();
        } else if (kind == 25 && canAct) {
            const bool on = !m_trusted->connectOnUntrusted();
            name = on ? u"connect on untrusted networks on"_qs : u"connect on untrusted networks off"_qs;
            m_trusted->setConnectOnUntrusted(on);
        } else {
            return true; // not possible now: draw again
        }
        run.steps.append(name);

        if (!settle(tunnel)) {
            fail(
                run,
                u"did not settle within %1 ms (window: %2, engine calls under way: %3)"_qs.arg(kSettleBoundMs)
                    .arg(QLatin1StringView(stateName(tunnel.state())))
                    .arg(devkitControl().value(u"calls_in_flight"_qs).toInt()));
            return false;
        }
        if (expected && tunnel.state() != *expected
            && !(tunnel.state() == State::Error && tunnel.errorKind() == ErrorKind::EngineNotResponding)) {
            fail(run,
                 u"expected %1, the window shows %2"_qs.arg(QLatin1StringView(stateName(*expected)),
                                                            QLatin1StringView(stateName(tunnel.state()))));
            return false;
        }
        if (expectedError && tunnel.errorKind() != *expectedError) {
            fail(run, u"expected error %1, got %2"_qs.arg(int(*expectedError)).arg(int(tunnel.errorKind())));
            return false;
        }
        const QString broken = violation(tunnel, run);
        if (!broken.isEmpty()) {
            fail(run, broken);
            return false;
        }
        return true;
    }

    quint32 m_seed = 0;

    void fail(const Run &run, const QString &what) const
    {
        QStringList lines;
        for (int i = 0; i < run.steps.size(); ++i) {
            lines.append(u"  %1. %2"_qs.arg(i + 1).arg(run.steps.at(i)));
        }
        const QString message
            = u"seed %1, step %2: %3\nsteps:\n%4\nreplay: QUORVI_MODEL_SEED=%1 QUORVI_MODEL_STEPS=%2 "
              u"tst_tunnel_model"_qs.arg(m_seed)
                  .arg(run.steps.size())
                  .arg(what, lines.join(u'\n'));
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }

    void runSequence(quint32 seed, int steps)
    {
        m_seed = seed;
        qInfo("seed %u, %d steps", seed, steps);
        auto tunnel = makeProvider();
        m_network = std::make_unique<platform::FixedNetworkWatcher>();
        m_trusted = std::make_unique<TrustedNetworks>(*m_prefs, *tunnel, *m_network);
        m_trusted->setSignedIn(true);
        const auto endRule = qScopeGuard([this] { m_trusted.reset(); });
        Run run(seed);
        int done = 0;
        int draws = 0;
        while (done < steps && draws < steps * 20) {
            ++draws;
            const qsizetype before = run.steps.size();
            if (!step(*tunnel, run)) {
                return;
            }
            if (run.steps.size() > before) {
                ++done;
            }
        }
        QCOMPARE(done, steps);
    }

private Q_SLOTS:
    void init()
    {
        m_prefs = std::make_unique<MemoryPreferences>();
        m_secure = std::make_unique<MemorySecureStore>();
        m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        m_servers.clear();
        for (int i = 0; i < 3; ++i) {
            auto server = std::make_unique<QTcpServer>();
            QVERIFY(server->listen(QHostAddress::LocalHost, 0));
            m_servers.push_back(std::move(server));
        }
        m_events = std::make_unique<SystemEventService>(nullptr, *m_clock, 1h, 1h);
        m_authenticator.required = false;
        m_networkUp = true;
        // A sequence that failed midway may leave its operations running: the next starts afresh.
        m_running = std::make_shared<int>(0);
        devkitControl({ { u"reset"_qs, true } });
        waitBlocking(QuorviBridge::instance().stopTunnel());
        waitBlocking(QuorviBridge::instance().setKillSwitch(false));
    }

    void cleanup()
    {
        devkitControl({ { u"reset"_qs, true } });
        waitBlocking(QuorviBridge::instance().stopTunnel());
    }

    void sequences_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        bool replay = false;
        const quint32 seed = qEnvironmentVariable("QUORVI_MODEL_SEED").toUInt(&replay);
        if (replay) {
            const int steps = qEnvironmentVariableIntValue("QUORVI_MODEL_STEPS");
            QTest::newRow("replay") << seed << (steps > 0 ? steps : 250);
            return;
        }
        // Fixed seeds, so that a sequence that passed once passes again, and one from the clock, so
        // that every run also tries something new (its seed is printed).
        QTest::newRow("seed-1") << quint32(1) << 250;
        QTest::newRow("seed-20261215") << quint32(20261215) << 250;
        QTest::newRow("seed-7777") << quint32(7777) << 250;
        QTest::newRow("seed-clock") << quint32(QDateTime::currentMSecsSinceEpoch()) << 250;
    }

    void sequences()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        runSequence(seed, steps);
    }
};

QTEST_GUILESS_MAIN(TestTunnelModel)
#include "tst_tunnel_model.moc"
