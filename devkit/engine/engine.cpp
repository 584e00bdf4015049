/*
 * Runs one local proxy as the tunnel and answers in strings: an empty text for success, an error
 * text, or JSON. A start passes through an optional delay, teardown of the old proxy, config
 * checks and a TCP probe before its proxy is published in m_proxy, which the status calls read
 * under m_mutex. Stops cancel starts by moving m_stopGeneration on, which a start compares with
 * the value it took on entry. Where both mutexes are needed, m_lifecycle is taken first and
 * m_mutex inside it. control() changes the delays, forced errors and limits that the other calls
 * obey.
 */
#include "engine.h"

#include "autostart.h"
#include "engine_log.h"
#include "net.h"
#include "socks_proxy.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>

namespace quorvi::devkit {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Upper limit for the reachability check inside start(), which holds m_lifecycle meanwhile, so a
// later start or stop can wait this long behind it.
constexpr auto ServerProbeWait = 3s;
constexpr auto TestConnectionWait = 5s;
constexpr const char *DefaultListen = "127.0.0.1:10800";
constexpr const char *StartCancelled = "start cancelled: the tunnel was stopped meanwhile";
constexpr const char *ShuttingDown = "the engine is shutting down";

// Reads an optional member of the configuration; absent and null give the fallback.
bool readText(const json::Value &config, const char *key, std::string &out, std::string *error)
{
    const json::Value *v = json::find(config, key);
    // Returning without touching out leaves whatever the caller put there, so the caller's initial
    // value is the default.
    if (!v || v->is_null())
        return true;
    if (!v->is_string()) {
        *error = std::string("invalid config: \"") + key + "\" must be a text";
        return false;
    }
    out = v->get<std::string>();
    return true;
}

// Follows the same rules as readText. Only a JSON boolean is accepted: 1 or "true" is an error,
// not a conversion.
bool readFlag(const json::Value &config, const char *key, bool &out, std::string *error)
{
    const json::Value *v = json::find(config, key);
    if (!v || v->is_null())
        return true;
    if (!v->is_boolean()) {
        *error = std::string("invalid config: \"") + key + "\" must be true or false";
        return false;
    }
    out = v->get<bool>();
    return true;
}

// An empty error is what marks success, so a caller must clear any leftover text first. Success
// gives {"latency_ms":12}, while failure gives -1 and the quoted error.
std::string testResult(std::int64_t latencyMs, const std::string &error)
{
    if (error.empty())
        return "{\"latency_ms\":" + std::to_string(latencyMs) + "}";
    return "{\"latency_ms\":-1,\"error\":" + json::quote(error) + "}";
}

const char *flag(bool value)
{
    return value ? "true" : "false";
}

// Members whose values are secrets: the pre-shared key and anything named like a password, token
// or key, on its own or as the last part of a name ("obfs_psk", "auth_token", "private_key").
bool isSecretName(std::string name)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::string_view secretWords[]
        = { "psk", "password", "passphrase", "secret", "token", "pin", "key" };
    // Only the part after the last underscore is compared, and it must match a whole word:
    // "obfs_psk" gives "psk" and matches, while "monkey" has no underscore, is compared whole and
    // does not.
    const std::size_t underscore = name.rfind('_');
    const std::string_view last = underscore == std::string::npos
        ? std::string_view(name)
        : std::string_view(name).substr(underscore + 1);
    return std::find(std::begin(secretWords), std::end(secretWords), last) != std::end(secretWords);
}

