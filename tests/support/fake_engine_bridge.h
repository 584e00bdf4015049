#pragma once

#include "core/async.h"
#include "core/errors.h"
#include "engine/engine_bridge.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

// An engine for faults the development engine cannot produce on demand: a start that throws
// something other than an engine error, a stop that throws, statistics set by the test, server tests
// that finish when the test says so, a connection state of the test's choosing (or one that cannot
// be read), and a record of the policy overlays handed over. Everything not set up behaves like a
// healthy engine.
class FakeEngineBridge : public quorvi::EngineBridge
{
public:
    // The start: none for success, an error text, or (when `startThrows` is set) that exception.
    std::optional<QString> startResult;
    std::function<void()> startThrows;
    std::function<void()> stopThrows;
    // A start that does not return until releaseStart() (to run into the time-out).
    bool holdStart = false;
    void releaseStart() { m_startRelease->settle(); }
    // A stop that does not return until releaseStop() (a hung engine).
    bool holdStop = false;
    void releaseStop() { m_stopRelease->settle(); }
    // A network repair that does not return until releaseStop() either.
    bool holdRecover = false;
    int recoverCalls = 0;
    // What getStats() returns on every tick.
    std::optional<quorvi::TunnelStats> stats;
    // When set, testConnection waits for completeTest() of its server; otherwise it answers at once
    // with `latencies` (or -1 with "refused").
    bool holdTests = false;
    QHash<QString, int> latencies;

    // What getConnectionState() reports; none: what the statistics say. With `connectionStateFails`
    // it throws, as an engine that is not loaded does.
    std::optional<QString> connectionState;
    bool connectionStateFails = false;
    // Every overlay handed over, in order.
    QList<std::pair<bool, QString>> overlays;

    // The autostart entry, and every install (true) or removal (false) asked for, in order. With
    // `holdAutostart` a change takes effect only at releaseAutostart().
    bool autostartInstalled = false;
    QList<bool> autostartCalls;
    bool holdAutostart = false;
    // Lets every held autostart change end, the newest first (as two calls on a busy worker pool
    // may).
    void releaseAutostart()
    {
        const QList<std::shared_ptr<quorvi::SettleNotifier>> held = std::exchange(m_heldAutostart, {});
        for (auto it = held.crbegin(); it != held.crend(); ++it) {
            (*it)->settle();
        }
    }

    // Whether a tunnel runs: brought up by a start that succeeds (a held one when it returns), ended
    // by a stop.
    bool tunnelRunning() const { return *m_running; }

    int startCalls = 0;
    // The configuration text handed to each start, in order.
    QStringList startedConfigs;
    int stopCalls = 0;
    QStringList testedServers;
    QList<bool> killSwitchCalls;

    // Finishes every held test of `server` with a latency (or -1 and an error).
    void completeTest(const QString &server, int latencyMs)
    {
        const QList<std::shared_ptr<Held>> held = m_held.take(server);
        if (held.isEmpty()) {
            qFatal("no test of %s is held", qPrintable(server));
        }
        for (const auto &test : held) {
            test->result.latencyMs = latencyMs;
            if (latencyMs < 0) {
                test->result.error = QStringLiteral("refused");
            }
            test->notifier.settle();
        }
    }
    bool isHeld(const QString &server) const { return m_held.contains(server); }
    QStringList heldServers() const { return m_held.keys(); }

