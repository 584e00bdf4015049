#include "net.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#ifdef _WIN32
#include <mstcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>
#endif

namespace quorvi::devkit::net {

namespace {

using Clock = std::chrono::steady_clock;

// How often a predicate-only interrupt is looked at.
constexpr std::chrono::milliseconds PredicateSlice { 50 };

#ifdef _WIN32
// Winsock's error codes as the errno values of the same meaning.
int fromWinsock(int code)
{
    // Lets the portable code compare with errno names alone. Several Winsock codes share one
    // result, so the mapping cannot be turned back, and a code not listed becomes EIO. connectTo
    // needs the WSAEWOULDBLOCK entry to tell a pending connect from a failed one.
    switch (code) {
    case 0:
        return 0;
    case WSAEINTR:
        return EINTR;
    case WSAEWOULDBLOCK:
        return EWOULDBLOCK;
    case WSAEINPROGRESS:
    case WSAEALREADY:
        return EINPROGRESS;
    case WSAECONNREFUSED:
        return ECONNREFUSED;
    case WSAECONNRESET:
    case WSAECONNABORTED:
        return ECONNRESET;
    case WSAETIMEDOUT:
        return ETIMEDOUT;
    case WSAEHOSTUNREACH:
    case WSAEHOSTDOWN:
        return EHOSTUNREACH;
    case WSAENETUNREACH:
    case WSAENETDOWN:
        return ENETUNREACH;
    case WSAEADDRINUSE:
    case WSAEACCES: // another socket holds the port exclusively
        return EADDRINUSE;
    case WSAEADDRNOTAVAIL:
        return EADDRNOTAVAIL;
    case WSAEMFILE:
        return EMFILE;
    case WSAENOBUFS:
        return ENOBUFS;
    case WSAENOTSOCK:
    case WSAEBADF:
        return EBADF;
    case WSAEINVAL:
        return EINVAL;
    case WSAEAFNOSUPPORT:
        return EAFNOSUPPORT;
    default:
        return EIO;
    }
}
#endif

bool isIpLiteral(const std::string &host)
{
    in6_addr v6 {};
    in_addr v4 {};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 || inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

} // namespace

bool parseHostPort(std::string_view text, HostPort &out, std::string *error)
{
    auto failWith = [&](const char *why) {
        if (error)
            *error = why;
        return false;
    };
    std::string_view host;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return failWith("expected [address]:port");
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
        in6_addr v6 {};
        if (inet_pton(AF_INET6, std::string(host).c_str(), &v6) != 1)
            return failWith("the bracketed address is not an IPv6 address");
    } else {
        const auto colon = text.rfind(':');
        if (colon == std::string_view::npos)
            return failWith("expected host:port");
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (host.find(':') != std::string_view::npos)
            return failWith("an IPv6 address must be written in brackets");
    }
    if (host.empty())
        return failWith("the host is empty");
    if (port.empty() || port.size() > 5
        || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return failWith("the port is not a number");
    const int value = std::stoi(std::string(port));
    if (value > 65535)
        return failWith("the port is out of range");
    out.host = std::string(host);
    out.port = static_cast<std::uint16_t>(value);
    return true;
}

std::string formatHostPort(std::string_view host, std::uint16_t port)
{
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on `"[" + std::string(...)`.
    const bool bracketed = host.find(':') != std::string_view::npos;
    std::string out;
    out.reserve(host.size() + 8);
    if (bracketed)
        out += '[';
    out.append(host);
    if (bracketed)
        out += ']';
    out += ':';
    out += std::to_string(port);
    return out;
}

bool isValidHost(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    if (isIpLiteral(std::string(host)))
        return true;
    std::size_t labelLength = 0;
    for (std::size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '.') {
            // A single trailing dot (the root) is allowed, empty labels are not.
            if (labelLength == 0 || host[i - 1] == '-')
                return false;
            labelLength = 0;
            continue;
        }
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && c != '-' && c != '_')
            return false;
        if (labelLength == 0 && c == '-')
            return false;
        if (++labelLength > 63)
            return false;
    }
    return labelLength == 0 || host.back() != '-';
}

std::vector<Address> resolve(const std::string &host, std::uint16_t port, bool passive, std::string *error)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | (passive ? AI_PASSIVE : 0);
    if (isIpLiteral(host))
        hints.ai_flags |= AI_NUMERICHOST;
    if (!startUp()) {
        if (error)
            *error = "the socket layer cannot start";
        return {};
    }
    addrinfo *list = nullptr;
    const std::string service = std::to_string(port);
    const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    std::vector<Address> result;
    if (rc != 0) {
        if (error)
#ifdef _WIN32
            *error = gai_strerrorA(rc);
#else
            *error = gai_strerror(rc);
#endif
        return result;
    }
    for (addrinfo *ai = list; ai; ai = ai->ai_next) {
        if (ai->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        Address a;
        std::memcpy(&a.storage, ai->ai_addr, ai->ai_addrlen);
        a.length = static_cast<socklen_t>(ai->ai_addrlen);
        result.push_back(a);
    }
    freeaddrinfo(list);
    if (result.empty() && error)
        *error = "no usable address";
    return result;
}