// A copy of a configuration that names its secrets without giving them: every secret member with
// a non-empty value reads "[redacted]", at any depth.
json::Value redacted(const json::Value &value)
{
    json::Value copy = value;
    if (copy.is_object()) {
        for (auto &[key, member] : copy.items()) {
            // Objects and arrays are not replaced as a whole but searched by the recursive call
            // below, so the report keeps the shape of the configuration.
            if (isSecretName(key) && !member.is_structured()) {
                // Null and "" stay visible, which lets a reader tell a secret that was not given
                // from one that was. Numbers and booleans count as given, so {"pin":0} is redacted
                // too.
                const bool empty = member.is_null()
                    || (member.is_string() && member.get_ref<const std::string &>().empty());
                if (!empty)
                    member = "[redacted]";
            } else {
                member = redacted(member);
            }
        }
    } else if (copy.is_array()) {
        for (json::Value &item : copy)
            item = redacted(item);
    }
    return copy;
}

// Counts a tunnel call for as long as it runs.
class InFlight
{
public:
    // Keeps a reference, so the counter must outlive this object. The destructor takes the count
    // back on each way out of the scope, early error returns included.
    explicit InFlight(std::atomic<int> &count)
        : m_count(count)
    {
        m_count.fetch_add(1);
    }
    ~InFlight() { m_count.fetch_sub(1); }
    // A copy would lower the counter a second time without having raised it.
    InFlight(const InFlight &) = delete;
    InFlight &operator=(const InFlight &) = delete;

private:
    std::atomic<int> &m_count;
};

} // namespace

Engine &Engine::instance()
{
    // The language guarantees a single initialisation even when several threads make the first
    // call together. Holding a plain pointer means no destructor runs at process exit.
    static Engine *engine = new Engine;
    return *engine;
}

// Logs the failure and hands the same text back, so a caller can return it directly. Some callers
// hold m_mutex here, so this must not take that mutex; logging uses a separate one.
std::string Engine::failStart(const std::string &error)
{
    logEvent("start failed: " + error);
    return error;
}

