#pragma once

#include "engine/connection_test_result.h"
#include "engine/tunnel_stats.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

// A subscription to the engine's statistics: once started it reads the statistics every interval on
// the UI thread and emits each snapshot, skipping ticks that gave none. Destroying it cancels it.
class TunnelStatsStream : public QObject
{
    Q_OBJECT

public:
    using Reader = std::function<std::optional<TunnelStats>()>;

    TunnelStatsStream(std::chrono::milliseconds interval, Reader reader, QObject *parent = nullptr);

Q_SIGNALS:
    void snapshot(const quorvi::TunnelStats &stats);

private:
    void tick();
    QTimer m_timer;
    Reader m_reader;
};

// What the rest of the client calls to drive the tunnel engine. The production implementation is
// QuorviBridge over the engine library; tests can put a fake in its place for faults the
// development engine cannot produce on demand. Calls that may block (start, stop, kill switch, DNS,
// autostart changes, policy refresh, networking repair, connection tests) run as one task on a
// background worker and are awaited; quick reads run on the calling (UI) thread.
//
// An ok-or-error result is std::nullopt for success and the engine's error text otherwise.
// Configurations travel as the JSON text that the engine's start functions take.
class EngineBridge
{
public:
    using Outcome = std::optional<QString>;

    virtual ~EngineBridge() = default;

    // Worker calls. The two starts never throw: a failure becomes the error text.
    virtual QCoro::Task<Outcome> startTunnel(QString configJson) = 0;
    virtual QCoro::Task<Outcome> startDesktopVPN(QString configJson) = 0;
    // These throw EngineError when the library or the export is missing.
    virtual QCoro::Task<Outcome> stopTunnel() = 0;
    virtual QCoro::Task<Outcome> setKillSwitch(bool enabled) = 0;
    virtual QCoro::Task<Outcome> setDnsUpstream(QString upstream) = 0;
    virtual QCoro::Task<Outcome> installAutostart() = 0;
    virtual QCoro::Task<Outcome> uninstallAutostart() = 0;
    virtual QCoro::Task<Outcome> refreshPolicy() = 0;
    // Logs a failure and returns normally.
    virtual QCoro::Task<> recoverNetworking() = 0;
    // Never throws: a failure is latency -1 with the failure's text. With transport "obfs" and a
    // pre-shared key the five-argument test is used.
    virtual QCoro::Task<ConnectionTestResult> testConnection(QString server, QString sni, QString fingerprint,
                                                             QString psk = {}, QString transport = {})
        = 0;

    // UI-thread calls.
    virtual std::optional<TunnelStats> getStats() = 0; // none for "", "{}" or any failure
    virtual QString getConnectionState() = 0; // throws
    virtual QString getListenAddr() = 0; // "" on any failure
    virtual QString getPolicyStatus() = 0; // throws
    virtual Outcome setPolicyCategoryEnabled(const QString &categoryId, bool enabled) = 0; // throws
    virtual Outcome clearPolicyCategoryOverride(const QString &categoryId) = 0; // throws
    virtual Outcome setUserPolicyOverlay(bool disabled, const QString &overlayJson) = 0; // failure text
    virtual bool isAutostartInstalled() = 0; // throws
    // Whether the engine library could be opened (it is opened on first use, at most once).
    virtual bool isLibraryLoaded() = 0;

    // Reads getStats() every interval.
    std::unique_ptr<TunnelStatsStream> statsStream(std::chrono::milliseconds interval
                                                   = std::chrono::seconds(1));
};

} // namespace quorvi
