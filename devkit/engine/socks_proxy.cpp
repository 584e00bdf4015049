/*
 * Runs a SOCKS5 proxy that relays client connections to their destinations and answers one fixed
 * address itself as a speed test. listen() prepares the socket, start() launches the accept
 * thread, and that thread gives each admitted client a thread of its own, in which a Connection
 * goes through greeting, request, reply and stream in that order. Socket waits also watch a shared
 * wake descriptor, so one signal from stop() ends them. The threads share atomic counters, while
 * the session list and the upstream setting each have a mutex. stop() joins the threads before the
 * wake pair is closed, because they use it until they return.
 */
#include "socks_proxy.h"

#include "net.h"
#include "socks_request.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <span>
#include <vector>

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace quorvi::devkit {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::uint8_t SocksVersion = socks::Version;
constexpr std::uint8_t AtypIpv4 = static_cast<std::uint8_t>(socks::AddressType::Ipv4);
constexpr std::uint8_t AtypIpv6 = static_cast<std::uint8_t>(socks::AddressType::Ipv6);

// Unscoped, so that its values convert to the byte that reply() takes without a cast.
enum Rep : std::uint8_t {
    RepSucceeded = socks::ReplySucceeded,
    RepGeneralFailure = socks::ReplyGeneralFailure,
    RepNetworkUnreachable = socks::ReplyNetworkUnreachable,
    RepHostUnreachable = socks::ReplyHostUnreachable,
    RepConnectionRefused = socks::ReplyConnectionRefused,
};

// The measuring service lives at this address on ports 1 (download), 2 (upload) and 3 (latency).
constexpr std::array<std::uint8_t, 4> SpeedTestAddress = { 198, 18, 0, 1 };
// The three values must stay consecutive from 1: run() maps them to upstream ports by adding port
// - 1.
constexpr std::uint16_t SpeedTestDownload = 1;
constexpr std::uint16_t SpeedTestUpload = 2;
constexpr std::uint16_t SpeedTestLatency = 3;

// The four mode bytes that open a measuring stream.
constexpr auto ModeWait = 30s;
constexpr auto DialWait = 10s;
// Limits one wait for room in the send buffer, not a whole write; the time starts afresh whenever
// some bytes have gone out.
constexpr auto WriteWait = 30s;
constexpr auto LatencyIdleWait = 60s;
// After the service has said everything, it reads until the client closes (so that unread client
// bytes never turn the close into a reset that could destroy the last reply), at most this long.
constexpr auto CloseGrace = 5s;
// A relay holds one such buffer for each direction, so a relayed connection takes 128 KiB.
constexpr std::size_t BufferSize = 64 * 1024;
// Bounds the session list, which also holds threads that have finished but have not been joined
// yet.
constexpr std::size_t MaxSessions = 1024;

// Translates a failed connect into a SOCKS5 reply code. A timeout is reported as an unreachable
// host, and an error without a case of its own becomes a general failure.
std::uint8_t repForErrno(int err)
{
    switch (err) {
    case ECONNREFUSED:
        return RepConnectionRefused;
    case ENETUNREACH:
        return RepNetworkUnreachable;
    case EHOSTUNREACH:
    case ETIMEDOUT:
#ifdef EHOSTDOWN
    // Guarded because some platforms do not define this error.
    case EHOSTDOWN:
#endif
        return RepHostUnreachable;
    default:
        return RepGeneralFailure;
    }
}

// Serves one client connection from the greeting to the close. The connection arrives holding one
// of the proxy's pending-handshake places (counted by the accept loop) and gives it back when the
// request has been read in full, or when it ends before that.
class Connection
{
public:
    // Takes over the client socket, which the destructor closes, but only borrows wakeFd. The
    // counters are held by reference, so the proxy must outlive the connection.
    Connection(net::Socket client, net::Socket wakeFd, SocksProxy::Counters &counters, int secondMs,
               Clock::time_point handshakeDeadline, std::string upstreamHost = {},
               std::uint16_t upstreamPort = 0)
        : m_client(client)
        , m_counters(counters)
        , m_secondMs(secondMs)
        , m_handshakeDeadline(handshakeDeadline)
        , m_upstreamHost(std::move(upstreamHost))
        , m_upstreamPort(upstreamPort)
    {
        m_interrupt.wakeFd = wakeFd;
    }

    ~Connection()
    {
        // Covers the ways out of run() that come before the request is complete; without it the
        // place would stay taken and the accept loop would in time refuse new clients.
        endHandshake();
        net::closeFd(m_target);
        net::closeFd(m_client);
    }

    void run()
    {
        // False means the connection is over: greet() has already sent whatever answer was due.
        if (!greet())
            return;
        std::vector<std::uint8_t> bytes;
        const socks::Request request
            = readMessage(bytes, [](std::span<const std::uint8_t> b) { return socks::parseRequest(b); });
        if (request.status != socks::Status::Complete) {
            // A client that closed or ran out of time gets no reply; only a malformed request for
            // which the parser names a reply code is answered.
            if (request.status == socks::Status::Malformed && request.reply)
                reject(*request.reply);
            return;
        }
        // The request is complete: from here on the connection is served, not waited for.
        endHandshake();

        std::string host = request.host;
        std::array<std::uint8_t, 16> ip = request.address;
        // Zero stands for a host name that still has to be resolved.
        int family = 0;
        if (request.addressType == socks::AddressType::Ipv4)
            family = AF_INET;
        else if (request.addressType == socks::AddressType::Ipv6)
            family = AF_INET6;
        // A name that is an address literal is taken as that address, so that the measuring
        // service is recognised whichever way the client spells it.
        if (family == 0) {
            if (inet_pton(AF_INET, host.c_str(), ip.data()) == 1)
                family = AF_INET;
            else if (inet_pton(AF_INET6, host.c_str(), ip.data()) == 1)
                family = AF_INET6;
            else if (!net::isValidHost(host)) {
                reject(RepHostUnreachable);
                return;
            }
        }
        if (family == AF_INET6 && isV4Mapped(ip)) {
            std::memmove(ip.data(), ip.data() + 12, 4);
            family = AF_INET;
        }
        const std::uint16_t port = request.port;
        // The range given is four bytes long, so the rest of the 16-byte array plays no part in
        // the comparison.
        if (family == AF_INET && std::equal(SpeedTestAddress.begin(), SpeedTestAddress.end(), ip.begin())) {
            const bool measuringPort
                = port == SpeedTestDownload || port == SpeedTestUpload || port == SpeedTestLatency;
            // With the upstream at port 9000, measuring port 3 is dialled as 9000 + 3 - 1 = 9002.
            // Other ports on this address go to serveSpeedTest(), which refuses them.
            if (measuringPort && !m_upstreamHost.empty()) {
                // A real measuring server behind a real link: the bytes go there and back.
                dial(m_upstreamHost, static_cast<std::uint16_t>(m_upstreamPort + port - 1));
                return;
            }
            serveSpeedTest(port);
            return;
        }
        // An address is turned back into text because dial() takes a host string; a name skips
        // this and is passed on as the client sent it.
        if (family != 0) {
            char text[INET6_ADDRSTRLEN] = {};
            inet_ntop(family, ip.data(), text, sizeof(text));
            host = text;
        }
        dial(host, port);
    }

private:
    static bool isV4Mapped(const std::array<std::uint8_t, 16> &ip)
    {
        static const std::uint8_t prefix[12] = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF };
        return std::memcmp(ip.data(), prefix, sizeof(prefix)) == 0;
    }

    // Reads one handshake message, exactly as many bytes as it takes (whatever follows it stays
    // unread), and returns what the parse says of it: complete, malformed, or still incomplete when
    // the client closed, failed or ran out of time first.
    template <typename Parse>
    auto readMessage(std::vector<std::uint8_t> &bytes, Parse parse) -> decltype(parse(bytes))
    {
        // The parser runs first on an empty buffer to learn how much to read. needed is the total
        // length, not the missing part: with 2 bytes held and 5 needed, 3 are read. It must be
        // larger than what is held, or the loop would parse the same bytes again without end.
        for (;;) {
            auto result = parse(bytes);
            if (result.status != socks::Status::NeedMore)
                return result;
            const std::size_t have = bytes.size();
            bytes.resize(result.needed);
            if (!readHandshake(bytes.data() + have, result.needed - have)) {
                // Cuts off the room added for the failed read, so the buffer does not end in bytes
                // that were not confirmed as received. The result handed back still says that more
                // is needed.
                bytes.resize(have);
                return result;
            }
        }
    }

    // True only when the client may go on to send a request, that is, when the method without
    // authentication was chosen and the answer went out.
    bool greet()
    {
        std::vector<std::uint8_t> bytes;
        const socks::Greeting greeting
            = readMessage(bytes, [](std::span<const std::uint8_t> b) { return socks::parseGreeting(b); });
        if (greeting.status != socks::Status::Complete)
            return false;
        const bool noAuth = greeting.method == socks::MethodNoAuth;
        const std::uint8_t answer[2] = { socks::Version, greeting.method };
        // The answer is sent for a refused method too, so that the client learns why the
        // connection ends.
        if (!writeAll(m_client, answer, sizeof(answer), nullptr))
            return false;
        if (!noAuth)
            finishClient();
        return noAuth;
    }

    // A reply with an IPv4 or IPv6 bound address (all zero when none).
    bool reply(std::uint8_t rep, const sockaddr_storage *bound = nullptr)
    {
        // The reply is version, code, a zero reserved byte, address type, address and port, with
        // the port high byte first: 1080 is sent as 04 38. It takes 10 bytes with an IPv4 address
        // and 22 with an IPv6 one.
        std::vector<std::uint8_t> out = { SocksVersion, rep, 0x00 };
        if (bound && bound->ss_family == AF_INET6) {
            const auto *a = reinterpret_cast<const sockaddr_in6 *>(bound);
            out.push_back(AtypIpv6);
            out.insert(out.end(), a->sin6_addr.s6_addr, a->sin6_addr.s6_addr + 16);
            const std::uint16_t port = ntohs(a->sin6_port);
            out.push_back(static_cast<std::uint8_t>(port >> 8));
            out.push_back(static_cast<std::uint8_t>(port & 0xFF));
        } else {
            out.push_back(AtypIpv4);
            std::uint16_t port = 0;
            if (bound && bound->ss_family == AF_INET) {
                const auto *a = reinterpret_cast<const sockaddr_in *>(bound);
                // The address is already in network byte order, so its bytes are copied as they
                // lie.
                const auto *bytes = reinterpret_cast<const std::uint8_t *>(&a->sin_addr);
                out.insert(out.end(), bytes, bytes + 4);
                port = ntohs(a->sin_port);
            } else {
                out.insert(out.end(), 4, 0);
            }
            out.push_back(static_cast<std::uint8_t>(port >> 8));
            out.push_back(static_cast<std::uint8_t>(port & 0xFF));
        }
        // No counter is passed, so handshake replies do not show up as traffic.
        return writeAll(m_client, out.data(), out.size(), nullptr);
    }

    // A failure reply, then a clean close: closing with unread request bytes would reset the
    // connection and could destroy the reply before the client reads it.
    void reject(std::uint8_t rep)
    {
        if (reply(rep))
            finishClient();
    }

    void endHandshake()
    {
        // The flag makes a second call harmless. run() gives the place back once the request is
        // complete and the destructor calls this again; subtracting twice would let in more
        // handshakes than allowed.
        if (m_pending) {
            m_pending = false;
            m_counters.pendingHandshakes.fetch_sub(1);
        }
    }

    // Reads part of the greeting or the request; the whole handshake shares one deadline.
    bool readHandshake(void *data, std::size_t size)
    {
        bool timedOut = false;
        if (readExact(m_client, data, size, m_handshakeDeadline, &timedOut))
            return true;
        // Only an expired deadline counts as a timeout, not a client that hung up or a proxy that
        // is stopping.
        if (timedOut)
            m_counters.handshakeTimeouts.fetch_add(1);
        return false;
    }

    bool readExact(net::Socket fd, void *data, std::size_t size, std::chrono::milliseconds wait)
    {
        // The wait becomes a fixed deadline once, so it covers the whole size and does not restart
        // with every piece that arrives.
        return readExact(fd, data, size, Clock::now() + wait, nullptr);
    }

    // False when the peer closes, fails, the proxy stops or the deadline passes (*timedOut set).
    bool readExact(net::Socket fd, void *data, std::size_t size, Clock::time_point deadline, bool *timedOut)
    {
        auto *bytes = static_cast<std::uint8_t *>(data);
        std::size_t done = 0;
        // Receiving is tried before waiting, so data that is already there is taken even when the
        // deadline has just passed. Only a socket with nothing to read leads to the wait below.
        while (done < size) {
            const long n = net::receive(fd, bytes + done, size - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n == 0)
                return false;
            if (net::lastError() == EINTR)
                continue;
            if (net::lastError() != EAGAIN && net::lastError() != EWOULDBLOCK)
                return false;
            // Rounded up, so that a wait never ends a little before the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            // With no time left the wait is skipped and 0 stands for a timeout. A remainder of 0.4
            // ms was rounded up to 1 ms and is still waited for.
            const int ready = left.count() > 0 ? net::waitFor(fd, POLLIN, left, m_interrupt) : 0;
            if (ready <= 0) {
                if (ready == 0 && timedOut)
                    *timedOut = true;
                return false;
            }
        }
        return true;
    }

    // Writes everything, counting what was sent into *counter.
    bool writeAll(net::Socket fd, const void *data, std::size_t size, std::atomic<std::uint64_t> *counter)
    {
        const auto *bytes = static_cast<const std::uint8_t *>(data);
        std::size_t done = 0;
        while (done < size) {
            const long n = net::sendSome(fd, bytes + done, size - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                // Counted piece by piece, so bytes sent before a later failure are still included.
                if (counter)
                    counter->fetch_add(static_cast<std::uint64_t>(n));
                continue;
            }
            if (n < 0 && net::lastError() == EINTR)
                continue;
            if (n < 0 && net::lastError() != EAGAIN && net::lastError() != EWOULDBLOCK)
                return false;
            if (net::waitFor(fd, POLLOUT, WriteWait, m_interrupt) <= 0)
                return false;
        }
        return true;
    }

    // Ends the client side cleanly: our half first, then whatever the client still sends.
    void finishClient()
    {
        // Tells the client that no more data follows, while the reading side stays open for what
        // it still sends.
        net::shutdownWrite(m_client);
        const auto deadline = Clock::now() + CloseGrace;
        std::vector<std::uint8_t> sink(BufferSize);
        for (;;) {
            // Recomputed in each round, so a client that keeps sending cannot stretch the grace
            // period.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || net::waitFor(m_client, POLLIN, left, m_interrupt) <= 0)
                return;
            const long n = net::receive(m_client, sink.data(), sink.size());
            // The bytes are thrown away but still count as upload traffic.
            if (n > 0)
                m_counters.bytesUp.fetch_add(static_cast<std::uint64_t>(n));
            else if (n == 0
                     || (net::lastError() != EINTR && net::lastError() != EAGAIN
                         && net::lastError() != EWOULDBLOCK))
                return;
        }
    }

    // Ties the active stream count to a scope, so the many early returns while streaming cannot
    // leave it too high. Copying is ruled out because each copy would subtract once more.
    class StreamGuard
    {
    public:
        explicit StreamGuard(SocksProxy::Counters &c)
            : m_c(c)
        {
            m_c.activeStreams.fetch_add(1);
        }
        ~StreamGuard() { m_c.activeStreams.fetch_sub(1); }
        StreamGuard(const StreamGuard &) = delete;
        StreamGuard &operator=(const StreamGuard &) = delete;

    private:
        SocksProxy::Counters &m_c;
    };

    void dial(const std::string &host, std::uint16_t port)
    {
        int err = 0;
        m_target = net::connectHost(host, port, DialWait, m_interrupt, &err, nullptr);
        if (m_target == net::InvalidSocket) {
            // A cancelled connect gets no reply; the connection is simply closed.
            if (err != ECANCELED)
                reject(repForErrno(err));
            return;
        }
        sockaddr_storage bound {};
        socklen_t length = sizeof(bound);
        // Marking the family as unspecified makes reply() send an all-zero address instead of one
        // that was not filled in.
        if (::getsockname(m_target, reinterpret_cast<sockaddr *>(&bound), &length) != 0)
            bound.ss_family = AF_UNSPEC;
        // The success reply has to go out before any relayed byte, because the client takes what
        // follows it as data from the destination.
        if (!reply(RepSucceeded, &bound))
            return;
        StreamGuard stream(m_counters);
        relay();
    }

    // One way of a relay, with a single buffer that is emptied before it is filled again. A slow
    // receiver thereby holds back the sender, and memory use stays fixed.
    struct Direction
    {
        net::Socket from;
        net::Socket to;
        // Counts bytes passed on to the other side, not bytes received, so data lost in a broken
        // relay is left out.
        std::atomic<std::uint64_t> &counter;
        std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(BufferSize);
        // Bytes from offset up to length are still to be sent. After receiving 1000 and sending
        // 600 the two are 600 and 1000, and the next send offers 400. Both are zero when the
        // buffer is empty.
        std::size_t offset = 0;
        std::size_t length = 0;
        // eof is set when the source has ended, shut only after the buffer has drained and the end
        // has been passed on. Between the two, bytes may still be on their way.
        bool eof = false;
        bool shut = false;

        bool wantsRead() const { return !eof && length == 0; }
        bool done() const { return shut; }

        // Moves what can be moved without blocking; false on a connection error.
        bool pump(bool readable, bool writable)
        {
            if (readable && wantsRead()) {
                const long n = net::receive(from, buffer.data(), buffer.size());
                if (n > 0) {
                    offset = 0;
                    length = static_cast<std::size_t>(n);
                    writable = true; // try at once; EAGAIN is harmless
                } else if (n == 0) {
                    eof = true;
                } else if (net::lastError() != EAGAIN && net::lastError() != EWOULDBLOCK
                           && net::lastError() != EINTR) {
                    return false;
                }
            }
            if (writable && length > offset) {
                const long n = net::sendSome(to, buffer.data() + offset, length - offset);
                if (n > 0) {
                    offset += static_cast<std::size_t>(n);
                    counter.fetch_add(static_cast<std::uint64_t>(n));
                    // Going back to zero is what makes wantsRead() true again.
                    if (offset == length)
                        offset = length = 0;
                } else if (n < 0 && net::lastError() != EAGAIN && net::lastError() != EWOULDBLOCK
                           && net::lastError() != EINTR) {
                    return false;
                }
            }
            if (eof && length == 0 && !shut) {
                // Pass the half-close on; the other direction keeps flowing.
                net::shutdownWrite(to);
                shut = true;
            }
            return true;
        }
    };

    // Runs both directions in one thread until each has passed on its end of data, or until an
    // error or a stop. The directions finish independently, so a client may close its sending half
    // and still receive the answer.
    void relay()
    {
        Direction up { m_client, m_target, m_counters.bytesUp };
        Direction down { m_target, m_client, m_counters.bytesDown };
        while (!(up.done() && down.done())) {
            // Each socket serves both directions: the client is read for up and written for down,
            // the target the other way round. Hence the events are collected per socket, not per
            // direction.
            short clientEvents = 0;
            short targetEvents = 0;
            if (up.wantsRead())
                clientEvents |= POLLIN;
            if (down.length)
                clientEvents |= POLLOUT;
            if (down.wantsRead())
                targetEvents |= POLLIN;
            if (up.length)
                targetEvents |= POLLOUT;
            // A descriptor with nothing to wait for is left out, so that a hang-up on it cannot
            // make poll return over and over.
            net::WaitEntry fds[3] = { { m_interrupt.wakeFd, POLLIN, 0 },
                                      { clientEvents ? m_client : net::InvalidSocket, clientEvents, 0 },
                                      { targetEvents ? m_target : net::InvalidSocket, targetEvents, 0 } };
            // There is no time limit, so an idle connection stays open until a peer or the proxy
            // ends it.
            if (net::wait(fds, 3, -1) < 0) {
                if (net::lastError() == EINTR)
                    continue;
                return;
            }
            // A stop ends the relay at once; bytes still in the buffers are dropped.
            if (fds[0].revents)
                return;
            const short c = fds[1].revents;
            const short t = fds[2].revents;
            // Hang-ups and errors count as ready for both reading and writing, so that the next
            // receive or send reports what happened.
            const short readMask = POLLIN | POLLHUP | POLLERR;
            const short writeMask = POLLOUT | POLLHUP | POLLERR;
            if (!up.pump(c & readMask, t & writeMask))
                return;
            if (!down.pump(t & readMask, c & writeMask))
                return;
        }
    }

    // ---- measuring service ----

    std::chrono::milliseconds seconds(int count) const
    {
        // Scales test lengths: with m_secondMs at 100, a 10-second test runs 1000 ms. Widening
        // comes before the multiplication, which could otherwise overflow an int.
        return std::chrono::milliseconds(static_cast<std::int64_t>(count) * m_secondMs);
    }

    void serveSpeedTest(std::uint16_t port)
    {
        if (port != SpeedTestDownload && port != SpeedTestUpload && port != SpeedTestLatency) {
            reject(RepConnectionRefused);
            return;
        }
        // No outgoing socket exists here, so the measuring address itself is reported as the bound
        // one.
        sockaddr_storage bound {};
        auto *v4 = reinterpret_cast<sockaddr_in *>(&bound);
        v4->sin_family = AF_INET;
        std::memcpy(&v4->sin_addr, SpeedTestAddress.data(), 4);
        v4->sin_port = htons(port);
        if (!reply(RepSucceeded, &bound))
            return;
        StreamGuard stream(m_counters);
        std::uint8_t mode[4];
        if (!readExact(m_client, mode, sizeof(mode), ModeWait))
            return;
        m_counters.bytesUp.fetch_add(sizeof(mode));
        // A first byte other than 0x01 ends the stream without an answer.
        if (mode[0] != 0x01)
            return;
        // The second byte is the length in seconds, held between 1 and 30: 0 becomes 1 and 200
        // becomes 30. The latency test does not use it.
        const int length = std::clamp<int>(mode[1], 1, 30);
        switch (port) {
        case SpeedTestDownload:
            serveDownload(length);
            break;
        case SpeedTestUpload:
            serveUpload(length);
            break;
        default:
            serveLatency();
            break;
        }
    }

    void serveDownload(int length)
    {
        std::vector<std::uint8_t> block(BufferSize);
        // Setting the lowest bit keeps the seed from being zero, a state that xorshift would never
        // leave.
        std::uint64_t state = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count()) | 1;
        auto refill = [&] {
            // xorshift64: fast, not meant to be secure.
            for (std::size_t i = 0; i + 8 <= block.size(); i += 8) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                std::memcpy(block.data() + i, &state, 8);
            }
        };
        refill();
        std::vector<std::uint8_t> sink(BufferSize);
        // Once the client has closed its sending half, reading is no longer asked for; otherwise
        // the wait would return at once every time to report the same end of data.
        bool clientDone = false;
        const auto deadline = Clock::now() + seconds(length);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                break;
            net::WaitEntry fds[2]
                = { { m_interrupt.wakeFd, POLLIN, 0 },
                    { m_client, static_cast<short>(POLLOUT | (clientDone ? 0 : POLLIN)), 0 } };
            const int rc = net::wait(fds, 2, static_cast<int>(left.count()));
            if (rc < 0 && net::lastError() != EINTR)
                return;
            // A timeout or an interrupted wait goes back to the top, where the deadline decides
            // whether to stop.
            if (rc <= 0)
                continue;
            if (fds[0].revents)
                return;
            if (fds[1].revents & (POLLERR | POLLNVAL))
                return;
            if (!clientDone && (fds[1].revents & (POLLIN | POLLHUP))) {
                const long n = net::receive(m_client, sink.data(), sink.size());
                if (n > 0)
                    m_counters.bytesUp.fetch_add(static_cast<std::uint64_t>(n));
                else if (n == 0)
                    clientDone = true;
                else if (net::lastError() != EAGAIN && net::lastError() != EWOULDBLOCK
                         && net::lastError() != EINTR)
                    return;
            }
            if (fds[1].revents & POLLOUT) {
                // A partial send is not resumed. The unsent rest is overwritten with fresh data,
                // since the content carries no meaning.
                const long n = net::sendSome(m_client, block.data(), block.size());
                if (n > 0) {
                    m_counters.bytesDown.fetch_add(static_cast<std::uint64_t>(n));
                    refill();
                } else if (n < 0 && net::lastError() != EAGAIN && net::lastError() != EWOULDBLOCK
                           && net::lastError() != EINTR) {
                    return;
                }
            }
        }
        // Closing the sending half is what marks the end of the download for the client; no length
        // is sent.
        finishClient();
    }

    void serveUpload(int length)
    {
        std::vector<std::uint8_t> sink(BufferSize);
        // Kept apart from the shared bytesUp, which other connections add to as well.
        std::uint64_t received = 0;
        const auto deadline = Clock::now() + seconds(length);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                break;
            const int ready = net::waitFor(m_client, POLLIN, left, m_interrupt);
            if (ready < 0)
                return;
            // Running out of time is the normal end of the test, so the count is still sent,
            // whereas a negative result drops the connection.
            if (ready == 0)
                break;
            const long n = net::receive(m_client, sink.data(), sink.size());
            if (n > 0) {
                received += static_cast<std::uint64_t>(n);
                m_counters.bytesUp.fetch_add(static_cast<std::uint64_t>(n));
            } else if (n == 0) {
                break; // the client half-closed: it has sent everything
            } else if (net::lastError() != EAGAIN && net::lastError() != EWOULDBLOCK
                       && net::lastError() != EINTR) {
                return;
            }
        }
        // The total goes out as eight bytes, highest first: 65536 bytes received gives 00 00 00 00
        // 00 01 00 00.
        std::uint8_t count[8];
        for (int i = 0; i < 8; ++i)
            count[i] = static_cast<std::uint8_t>(received >> (56 - 8 * i));
        if (!writeAll(m_client, count, sizeof(count), &m_counters.bytesDown))
            return;
        finishClient();
    }

    // Sends each 8-byte probe back unchanged, so the client can time the round trip. It goes on
    // until the client closes, fails or stays silent too long.
    void serveLatency()
    {
        std::uint8_t probe[8];
        std::size_t have = 0;
        for (;;) {
            const int ready = net::waitFor(m_client, POLLIN, LatencyIdleWait, m_interrupt);
            if (ready <= 0)
                return;
            // Asks only for the rest of the current probe, so a read cannot run into the next one.
            // If 5 bytes arrive, the next read asks for 3 and the echo follows when those are
            // complete.
            const long n = net::receive(m_client, probe + have, sizeof(probe) - have);
            if (n == 0)
                return;
            if (n < 0) {
                if (net::lastError() == EAGAIN || net::lastError() == EWOULDBLOCK
                    || net::lastError() == EINTR)
                    continue;
                return;
            }
            m_counters.bytesUp.fetch_add(static_cast<std::uint64_t>(n));
            have += static_cast<std::size_t>(n);
            if (have == sizeof(probe)) {
                if (!writeAll(m_client, probe, sizeof(probe), &m_counters.bytesDown))
                    return;
                have = 0;
            }
        }
    }

    net::Socket m_client;
    net::Socket m_target = net::InvalidSocket;
    SocksProxy::Counters &m_counters;
    int m_secondMs;
    Clock::time_point m_handshakeDeadline;
    std::string m_upstreamHost;
    std::uint16_t m_upstreamPort;
    // Starts true because the accept loop has already counted this connection when its thread
    // begins.
    bool m_pending = true;
    net::Interrupt m_interrupt;
};

} // namespace