std::string Engine::start(const std::string &configJson, bool desktop)
{
    const InFlight inFlight(m_callsInFlight);
    const InFlight startInFlight(m_startsInFlight);
    // Raises the peak without a lock. A failed exchange reloads peak with the current value, so
    // the loop ends once this thread has stored its count or another has stored one at least as
    // high. With a peak of 2 and 3 starts running, 3 is stored.
    for (int peak = m_startsInFlightPeak.load(), now = m_startsInFlight.load();
         now > peak && !m_startsInFlightPeak.compare_exchange_weak(peak, now);) { }
    std::uint64_t generation = 0;
    std::string forcedError;
    {
        std::unique_lock lock(m_mutex);
        ++m_startCalls;
        // The value is taken under m_mutex, where stop() also moves it. A stop after this point
        // cancels this start, while one that came before does not.
        generation = m_stopGeneration.load();
        const std::uint64_t resetGeneration = m_resetGeneration;
        if (m_startDelayMs > 0) {
            const auto until = Clock::now() + std::chrono::milliseconds(m_startDelayMs);
            // A stop, a reset or the shutdown ends the delay early. A reset only cuts the wait
            // short and the start carries on, whereas the other two make it return below. A new
            // delay set meanwhile does not alter this deadline.
            m_wake.wait_until(lock, until, [&] {
                return m_stopGeneration.load() != generation || m_resetGeneration != resetGeneration
                    || m_shuttingDown.load();
            });
        }
        if (m_shuttingDown.load())
            return ShuttingDown;
        if (m_stopGeneration.load() != generation)
            return failStart(StartCancelled);
        // Read after the delay, so an error set or cleared by control() during the wait still
        // counts for this start.
        forcedError = m_startError;
    }

    // A start replaces the running tunnel whatever its outcome: after a failed start nothing runs.
    std::lock_guard lifecycle(m_lifecycle);
    std::shared_ptr<SocksProxy> previous;
    {
        std::lock_guard lock(m_mutex);
        // Waiting for m_lifecycle may have taken long enough for a stop to arrive. Leaving before
        // m_proxy is taken leaves the running proxy for that stop to tear down.
        if (m_stopGeneration.load() != generation)
            return failStart(StartCancelled);
        previous = std::move(m_proxy);
        m_proxy.reset();
        m_server.clear();
        m_transport.clear();
    }
    // The old proxy is stopped outside m_mutex so that status calls need not wait for it, but
    // still under m_lifecycle. It goes before the new one listens, since both may use the same
    // address.
    if (previous) {
        previous->stop();
        logEvent("tunnel stopped for a new start");
    }

    // Tested only after the teardown, so a forced failure also leaves nothing running. The
    // configuration is then not parsed and the last recorded one stays.
    if (!forcedError.empty())
        return failStart(forcedError);

    std::string error;
    const std::optional<json::Value> config = json::parse(configJson, &error);
    if (!config)
        return failStart("invalid config: " + error);
    if (!config->is_object())
        return failStart("invalid config: expected a JSON object");
    {
        // Recorded before its members are checked, so the state report also shows an object that
        // is rejected below. Text that is not a JSON object leaves the earlier record in place.
        std::lock_guard lock(m_mutex);
        m_lastConfig = *config;
    }

    std::string server;
    std::string listen = DefaultListen;
    std::string transport = "tls";
    std::string dnsUpstream;
    bool killSwitch = false;
    // The chain stops at the first member of the wrong type, and error then holds the message for
    // that one. Absent members keep the defaults set above.
    if (!readText(*config, "server", server, &error) || !readText(*config, "listen", listen, &error)
        || !readText(*config, "transport", transport, &error)
        || !readText(*config, "dns_upstream", dnsUpstream, &error)
        || !readFlag(*config, "kill_switch", killSwitch, &error))
        return failStart(error);
    if (server.empty())
        return failStart("invalid config: the server address is empty");
    // An explicit "" is treated like an absent member.
    if (listen.empty())
        listen = DefaultListen;
    net::HostPort target;
    if (!net::parseHostPort(server, target, &error) || target.port == 0) {
        // A port of 0 can parse without an error text, so one is supplied here. If parsing already
        // gave a reason, that is kept.
        if (target.port == 0 && error.empty())
            error = "the port must not be 0";
        return failStart("invalid config: server address \"" + server + "\" is invalid: " + error);
    }

    // The server must at least accept a TCP connection.
    net::Interrupt interrupt;
    // Reads only atomics, so the connection attempt can be given up without taking m_mutex. The
    // server check would otherwise hold back a waiting stop for up to ServerProbeWait.
    interrupt.requested
        = [this, generation] { return m_stopGeneration.load() != generation || m_shuttingDown.load(); };
    int err = 0;
    net::Socket probe = net::connectHost(target.host, target.port, ServerProbeWait, interrupt, &err, &error);
    if (probe == net::InvalidSocket) {
        if (err == ECANCELED)
            return failStart(StartCancelled);
        return failStart("server " + server + " is unreachable: " + error);
    }
    // The connection only shows that the server answers; nothing is sent over it and the proxy
    // does not inherit it.
    net::closeFd(probe);

    std::shared_ptr<SocksProxy> proxy = SocksProxy::listen(listen, &error);
    if (!proxy)
        return failStart(error);
    {
        // control() can change these settings at any moment, hence the lock. They are applied
        // before start() so that the proxy begins with them.
        std::lock_guard lock(m_mutex);
        proxy->setSpeedTestSecond(m_speedTestSecondMs);
        applySpeedTestUpstream(*proxy, m_speedTestUpstream);
        proxy->setHandshakeLimits(m_maxPendingHandshakes, m_handshakeTimeoutMs);
    }
    proxy->start();

    {
        std::unique_lock lock(m_mutex);
        // The last check and the publishing below share one hold of m_mutex. A stop or shutdown
        // has therefore either moved the generation already and is seen here, or comes later and
        // finds the new proxy in m_proxy. This matters most for shutDown(), which does not wait
        // for m_lifecycle.
        if (m_stopGeneration.load() != generation || m_shuttingDown.load()) {
            // Released first because stopping the proxy must not hold up calls that need m_mutex.
            lock.unlock();
            proxy->stop();
            return failStart(StartCancelled);
        }
        m_proxy = proxy;
        m_server = server;
        m_transport = transport;
        m_startedAt = Clock::now();
        // The two settings treat an absent member differently: the kill switch takes the
        // configuration's value, false when absent, while the DNS upstream keeps its earlier value
        // unless a non-empty one is given.
        m_killSwitch = killSwitch;
        if (!dnsUpstream.empty())
            m_dnsUpstream = dnsUpstream;
    }
    // The desktop argument affects only this log text; the proxy is set up the same way in both
    // modes.
    logEvent("tunnel started: server=" + server + " transport=" + transport + " listen=" + proxy->address()
             + (desktop ? " mode=desktop" : " mode=proxy"));
    return {};
}

