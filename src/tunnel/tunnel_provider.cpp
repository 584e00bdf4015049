#include "tunnel/tunnel_provider.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/quorvi_bridge.h"
#include "tunnel/tunnel_config_store.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace quorvi {

namespace {
const Log log(lcTunnel, u"[tunnel_provider] ");

const char *const kBiometricReasonId = QT_TRID_NOOP("biometricConnectReason");
const QString kDefaultBiometricReason = QStringLiteral("Authenticate to connect Quorvi VPN");

QString stateText(TunnelProvider::State state)
{
    switch (state) {
    case TunnelProvider::State::Disconnected:
        return QStringLiteral("TunnelState.disconnected");
    case TunnelProvider::State::Connecting:
        return QStringLiteral("TunnelState.connecting");
    case TunnelProvider::State::Connected:
        return QStringLiteral("TunnelState.connected");
    case TunnelProvider::State::Disconnecting:
        return QStringLiteral("TunnelState.disconnecting");
    case TunnelProvider::State::Error:
        return QStringLiteral("TunnelState.error");
    }
    return {};
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The prompt of the biometric check in the interface language; the English text while no table is
// loaded (qtTrId then gives the id back).
QString biometricReason()
{
    const QString text = qtTrId(kBiometricReasonId);
    return text.isEmpty() || text == QLatin1StringView(kBiometricReasonId) ? kDefaultBiometricReason : text;
}

// Lets an operation's first steps run before its caller records it (see connect()).
QCoro::Task<> runThenFinish(QCoro::Task<> task, std::shared_ptr<SharedOperation> operation)
{
    return finishWhenDone(std::move(task), std::move(operation));
}

// An engine's error text may quote the configuration it was given; its pre-shared key never goes
// further (into the model's details, the log, the failed-connect report or the screen).
QString withoutKey(QString text, const QString &psk)
{
    if (!psk.isEmpty()) {
        text.replace(psk, QStringLiteral("[redacted]"));
    }
    return text;
}

QCoro::Task<bool> finished(std::shared_ptr<SharedOperation> operation)
{
    try {
        co_await awaitShared(operation);
    } catch (...) {
        // Its failure is its own caller's to report.
    }
    co_return true;
}

// Waits for `operation` for at most `timeout`; true when it has finished.
QCoro::Task<bool> finishesWithin(std::shared_ptr<SharedOperation> operation,
                                 std::chrono::milliseconds timeout)
{
    if (!operation || operation->isDone()) {
        co_return true;
    }
    const std::optional<bool> done = co_await awaitWithTimeout(finished(std::move(operation)), timeout);
    co_return done.has_value();
}

// An engine call whose outcome nobody reads, as an operation others can wait for.
QCoro::Task<> withoutOutcome(QCoro::Task<EngineBridge::Outcome> call)
{
    co_await call;
}

// How a start attempt ended: none on success, else the kind and the text reported for it.
struct StartFailure
{
    TunnelProvider::ErrorKind kind;
    QString details; // what the model holds
    QString report; // what the log and the failed-connect callback get
};
} // namespace

// One engine start: how it ended, once it has, and whether the connect that asked for it stopped
// waiting before then.
struct TunnelProvider::StartRace
{
    quint64 id = 0;
    // Settled when the start returns, or by its connect's time-out.
    SettleNotifier notifier;
    // Settled only when the start returns.
    SettleNotifier returned;
    std::optional<EngineBridge::Outcome> outcome;
    std::exception_ptr error;
    bool finished = false;
    bool abandoned = false;
};

TunnelProvider::TunnelProvider(Preferences &preferences, SecureStore &secureStore, QObject *parent)
    : TunnelProvider(preferences, secureStore, Options(), parent)
{
}

TunnelProvider::TunnelProvider(Preferences &preferences, SecureStore &secureStore, Options options,
                               QObject *parent)
    : QObject(parent)
    , m_engine(options.engine ? *options.engine : QuorviBridge::instance())
    , m_timing(options.timing)
    , m_clock(options.clock ? *options.clock : Clock::system())
    , m_store(preferences, secureStore)
    , m_settings(std::make_unique<TunnelSettings>(preferences))
    , m_servers(
          std::make_unique<ServerList>(preferences, secureStore, m_engine,
                                       ServerList::Timing { m_timing.firstPingDelay, m_timing.pingTimeout }))
    , m_monitor(std::make_unique<ConnectivityMonitor>(
          m_timing.monitorInterval,
          options.resolver ? std::move(options.resolver) : ConnectivityMonitor::systemResolver()))
    , m_onConnectError(std::move(options.onConnectError))
    , m_splitTunnel(options.splitTunnel)
    , m_lock(options.lock)
{
    QObject::connect(m_monitor.get(), &ConnectivityMonitor::recovered, this,
                     &TunnelProvider::onNetworkRecovered);
    QObject::connect(m_servers.get(), &ServerList::activeChanged, this, [this] { followActiveServer(); });
    m_reconnectLimit.setSingleShot(true);
    m_reconnectLimit.setInterval(m_timing.reconnectLimit);
    QObject::connect(&m_reconnectLimit, &QTimer::timeout, this, &TunnelProvider::onReconnectLimit);
}

TunnelProvider::~TunnelProvider()
{
    dispose();
}

void TunnelProvider::dispose()
{
    m_statsSubscription.reset();
    m_reconnectLimit.stop();
    QObject::disconnect(m_eventsSubscription);
    m_monitor->stop();
}

void TunnelProvider::setState(State state)
{
    // Reconnecting is a kind of "connecting": any other state ends it. Its end is announced after
    // the state, so that a listener of either reads both settled.
    const bool endsReconnecting = m_reconnecting && state != State::Connecting;
    if (endsReconnecting) {
        m_reconnecting = false;
        m_reconnectLimit.stop();
    }
    if (m_state != state) {
        m_state = state;
        Q_EMIT stateChanged();
    }
    if (endsReconnecting) {
        Q_EMIT reconnectingChanged();
    }
}

void TunnelProvider::setError(ErrorKind kind, const QString &details)
{
    if (m_errorKind != kind || m_errorDetails != details) {
        m_errorKind = kind;
        m_errorDetails = details;
        Q_EMIT errorChanged();
    }
}

void TunnelProvider::setConnectedSince(std::optional<QDateTime> since)
{
    if (m_connectedSince != since) {
        m_connectedSince = std::move(since);
        Q_EMIT connectedSinceChanged();
    }
}

void TunnelProvider::setStats(std::optional<TunnelStats> stats)
{
    const bool had = m_stats.has_value();
    m_stats = std::move(stats);
    if (had || m_stats) {
        Q_EMIT statsChanged();
    }
}

QString TunnelProvider::secondsText(std::chrono::milliseconds duration)
{
    const qint64 ms = duration.count();
    if (ms % 1000 == 0) {
        return QString::number(ms / 1000);
    }
    return QString::number(double(ms) / 1000.0, 'g', 6);
}

QString TunnelProvider::timeoutText(const QString &call, std::chrono::milliseconds timeout)
{
    return QStringLiteral("TIMEOUT: %1 did not return in %2s").arg(call, secondsText(timeout));
}

// ---- connect and disconnect -------------------------------------------------------------------

// An operation that has finished, but whose caller has not resumed yet to forget it, is over: a
// request made in that moment (a retry pressed right after a failure) starts afresh instead of
// joining it.
void TunnelProvider::forgetFinishedOperations()
{
    if (m_pendingConnect && m_pendingConnect->isDone()) {
        m_pendingConnect.reset();
    }
    if (m_pendingDisconnect && m_pendingDisconnect->isDone()) {
        m_pendingDisconnect.reset();
    }
}

QCoro::Task<> TunnelProvider::connect(std::optional<SplitTunnelRules> splitRules)
{
    // Every coroutine here checks `self` after each wait: the provider may be gone by then.
    QPointer<TunnelProvider> self(this);
    forgetFinishedOperations();
    if (m_pendingConnect) {
        const auto pending = m_pendingConnect;
        co_await awaitShared(pending);
        co_return;
    }
    if (m_pendingDisconnect) {
        const auto pending = m_pendingDisconnect;
        co_await awaitShared(pending);
        if (!self) {
            co_return;
        }
        // Another connect may have started while this one waited: join it.
        if (m_pendingConnect) {
            const auto joined = m_pendingConnect;
            co_await awaitShared(joined);
            co_return;
        }
    }
    // doConnect runs its first steps (and notifies) before it is recorded as pending; a listener
    // that disconnects right then is not held back, and doConnect's own check resolves the race.
    auto operation = std::make_shared<SharedOperation>();
    auto work = doConnect(std::move(splitRules));
    auto runner = runThenFinish(std::move(work), operation);
    if (!operation->isDone()) {
        m_pendingConnect = operation;
    }
    try {
        co_await awaitShared(operation);
    } catch (...) {
        if (self && m_pendingConnect == operation) {
            m_pendingConnect.reset();
        }
        throw;
    }
    if (self && m_pendingConnect == operation) {
        m_pendingConnect.reset();
        // The list may have changed its active server while the start was under way.
        followActiveServer();
    }
}

QCoro::Task<> TunnelProvider::disconnect()
{
    QPointer<TunnelProvider> self(this);
    forgetFinishedOperations();
    if (m_pendingDisconnect) {
        const auto pending = m_pendingDisconnect;
        co_await awaitShared(pending);
        co_return;
    }
    if (m_pendingConnect) {
        const auto pending = m_pendingConnect;
        try {
            co_await awaitShared(pending);
        } catch (...) {
            // The connect's failure belongs to its own caller.
        }
        if (!self) {
            co_return;
        }
        if (m_pendingDisconnect) {
            const auto joined = m_pendingDisconnect;
            co_await awaitShared(joined);
            co_return;
        }
    }
    auto operation = std::make_shared<SharedOperation>();
    auto work = doDisconnect();
    auto runner = runThenFinish(std::move(work), operation);
    if (!operation->isDone()) {
        m_pendingDisconnect = operation;
    }
    try {
        co_await awaitShared(operation);
    } catch (...) {
        if (self && m_pendingDisconnect == operation) {
            m_pendingDisconnect.reset();
        }
        throw;
    }
    if (self && m_pendingDisconnect == operation) {
        m_pendingDisconnect.reset();
    }
}

QCoro::Task<> TunnelProvider::toggle()
{
    if (m_state == State::Connected || m_state == State::Connecting) {
        co_await disconnect();
    } else {
        co_await connect();
    }
}

QCoro::Task<> TunnelProvider::doConnect(std::optional<SplitTunnelRules> splitRules)
{
    if (!hasActiveConfig()) {
        setError(ErrorKind::NoServerSelected);
        setState(State::Error);
        co_return;
    }
    if (m_state == State::Connecting || m_state == State::Connected || m_state == State::Disconnecting) {
        logDebug(log, QStringLiteral("connect ignored — state is ") + stateText(m_state));
        co_return;
    }
    setError(ErrorKind::None);
    setConnectedSince(std::nullopt);
    setState(State::Connecting);

    QPointer<TunnelProvider> self(this);
    if (m_lock && m_lock->requireBiometricOnConnect()) {
        const bool passed = co_await m_lock->authenticateForConnect(biometricReason());
        if (!self) {
            co_return;
        }
        if (!passed) {
            setError(ErrorKind::BiometricCanceled);
            setState(State::Error);
            co_return;
        }
    }

    std::optional<SplitTunnelRules> rules = std::move(splitRules);
    if (!rules && m_splitTunnel) {
        rules = m_splitTunnel->rules();
    }
    const std::optional<TunnelConfig> active = m_servers->activeConfig();
    if (!active) {
        // The list was emptied while the prompt was open: nothing left to connect to.
        setError(ErrorKind::NoServerSelected);
        setState(State::Error);
        co_return;
    }
    TunnelConfigChanges changes;
    changes.disableIpv6 = m_settings->disableIpv6();
    changes.dnsUpstream = m_settings->dnsUpstream();
    changes.killSwitch = m_settings->killSwitch();
    changes.systemKillSwitch = m_settings->systemKillSwitch();
    changes.tlsFingerprintOverride = m_settings->tlsFingerprintOverride();
    if (rules) {
        changes.splitTunnelMode = rules->mode;
        changes.splitTunnelCidrs = rules->excludedIPs;
        changes.splitTunnelDomains = rules->excludedDomains;
    }
    const TunnelConfig config = active->copyWith(changes);

    std::optional<StartFailure> failure;
    // An earlier start that its connect gave up on is still under way: the engine gets one start at
    // a time, so this one waits for it, within its own time-out.
    if (m_lastStart && !m_lastStart->finished) {
        const auto earlier = m_lastStart;
        SettleNotifier waited;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &waited, &SettleNotifier::settle);
        QObject::connect(&earlier->returned, &SettleNotifier::settled, &waited, &SettleNotifier::settle);
        timer.start(m_timing.startTimeout);
        co_await qCoro(&waited, &SettleNotifier::settled);
        if (!self) {
            co_return;
        }
        if (!earlier->finished) {
            const QString call = m_settings->desktopVpnEnabled() ? QStringLiteral("startDesktopVPN")
                                                                 : QStringLiteral("startTunnel");
            failure = StartFailure { ErrorKind::StartTimeout, secondsText(m_timing.startTimeout),
                                     timeoutText(call, m_timing.startTimeout) };
        }
    }
    // The stop of an earlier start that returned late goes first: run beside this start, it could
    // end it. So does a stop that did not return in time: ending later, it would end this tunnel.
    if (!failure && m_lateStartStop && !m_lateStartStop->isDone()) {
        const auto stop = m_lateStartStop;
        co_await awaitShared(stop);
        if (!self) {
            co_return;
        }
    }
    if (!failure && m_stopInFlight && !m_stopInFlight->isDone()) {
        const bool stopped = co_await finishesWithin(m_stopInFlight, m_timing.startTimeout);
        if (!self) {
            co_return;
        }
        if (!stopped) {
            failure = StartFailure { ErrorKind::EngineNotResponding, secondsText(m_timing.startTimeout),
                                     timeoutText(QStringLiteral("stopTunnel"), m_timing.startTimeout) };
        }
    }