// Returns a proxy whose socket is already listening, or null with *error filled in, so error must
// not be null. Clients that connect before start() wait in the system's queue.
std::unique_ptr<SocksProxy> SocksProxy::listen(const std::string &address, std::string *error)
{
    net::HostPort hp;
    std::string why;
    if (!net::parseHostPort(address, hp, &why)) {
        *error = "listen address \"" + address + "\" is invalid: " + why;
        return nullptr;
    }
    const std::vector<net::Address> candidates = net::resolve(hp.host, hp.port, true, &why);
    if (candidates.empty()) {
        *error = "listen address " + address + " is invalid: " + why;
        return nullptr;
    }
    // Only the first resolved address is checked and bound; further candidates are not tried.
    const net::Address &a = candidates.front();
    // The proxy asks for no credentials, so it must not be reachable from other machines.
    if (!net::isLoopback(a)) {
        *error = "listen address " + address
            + " is not a loopback address; the proxy accepts local clients only";
        return nullptr;
    }
    int err = 0;
    net::Socket fd = net::openStream(a.storage.ss_family, &err);
    if (fd == net::InvalidSocket) {
        *error = "listen address " + address + ": " + net::errorText(err);
        return nullptr;
    }
#ifdef _WIN32
    // No other socket may share the port (Windows lets a stopped listener's port be taken again
    // without asking).
    const BOOL exclusive = TRUE;
    ::setsockopt(fd, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&exclusive),
                 sizeof(exclusive));
