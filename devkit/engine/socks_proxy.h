// The local SOCKS5 proxy of a running tunnel: no authentication, CONNECT only, forwarding in both
// directions with byte counters. Connections to the measuring service address are answered here and
// never dialled. One thread accepts, one thread serves each connection; every wait also watches a
// stop signal, so stop() closes everything and joins every thread.
//
// Connections that have not finished the SOCKS5 handshake are bounded in number and in time: beyond
// the bound a new connection is closed at once, and a handshake that is not complete when its time is
// up is closed, however slowly its bytes keep trickling in.
#pragma once

#include "net.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace quorvi::devkit {

class SocksProxy
{
public:
    struct Counters
    {
        std::atomic<std::uint64_t> bytesUp { 0 }; // client to target
        std::atomic<std::uint64_t> bytesDown { 0 }; // target to client
        std::atomic<std::int64_t> activeStreams { 0 };
        std::atomic<std::uint64_t> connections { 0 };
        // Connections between accept and the end of their handshake.
        std::atomic<std::int64_t> pendingHandshakes { 0 };
        // Connections closed at accept because too many handshakes were pending.
        std::atomic<std::uint64_t> refusedConnections { 0 };
        // Handshakes closed because they took longer than the handshake time-out.
        std::atomic<std::uint64_t> handshakeTimeouts { 0 };
    };

    static constexpr int DefaultMaxPendingHandshakes = 64;
    static constexpr int DefaultHandshakeTimeoutMs = 10000;

    // Binds and listens on the address ("host:port", "[v6]:port"). On failure returns null and sets
    // *error to a text that names the address.
    static std::unique_ptr<SocksProxy> listen(const std::string &address, std::string *error);

    ~SocksProxy();
    SocksProxy(const SocksProxy &) = delete;
    SocksProxy &operator=(const SocksProxy &) = delete;

    // Starts accepting. Call once.
    void start();
    // Closes the listener and every connection and joins every thread. Idempotent.
    void stop();

    // The bound address as "host:port" (the real port when 0 was asked for).
    const std::string &address() const { return m_address; }
    const Counters &counters() const { return m_counters; }

    // Length of one "second" of the measuring service (tests shorten it).
    void setSpeedTestSecond(int milliseconds) { m_secondMs.store(milliseconds); }
    // A real measuring server to forward the measuring ports to: port 1 goes to `port`, 2 to
    // `port` + 1, 3 to `port` + 2. An empty host serves the measuring ports here. Applies to
    // connections accepted from now on.
    void setSpeedTestUpstream(const std::string &host, std::uint16_t port)
    {
        std::lock_guard lock(m_upstreamMutex);
        m_upstreamHost = host;
        m_upstreamPort = port;
    }
    // How many connections may be in their handshake at once, and how long one handshake may take
    // from accept to the complete request. Both apply to connections accepted from now on.
    void setHandshakeLimits(int maxPending, int timeoutMs)
    {
        m_maxPending.store(maxPending);
        m_handshakeTimeoutMs.store(timeoutMs);
    }

private:
    struct Session
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    SocksProxy() = default;

    void acceptLoop();
    void reapFinished(bool all);

    net::Socket m_listenFd = net::InvalidSocket;
    net::WakePair m_wake;
    std::string m_address;
    std::thread m_acceptThread;
    std::mutex m_sessionsMutex;
    std::list<Session> m_sessions;
    std::mutex m_stopMutex;
    bool m_stopped = false;
    Counters m_counters;
    std::atomic<int> m_secondMs { 1000 };
    std::mutex m_upstreamMutex;
    std::string m_upstreamHost;
    std::uint16_t m_upstreamPort = 0;
    std::atomic<int> m_maxPending { DefaultMaxPendingHandshakes };
    std::atomic<int> m_handshakeTimeoutMs { DefaultHandshakeTimeoutMs };
};

} // namespace quorvi::devkit
