// The development engine's state and operations behind the C exports. One mutex guards the state
// and is never held while waiting on the network; starts and stops are serialised among themselves
// by a second mutex so that two of them never build or tear down a proxy at the same time.
#pragma once

#include "json.h"
#include "policy.h"
#include "socks_proxy.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quorvi::devkit {

class Engine
{
public:
    // The one engine of the process. It is never destroyed (calls may still be running while the
    // library is unloaded); shutDown() stops its work instead.
    static Engine &instance();

    std::string start(const std::string &configJson, bool desktop);
    std::string stop();
    std::string stats();
    std::string connectionState();
    std::string listenAddress();
    std::string setKillSwitch(bool enabled);
    std::string setDnsUpstream(const std::string &upstream);
    std::string installAutostart();
    std::string uninstallAutostart();
    bool isAutostartInstalled();
    std::string recoverNetworking();
    std::string testConnection(const std::string &server, const std::string &transport,
                               const std::string &psk, bool full);
    std::string policyStatus();
    std::string refreshPolicy();
    std::string setPolicyCategoryEnabled(const std::string &code, bool enabled);
    std::string clearPolicyCategoryOverride(const std::string &code);
    std::string setUserPolicyOverlay(bool disabled, const std::string &overlayJson);
    std::string control(const std::string &commandJson);

    // Wakes every waiting start and stops the proxy. Called when the library goes away.
    void shutDown();

private:
    Engine() = default;

    std::string stateJsonLocked() const;
    static void applySpeedTestUpstream(SocksProxy &proxy, const std::string &upstream);
    std::string connectionStateLocked() const;
    std::string failStart(const std::string &error);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::mutex m_lifecycle;

    // The running tunnel.
    std::shared_ptr<SocksProxy> m_proxy;
    std::string m_server;
    std::string m_transport;
    std::chrono::steady_clock::time_point m_startedAt;

    bool m_killSwitch = false;
    std::string m_dnsUpstream;
    Policy m_policy;

    // Every stop (and the shutdown) moves this on; a start that sees it move gives up.
    std::atomic<std::uint64_t> m_stopGeneration { 0 };
    std::uint64_t m_resetGeneration = 0;
    std::atomic<bool> m_shuttingDown { false };

    // Development controls and counters.
    std::int64_t m_startDelayMs = 0;
    std::int64_t m_stopDelayMs = 0;
    std::int64_t m_testDelayMs = 0;
    std::string m_startError;
    std::string m_autostartError;
    std::string m_connectionStateOverride;
    std::deque<std::string> m_statsScript;
    int m_speedTestSecondMs = 1000;
    // "host:port" of a real measuring server, or "" to answer the measuring ports in the proxy.
    std::string m_speedTestUpstream;
    int m_maxPendingHandshakes = SocksProxy::DefaultMaxPendingHandshakes;
    int m_handshakeTimeoutMs = SocksProxy::DefaultHandshakeTimeoutMs;
    // Tunnel calls entered and not returned yet: a test waits for none before it reads the state.
    std::atomic<int> m_callsInFlight { 0 };
    // Starts under way, and the most there were at once since the last reset.
    std::atomic<int> m_startsInFlight { 0 };
    std::atomic<int> m_startsInFlightPeak { 0 };
    std::int64_t m_startCalls = 0;
    std::int64_t m_stopCalls = 0;
    std::int64_t m_recoverCalls = 0;
    std::int64_t m_testCalls = 0;
    std::optional<json::Value> m_lastConfig;
};

} // namespace quorvi::devkit