#else
    // Lets a stopped proxy's port be taken again at once; a port with a live listener still fails.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
#endif
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&a.storage), a.length) != 0 || ::listen(fd, 128) != 0) {
        // The error is saved before the socket is closed, as closing may overwrite it.
        err = net::lastError();
        net::closeFd(fd);
        if (err == EADDRINUSE)
            *error = "listen address " + address + " is in use";
        else if (err == EADDRNOTAVAIL)
            *error = "listen address " + address + " is not an address of this machine";
        else
            *error = "listen address " + address + ": " + net::errorText(err);
        return nullptr;
    }
    net::WakePair wake;
    if (!net::makeWakePair(wake, &err)) {
        *error = "cannot create the proxy's stop signal: " + net::errorText(err);
        net::closeFd(fd);
        return nullptr;
    }
    // The address is read back from the socket because a requested port of 0 lets the system
    // choose one, and m_address has to show the real port.
    sockaddr_storage bound {};
    socklen_t length = sizeof(bound);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &length);
    char text[INET6_ADDRSTRLEN] = {};
    std::uint16_t port = hp.port;
    if (bound.ss_family == AF_INET6) {
        const auto *b = reinterpret_cast<const sockaddr_in6 *>(&bound);
        inet_ntop(AF_INET6, &b->sin6_addr, text, sizeof(text));
        port = ntohs(b->sin6_port);
    } else {
        const auto *b = reinterpret_cast<const sockaddr_in *>(&bound);
        inet_ntop(AF_INET, &b->sin_addr, text, sizeof(text));
        port = ntohs(b->sin_port);
    }

    std::unique_ptr<SocksProxy> proxy(new SocksProxy);
    // From here the proxy owns both the listening socket and the wake pair: stop() closes the
    // first, the destructor the second.
    proxy->m_listenFd = fd;
    proxy->m_wake = wake;
    proxy->m_address = net::formatHostPort(text, port);
    return proxy;
}