std::string Engine::stop()
{
    const InFlight inFlight(m_callsInFlight);
    {
        std::unique_lock lock(m_mutex);
        ++m_stopCalls;
        // Moved on before the delay and before waiting for m_lifecycle, so a start that is still
        // waiting or connecting gives up at once instead of making this stop wait for it.
        m_stopGeneration.fetch_add(1);
        m_wake.notify_all();
        // A stalled stop: the tunnel keeps running until the delay is over.
        if (m_stopDelayMs > 0) {
            // Only a reset or the shutdown ends this delay. Another stop also notifies m_wake, but
            // the predicate then sends this one back to sleep.
            const std::uint64_t resetGeneration = m_resetGeneration;
            m_wake.wait_until(lock, Clock::now() + std::chrono::milliseconds(m_stopDelayMs),
                              [&] { return m_resetGeneration != resetGeneration || m_shuttingDown.load(); });
        }
    }

    // Waits until a start or stop under way has finished, so whatever proxy it published is found
    // below. With nothing running the call still succeeds.
    std::lock_guard lifecycle(m_lifecycle);
    std::shared_ptr<SocksProxy> proxy;
    {
        std::lock_guard lock(m_mutex);
        proxy = std::move(m_proxy);
        m_proxy.reset();
        m_server.clear();
        m_transport.clear();
    }
    if (proxy) {
        proxy->stop();
        logEvent("tunnel stopped");
    }
    return {};
}

void Engine::shutDown()
{
    // Does not take m_lifecycle, because a start may hold it while it connects. Such a start sees
    // the flag or the new generation and stops its own proxy.
    std::shared_ptr<SocksProxy> proxy;
    {
        std::lock_guard lock(m_mutex);
        // Set under m_mutex so that a waiting call cannot test its predicate, miss the change and
        // then sleep through the notification.
        m_shuttingDown.store(true);
        m_stopGeneration.fetch_add(1);
        proxy = std::move(m_proxy);
        m_proxy.reset();
    }
    m_wake.notify_all();
    if (proxy)
        proxy->stop();
}

// The caller must hold m_mutex. The override only replaces "connected"; without a proxy the answer
// stays "disconnected" whatever has been set.
std::string Engine::connectionStateLocked() const
{
    if (!m_proxy)
        return "disconnected";
    return m_connectionStateOverride.empty() ? "connected" : m_connectionStateOverride;
}