    if (!failure) {
        try {
            const bool desktop = m_settings->desktopVpnEnabled();
            const QString json = QString::fromUtf8(config.toJson());
            auto race = std::make_shared<StartRace>();
            race->id = ++m_startsIssued;
            m_lastStart = race;
            // The time-out only ends the wait: the engine's call goes on, and runStart() stops the
            // tunnel it brings up after all.
            auto runner
                = runStart(desktop ? m_engine.startDesktopVPN(json) : m_engine.startTunnel(json), race, self);
            if (!race->finished) {
                QTimer timer;
                timer.setSingleShot(true);
                QObject::connect(&timer, &QTimer::timeout, &race->notifier, &SettleNotifier::settle);
                timer.start(m_timing.startTimeout);
                co_await qCoro(&race->notifier, &SettleNotifier::settled);
            }
            if (!race->finished) {
                race->abandoned = true;
                failure = StartFailure { ErrorKind::StartTimeout, secondsText(m_timing.startTimeout),
                                         timeoutText(desktop ? QStringLiteral("startDesktopVPN")
                                                             : QStringLiteral("startTunnel"),
                                                     m_timing.startTimeout) };
            } else if (race->error) {
                std::rethrow_exception(race->error);
            } else if (*race->outcome) {
                const QString text = withoutKey(**race->outcome, config.psk);
                failure = StartFailure { ErrorKind::StartFailed, text, text };
            }
        } catch (...) {
            const QString text = withoutKey(describeException(std::current_exception()), config.psk);
            failure = StartFailure { ErrorKind::Unexpected, text, QStringLiteral("EXCEPTION: ") + text };
        }
    }
    // A start that failed because the library itself cannot be opened says so in plain words: the
    // loader's text (a file path and a system message) is for the log and the failure report.
    if (failure && failure->kind != ErrorKind::StartTimeout && !m_engine.isLibraryLoaded()) {
        failure->kind = ErrorKind::EngineMissing;
        failure->details.clear();
    }
    if (!self) {
        co_return;
    }