SocksProxy::~SocksProxy()
{
    // Must come first: the threads watch the wake pair and have to be gone before it is closed.
    stop();
    net::closePair(m_wake);
}

void SocksProxy::start()
{
    // To be called once at most, since assigning to a thread object that is still running ends the
    // program.
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

void SocksProxy::stop()
{
    // Held through the joins as well, so a second caller returns only after the first has finished
    // stopping.
    std::lock_guard lock(m_stopMutex);
    if (m_stopped)
        return;
    m_stopped = true;
    // The signal is never drained: from now on every wait of every thread returns at once.
    net::signal(m_wake);
    // The accept thread has to end before the sessions are collected, or it could add one after
    // the last sweep. The check also allows a stop without a start.
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    net::closeFd(m_listenFd);
    reapFinished(true);
}

// Joins the threads that have finished, or with all set every session, waiting for those still
// running. Sessions move to a local list under the lock and are joined outside it, so the lock is
// not held during a wait.
void SocksProxy::reapFinished(bool all)
{
    std::list<Session> done;
    {
        std::lock_guard lock(m_sessionsMutex);
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            if (all || it->finished->load()) {
                // The successor is taken first, because after the splice the iterator belongs to
                // the other list.
                auto next = std::next(it);
                done.splice(done.end(), m_sessions, it);
                it = next;
            } else {
                ++it;
            }
        }
    }
    for (Session &s : done) {
        if (s.thread.joinable())
            s.thread.join();
    }
}