std::string Engine::stats()
{
    std::lock_guard lock(m_mutex);
    // Scripted answers come first, even when no tunnel runs. Each is handed out once, in order,
    // and the real figures return when the queue is empty.
    if (!m_statsScript.empty()) {
        std::string scripted = std::move(m_statsScript.front());
        m_statsScript.pop_front();
        return scripted;
    }
    if (!m_proxy)
        return "{}";
    // The reference stays valid because m_mutex keeps m_proxy in place. The counters are read one
    // by one while traffic may go on, so they need not belong to the same instant.
    const SocksProxy::Counters &c = m_proxy->counters();
    // Whole seconds, cut off rather than rounded: 2.9 s is reported as 2.
    const auto uptime = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - m_startedAt);
    std::string out = "{\"bytes_up\":" + std::to_string(c.bytesUp.load());
    out += ",\"bytes_down\":" + std::to_string(c.bytesDown.load());
    out += ",\"active_streams\":" + std::to_string(c.activeStreams.load());
    out += ",\"connection_count\":" + std::to_string(c.connections.load());
    out += ",\"connected\":true";
    out += ",\"conn_state\":" + json::quote(connectionStateLocked());
    out += std::string(",\"kill_switch\":") + flag(m_killSwitch);
    out += ",\"uptime_seconds\":" + std::to_string(uptime.count()) + "}";
    return out;
}

std::string Engine::connectionState()
{
    std::lock_guard lock(m_mutex);
    return connectionStateLocked();
}

std::string Engine::listenAddress()
{
    std::lock_guard lock(m_mutex);
    return m_proxy ? m_proxy->address() : std::string();
}

std::string Engine::setKillSwitch(bool enabled)
{
    const InFlight inFlight(m_callsInFlight);
    {
        std::lock_guard lock(m_mutex);
        m_killSwitch = enabled;
    }
    logEvent(std::string("kill switch ") + (enabled ? "on" : "off"));
    return {};
}

std::string Engine::setDnsUpstream(const std::string &upstream)
{
    const InFlight inFlight(m_callsInFlight);
    net::HostPort hp;
    std::string why;
    // All checks come before the assignment, so a rejected value leaves the earlier upstream in
    // force.
    if (!net::parseHostPort(upstream, hp, &why) || hp.port == 0 || !net::isValidHost(hp.host))
        return "invalid DNS upstream \"" + upstream + "\": expected address:port with a port 1-65535";
    {
        std::lock_guard lock(m_mutex);
        m_dnsUpstream = upstream;
    }
    logEvent("DNS upstream set to " + upstream);
    return {};
}

std::string Engine::installAutostart()
{
    std::string forced;
    {
        std::lock_guard lock(m_mutex);
        forced = m_autostartError;
    }
    // A forced error replaces the real installation entirely, so nothing on the system is touched.
    // The text was copied out so that m_mutex is not held during the system work.
    const std::string error = forced.empty() ? autostart::install() : forced;
    logEvent(error.empty() ? "autostart installed: " + autostart::entryPath()
                           : "autostart install failed: " + error);
    return error;
}

std::string Engine::uninstallAutostart()
{
    std::string forced;
    {
        std::lock_guard lock(m_mutex);
        forced = m_autostartError;
    }
    const std::string error = forced.empty() ? autostart::uninstall() : forced;
    logEvent(error.empty() ? "autostart removed" : "autostart removal failed: " + error);
    return error;
}

bool Engine::isAutostartInstalled()
{
    return autostart::isInstalled();
}

std::string Engine::recoverNetworking()
{
    const InFlight inFlight(m_callsInFlight);
    {
        std::lock_guard lock(m_mutex);
        ++m_recoverCalls;
    }
    logEvent("networking recovery requested (nothing to repair)");
    return {};
}

