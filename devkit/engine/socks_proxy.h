// The local SOCKS5 proxy of a running tunnel: no authentication, CONNECT only, forwarding in both
// directions with byte counters. Connections to the measuring service address are answered here and
// never dialled. One thread accepts, one thread serves each connection; every wait also watches a
// stop pipe, so stop() closes everything and joins every thread.
#pragma once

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
        std::atomic<std::uint64_t> bytesUp{0};   // client to target
        std::atomic<std::uint64_t> bytesDown{0}; // target to client
        std::atomic<std::int64_t> activeStreams{0};
        std::atomic<std::uint64_t> connections{0};
    };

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

private:
    struct Session
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    SocksProxy() = default;

    void acceptLoop();
    void reapFinished(bool all);
    void serve(int client);

    int m_listenFd = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::string m_address;
    std::thread m_acceptThread;
    std::mutex m_sessionsMutex;
    std::list<Session> m_sessions;
    std::mutex m_stopMutex;
    bool m_stopped = false;
    Counters m_counters;
    std::atomic<int> m_secondMs{1000};
};

} // namespace quorvi::devkit
