#pragma once

#include "core/connect_authenticator.h"
#include "engine/tunnel_stats.h"
#include "platform/system_event_service.h"
#include "tunnel/connectivity_monitor.h"
#include "tunnel/server_list.h"
#include "tunnel/split_tunnel_provider.h"
#include "tunnel/tunnel_config.h"
#include "tunnel/tunnel_config_store.h"
#include "tunnel/tunnel_settings.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class Clock;
class EngineBridge;
class Preferences;
class SecureStore;
class SharedOperation;
class TunnelStatsStream;

// The one app-wide model that owns the tunnel: its state and every transition (connect and disconnect
// serialised against each other, the start time-out, the statistics poll, the network-loss monitor,
// recovery after a wake, one automatic connect after start). Its parts are models of their own: the
// stored settings (`settings`) and the configured servers with the active one and their latencies
// (`servers`). The operations on those parts that change the tunnel's behaviour stay reachable here
// under their names and forward to them.
class TunnelProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool reconnecting READ isReconnecting NOTIFY reconnectingChanged)
    Q_PROPERTY(ErrorKind errorKind READ errorKind NOTIFY errorChanged)
    Q_PROPERTY(QString errorDetails READ errorDetails NOTIFY errorChanged)
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY statsChanged)
    Q_PROPERTY(quorvi::TunnelStats stats READ statsOrEmpty NOTIFY statsChanged)
    Q_PROPERTY(QDateTime connectedSince READ connectedSinceOrNull NOTIFY connectedSinceChanged)
    Q_PROPERTY(quorvi::TunnelSettings *settings READ settingsObject CONSTANT)
    Q_PROPERTY(quorvi::ServerList *servers READ serversObject CONSTANT)