void SocksProxy::acceptLoop()
{
    for (;;) {
        net::WaitEntry fds[2] = { { m_wake.reader, POLLIN, 0 }, { m_listenFd, POLLIN, 0 } };
        if (net::wait(fds, 2, -1) < 0) {
            if (net::lastError() == EINTR)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        net::Socket client = net::acceptFrom(m_listenFd);
        if (client == net::InvalidSocket) {
            const int err = net::lastError();
            if (err == EMFILE || err == ENFILE || err == ENOBUFS || err == ENOMEM) {
                // Out of descriptors: give the others time to finish instead of spinning.
                net::WaitEntry wake { m_wake.reader, POLLIN, 0 };
                // Only the stop signal is watched here, because the waiting client keeps the
                // listening socket readable and would end the pause at once.
                net::wait(&wake, 1, 100);
            }
            continue;
        }
        // Counts every accepted client, including those turned away below.
        m_counters.connections.fetch_add(1);
        // Finished threads are collected when a new client arrives, so after the last one they
        // stay in the list until stop(). Doing it before the size check keeps them from using up
        // session places.
        reapFinished(false);
        // Only this thread adds pending handshakes, so the bound holds exactly.
        if (m_counters.pendingHandshakes.load() >= m_maxPending.load()) {
            m_counters.refusedConnections.fetch_add(1);
            net::closeFd(client);
            continue;
        }
        std::lock_guard lock(m_sessionsMutex);
        if (m_sessions.size() >= MaxSessions) {
            net::closeFd(client);
            continue;
        }
        // Shared by the thread and its list entry, because a quick thread can finish before the
        // entry has been added.
        auto finished = std::make_shared<std::atomic<bool>>(false);
        // Settings are copied for each connection, so a later change affects new clients only.
        const int secondMs = m_secondMs.load();
        std::string upstreamHost;
        std::uint16_t upstreamPort = 0;
        {
            std::lock_guard upstreamLock(m_upstreamMutex);
            upstreamHost = m_upstreamHost;
            upstreamPort = m_upstreamPort;
        }
        // The time runs from here, so a slow thread start uses up part of the client's handshake
        // time.
        const auto deadline = Clock::now() + std::chrono::milliseconds(m_handshakeTimeoutMs.load());
        // Must be counted before the thread starts, since the Connection may give the place back
        // before this thread goes on.
        m_counters.pendingHandshakes.fetch_add(1);
        try {
            std::thread thread([this, client, finished, secondMs, deadline, upstreamHost, upstreamPort] {
                try {
                    Connection connection(client, m_wake.reader, m_counters, secondMs, deadline, upstreamHost,
                                          upstreamPort);
                    connection.run();
                } catch (...) {
                    // Out of memory while serving one client: that client is dropped.
                }
                // Set after the Connection has been destroyed, so a finished session has already
                // closed its sockets and given back its place.
                finished->store(true);
            });
            m_sessions.push_back(Session { std::move(thread), finished });
        } catch (const std::system_error &) {
            // No thread was created, so no Connection will return the place or close the socket,
            // and both are done here.
            m_counters.pendingHandshakes.fetch_sub(1);
            net::closeFd(client);
        }
    }
}

} // namespace quorvi::devkit