// Measures how long a TCP connection takes, without using or changing the running tunnel. A stop
// does not interrupt it: a reset or the shutdown ends the delay, and only the shutdown interrupts
// the connection attempt.
std::string Engine::testConnection(const std::string &server, const std::string &transport,
                                   const std::string &psk, bool full)
{
    {
        std::unique_lock lock(m_mutex);
        ++m_testCalls;
        if (m_testDelayMs > 0) {
            const std::uint64_t resetGeneration = m_resetGeneration;
            m_wake.wait_until(lock, Clock::now() + std::chrono::milliseconds(m_testDelayMs),
                              [&] { return m_resetGeneration != resetGeneration || m_shuttingDown.load(); });
        }
    }
    std::string error;
    std::int64_t latency = -1;
    net::HostPort target;
    // The key is only checked for being present, and only for a full test with this transport. It
    // is not sent anywhere.
    if (full && transport == "obfs" && psk.empty()) {
        error = "psk required for obfs";
    } else if (!net::parseHostPort(server, target, &error) || target.port == 0) {
        if (error.empty())
            error = "the port must not be 0";
        error = "invalid server address \"" + server + "\": " + error;
    } else {
        net::Interrupt interrupt;
        interrupt.requested = [this] { return m_shuttingDown.load(); };
        int err = 0;
        const auto begin = Clock::now();
        net::Socket fd
            = net::connectHost(target.host, target.port, TestConnectionWait, interrupt, &err, &error);
        if (fd != net::InvalidSocket) {
            // Adding 999 before dividing rounds up: 1500 µs gives 2499 / 1000 = 2 and 2000 µs
            // gives 2. A measured 0 µs gives 0, which the lower bound raises to 1.
            const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin);
            // Whole milliseconds, rounded up: a connection that succeeded took some time, and 0
            // reads as "no answer" to the client.
            latency = std::max<std::int64_t>(1, (took.count() + 999) / 1000);
            net::closeFd(fd);
        }
    }
    if (latency >= 0)
        logEvent("test connection to " + server + ": " + std::to_string(latency) + " ms");
    else
        logEvent("test connection to " + server + " failed: " + error);
    // Text left in error is dropped on success, since testResult would take it for a failure.
    return testResult(latency, latency >= 0 ? std::string() : error);
}

std::string Engine::policyStatus()
{
    std::lock_guard lock(m_mutex);
    return m_policy.statusJson(m_proxy != nullptr);
}

std::string Engine::refreshPolicy()
{
    {
        std::lock_guard lock(m_mutex);
        m_policy.refresh();
    }
    logEvent("policy refreshed");
    return {};
}

std::string Engine::setPolicyCategoryEnabled(const std::string &code, bool enabled)
{
    std::lock_guard lock(m_mutex);
    return m_policy.setCategoryEnabled(code, enabled);
}

std::string Engine::clearPolicyCategoryOverride(const std::string &code)
{
    std::lock_guard lock(m_mutex);
    return m_policy.clearCategoryOverride(code);
}

std::string Engine::setUserPolicyOverlay(bool disabled, const std::string &overlayJson)
{
    std::lock_guard lock(m_mutex);
    return m_policy.setOverlay(disabled, overlayJson);
}

// Both callers hold m_mutex. An empty or unparsable upstream is passed on as no host and port 0,
// which also clears one set earlier on a running proxy.
void Engine::applySpeedTestUpstream(SocksProxy &proxy, const std::string &upstream)
{
    net::HostPort hp;
    if (upstream.empty() || !net::parseHostPort(upstream, hp, nullptr)) {
        proxy.setSpeedTestUpstream({}, 0);
        return;
    }
    proxy.setSpeedTestUpstream(hp.host, hp.port);
}

