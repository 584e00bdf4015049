#pragma once

#include "engine/engine_bridge.h"

#include <chrono>

namespace quorvi {

// The production engine bridge: the engine library through QuorviFFI, blocking calls as one task on
// the worker pool, with the "[quorvi-ffi] " and "[quorvi-bridge] " log lines. The behaviour of
// each call is described on EngineBridge.
class QuorviBridge final : public EngineBridge
{
public:
    // The process-wide bridge.
    static QuorviBridge &instance();

    // How long start-up waits for the network repair of an earlier run.
    static constexpr std::chrono::milliseconds kStartupRepairLimit = std::chrono::seconds(10);
    // Runs `engine`'s network repair for at most `limit`; false (and a log line) when it did not
    // finish in time. The repair then goes on unobserved.
    static QCoro::Task<bool> recoverNetworkingWithin(EngineBridge &engine, std::chrono::milliseconds limit);

    QCoro::Task<Outcome> startTunnel(QString configJson) override;
    bool isLibraryLoaded() override;
    QCoro::Task<Outcome> startDesktopVPN(QString configJson) override;
    QCoro::Task<Outcome> stopTunnel() override;
    QCoro::Task<Outcome> setKillSwitch(bool enabled) override;
    QCoro::Task<Outcome> setDnsUpstream(QString upstream) override;
    QCoro::Task<Outcome> installAutostart() override;
    QCoro::Task<Outcome> uninstallAutostart() override;
    QCoro::Task<Outcome> refreshPolicy() override;
    QCoro::Task<> recoverNetworking() override;
    QCoro::Task<ConnectionTestResult> testConnection(QString server, QString sni, QString fingerprint,
                                                     QString psk = {}, QString transport = {}) override;

    std::optional<TunnelStats> getStats() override;
    QString getConnectionState() override;
    QString getListenAddr() override;
    QString getPolicyStatus() override;
    Outcome setPolicyCategoryEnabled(const QString &categoryId, bool enabled) override;
    Outcome clearPolicyCategoryOverride(const QString &categoryId) override;
    Outcome setUserPolicyOverlay(bool disabled, const QString &overlayJson) override;
    bool isAutostartInstalled() override;

    // The empty text is success; anything else is the error.
    static Outcome nullify(const QString &result);
    // Decodes a connection test's JSON text.
    static ConnectionTestResult decodeTestResult(const QString &text);
};

} // namespace quorvi