bool isLoopback(const Address &address)
{
    if (address.storage.ss_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(&address.storage);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address.storage.ss_family == AF_INET6) {
        const in6_addr &v6 = reinterpret_cast<const sockaddr_in6 *>(&address.storage)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&v6))
            return true;
        // IPv4 peers of a dual-stack socket appear as ::ffff:a.b.c.d. The IPv4 address fills the
        // last four bytes, so byte 12 is its first octet.
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

int waitFor(Socket fd, short events, std::chrono::milliseconds wait, const Interrupt &interrupt)
{
    const bool unlimited = wait.count() < 0;
    const auto deadline = Clock::now() + (unlimited ? std::chrono::milliseconds(0) : wait);
    for (;;) {
        if (interrupt.requested && interrupt.requested())
            return -1;
        std::chrono::milliseconds slice { -1 };
        if (!unlimited) {
            slice = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (slice.count() < 0)
                slice = std::chrono::milliseconds(0);
        }
        if (interrupt.requested && (slice.count() < 0 || slice > PredicateSlice))
            slice = PredicateSlice;
        WaitEntry entries[2] = { { fd, events, 0 }, { interrupt.wakeFd, POLLIN, 0 } };
        const std::size_t count = interrupt.wakeFd != InvalidSocket ? 2 : 1;
        const int rc = net::wait(entries, count, static_cast<int>(slice.count()));
        if (rc < 0) {
            if (lastError() == EINTR)
                continue;
            return -1;
        }
        if (count == 2 && entries[1].revents)
            return -1;
        if (rc > 0 && entries[0].revents)
            return entries[0].revents;
        if (!unlimited && Clock::now() >= deadline)
            return 0;
    }
}

Socket connectTo(const Address &address, std::chrono::milliseconds wait, const Interrupt &interrupt, int *err)
{
    Socket fd = openStream(address.storage.ss_family, err);
    if (fd == InvalidSocket)
        return InvalidSocket;
    int rc = ::connect(fd, reinterpret_cast<const sockaddr *>(&address.storage), address.length);
    if (rc == 0)
        return fd;
    const int connectError = lastError();
    if (connectError != EINPROGRESS && connectError != EWOULDBLOCK) {
        *err = connectError;
        closeFd(fd);
        return InvalidSocket;
    }
    const int ready = waitFor(fd, POLLOUT, wait, interrupt);
    if (ready <= 0) {
        *err = ready == 0 ? ETIMEDOUT : ECANCELED;
        closeFd(fd);
        return InvalidSocket;
    }
    int soError = 0;
    socklen_t len = sizeof(soError);
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&soError), &len) != 0)
        soError = lastError();
#ifdef _WIN32
    else if (soError != 0)
        soError = fromWinsock(soError);
#endif
    if (soError != 0) {
        *err = soError;
        closeFd(fd);
        return InvalidSocket;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&one), sizeof(one));
    return fd;
}

Socket connectHost(const std::string &host, std::uint16_t port, std::chrono::milliseconds wait,
                   const Interrupt &interrupt, int *err, std::string *error)
{
    std::string resolveError;
    const std::vector<Address> addresses = resolve(host, port, false, &resolveError);
    if (addresses.empty()) {
        *err = EHOSTUNREACH;
        if (error)
            *error = "cannot resolve " + host + ": " + resolveError;
        return InvalidSocket;
    }
    // The clock starts after the lookup and is shared by the addresses: with 5000 ms and a first
    // address refused after 20 ms, the second gets about 4980. Unlike in waitFor, a negative wait
    // is not endless; it gives ETIMEDOUT, the starting value of lastErr, without an attempt.
    const auto deadline = Clock::now() + wait;
    int lastErr = ETIMEDOUT;
    for (const Address &a : addresses) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        const Socket fd = connectTo(a, left, interrupt, &lastErr);
        if (fd != InvalidSocket)
            return fd;
        if (lastErr == ECANCELED)
            break;
    }
    *err = lastErr;
    if (error)
        *error = errorText(lastErr);
    return InvalidSocket;
}

// Resets the caller's variable, so a second call on it does nothing. That matters because the
// system may soon give the same number to another socket. Copies of the handle are not reset.
void closeFd(Socket &fd)
{
    if (fd != InvalidSocket) {
#ifdef _WIN32
        ::closesocket(fd);
#else
        ::close(fd);
#endif
        fd = InvalidSocket;
    }
}