    QCoro::Task<Outcome> startTunnel(QString json) override
    {
        startedConfigs.append(json);
        return heldStart();
    }
    QCoro::Task<Outcome> startDesktopVPN(QString json) override
    {
        startedConfigs.append(json);
        return heldStart();
    }
    QCoro::Task<Outcome> stopTunnel() override
    {
        ++stopCalls;
        if (stopThrows) {
            stopThrows();
        }
        *m_running = false;
        if (holdStop && !m_stopRelease->isSettled()) {
            // Touches nothing of this object once released, so it may outlive the fake.
            const auto release = m_stopRelease;
            co_await qCoro(release.get(), &quorvi::SettleNotifier::settled);
        }
        co_return std::nullopt;
    }
    QCoro::Task<Outcome> setKillSwitch(bool enabled) override
    {
        killSwitchCalls.append(enabled);
        co_return std::nullopt;
    }
    QCoro::Task<Outcome> setDnsUpstream(QString) override { co_return std::nullopt; }
    QCoro::Task<Outcome> installAutostart() override { co_return co_await changeAutostart(true); }
    QCoro::Task<Outcome> uninstallAutostart() override { co_return co_await changeAutostart(false); }
    QCoro::Task<Outcome> refreshPolicy() override { co_return std::nullopt; }
    QCoro::Task<> recoverNetworking() override
    {
        ++recoverCalls;
        if (holdRecover && !m_stopRelease->isSettled()) {
            const auto release = m_stopRelease;
            co_await qCoro(release.get(), &quorvi::SettleNotifier::settled);
        }
    }
    QCoro::Task<quorvi::ConnectionTestResult> testConnection(QString server, QString, QString, QString,
                                                             QString) override
    {
        testedServers.append(server);
        if (!holdTests) {
            quorvi::ConnectionTestResult result;
            result.latencyMs = latencies.value(server, -1);
            if (result.latencyMs < 0) {
                result.error = QStringLiteral("refused");
            }
            co_return result;
        }
        auto held = std::make_shared<Held>();
        m_held[server].append(held);
        co_await qCoro(&held->notifier, &quorvi::SettleNotifier::settled);
        co_return held->result;
    }

    std::optional<quorvi::TunnelStats> getStats() override { return stats; }
    QString getConnectionState() override
    {
        if (connectionStateFails) {
            throw quorvi::Error(QStringLiteral("engine not loaded"));
        }
        if (connectionState) {
            return *connectionState;
        }
        return stats && stats->connected ? stats->connState : QString();
    }
    QString getListenAddr() override { return {}; }
    QString getPolicyStatus() override { return QStringLiteral("{}"); }
    Outcome setPolicyCategoryEnabled(const QString &, bool) override { return std::nullopt; }
    Outcome clearPolicyCategoryOverride(const QString &) override { return std::nullopt; }
    Outcome setUserPolicyOverlay(bool disabled, const QString &overlayJson) override
    {
        overlays.append({ disabled, overlayJson });
        return std::nullopt;
    }
    bool isAutostartInstalled() override { return autostartInstalled; }
    bool isLibraryLoaded() override { return true; }

private:
    struct Held
    {
        quorvi::SettleNotifier notifier;
        quorvi::ConnectionTestResult result;
    };

    // With `holdStart` set the start returns only once releaseStart() was called; it touches nothing
    // of this object after that, so a held start may outlive the fake.
    QCoro::Task<Outcome> heldStart()
    {
        if (holdStart && !m_startRelease->isSettled()) {
            ++startCalls;
            const auto release = m_startRelease;
            const auto running = m_running;
            const Outcome result = startResult;
            co_await qCoro(release.get(), &quorvi::SettleNotifier::settled);
            if (!result) {
                *running = true;
            }
            co_return result;
        }
        co_return start();
    }

    QCoro::Task<Outcome> changeAutostart(bool install)
    {
        autostartCalls.append(install);
        if (holdAutostart) {
            const auto release = std::make_shared<quorvi::SettleNotifier>();
            m_heldAutostart.append(release);
            co_await qCoro(release.get(), &quorvi::SettleNotifier::settled);
        }
        autostartInstalled = install;
        co_return std::nullopt;
    }

    Outcome start()
    {
        ++startCalls;
        if (startThrows) {
            startThrows();
        }
        if (!startResult) {
            *m_running = true;
        }
        return startResult;
    }

    QHash<QString, QList<std::shared_ptr<Held>>> m_held;
    QList<std::shared_ptr<quorvi::SettleNotifier>> m_heldAutostart;
    std::shared_ptr<quorvi::SettleNotifier> m_startRelease = std::make_shared<quorvi::SettleNotifier>();
    std::shared_ptr<quorvi::SettleNotifier> m_stopRelease = std::make_shared<quorvi::SettleNotifier>();
    std::shared_ptr<bool> m_running = std::make_shared<bool>(false);
};