    if (!failure) {
        logDebug(log, QStringLiteral("connected OK, starting stats stream"));
        if (m_state == State::Disconnecting || m_state == State::Disconnected) {
            logDebug(log, QStringLiteral("connect won — but disconnect raced ahead; honouring it"));
            // The disconnect's stop came before this start: stop again, so that no tunnel runs
            // while the state says disconnected.
            try {
                co_await m_engine.stopTunnel();
            } catch (...) {
            }
            co_return;
        }
        if (!m_connectedSince) {
            setConnectedSince(m_clock.now());
        }
        m_runningServer = config.server;
        m_engineDns = config.dnsUpstream;
        setState(State::Connected);
        m_monitor->start();
        co_await syncKillSwitch();
        if (!self) {
            co_return;
        }
        // The DNS server may have been changed while the start was under way.
        co_await syncDnsUpstream();
        if (!self) {
            co_return;
        }
        // A disconnect may have begun while the kill switch was being set.
        if (m_state == State::Connected || m_state == State::Connecting) {
            m_statsSubscription = m_engine.statsStream(m_timing.statsInterval);
            QObject::connect(m_statsSubscription.get(), &TunnelStatsStream::snapshot, this,
                             &TunnelProvider::onStats);
        }
        co_return;
    }

    logWarning(log, QStringLiteral("ERROR: ") + failure->report);
    setError(failure->kind, failure->details);
    setState(State::Error);
    if (m_onConnectError) {
        const auto current = m_servers->activeConfig();
        m_onConnectError(failure->report, current ? std::optional(current->server) : std::nullopt,
                         current ? std::optional(current->sni) : std::nullopt);
    }
    // The start may have been what opened the engine library at last: the engine then hears the
    // kill switch it could not be told before.
    if (self && m_killSwitchUndelivered && m_engine.isLibraryLoaded()) {
        syncKillSwitch();
    }
}