std::string errorText(int err)
{
    switch (err) {
    case ETIMEDOUT:
        return "connection timed out";
    case ECANCELED:
        return "cancelled";
    case ECONNREFUSED:
        return "connection refused";
    case ECONNRESET:
        return "connection reset by peer";
    case EHOSTUNREACH:
        return "no route to host";
    case ENETUNREACH:
        return "network is unreachable";
    case EADDRINUSE:
        return "address already in use";
    case EADDRNOTAVAIL:
        return "cannot assign requested address";
    default: {
        char buffer[256] = {};
#ifdef _WIN32
        if (strerror_s(buffer, sizeof(buffer), err) == 0 && buffer[0])
            return buffer;
        return std::string("error ") + std::to_string(err);
#else
        // The GNU strerror_r may return a static text instead of filling the buffer.
        const char *text = strerror_r(err, buffer, sizeof(buffer));
        return text ? std::string(text) : std::string("error ") + std::to_string(err);
#endif
    }
    }
}

// Returns the number of bytes read, 0 when the peer has finished sending, or -1 with the reason in
// lastError. The Windows call takes an int length, hence the cap; a capped read is simply a short
// one.
long receive(Socket socket, void *data, std::size_t size)
{
#ifdef _WIN32
    const int chunk = static_cast<int>(std::min<std::size_t>(size, 1 << 30));
    return ::recv(socket, static_cast<char *>(data), chunk, 0);
#else
    return static_cast<long>(::recv(socket, data, size, 0));
#endif
}

// May send less than asked, so the caller has to go on with the rest.
long sendSome(Socket socket, const void *data, std::size_t size)
{
#ifdef _WIN32
    const int chunk = static_cast<int>(std::min<std::size_t>(size, 1 << 30));
    return ::send(socket, static_cast<const char *>(data), chunk, 0);
#else
    // Without MSG_NOSIGNAL, sending on a connection that the peer has closed would raise SIGPIPE,
    // which by default ends the whole process.
    return static_cast<long>(::send(socket, data, size, MSG_NOSIGNAL));
#endif
}

// Ends the sending direction alone: the peer sees the end of the data, while this side can still
// receive. The socket still has to be closed.
void shutdownWrite(Socket socket)
{
#ifdef _WIN32
    ::shutdown(socket, SD_SEND);
#else
    ::shutdown(socket, SHUT_WR);
#endif
}

#ifdef _WIN32