public:
    enum class State { Disconnected, Connecting, Connected, Disconnecting, Error };
    Q_ENUM(State)

    // What went wrong last; `errorDetails` carries what goes with it:
    //   NoServerSelected     connect without a valid active configuration; no details
    //   BiometricCanceled    the biometric check before a connect was refused; no details
    //   NoNetworkPermission  the system refused the tunnel (not produced on this platform); no details
    //   StartTimeout         the engine start did not return in time; the time-out in seconds ("20")
    //   StartFailed          the engine refused the start; the engine's text
    //   Unexpected           the start failed with an exception; its text
    //   TunnelDown           the engine reported the running tunnel down and not coming back, or
    //                        still reconnecting after `reconnectLimit`; the engine's connection
    //                        state, when it gave one
    //   EngineNotResponding  the engine did not finish a stop in time; the time-out in seconds
    //   EngineMissing        the engine library could not be opened (missing or damaged); the
    //                        loader's text stays in the log, the details are empty
    enum class ErrorKind {
        None,
        NoServerSelected,
        BiometricCanceled,
        NoNetworkPermission,
        StartTimeout,
        StartFailed,
        Unexpected,
        TunnelDown,
        EngineNotResponding,
        EngineMissing
    };
    Q_ENUM(ErrorKind)

    // Periods and limits; tests shorten them.
    struct Timing
    {
        std::chrono::milliseconds startTimeout = std::chrono::seconds(20);
        std::chrono::milliseconds stopTimeout = std::chrono::seconds(10);
        std::chrono::milliseconds statsInterval = std::chrono::seconds(1);
        std::chrono::milliseconds monitorInterval = std::chrono::seconds(5);
        std::chrono::milliseconds firstPingDelay = std::chrono::seconds(3);
        std::chrono::milliseconds pingTimeout = std::chrono::seconds(15);
        // How long the engine may spend re-establishing a tunnel that was up before the tunnel is
        // taken as down. The engine's own reconnect after a network change or a server restart
        // takes a few seconds; half a minute leaves room for a slow handshake or two without
        // leaving the user for long with a window that says "reconnecting" while nothing passes.
        std::chrono::milliseconds reconnectLimit = std::chrono::seconds(30);
    };

    using Resolver = ConnectivityMonitor::Resolver;
    // The failed-connect callback: the failure's text (the engine's text, "TIMEOUT: ...",
    // "EXCEPTION: ..."), server address and TLS name of the active config.
    using ConnectErrorHandler = std::function<void(const QString &error, std::optional<QString> serverAddr,
                                                   std::optional<QString> sni)>;

    // Everything beside the two stores has a production default.
    struct Options
    {
        EngineBridge *engine = nullptr; // null: the engine library (QuorviBridge)
        Timing timing {};
        Resolver resolver {}; // null: the system resolver
        Clock *clock = nullptr; // null: the system clock
        // The split-tunnel rules a connect without rules of its own takes; none: no rules.
        SplitTunnelProvider *splitTunnel = nullptr;
        // The biometric check before a connect; none: no check.
        ConnectAuthenticator *lock = nullptr;
        // Told of every failed connect; null: nobody.
        ConnectErrorHandler onConnectError {};
    };

    TunnelProvider(Preferences &preferences, SecureStore &secureStore, Options options,
                   QObject *parent = nullptr);
    // With the production defaults.
    TunnelProvider(Preferences &preferences, SecureStore &secureStore, QObject *parent = nullptr);
    ~TunnelProvider() override;

    State state() const { return m_state; }
    // True while the engine re-establishes a tunnel that was up (the state is then "connecting").
    bool isReconnecting() const { return m_reconnecting; }
    ErrorKind errorKind() const { return m_errorKind; }
    QString errorDetails() const { return m_errorDetails; }
    const std::optional<TunnelStats> &stats() const { return m_stats; }
    const std::optional<QDateTime> &connectedSince() const { return m_connectedSince; }

    TunnelSettings &settings() { return *m_settings; }
    const TunnelSettings &settings() const { return *m_settings; }
    ServerList &servers() { return *m_servers; }
    const ServerList &servers() const { return *m_servers; }

    QCoro::Task<> connect(std::optional<SplitTunnelRules> splitRules = std::nullopt);
    QCoro::Task<> disconnect();
    QCoro::Task<> toggle();
    QCoro::Task<> tryAutoConnect();
    QCoro::Task<> loadConfig();
    // Listens to the system events of `service` (the process-wide one when null).
    void bindSystemEvents(SystemEventService *service = nullptr);
    void dispose();

    // Settings (see TunnelSettings); the kill switch reaches the engine at once, connected or not,
    // the DNS upstream reaches a running tunnel at once, both also when storing them fails (the
    // StoreError is rethrown after the engine was told), a DNS upstream that is no address is refused
    // with FormatError and reaches neither; a failed autostart change is announced
    // with `autostartFailed` and leaves the state and the error alone;
    // autostart goes through the engine first: its changes reach the engine one at a time, in the
    // order they were asked for, and one that a newer change replaced before its turn is dropped.
    QCoro::Task<> setKillSwitch(bool value);
    QCoro::Task<> setAutoConnect(bool value);
    QCoro::Task<> setDnsUpstream(QString value);
    QCoro::Task<> setAutostart(bool value);
    QCoro::Task<> setDisableIPv6(bool value);
    QCoro::Task<> setSystemKillSwitch(bool value);
    QCoro::Task<> setTlsFingerprintOverride(QString value);
    void setDesktopVpnEnabled(bool value);

    // The list (see ServerList).
    QCoro::Task<> selectConfig(int index);
    QCoro::Task<bool> addConfig(TunnelConfig config,
                                ServerList::Activation activation = ServerList::Activation::WhenNoneActive);
    QCoro::Task<> syncManagedConfigs(QList<TunnelConfig> incoming);
    QCoro::Task<> pingAllServers();
    QCoro::Task<> resetAccountState();

    // The time-out text of a start call: "TIMEOUT: startTunnel did not return in 20s".
    static QString timeoutText(const QString &call, std::chrono::milliseconds timeout);
    // Seconds as shown in texts: "20" for 20 s, "0.3" for 300 ms.
    static QString secondsText(std::chrono::milliseconds duration);

    // QML-facing forms.
    bool hasStats() const { return m_stats.has_value(); }
    TunnelStats statsOrEmpty() const { return m_stats.value_or(TunnelStats()); }
    QDateTime connectedSinceOrNull() const { return m_connectedSince.value_or(QDateTime()); }
    TunnelSettings *settingsObject() const { return m_settings.get(); }
    ServerList *serversObject() const { return m_servers.get(); }

Q_SIGNALS:
    void stateChanged();
    void reconnectingChanged();
    void errorChanged();
    // Every statistics snapshot (about once a second while connected), and their end.
    void statsChanged();
    void connectedSinceChanged();
    // The engine refused a change of "start with the system"; the switch is back to what the
    // engine holds. `details` is the engine's text.
    void autostartFailed(const QString &details);