QCoro::Task<> TunnelProvider::runStart(QCoro::Task<EngineBridge::Outcome> start,
                                       std::shared_ptr<StartRace> race, QPointer<TunnelProvider> provider)
{
    try {
        race->outcome.emplace(co_await start);
    } catch (...) {
        race->error = std::current_exception();
    }
    race->finished = true;
    race->notifier.settle();
    race->returned.settle();
    const bool succeeded = race->outcome && !*race->outcome;
    if (race->abandoned && succeeded && provider) {
        provider->stopLateStart(race->id);
    }
}

// A start the connect gave up on (its time-out ran out) has brought a tunnel up after all. Nothing
// shows or polls that tunnel, so it is stopped, unless a newer start has been asked for since:
// that one replaces it in the engine and decides what runs.
QCoro::Task<> TunnelProvider::stopLateStart(quint64 start)
{
    if (start != m_startsIssued) {
        logDebug(log, QStringLiteral("a timed-out start returned after all; a newer start replaces it"));
        co_return;
    }
    logDebug(log, QStringLiteral("a timed-out start returned after all — stopping its tunnel"));
    const auto stop = std::make_shared<SharedOperation>();
    m_lateStartStop = stop;
    const auto finish = qScopeGuard([stop] { stop->finish(); });
    const auto timeout = m_timing.stopTimeout;
    try {
        const auto done = co_await awaitWithTimeout(m_engine.stopTunnel(), timeout);
        if (!done) {
            logWarning(log, timeoutText(QStringLiteral("stopTunnel"), timeout));
        }
    } catch (...) {
        logWarning(log,
                   QStringLiteral("stopping the late tunnel failed: ")
                       + describeException(std::current_exception()));
    }
}

