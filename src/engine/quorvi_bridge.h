#pragma once

#include "engine/connection_test_result.h"
#include "engine/tunnel_stats.h"
#include "tunnel/tunnel_config.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace quorvi {

// A subscription to the engine's statistics: once started it reads the statistics every interval on
// the UI thread and emits each snapshot, skipping ticks that gave none. Destroying it cancels it.
class TunnelStatsStream : public QObject
{
    Q_OBJECT

public:
    explicit TunnelStatsStream(std::chrono::milliseconds interval, QObject *parent = nullptr);

Q_SIGNALS:
    void snapshot(const quorvi::TunnelStats &stats);

private:
    void tick();
    QTimer m_timer;
};

// What the rest of the client calls to drive the engine. Calls that may block (start, stop, kill
// switch, DNS, autostart changes, policy refresh, networking repair, connection tests) run as one
// task on a background worker and are awaited; quick reads run on the calling (UI) thread.
//
// An ok-or-error result is std::nullopt for success and the engine's error text otherwise.
class QuorviBridge
{
public:
    using Outcome = std::optional<QString>;

    // Worker calls. The two starts never throw: a failure becomes the error text.
    static QCoro::Task<Outcome> startTunnel(TunnelConfig config);
    static QCoro::Task<Outcome> startDesktopVPN(TunnelConfig config);
    // These throw EngineError when the library or the export is missing.
    static QCoro::Task<Outcome> stopTunnel();
    static QCoro::Task<Outcome> setKillSwitch(bool enabled);
    static QCoro::Task<Outcome> setDnsUpstream(QString upstream);
    static QCoro::Task<Outcome> installAutostart();
    static QCoro::Task<Outcome> uninstallAutostart();
    static QCoro::Task<Outcome> refreshPolicy();
    // Logs a failure and returns normally.
    static QCoro::Task<> recoverNetworking();
    // Never throws: a failure is latency -1 with the failure's text. With transport "obfs" and a
    // pre-shared key the five-argument test is used.
    static QCoro::Task<ConnectionTestResult> testConnection(QString server, QString sni, QString fingerprint,
                                                            QString psk = {}, QString transport = {});

    // UI-thread calls.
    static std::optional<TunnelStats> getStats();        // none for "", "{}" or any failure
    static QString getConnectionState();                 // throws
    static QString getListenAddr();                      // "" on any failure
    static QString getPolicyStatus();                    // throws
    static Outcome setPolicyCategoryEnabled(const QString &categoryId, bool enabled); // throws
    static Outcome clearPolicyCategoryOverride(const QString &categoryId);            // throws
    static Outcome setUserPolicyOverlay(bool disabled, const QString &overlayJson);   // failure text
    static bool isAutostartInstalled();                  // throws

    static std::unique_ptr<TunnelStatsStream> statsStream(
        std::chrono::milliseconds interval = std::chrono::seconds(1));

    // The empty text is success; anything else is the error.
    static Outcome nullify(const QString &result);
    // Decodes a connection test's JSON text.
    static ConnectionTestResult decodeTestResult(const QString &text);
};

} // namespace quorvi