// The caller must hold m_mutex, so that the members reported belong together. The override is
// reported as set, not as the effective state, and is "" when there is none.
std::string Engine::stateJsonLocked() const
{
    using json::quote;
    std::string out = "{\"running\":";
    out += flag(m_proxy != nullptr);
    out += ",\"listen\":" + quote(m_proxy ? m_proxy->address() : std::string());
    out += ",\"server\":" + quote(m_server);
    out += ",\"transport\":" + quote(m_transport);
    out += ",\"start_calls\":" + std::to_string(m_startCalls);
    out += ",\"stop_calls\":" + std::to_string(m_stopCalls);
    out += ",\"recover_calls\":" + std::to_string(m_recoverCalls);
    out += ",\"test_calls\":" + std::to_string(m_testCalls);
    out += std::string(",\"kill_switch\":") + flag(m_killSwitch);
    out += ",\"dns_upstream\":" + quote(m_dnsUpstream);
    // The configuration as received, except its secrets: this report ends up in test logs.
    out += ",\"last_config\":"
        + (m_lastConfig ? json::serialize(redacted(*m_lastConfig)) : std::string("null"));
    out += std::string(",\"autostart\":") + flag(autostart::isInstalled());
    out += ",\"start_delay_ms\":" + std::to_string(m_startDelayMs);
    out += ",\"stop_delay_ms\":" + std::to_string(m_stopDelayMs);
    out += ",\"calls_in_flight\":" + std::to_string(m_callsInFlight.load());
    out += ",\"starts_in_flight_peak\":" + std::to_string(m_startsInFlightPeak.load());
    out += ",\"test_delay_ms\":" + std::to_string(m_testDelayMs);
    out += ",\"start_error\":" + quote(m_startError);
    out += ",\"autostart_error\":" + quote(m_autostartError);
    out += ",\"connection_state\":" + quote(m_connectionStateOverride);
    out += ",\"stats_script_left\":" + std::to_string(m_statsScript.size());
    out += ",\"speed_test_second_ms\":" + std::to_string(m_speedTestSecondMs);
    out += ",\"speed_test_upstream\":" + quote(m_speedTestUpstream);
    out += ",\"max_pending_handshakes\":" + std::to_string(m_maxPendingHandshakes);
    out += ",\"handshake_timeout_ms\":" + std::to_string(m_handshakeTimeoutMs);
    // Without a proxy the three counters below read 0 instead of being left out, so the report has
    // the same members in both cases.
    const SocksProxy::Counters *counters = m_proxy ? &m_proxy->counters() : nullptr;
    out += ",\"pending_handshakes\":" + std::to_string(counters ? counters->pendingHandshakes.load() : 0);
    out += ",\"refused_connections\":" + std::to_string(counters ? counters->refusedConnections.load() : 0);
    out += ",\"handshake_timeouts\":" + std::to_string(counters ? counters->handshakeTimeouts.load() : 0);
    out += ",\"log_file\":" + quote(logFilePath()) + "}";
    return out;
}

