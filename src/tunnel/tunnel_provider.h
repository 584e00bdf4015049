#pragma once

#include "engine/tunnel_stats.h"
#include "tunnel/split_tunnel_provider.h"
#include "tunnel/system_event_service.h"
#include "tunnel/tunnel_config.h"
#include "tunnel/tunnel_config_store.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class Clock;
class Preferences;
class SecureStore;
class SharedOperation;
class TunnelStatsStream;

// The biometric check before a connect, offered by the app lock.
class ConnectAuthenticator
{
public:
    virtual ~ConnectAuthenticator() = default;
    virtual bool requireBiometricOnConnect() const = 0;
    // True when the user passed; false when cancelled or failed. Never throws.
    virtual QCoro::Task<bool> authenticateForConnect(QString reason) = 0;
};

// The one app-wide model that owns the tunnel: its settings, its state and statistics, every
// transition (connect and disconnect serialised against each other, the start time-out, the
// statistics poll, the network-loss monitor, recovery after a wake, one automatic connect after
// start), and the list of configured servers with the active one and their latencies.
class TunnelProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY changed)
    Q_PROPERTY(quorvi::TunnelStats stats READ statsOrEmpty NOTIFY changed)
    Q_PROPERTY(QDateTime connectedSince READ connectedSinceOrNull NOTIFY changed)
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY changed)
    Q_PROPERTY(int configCount READ configCount NOTIFY changed)
    Q_PROPERTY(bool killSwitch READ killSwitch NOTIFY changed)
    Q_PROPERTY(bool autoConnect READ autoConnect NOTIFY changed)
    Q_PROPERTY(QString tlsFingerprintOverride READ tlsFingerprintOverride NOTIFY changed)
    Q_PROPERTY(bool disableIpv6 READ disableIpv6 NOTIFY changed)
    Q_PROPERTY(bool systemKillSwitch READ systemKillSwitch NOTIFY changed)
    Q_PROPERTY(QString dnsUpstream READ dnsUpstream NOTIFY changed)
    Q_PROPERTY(bool autostart READ autostart NOTIFY changed)
    Q_PROPERTY(bool desktopVpnEnabled READ desktopVpnEnabled NOTIFY changed)