bool startUp()
{
    static const bool started = [] {
        WSADATA data {};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

int lastError()
{
    return fromWinsock(::WSAGetLastError());
}

Socket openStream(int family, int *err)
{
    if (!startUp()) {
        *err = ENETDOWN;
        return InvalidSocket;
    }
    // Not inherited by processes the host starts.
    Socket fd = ::WSASocketW(family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (fd == InvalidSocket) {
        *err = lastError();
        return InvalidSocket;
    }
    // connectTo depends on this: a blocking connect would hold the thread where neither the
    // deadline nor an interrupt can reach it.
    u_long nonBlocking = 1;
    if (::ioctlsocket(fd, FIONBIO, &nonBlocking) != 0) {
        *err = lastError();
        closeFd(fd);
        return InvalidSocket;
    }
    return fd;
}

Socket acceptFrom(Socket listener)
{
    // An accepted socket takes its listener's non-blocking mode; handles are not inherited by
    // default on Windows unless asked for.
    Socket fd = ::accept(listener, nullptr, nullptr);
    if (fd == InvalidSocket)
        return InvalidSocket;
    u_long nonBlocking = 1;
    ::ioctlsocket(fd, FIONBIO, &nonBlocking);
    ::SetHandleInformation(reinterpret_cast<HANDLE>(fd), HANDLE_FLAG_INHERIT, 0);
    return fd;
}

int wait(WaitEntry *entries, std::size_t count, int timeoutMs)
{
    // select() rather than WSAPoll(): WSAPoll did not report failed connects on many Windows
    // versions. The sets hold at most a few sockets.
    fd_set readable;
    fd_set writable;
    fd_set failed;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        entries[i].revents = 0;
        const Socket s = entries[i].socket;
        if (s == InvalidSocket)
            continue;
        any = true;
        if (entries[i].events & POLLIN)
            FD_SET(s, &readable);
        if (entries[i].events & POLLOUT)
            FD_SET(s, &writable);
        FD_SET(s, &failed);
    }
    if (!any) {
        // select() refuses empty sets; nothing to wait for is a plain sleep.
        if (timeoutMs < 0)
            timeoutMs = 1000;
        ::Sleep(static_cast<DWORD>(timeoutMs));
        return 0;
    }
    timeval limit {};
    limit.tv_sec = timeoutMs / 1000;
    limit.tv_usec = (timeoutMs % 1000) * 1000;
    const int rc = ::select(0, &readable, &writable, &failed, timeoutMs < 0 ? nullptr : &limit);
    if (rc <= 0)
        return rc == 0 ? 0 : -1;
    int ready = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Socket s = entries[i].socket;
        if (s == InvalidSocket)
            continue;
        if (FD_ISSET(s, &readable))
            entries[i].revents |= POLLIN;
        if (FD_ISSET(s, &writable))
            entries[i].revents |= POLLOUT;
        if (FD_ISSET(s, &failed))
            entries[i].revents |= POLLERR;
        if (entries[i].revents)
            ++ready;
    }
    return ready;
}

bool makeWakePair(WakePair &pair, int *err)
{
    // A loopback connection stands in for the pipe: select() waits for sockets only.
    Socket listener = openStream(AF_INET, err);
    if (listener == InvalidSocket)
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    Socket writer = InvalidSocket;
    Socket reader = InvalidSocket;
    auto fail = [&] {
        *err = lastError();
        closeFd(listener);
        closeFd(writer);
        closeFd(reader);
        return false;
    };
    // Only this connection may take the listener: exclusive use of the port, one pending slot.
    const BOOL exclusive = TRUE;
    ::setsockopt(listener, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&exclusive),
                 sizeof(exclusive));
    if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(listener, 1) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return fail();
    writer = openStream(AF_INET, err);
    if (writer == InvalidSocket)
        return fail();
    if (::connect(writer, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
        && lastError() != EWOULDBLOCK && lastError() != EINPROGRESS)
        return fail();
    WaitEntry entry { listener, POLLIN, 0 };
    if (wait(&entry, 1, 5000) <= 0)
        return fail();
    reader = acceptFrom(listener);
    if (reader == InvalidSocket)
        return fail();
    // The accepted end must be the one our writer opened.
    sockaddr_in writerAddress {};
    sockaddr_in peerAddress {};
    int writerLength = sizeof(writerAddress);
    int peerLength = sizeof(peerAddress);
    if (::getsockname(writer, reinterpret_cast<sockaddr *>(&writerAddress), &writerLength) != 0
        || ::getpeername(reader, reinterpret_cast<sockaddr *>(&peerAddress), &peerLength) != 0
        || writerAddress.sin_port != peerAddress.sin_port)
        return fail();
    WaitEntry connected { writer, POLLOUT, 0 };
    if (wait(&connected, 1, 5000) <= 0)
        return fail();
    closeFd(listener);
    pair.reader = reader;
    pair.writer = writer;
    return true;
}

void signal(const WakePair &pair)
{
    // The result does not matter: if the buffer is full, the bytes already waiting keep the reader
    // readable, which is all a wake needs.
    const char byte = 1;
    ::send(pair.writer, &byte, 1, 0);
}

#else

bool startUp()
{
    return true;
}

int lastError()
{
    return errno;
}

Socket openStream(int family, int *err)
{
    // Setting both flags in the call itself leaves no gap in which another thread could start a
    // program that inherits the socket.
    const Socket fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        *err = errno;
    return fd < 0 ? InvalidSocket : fd;
}

Socket acceptFrom(Socket listener)
{
    // On Linux an accepted socket does not take over the listener's non-blocking mode, so it is
    // asked for here.
    const Socket fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return fd < 0 ? InvalidSocket : fd;
}

int wait(WaitEntry *entries, std::size_t count, int timeoutMs)
{
    pollfd fds[4];
    if (count > 4)
        count = 4;
    for (std::size_t i = 0; i < count; ++i)
        fds[i] = { entries[i].socket, entries[i].events, 0 };
    const int rc = ::poll(fds, static_cast<nfds_t>(count), timeoutMs);
    for (std::size_t i = 0; i < count; ++i)
        entries[i].revents = rc > 0 ? fds[i].revents : 0;
    return rc;
}

bool makeWakePair(WakePair &pair, int *err)
{
    int fds[2];
    // Non-blocking, so that signal cannot hang on a full pipe and a reader that empties the pipe
    // gets an error instead of waiting.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        *err = errno;
        return false;
    }
    pair.reader = fds[0];
    pair.writer = fds[1];
    return true;
}

void signal(const WakePair &pair)
{
    const char byte = 1;
    while (::write(pair.writer, &byte, 1) < 0 && errno == EINTR) { }
}

#endif

void closePair(WakePair &pair)
{
    closeFd(pair.reader);
    closeFd(pair.writer);
}

} // namespace quorvi::devkit::net