void TunnelProvider::onStats(const TunnelStats &stats)
{
    // Said when the engine's state changes, not once a second.
    if (stats.connected != m_loggedStatsConnected || stats.connState != m_loggedStatsState) {
        m_loggedStatsConnected = stats.connected;
        m_loggedStatsState = stats.connState;
        logDebug(log,
                 QStringLiteral("stats: connected=%1 state=%2 up=%3 down=%4")
                     .arg(boolText(stats.connected), stats.connState)
                     .arg(stats.bytesUp)
                     .arg(stats.bytesDown));
    }
    const bool engineReconnecting = stats.connState == u"reconnecting";
    if (stats.connected && !engineReconnecting) {
        if (!m_connectedSince) {
            setConnectedSince(m_clock.now());
        }
        setState(State::Connected); // ends a reconnect
    } else if (engineReconnecting && (m_state == State::Connected || m_state == State::Connecting)) {
        // The engine brings the lost tunnel back by itself (whether or not it reports it
        // connected meanwhile): shown as reconnecting and left to the engine for a while.
        if (!m_reconnecting) {
            logDebug(log,
                     QStringLiteral("engine reconnecting; giving it %1 s")
                         .arg(secondsText(m_timing.reconnectLimit)));
            m_reconnecting = true;
            m_reconnectLimit.start();
            setState(State::Connecting);
            Q_EMIT reconnectingChanged();
        }
    }
    setStats(stats);
    // A snapshot saying the tunnel is down, and not coming back, while it is held up: the tunnel
    // died under us.
    if (!stats.connected && !engineReconnecting && (m_state == State::Connected || m_reconnecting)
        && !m_wakeRecovering && !m_pendingDisconnect && !m_pendingConnect) {
        handleTunnelDown(stats.connState);
    }
}

// The engine did not bring the tunnel back in time: it is ended like one that went down.
void TunnelProvider::onReconnectLimit()
{
    if (!m_reconnecting || m_wakeRecovering || m_pendingDisconnect || m_pendingConnect) {
        return;
    }
    logWarning(
        log,
        QStringLiteral("engine still reconnecting after %1 s").arg(secondsText(m_timing.reconnectLimit)));
    handleTunnelDown(QStringLiteral("reconnecting"));
}

QCoro::Task<> TunnelProvider::handleTunnelDown(QString engineState)
{
    if (m_tunnelDownHandling) {
        co_return;
    }
    m_tunnelDownHandling = true;
    QPointer<TunnelProvider> self(this);
    logWarning(log, QStringLiteral("tunnel reported down while connected (state=%1)").arg(engineState));
    // The network-loss monitor keeps running: when the network comes back it reconnects.
    m_statsSubscription.reset();
    const bool stopped = co_await stopEngine();
    if (!self) {
        co_return;
    }
    setStats(std::nullopt);
    setConnectedSince(std::nullopt);
    if (!stopped) {
        m_monitor->stop();
        setError(ErrorKind::EngineNotResponding, secondsText(m_timing.stopTimeout));
        setState(State::Error);
        m_tunnelDownHandling = false;
        co_return;
    }
    setError(ErrorKind::TunnelDown, engineState);
    setState(State::Error);
    if (!m_settings->autoConnect()) {
        m_monitor->stop();
        m_tunnelDownHandling = false;
        co_return;
    }
    logDebug(log, QStringLiteral("automatic connect is on, reconnecting..."));
    try {
        co_await connect();
    } catch (...) {
        logWarning(log, QStringLiteral("reconnect failed: ") + describeException(std::current_exception()));
    }
    if (self) {
        m_tunnelDownHandling = false;
    }
}