private:
    struct StartRace;
    QCoro::Task<> doConnect(std::optional<SplitTunnelRules> splitRules);
    void forgetFinishedOperations();
    QCoro::Task<> doDisconnect();
    void onStats(const TunnelStats &stats);
    void onNetworkRecovered();
    QCoro::Task<> handleTunnelDown(QString engineState);
    void setReconnecting(bool reconnecting);
    void onReconnectLimit();
    // Waits for an engine start, records its outcome in `race` and, when the connect gave up on it
    // before it returned (`race->abandoned`) and it succeeded after all, stops what it started.
    static QCoro::Task<> runStart(QCoro::Task<std::optional<QString>> start, std::shared_ptr<StartRace> race,
                                  QPointer<TunnelProvider> provider);
    QCoro::Task<> stopLateStart(quint64 start);
    // Moves a running tunnel to the server the list now shows as active (another one after an
    // account's list changed, or none), once nothing else is under way.
    QCoro::Task<> followActiveServer();
    // Tells the engine the kill switch setting; changes made meanwhile follow in order.
    QCoro::Task<> syncKillSwitch();
    // Tells a running tunnel the DNS upstream setting when it differs from what the engine holds;
    // one call at a time, changes made meanwhile follow.
    QCoro::Task<> syncDnsUpstream();
    // Stops the engine's tunnel within the stop time-out; false when it did not return in time.
    QCoro::Task<bool> stopEngine();
    QCoro::Task<> handleWake(QString reason);
    void onSystemEvent(SystemEvent event);
    void refreshAutostart();
    void setState(State state);
    void setError(ErrorKind kind, const QString &details = {});
    void setConnectedSince(std::optional<QDateTime> since);
    void setStats(std::optional<TunnelStats> stats);
    bool hasActiveConfig() const { return m_servers->activeConfig().has_value(); }

    EngineBridge &m_engine;
    Timing m_timing;
    Clock &m_clock;
    TunnelConfigStore m_store;
    std::unique_ptr<TunnelSettings> m_settings;
    std::unique_ptr<ServerList> m_servers;
    std::unique_ptr<ConnectivityMonitor> m_monitor;

    State m_state = State::Disconnected;
    bool m_reconnecting = false;
    QTimer m_reconnectLimit;
    ErrorKind m_errorKind = ErrorKind::None;
    QString m_errorDetails;
    std::optional<TunnelStats> m_stats;
    std::optional<QDateTime> m_connectedSince;
    // What the last logged statistics said.
    bool m_loggedStatsConnected = false;
    QString m_loggedStatsState;
    ConnectErrorHandler m_onConnectError;
    QPointer<SplitTunnelProvider> m_splitTunnel;
    ConnectAuthenticator *m_lock = nullptr;

    std::shared_ptr<SharedOperation> m_pendingConnect;
    std::shared_ptr<SharedOperation> m_pendingDisconnect;
    // The latest autostart change (finished once it has reached the engine) and how many were
    // asked for.
    std::shared_ptr<SharedOperation> m_autostartChange;
    quint64 m_autostartRequests = 0;
    // Engine starts issued so far; a start that returns late is stopped only when no newer one
    // followed it (a newer start replaces whatever it brought up).
    quint64 m_startsIssued = 0;
    // The stop of a start that returned late: the next start waits for it.
    std::shared_ptr<SharedOperation> m_lateStartStop;
    // The latest engine start, and the latest engine stop (finished once the engine's call has
    // returned, which may be after its time-out): a new start waits for both, so that the engine
    // runs one start at a time and no stop still under way ends the tunnel a new start brings up.
    std::shared_ptr<StartRace> m_lastStart;
    std::shared_ptr<SharedOperation> m_stopInFlight;
    // The kill switch on its way to the engine, and whether the engine could not be reached the
    // last time it was told (it is told again once it can be).
    std::shared_ptr<SharedOperation> m_killSwitchSync;
    bool m_killSwitchUndelivered = false;
    // The DNS upstream on its way to a running tunnel, and the one the tunnel holds.
    std::shared_ptr<SharedOperation> m_dnsSync;
    QString m_engineDns;
    std::unique_ptr<TunnelStatsStream> m_statsSubscription;
    QMetaObject::Connection m_eventsSubscription;
    bool m_wakeRecovering = false;
    bool m_tunnelDownHandling = false;
    bool m_pendingAutoConnect = false;
    // The server of the tunnel that runs (while connected).
    QString m_runningServer;
    bool m_followingServer = false;
};

} // namespace quorvi