public:
    enum class State { Disconnected, Connecting, Connected, Disconnecting, Error };
    Q_ENUM(State)

    // Periods and limits; tests shorten them.
    struct Timing
    {
        std::chrono::milliseconds startTimeout = std::chrono::seconds(20);
        std::chrono::milliseconds statsInterval = std::chrono::seconds(1);
        std::chrono::milliseconds monitorInterval = std::chrono::seconds(5);
        std::chrono::milliseconds firstPingDelay = std::chrono::seconds(3);
        std::chrono::milliseconds pingTimeout = std::chrono::seconds(15);
    };

    // One DNS lookup of the monitor host: true when it resolved, false on a socket (network)
    // failure; anything else may throw.
    using Resolver = std::function<QCoro::Task<bool>()>;
    // The failed-connect callback: error text, server address and TLS name of the active config.
    using ConnectErrorHandler =
        std::function<void(const QString &error, std::optional<QString> serverAddr, std::optional<QString> sni)>;

    TunnelProvider(Preferences &preferences, SecureStore &secureStore, QObject *parent = nullptr);
    TunnelProvider(Preferences &preferences, SecureStore &secureStore, Timing timing, Resolver resolver,
                   Clock &clock, QObject *parent = nullptr);
    ~TunnelProvider() override;

    // Tunnel side.
    State state() const { return m_state; }
    const std::optional<TunnelStats> &stats() const { return m_stats; }
    const std::optional<QDateTime> &connectedSince() const { return m_connectedSince; }
    const std::optional<QString> &error() const { return m_error; }
    bool killSwitch() const { return m_killSwitch; }
    bool autoConnect() const { return m_autoConnect; }
    QString tlsFingerprintOverride() const { return m_tlsFingerprintOverride; }
    bool disableIpv6() const { return m_disableIpv6; }
    bool systemKillSwitch() const { return m_systemKillSwitch; }
    QString dnsUpstream() const { return m_dnsUpstream; }
    bool autostart() const { return m_autostart; }
    bool desktopVpnEnabled() const { return m_desktopVpnEnabled; }
    QString biometricConnectReason() const { return m_biometricConnectReason; }
    bool useMobileVpn() const { return false; }
    bool useDesktopVpn() const { return true; }

    void setSplitTunnel(SplitTunnelProvider *splitTunnel) { m_splitTunnel = splitTunnel; }
    void setLock(ConnectAuthenticator *lock) { m_lock = lock; }
    void setOnConnectError(ConnectErrorHandler handler) { m_onConnectError = std::move(handler); }
    bool hasConnectErrorHandler() const { return bool(m_onConnectError); }

    QCoro::Task<> connect(std::optional<SplitTunnelRules> splitRules = std::nullopt);
    QCoro::Task<> disconnect();
    QCoro::Task<> toggle();
    QCoro::Task<> tryAutoConnect();
    QCoro::Task<> loadConfig();
    // Listens to the system events of `service` (the process-wide one when null).
    void bindSystemEvents(SystemEventService *service = nullptr);
    void dispose();

    QCoro::Task<> setKillSwitch(bool value);
    QCoro::Task<> setAutoConnect(bool value);
    QCoro::Task<> setDnsUpstream(QString value);
    QCoro::Task<> setAutostart(bool value);
    QCoro::Task<> setDisableIPv6(bool value);
    QCoro::Task<> setSystemKillSwitch(bool value);
    QCoro::Task<> setTlsFingerprintOverride(QString value);
    void setDesktopVpnEnabled(bool value);
    void setBiometricConnectReason(const QString &text);
    void setVpnNotificationTexts(const QVariantMap &) { }

    // List side.
    QList<TunnelConfig> configs() const { return m_configs; }
    int configCount() const { return int(m_configs.size()); }
    int activeIndex() const { return m_activeIndex; }
    std::optional<TunnelConfig> activeConfig() const;
    QSet<QString> favorites() const { return m_favorites; }
    QSet<QString> managedKeys() const { return m_managedKeys; }
    QMap<int, int> latencies() const { return m_latencies; }

    QCoro::Task<> selectConfig(int index);
    QCoro::Task<> addConfig(TunnelConfig config);
    QCoro::Task<> syncManagedConfigs(QList<TunnelConfig> incoming);
    bool isManaged(const QString &server) const { return m_managedKeys.contains(server); }
    QCoro::Task<> pingAllServers();
    static QString configLabel(const TunnelConfig &config);
    QCoro::Task<> resetAccountState();

    // QML-facing forms.
    QString errorText() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    bool hasStats() const { return m_stats.has_value(); }
    TunnelStats statsOrEmpty() const { return m_stats.value_or(TunnelStats()); }
    QDateTime connectedSinceOrNull() const { return m_connectedSince.value_or(QDateTime()); }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _doConnect(std::optional<SplitTunnelRules> splitRules);
    QCoro::Task<> _doDisconnect();
    void onStats(const TunnelStats &stats);
    void _startConnectivityMonitor();
    void _stopConnectivityMonitor();
    QCoro::Task<> monitorTick();
    QCoro::Task<> _handleWake(QString reason);
    void onSystemEvent(SystemEvent event);
    QCoro::Task<> _refreshAutostart();
    void _sortByFavorites();
    QCoro::Task<> _persist();
    bool validIndex(int index) const { return index >= 0 && index < m_configs.size(); }
    void setState(State state) { m_state = state; }
    void notify() { Q_EMIT changed(); }

    Preferences &m_preferences;
    SecureStore &m_secureStore;
    TunnelConfigStore m_store;
    Timing m_timing;
    Resolver m_resolver;
    Clock &m_clock;

    State m_state = State::Disconnected;
    std::optional<TunnelStats> m_stats;
    std::optional<QDateTime> m_connectedSince;
    std::optional<QString> m_error;
    QList<TunnelConfig> m_configs;
    int m_activeIndex = -1;
    QSet<QString> m_favorites;
    QSet<QString> m_managedKeys;
    QMap<int, int> m_latencies;
    bool m_killSwitch = false;
    bool m_autoConnect = false;
    QString m_tlsFingerprintOverride;
    bool m_disableIpv6 = true;
    bool m_systemKillSwitch = false;
    QString m_dnsUpstream = kDefaultDnsUpstream.toString();
    bool m_autostart = false;
    bool m_desktopVpnEnabled = false;
    QString m_biometricConnectReason = QStringLiteral("Authenticate to connect Quorvi VPN");
    ConnectErrorHandler m_onConnectError;
    QPointer<SplitTunnelProvider> m_splitTunnel;
    ConnectAuthenticator *m_lock = nullptr;

    std::shared_ptr<SharedOperation> m_pendingConnect;
    std::shared_ptr<SharedOperation> m_pendingDisconnect;
    std::unique_ptr<TunnelStatsStream> m_statsSubscription;
    QMetaObject::Connection m_eventsSubscription;
    std::unique_ptr<QTimer> m_connectivityTimer;
    bool m_networkLost = false;
    bool m_wakeRecovering = false;
    bool m_pendingAutoConnect = false;
    QTimer m_firstPing;
};

// The default monitor lookup: the reserved example domain through the system resolver.
TunnelProvider::Resolver systemResolver();

} // namespace quorvi