QCoro::Task<bool> TunnelProvider::stopEngine()
{
    // The call goes on after the time-out; the next start waits for its end.
    const auto call = std::make_shared<SharedOperation>();
    m_stopInFlight = call;
    auto runner = finishWhenDone(withoutOutcome(m_engine.stopTunnel()), call);
    const std::optional<bool> done = co_await awaitWithTimeout(finished(call), m_timing.stopTimeout);
    if (!done) {
        logWarning(log, timeoutText(QStringLiteral("stopTunnel"), m_timing.stopTimeout));
        co_return false;
    }
    // A stop that failed (no engine to stop) is the caller's to handle.
    co_await awaitShared(call);
    co_return true;
}

QCoro::Task<> TunnelProvider::doDisconnect()
{
    if (m_state == State::Disconnected) {
        co_return;
    }
    setState(State::Disconnecting);
    m_statsSubscription.reset();
    m_monitor->stop();
    QPointer<TunnelProvider> self(this);
    std::exception_ptr failure;
    bool stopped = true;
    try {
        stopped = co_await stopEngine();
    } catch (...) {
        // No engine to stop means no tunnel: the state must not stay "disconnecting" for good.
        failure = std::current_exception();
        logWarning(log, QStringLiteral("stop failed: ") + describeException(failure));
    }
    if (!self) {
        co_return;
    }
    setStats(std::nullopt);
    setConnectedSince(std::nullopt);
    if (!stopped) {
        // A hung engine: whether a tunnel still runs is unknown, which the user is told.
        setError(ErrorKind::EngineNotResponding, secondsText(m_timing.stopTimeout));
        setState(State::Error);
        co_return;
    }
    setState(State::Disconnected);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// What the window shows as the server is the server the tunnel runs through: when the account's
// list drops the active server (or the list's active one changes some other way) while connected,
// the tunnel moves to the new active server, or stops when there is none. Whatever is under way
// (a connect, a disconnect, a wake's or a lost tunnel's recovery) ends with the active server, or
// calls this again when it is done.
QCoro::Task<> TunnelProvider::followActiveServer()
{
    if (m_followingServer) {
        co_return;
    }
    QPointer<TunnelProvider> self(this);
    m_followingServer = true;
    const auto done = qScopeGuard([&self] {
        if (self) {
            self->m_followingServer = false;
        }
    });
    forgetFinishedOperations();
    // Each round moves the tunnel once; a list that keeps changing meanwhile gets a few more.
    for (int round = 0; round < 3; ++round) {
        if (m_state != State::Connected || m_pendingConnect || m_pendingDisconnect || m_wakeRecovering
            || m_tunnelDownHandling) {
            co_return;
        }
        const std::optional<TunnelConfig> active = m_servers->activeConfig();
        if (active && active->server == m_runningServer) {
            co_return;
        }
        logDebug(log,
                 active
                     ? QStringLiteral("the active server changed while connected — moving the tunnel to it")
                     : QStringLiteral("the active server left the list while connected — disconnecting"));
        try {
            co_await disconnect();
            if (self && active) {
                co_await connect();
            }
        } catch (...) {
            if (self) {
                logWarning(log,
                           QStringLiteral("moving the tunnel failed: ")
                               + describeException(std::current_exception()));
            }
        }
        if (!self) {
            co_return;
        }
        forgetFinishedOperations();
    }
}

// ---- network-loss monitor ---------------------------------------------------------------------

void TunnelProvider::onNetworkRecovered()
{
    if (!m_settings->autoConnect()) {
        return;
    }
    logDebug(log, QStringLiteral("Network recovered, reconnecting..."));
    // After a tunnel that went down (state "error"), this is the reconnect that brings it back.
    if (m_state != State::Connected && m_state != State::Connecting && m_state != State::Disconnecting) {
        connect();
    }
}

// ---- system events ----------------------------------------------------------------------------

void TunnelProvider::bindSystemEvents(SystemEventService *service)
{
    QObject::disconnect(m_eventsSubscription);
    SystemEventService &events = service ? *service : SystemEventService::instance();
    m_eventsSubscription
        = QObject::connect(&events, &SystemEventService::event, this, &TunnelProvider::onSystemEvent);
}

void TunnelProvider::onSystemEvent(SystemEvent event)
{
    switch (event) {
    case SystemEvent::Wake:
        handleWake(QStringLiteral("wake"));
        break;
    case SystemEvent::Foreground:
        if (m_state == State::Connecting) {
            handleWake(QStringLiteral("foreground"));
        }
        break;
    case SystemEvent::WillSleep:
        m_monitor->stop();
        break;
    case SystemEvent::SessionLocked:
        // The tunnel carries on while the session is locked.
        break;
    }
}

QCoro::Task<> TunnelProvider::handleWake(QString reason)
{
    if (m_wakeRecovering) {
        co_return;
    }
    m_wakeRecovering = true;
    QPointer<TunnelProvider> self(this);
    try {
        logDebug(log, QStringLiteral("system ") + reason + QStringLiteral(" — recovering tunnel"));
        const bool wasUp = m_state == State::Connected || m_state == State::Connecting;
        if (wasUp) {
            co_await disconnect();
        }
        if (self) {
            co_await QuorviBridge::recoverNetworkingWithin(m_engine, m_timing.stopTimeout);
        }
        if (self && wasUp && hasActiveConfig()) {
            co_await connect();
        }
    } catch (...) {
        logWarning(log,
                   QStringLiteral("wake recovery failed: ") + describeException(std::current_exception()));
    }
    if (self) {
        m_wakeRecovering = false;
    }
}

// ---- start-up ---------------------------------------------------------------------------------

QCoro::Task<> TunnelProvider::loadConfig()
{
    m_settings->load();
    // The engine starts with its own kill switch; from here on it holds the stored one.
    syncKillSwitch();
    refreshAutostart();

    QPointer<TunnelProvider> self(this);
    co_await m_servers->load();
    if (!self) {
        co_return;
    }
    // An older stored configuration may carry the DNS server the user chose.
    if (const auto dns = m_store.migrateDnsUpstream(m_servers->configs(), m_servers->activeIndex())) {
        m_settings->adoptDnsUpstream(*dns);
    }
    m_pendingAutoConnect = m_settings->autoConnect();
}

void TunnelProvider::refreshAutostart()
{
    try {
        m_settings->showAutostart(m_engine.isAutostartInstalled());
    } catch (...) {
        logWarning(log,
                   QStringLiteral("autostart state unavailable: ")
                       + describeException(std::current_exception()));
    }
}

QCoro::Task<> TunnelProvider::tryAutoConnect()
{
    if (!m_pendingAutoConnect) {
        co_return;
    }
    m_pendingAutoConnect = false;
    if (m_settings->autoConnect() && hasActiveConfig() && m_state == State::Disconnected) {
        co_await connect();
    }
}

// ---- settings ---------------------------------------------------------------------------------

// The engine is told whether or not the value could be stored, and whatever the state: it blocks
// traffic also while no tunnel runs. A store failure is rethrown afterwards, for the caller to
// report.
QCoro::Task<> TunnelProvider::setKillSwitch(bool value)
{
    std::exception_ptr storeFailure;
    try {
        m_settings->setKillSwitch(value);
    } catch (...) {
        storeFailure = std::current_exception();
        logWarning(log, QStringLiteral("kill switch not stored: ") + describeException(storeFailure));
    }
    co_await syncKillSwitch();
    if (storeFailure) {
        std::rethrow_exception(storeFailure);
    }
}

// One call at a time, so that two changes in quick succession cannot reach the engine in the
// opposite order (its calls run on the worker pool); a change made while one is on its way is sent
// after it. A caller that comes while a call is on its way waits for the end of the whole run.
QCoro::Task<> TunnelProvider::syncKillSwitch()
{
    if (m_killSwitchSync && !m_killSwitchSync->isDone()) {
        const auto running = m_killSwitchSync;
        co_await awaitShared(running);
        co_return;
    }
    const auto sync = std::make_shared<SharedOperation>();
    m_killSwitchSync = sync;
    const auto finish = qScopeGuard([sync] { sync->finish(); });
    QPointer<TunnelProvider> self(this);
    for (;;) {
        const bool value = m_settings->killSwitch();
        try {
            const EngineBridge::Outcome refused = co_await m_engine.setKillSwitch(value);
            if (!self) {
                co_return;
            }
            m_killSwitchUndelivered = false;
            if (refused) {
                logWarning(log, QStringLiteral("engine refused the kill switch: ") + *refused);
            }
        } catch (...) {
            if (self) {
                // No engine to tell (the library cannot be opened): told once it can be.
                m_killSwitchUndelivered = true;
                logWarning(log,
                           QStringLiteral("kill switch not passed to the engine: ")
                               + describeException(std::current_exception()));
            }
            co_return;
        }
        if (m_settings->killSwitch() == value) {
            co_return;
        }
    }
}

QCoro::Task<> TunnelProvider::setDnsUpstream(QString value)
{
    std::exception_ptr storeFailure;
    try {
        m_settings->setDnsUpstream(value);
    } catch (const FormatError &) {
        throw; // refused: nothing changed, nothing to tell the engine
    } catch (...) {
        storeFailure = std::current_exception();
        logWarning(log, QStringLiteral("DNS upstream not stored: ") + describeException(storeFailure));
    }
    co_await syncDnsUpstream();
    if (storeFailure) {
        std::rethrow_exception(storeFailure);
    }
}

QCoro::Task<> TunnelProvider::syncDnsUpstream()
{
    if (m_dnsSync && !m_dnsSync->isDone()) {
        const auto running = m_dnsSync;
        co_await awaitShared(running);
        co_return;
    }
    const auto sync = std::make_shared<SharedOperation>();
    m_dnsSync = sync;
    const auto finish = qScopeGuard([sync] { sync->finish(); });
    QPointer<TunnelProvider> self(this);
    // A tunnel that is still coming up is told once it is up (see doConnect).
    while (m_state == State::Connected && m_settings->dnsUpstream() != m_engineDns) {
        const QString value = m_settings->dnsUpstream();
        try {
            const EngineBridge::Outcome refused = co_await m_engine.setDnsUpstream(value);
            if (!self) {
                co_return;
            }
            if (refused) {
                logWarning(log, QStringLiteral("engine refused the DNS upstream: ") + *refused);
            }
        } catch (...) {
            if (self) {
                logWarning(log,
                           QStringLiteral("DNS upstream not passed to the engine: ")
                               + describeException(std::current_exception()));
            }
            co_return;
        }
        // Not asked again when refused: the setting is what the user chose, the engine said no.
        m_engineDns = value;
    }
}

QCoro::Task<> TunnelProvider::setAutoConnect(bool value)
{
    m_settings->setAutoConnect(value);
    co_return;
}

QCoro::Task<> TunnelProvider::setDisableIPv6(bool value)
{
    m_settings->setDisableIpv6(value);
    co_return;
}

QCoro::Task<> TunnelProvider::setSystemKillSwitch(bool value)
{
    m_settings->setSystemKillSwitch(value);
    co_return;
}

QCoro::Task<> TunnelProvider::setTlsFingerprintOverride(QString value)
{
    m_settings->setTlsFingerprintOverride(value);
    co_return;
}

void TunnelProvider::setDesktopVpnEnabled(bool value)
{
    m_settings->setDesktopVpnEnabled(value);
}

QCoro::Task<> TunnelProvider::setAutostart(bool value)
{
    const bool old = m_settings->autostart();
    m_settings->showAutostart(value);
    // The engine's calls run on the worker pool: an install and the uninstall asked for just after
    // it could run side by side and the older one end last, leaving the entry the opposite of the
    // switch. So each change waits for the one before it.
    const quint64 request = ++m_autostartRequests;
    const std::shared_ptr<SharedOperation> previous = m_autostartChange;
    const auto change = std::make_shared<SharedOperation>();
    m_autostartChange = change;
    const auto finish = qScopeGuard([change] { change->finish(); });
    QPointer<TunnelProvider> self(this);
    if (previous) {
        co_await awaitShared(previous);
        if (!self) {
            co_return;
        }
    }
    if (request != m_autostartRequests) {
        co_return; // a newer change follows and sets the engine's entry
    }
    std::optional<QString> failure;
    try {
        // An if/else, not a conditional expression (see core/async.h).
        if (value) {
            failure = co_await m_engine.installAutostart();
        } else {
            failure = co_await m_engine.uninstallAutostart();
        }
    } catch (...) {
        // An engine that cannot be reached fails the change like an error text would.
        failure = describeException(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (!failure) {
        m_settings->storeAutostart(value);
        co_return;
    }
    if (request == m_autostartRequests) {
        // Back to what the engine holds; the value before this change when it cannot tell.
        m_settings->showAutostart(old);
        refreshAutostart();
    }
    // Not the tunnel's error: a connect's failure shown in the window stays as it is.
    logWarning(log, QStringLiteral("autostart change failed: ") + *failure);
    Q_EMIT autostartFailed(*failure);
}

// ---- the configuration list ------------------------------------------------------------------

QCoro::Task<> TunnelProvider::selectConfig(int index)
{
    co_await m_servers->selectConfig(index);
}

QCoro::Task<bool> TunnelProvider::addConfig(TunnelConfig config, ServerList::Activation activation)
{
    co_return co_await m_servers->addConfig(std::move(config), activation);
}

QCoro::Task<> TunnelProvider::syncManagedConfigs(QList<TunnelConfig> incoming)
{
    co_await m_servers->syncManagedConfigs(std::move(incoming));
}

QCoro::Task<> TunnelProvider::pingAllServers()
{
    co_await m_servers->pingAllServers();
}

QCoro::Task<> TunnelProvider::resetAccountState()
{
    co_await m_servers->resetAccountState();
}

} // namespace quorvi
