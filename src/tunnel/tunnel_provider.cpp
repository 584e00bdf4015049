#include "tunnel/tunnel_provider.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "engine/quorvi_bridge.h"

#include <QCoroTimer>
#include <QHostInfo>

namespace quorvi {

namespace {
const Log log(lcTunnel, u"[tunnel_provider] ");

// Any name that resolves whenever the network works: the reserved example domain.
const QString kMonitorHost = QStringLiteral("example.com");

QString stateText(TunnelProvider::State state)
{
    switch (state) {
    case TunnelProvider::State::Disconnected: return QStringLiteral("TunnelState.disconnected");
    case TunnelProvider::State::Connecting: return QStringLiteral("TunnelState.connecting");
    case TunnelProvider::State::Connected: return QStringLiteral("TunnelState.connected");
    case TunnelProvider::State::Disconnecting: return QStringLiteral("TunnelState.disconnecting");
    case TunnelProvider::State::Error: return QStringLiteral("TunnelState.error");
    }
    return {};
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Lets an operation's first steps run before its caller records it (see connect()).
QCoro::Task<> runThenFinish(QCoro::Task<> task, std::shared_ptr<SharedOperation> operation)
{
    return finishWhenDone(std::move(task), std::move(operation));
}
} // namespace

TunnelProvider::Resolver systemResolver()
{
    return []() -> QCoro::Task<bool> {
        auto notifier = std::make_shared<SettleNotifier>();
        auto found = std::make_shared<bool>(false);
        QHostInfo::lookupHost(kMonitorHost, notifier.get(), [notifier, found](const QHostInfo &info) {
            *found = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
            notifier->settle();
        });
        if (!notifier->isSettled()) {
            co_await qCoro(notifier.get(), &SettleNotifier::settled);
        }
        co_return *found;
    };
}

TunnelProvider::TunnelProvider(Preferences &preferences, SecureStore &secureStore, QObject *parent)
    : TunnelProvider(preferences, secureStore, Timing{}, systemResolver(), Clock::system(), parent)
{
}

TunnelProvider::TunnelProvider(Preferences &preferences, SecureStore &secureStore, Timing timing, Resolver resolver,
                               Clock &clock, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_secureStore(secureStore)
    , m_store(preferences, secureStore)
    , m_timing(timing)
    , m_resolver(std::move(resolver))
    , m_clock(clock)
{
    m_firstPing.setSingleShot(true);
    QObject::connect(&m_firstPing, &QTimer::timeout, this, [this] { pingAllServers(); });
}

TunnelProvider::~TunnelProvider()
{
    dispose();
}

void TunnelProvider::dispose()
{
    m_statsSubscription.reset();
    QObject::disconnect(m_eventsSubscription);
    _stopConnectivityMonitor();
}

// ---- connect and disconnect -------------------------------------------------------------------

QCoro::Task<> TunnelProvider::connect(std::optional<SplitTunnelRules> splitRules)
{
    // Every coroutine here checks `self` after each wait: the provider may be gone by then.
    QPointer<TunnelProvider> self(this);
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
    // _doConnect runs its first steps (and notifies) before it is recorded as pending; a listener
    // that disconnects right then is not held back, and _doConnect's own check resolves the race.
    auto operation = std::make_shared<SharedOperation>();
    auto work = _doConnect(std::move(splitRules));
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
    }
}

QCoro::Task<> TunnelProvider::disconnect()
{
    QPointer<TunnelProvider> self(this);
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
    auto work = _doDisconnect();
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

std::optional<TunnelConfig> TunnelProvider::activeConfig() const
{
    if (!validIndex(m_activeIndex)) {
        return std::nullopt;
    }
    return m_configs[m_activeIndex];
}

QCoro::Task<> TunnelProvider::_doConnect(std::optional<SplitTunnelRules> splitRules)
{
    if (!validIndex(m_activeIndex)) {
        m_error = QStringLiteral("No server selected");
        setState(State::Error);
        notify();
        co_return;
    }
    if (m_state == State::Connecting || m_state == State::Connected || m_state == State::Disconnecting) {
        log(QStringLiteral("connect ignored — state is ") + stateText(m_state));
        co_return;
    }
    setState(State::Connecting);
    m_error.reset();
    m_connectedSince.reset();
    notify();

    QPointer<TunnelProvider> self(this);
    if (m_lock && m_lock->requireBiometricOnConnect()) {
        const bool passed = co_await m_lock->authenticateForConnect(m_biometricConnectReason);
        if (!self) {
            co_return;
        }
        if (!passed) {
            setState(State::Error);
            m_error = QStringLiteral("biometric_required_canceled");
            notify();
            co_return;
        }
    }

    std::optional<SplitTunnelRules> rules = std::move(splitRules);
    if (!rules && m_splitTunnel) {
        rules = m_splitTunnel->rules();
    }
    if (!validIndex(m_activeIndex)) {
        // The list was emptied while the prompt was open: nothing left to connect to.
        m_error = QStringLiteral("No server selected");
        setState(State::Error);
        notify();
        co_return;
    }
    TunnelConfigChanges changes;
    changes.disableIpv6 = m_disableIpv6;
    changes.dnsUpstream = m_dnsUpstream;
    changes.killSwitch = m_killSwitch;
    changes.systemKillSwitch = m_systemKillSwitch;
    changes.tlsFingerprintOverride = m_tlsFingerprintOverride;
    if (rules) {
        changes.splitTunnelMode = rules->mode;
        changes.splitTunnelCidrs = rules->excludedIPs;
        changes.splitTunnelDomains = rules->excludedDomains;
    }
    const TunnelConfig config = m_configs[m_activeIndex].copyWith(changes);

    std::optional<QString> result;
    try {
        const bool desktop = m_desktopVpnEnabled;
        auto start = desktop ? QuorviBridge::instance().startDesktopVPN(QString::fromUtf8(config.toJson())) : QuorviBridge::instance().startTunnel(QString::fromUtf8(config.toJson()));
        const auto outcome = co_await awaitWithTimeout(std::move(start), m_timing.startTimeout);
        if (!outcome) {
            result = desktop ? QStringLiteral("TIMEOUT: startDesktopVPN did not return in 20s")
                             : QStringLiteral("TIMEOUT: startTunnel did not return in 20s");
        } else {
            result = *outcome;
        }
    } catch (...) {
        result = QStringLiteral("EXCEPTION: ") + describeException(std::current_exception());
    }
    if (!self) {
        co_return;
    }

    if (!result) {
        log(QStringLiteral("connected OK, starting stats stream"));
        if (m_state == State::Disconnecting || m_state == State::Disconnected) {
            log(QStringLiteral("connect won — but disconnect raced ahead; honouring it"));
            // The disconnect's stop came before this start: stop again, so that no tunnel runs
            // while the state says disconnected.
            try {
                co_await QuorviBridge::instance().stopTunnel();
            } catch (...) {
            }
            co_return;
        }
        setState(State::Connected);
        if (!m_connectedSince) {
            m_connectedSince = m_clock.now();
        }
        notify();
        _startConnectivityMonitor();
        try {
            co_await QuorviBridge::instance().setKillSwitch(m_killSwitch);
        } catch (...) {
            // Ignored, like its result.
        }
        if (!self) {
            co_return;
        }
        // A disconnect may have begun while the kill switch was being set.
        if (m_state == State::Connected || m_state == State::Connecting) {
            m_statsSubscription = QuorviBridge::instance().statsStream(m_timing.statsInterval);
            QObject::connect(m_statsSubscription.get(), &TunnelStatsStream::snapshot, this, &TunnelProvider::onStats);
        }
        co_return;
    }

    log(QStringLiteral("ERROR: ") + *result);
    setState(State::Error);
    m_error = *result;
    notify();
    if (m_onConnectError) {
        const auto active = activeConfig();
        m_onConnectError(*result, active ? std::optional(active->server) : std::nullopt,
                         active ? std::optional(active->sni) : std::nullopt);
    }
}

void TunnelProvider::onStats(const TunnelStats &stats)
{
    m_stats = stats;
    log(QStringLiteral("stats: connected=%1 state=%2 up=%3 down=%4")
            .arg(boolText(stats.connected), stats.connState)
            .arg(stats.bytesUp)
            .arg(stats.bytesDown));
    if (stats.connected) {
        if (stats.connState == u"reconnecting") {
            setState(State::Connecting);
        } else {
            setState(State::Connected);
            if (!m_connectedSince) {
                m_connectedSince = m_clock.now();
            }
        }
    }
    notify();
}

QCoro::Task<> TunnelProvider::_doDisconnect()
{
    if (m_state == State::Disconnected) {
        co_return;
    }
    setState(State::Disconnecting);
    notify();
    m_statsSubscription.reset();
    _stopConnectivityMonitor();
    QPointer<TunnelProvider> self(this);
    std::exception_ptr failure;
    try {
        co_await QuorviBridge::instance().stopTunnel();
    } catch (...) {
        // No engine to stop means no tunnel: the state must not stay "disconnecting" for good.
        failure = std::current_exception();
        log(QStringLiteral("stop failed: ") + describeException(failure));
    }
    if (!self) {
        co_return;
    }
    setState(State::Disconnected);
    m_stats.reset();
    m_connectedSince.reset();
    notify();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// ---- network-loss monitor ---------------------------------------------------------------------

void TunnelProvider::_startConnectivityMonitor()
{
    _stopConnectivityMonitor();
    m_networkLost = false;
    m_connectivityTimer = std::make_unique<QTimer>();
    m_connectivityTimer->setInterval(m_timing.monitorInterval);
    QObject::connect(m_connectivityTimer.get(), &QTimer::timeout, this, [this] { monitorTick(); });
    m_connectivityTimer->start();
}

void TunnelProvider::_stopConnectivityMonitor()
{
    m_connectivityTimer.reset();
}

QCoro::Task<> TunnelProvider::monitorTick()
{
    QPointer<TunnelProvider> self(this);
    bool resolved = false;
    try {
        resolved = co_await m_resolver();
    } catch (...) {
        log(QStringLiteral("network check failed: ") + describeException(std::current_exception()));
        co_return;
    }
    if (!self) {
        co_return;
    }
    if (!resolved) {
        m_networkLost = true;
        co_return;
    }
    if (!m_networkLost) {
        co_return;
    }
    m_networkLost = false;
    if (!m_autoConnect) {
        co_return;
    }
    log(QStringLiteral("Network recovered, reconnecting..."));
    if (m_state != State::Connected && m_state != State::Connecting) {
        connect();
    }
}

// ---- system events ----------------------------------------------------------------------------

void TunnelProvider::bindSystemEvents(SystemEventService *service)
{
    QObject::disconnect(m_eventsSubscription);
    SystemEventService &events = service ? *service : SystemEventService::instance();
    m_eventsSubscription =
        QObject::connect(&events, &SystemEventService::event, this, &TunnelProvider::onSystemEvent);
}

void TunnelProvider::onSystemEvent(SystemEvent event)
{
    switch (event) {
    case SystemEvent::wake:
        _handleWake(QStringLiteral("wake"));
        break;
    case SystemEvent::foreground:
        if (m_state == State::Connecting) {
            _handleWake(QStringLiteral("foreground"));
        }
        break;
    case SystemEvent::willSleep:
        _stopConnectivityMonitor();
        break;
    }
}

QCoro::Task<> TunnelProvider::_handleWake(QString reason)
{
    if (m_wakeRecovering) {
        co_return;
    }
    m_wakeRecovering = true;
    QPointer<TunnelProvider> self(this);
    try {
        log(QStringLiteral("system ") + reason + QStringLiteral(" — recovering tunnel"));
        const bool wasUp = m_state == State::Connected || m_state == State::Connecting;
        if (wasUp) {
            co_await disconnect();
        }
        co_await QuorviBridge::instance().recoverNetworking();
        if (self && wasUp && validIndex(m_activeIndex)) {
            co_await connect();
        }
    } catch (...) {
        log(QStringLiteral("wake recovery failed: ") + describeException(std::current_exception()));
    }
    if (self) {
        m_wakeRecovering = false;
    }
}

// ---- start-up ---------------------------------------------------------------------------------

QCoro::Task<> TunnelProvider::loadConfig()
{
    m_desktopVpnEnabled = m_preferences.getBool(tunnelkeys::desktopVpn).value_or(true);
    m_killSwitch = m_preferences.getBool(tunnelkeys::killSwitch).value_or(false);
    m_tlsFingerprintOverride = m_preferences.getString(tunnelkeys::tlsFingerprintOverride).value_or(QString());
    m_disableIpv6 = m_preferences.getBool(tunnelkeys::disableIpv6).value_or(true);
    m_systemKillSwitch = m_preferences.getBool(tunnelkeys::systemKillSwitch).value_or(false);
    m_dnsUpstream = m_preferences.getString(tunnelkeys::dnsUpstream).value_or(kDefaultDnsUpstream.toString());
    m_autostart = m_preferences.getBool(tunnelkeys::autostart).value_or(false);
    _refreshAutostart();

    QPointer<TunnelProvider> self(this);
    QList<TunnelConfig> configs = co_await m_store.readSavedConfigs();
    if (!self) {
        co_return;
    }
    const QStringList favorites = m_preferences.getStringList(tunnelkeys::favoriteConfigs).value_or(QStringList());
    m_favorites = QSet<QString>(favorites.cbegin(), favorites.cend());
    const QStringList managed = m_preferences.getStringList(tunnelkeys::managedConfigKeys).value_or(QStringList());
    m_managedKeys = QSet<QString>(managed.cbegin(), managed.cend());
    QList<TunnelConfig> migrated = co_await m_store.migrateLegacyServer(std::move(configs));
    if (!self) {
        co_return;
    }
    m_configs = std::move(migrated);
    m_activeIndex = m_store.readActiveIndex(m_configs.size());
    m_autoConnect = m_preferences.getBool(tunnelkeys::autoConnect).value_or(false);
    if (const auto dns = m_store.migrateDnsUpstream(m_configs, m_activeIndex)) {
        m_dnsUpstream = *dns;
    }
    _sortByFavorites();
    notify();
    m_firstPing.start(m_timing.firstPingDelay);
    m_pendingAutoConnect = m_autoConnect;
}

QCoro::Task<> TunnelProvider::_refreshAutostart()
{
    QPointer<TunnelProvider> self(this);
    try {
        const bool installed = QuorviBridge::instance().isAutostartInstalled();
        if (self) {
            m_autostart = installed;
            notify();
        }
    } catch (...) {
        log(QStringLiteral("autostart state unavailable: ") + describeException(std::current_exception()));
    }
    co_return;
}

QCoro::Task<> TunnelProvider::tryAutoConnect()
{
    if (!m_pendingAutoConnect) {
        co_return;
    }
    m_pendingAutoConnect = false;
    if (m_autoConnect && validIndex(m_activeIndex) && m_state == State::Disconnected) {
        co_await connect();
    }
}

// ---- settings ---------------------------------------------------------------------------------

QCoro::Task<> TunnelProvider::setKillSwitch(bool value)
{
    m_killSwitch = value;
    notify();
    m_preferences.setBool(tunnelkeys::killSwitch, value);
    if (m_state == State::Connected) {
        co_await QuorviBridge::instance().setKillSwitch(value);
    }
}

QCoro::Task<> TunnelProvider::setDnsUpstream(QString value)
{
    m_dnsUpstream = value;
    notify();
    m_preferences.setString(tunnelkeys::dnsUpstream, value);
    if (m_state == State::Connected) {
        co_await QuorviBridge::instance().setDnsUpstream(value);
    }
}

QCoro::Task<> TunnelProvider::setAutoConnect(bool value)
{
    m_autoConnect = value;
    notify();
    m_preferences.setBool(tunnelkeys::autoConnect, value);
    co_return;
}

QCoro::Task<> TunnelProvider::setDisableIPv6(bool value)
{
    m_disableIpv6 = value;
    notify();
    m_preferences.setBool(tunnelkeys::disableIpv6, value);
    co_return;
}

QCoro::Task<> TunnelProvider::setSystemKillSwitch(bool value)
{
    m_systemKillSwitch = value;
    notify();
    m_preferences.setBool(tunnelkeys::systemKillSwitch, value);
    co_return;
}

QCoro::Task<> TunnelProvider::setTlsFingerprintOverride(QString value)
{
    m_tlsFingerprintOverride = value;
    notify();
    if (value.isEmpty()) {
        m_preferences.remove(tunnelkeys::tlsFingerprintOverride);
    } else {
        m_preferences.setString(tunnelkeys::tlsFingerprintOverride, value);
    }
    co_return;
}

void TunnelProvider::setDesktopVpnEnabled(bool value)
{
    m_desktopVpnEnabled = value;
    notify();
    m_preferences.setBool(tunnelkeys::desktopVpn, value);
}

void TunnelProvider::setBiometricConnectReason(const QString &text)
{
    if (!text.isEmpty()) {
        m_biometricConnectReason = text;
    }
}

QCoro::Task<> TunnelProvider::setAutostart(bool value)
{
    const bool old = m_autostart;
    m_autostart = value;
    notify();
    QPointer<TunnelProvider> self(this);
    std::optional<QString> failure;
    try {
        // Not a conditional expression: GCC 12 runs both co_await operands of one.
        if (value) {
            failure = co_await QuorviBridge::instance().installAutostart();
        } else {
            failure = co_await QuorviBridge::instance().uninstallAutostart();
        }
    } catch (...) {
        // An engine that cannot be reached fails the change like an error text would.
        failure = describeException(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (!failure) {
        m_preferences.setBool(tunnelkeys::autostart, value);
        co_return;
    }
    m_autostart = old;
    m_error = *failure;
    notify();
}

// ---- the configuration list ------------------------------------------------------------------

QCoro::Task<> TunnelProvider::_persist()
{
    co_await m_store.persist(m_configs, m_activeIndex);
}

QCoro::Task<> TunnelProvider::selectConfig(int index)
{
    if (!validIndex(index)) {
        co_return;
    }
    m_activeIndex = index;
    m_preferences.setInt(tunnelkeys::activeConfigIndex, index);
    notify();
}

QCoro::Task<> TunnelProvider::addConfig(TunnelConfig config)
{
    m_configs.append(config);
    if (m_activeIndex < 0) {
        m_activeIndex = 0;
    }
    QPointer<TunnelProvider> self(this);
    co_await _persist();
    if (self) {
        notify();
    }
}

QCoro::Task<> TunnelProvider::syncManagedConfigs(QList<TunnelConfig> incoming)
{
    QSet<QString> incomingKeys;
    for (const TunnelConfig &c : incoming) {
        incomingKeys.insert(c.server);
    }
    QHash<QString, int> latencyByServer;
    for (auto it = m_latencies.cbegin(); it != m_latencies.cend(); ++it) {
        if (validIndex(it.key())) {
            latencyByServer.insert(m_configs[it.key()].server, it.value());
        }
    }
    const std::optional<QString> activeServer =
        validIndex(m_activeIndex) ? std::optional(m_configs[m_activeIndex].server) : std::nullopt;

    m_configs.removeIf([&](const TunnelConfig &c) {
        return m_managedKeys.contains(c.server) && !incomingKeys.contains(c.server);
    });
    for (const TunnelConfig &c : incoming) {
        const auto existing = std::find_if(m_configs.begin(), m_configs.end(),
                                           [&](const TunnelConfig &o) { return o.server == c.server; });
        if (existing != m_configs.end()) {
            *existing = c;
        } else {
            m_configs.append(c);
        }
    }
    m_managedKeys = incomingKeys;

    if (m_configs.isEmpty()) {
        m_activeIndex = -1;
    } else if (activeServer) {
        const auto found = std::find_if(m_configs.cbegin(), m_configs.cend(),
                                        [&](const TunnelConfig &o) { return o.server == *activeServer; });
        m_activeIndex = found == m_configs.cend() ? 0 : int(found - m_configs.cbegin());
    } else if (m_activeIndex < 0) {
        m_activeIndex = 0;
    }

    m_latencies.clear();
    for (int i = 0; i < m_configs.size(); ++i) {
        const auto it = latencyByServer.constFind(m_configs[i].server);
        if (it != latencyByServer.cend()) {
            m_latencies.insert(i, *it);
        }
    }
    _sortByFavorites();

    const QStringList managedList(m_managedKeys.cbegin(), m_managedKeys.cend());
    m_preferences.setStringList(tunnelkeys::managedConfigKeys, managedList);
    QPointer<TunnelProvider> self(this);
    co_await _persist();
    if (self) {
        notify();
        pingAllServers();
    }
}

void TunnelProvider::_sortByFavorites()
{
    if (m_configs.isEmpty()) {
        return;
    }
    const std::optional<int> active = validIndex(m_activeIndex) ? std::optional(m_activeIndex) : std::nullopt;
    QList<int> order;
    order.reserve(m_configs.size());
    for (int i = 0; i < m_configs.size(); ++i) {
        if (m_favorites.contains(m_configs[i].server)) {
            order.append(i);
        }
    }
    for (int i = 0; i < m_configs.size(); ++i) {
        if (!m_favorites.contains(m_configs[i].server)) {
            order.append(i);
        }
    }
    QList<TunnelConfig> sorted;
    QMap<int, int> latencies;
    sorted.reserve(m_configs.size());
    for (int newIndex = 0; newIndex < order.size(); ++newIndex) {
        const int oldIndex = order[newIndex];
        sorted.append(m_configs[oldIndex]);
        if (m_latencies.contains(oldIndex)) {
            latencies.insert(newIndex, m_latencies.value(oldIndex));
        }
        if (active && *active == oldIndex) {
            m_activeIndex = newIndex;
        }
    }
    m_configs = std::move(sorted);
    m_latencies = std::move(latencies);
}

QCoro::Task<> TunnelProvider::pingAllServers()
{
    QPointer<TunnelProvider> self(this);
    for (int i = 0; self && i < m_configs.size(); ++i) {
        const TunnelConfig config = m_configs[i];
        int latency = -1;
        try {
            auto test = QuorviBridge::instance().testConnection(config.server, config.sni, config.fingerprint, config.psk,
                                                     config.transport);
            const auto result = co_await awaitWithTimeout(std::move(test), m_timing.pingTimeout);
            if (result) {
                latency = result->error && !result->error->isEmpty() ? -1 : int(result->latencyMs);
            }
        } catch (...) {
            if (self) {
                log(QStringLiteral("ping server %1 failed: ").arg(i) + describeException(std::current_exception()));
            }
        }
        if (!self) {
            co_return;
        }
        m_latencies.insert(i, latency);
        notify();
    }
}

QString TunnelProvider::configLabel(const TunnelConfig &config)
{
    const qsizetype colon = config.server.indexOf(u':');
    return colon < 0 ? config.server : config.server.left(colon);
}

QCoro::Task<> TunnelProvider::resetAccountState()
{
    m_configs.clear();
    m_favorites.clear();
    m_managedKeys.clear();
    m_latencies.clear();
    m_activeIndex = -1;
    QPointer<TunnelProvider> self(this);
    co_await m_store.removeAll();
    if (self) {
        notify();
    }
}

} // namespace quorvi