std::string Engine::control(const std::string &commandJson)
{
    auto fail = [](const std::string &why) { return "{\"error\":" + json::quote(why) + "}"; };
    std::string error;
    const std::optional<json::Value> command = json::parse(commandJson, &error);
    if (!command)
        return fail("invalid command: " + error);
    if (!command->is_object())
        return fail("invalid command: expected a JSON object");

    // Everything is checked before anything is applied.
    for (const auto &[key, value] : command->items()) {
        if (key == "reset") {
            if (!value.is_boolean())
                return fail("\"reset\" must be true or false");
        } else if (key == "start_delay_ms" || key == "stop_delay_ms" || key == "test_delay_ms") {
            if (!json::toInt(value) || *json::toInt(value) < 0)
                return fail("\"" + key + "\" must be a whole number of milliseconds, 0 or more");
        } else if (key == "speed_test_second_ms") {
            if (!json::toInt(value) || *json::toInt(value) < 1 || *json::toInt(value) > 60000)
                return fail("\"speed_test_second_ms\" must be a whole number from 1 to 60000");
        } else if (key == "speed_test_upstream") {
            net::HostPort hp;
            std::string why;
            // The pointer is null when the value is not a string. An empty text skips the address
            // checks, because it is how the upstream is removed.
            const std::string *text = value.get_ptr<const std::string *>();
            if (!text
                || (!text->empty()
                    && (!net::parseHostPort(*text, hp, &why) || hp.port == 0 || hp.port > 65533)))
                return fail("\"speed_test_upstream\" must be \"host:port\" (port 1 to 65533) or \"\"");
        } else if (key == "max_pending_handshakes") {
            if (!json::toInt(value) || *json::toInt(value) < 1 || *json::toInt(value) > 1024)
                return fail("\"max_pending_handshakes\" must be a whole number from 1 to 1024");
        } else if (key == "handshake_timeout_ms") {
            if (!json::toInt(value) || *json::toInt(value) < 1 || *json::toInt(value) > 600000)
                return fail("\"handshake_timeout_ms\" must be a whole number from 1 to 600000");
        } else if (key == "start_error" || key == "autostart_error" || key == "connection_state") {
            if (!value.is_string())
                return fail("\"" + key + "\" must be a text");
        } else if (key == "stats_script") {
            if (!value.is_array())
                return fail("\"stats_script\" must be an array of texts");
            for (const json::Value &item : value) {
                if (!item.is_string())
                    return fail("\"stats_script\" must be an array of texts");
            }
        } else {
            return fail("unknown member \"" + key + "\"");
        }
    }

    // Held until the report is built, so the answer shows the state this command produced, with no
    // other command in between.
    std::lock_guard lock(m_mutex);
    // Handled before the other members, whatever their order in the JSON:
    // {"start_delay_ms":500,"reset":true} ends with a delay of 500. The tunnel, kill switch, DNS
    // upstream and policy are not reset.
    if (const json::Value *reset = json::find(*command, "reset"); reset && reset->get<bool>()) {
        m_startDelayMs = 0;
        m_stopDelayMs = 0;
        m_testDelayMs = 0;
        m_startError.clear();
        m_autostartError.clear();
        m_connectionStateOverride.clear();
        m_statsScript.clear();
        m_speedTestSecondMs = 1000;
        m_speedTestUpstream.clear();
        m_maxPendingHandshakes = SocksProxy::DefaultMaxPendingHandshakes;
        m_handshakeTimeoutMs = SocksProxy::DefaultHandshakeTimeoutMs;
        m_startCalls = m_stopCalls = m_recoverCalls = m_testCalls = 0;
        // Starts still running stay counted, so the new peak begins at their number, not at 0.
        m_startsInFlightPeak.store(m_startsInFlight.load());
        m_lastConfig.reset();
        // Must change before the notification, since delayed calls compare it to tell a reset from
        // another wake-up.
        ++m_resetGeneration;
        m_wake.notify_all();
    }
    for (const auto &[key, value] : command->items()) {
        if (key == "start_delay_ms")
            m_startDelayMs = *json::toInt(value);
        else if (key == "stop_delay_ms")
            m_stopDelayMs = *json::toInt(value);
        else if (key == "test_delay_ms")
            m_testDelayMs = *json::toInt(value);
        else if (key == "speed_test_second_ms")
            m_speedTestSecondMs = static_cast<int>(*json::toInt(value));
        else if (key == "speed_test_upstream")
            m_speedTestUpstream = value.get<std::string>();
        else if (key == "max_pending_handshakes")
            m_maxPendingHandshakes = static_cast<int>(*json::toInt(value));
        else if (key == "handshake_timeout_ms")
            m_handshakeTimeoutMs = static_cast<int>(*json::toInt(value));
        else if (key == "start_error")
            m_startError = value.get<std::string>();
        else if (key == "autostart_error")
            m_autostartError = value.get<std::string>();
        else if (key == "connection_state")
            m_connectionStateOverride = value.get<std::string>();
        else if (key == "stats_script") {
            m_statsScript.clear();
            for (const json::Value &item : value)
                m_statsScript.push_back(item.get<std::string>());
        }
    }
    // A running proxy gets the settings at once; start() hands the same three to a new one.
    if (m_proxy) {
        m_proxy->setSpeedTestSecond(m_speedTestSecondMs);
        applySpeedTestUpstream(*m_proxy, m_speedTestUpstream);
        m_proxy->setHandshakeLimits(m_maxPendingHandshakes, m_handshakeTimeoutMs);
    }
    return stateJsonLocked();
}

} // namespace quorvi::devkit
