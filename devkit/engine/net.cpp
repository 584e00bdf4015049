#include "net.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace quorvi::devkit::net {

namespace {

using Clock = std::chrono::steady_clock;

// How often a predicate-only interrupt is looked at.
constexpr std::chrono::milliseconds PredicateSlice{50};

bool isIpLiteral(const std::string &host)
{
    in6_addr v6{};
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1
           || inet_pton(AF_INET6, host.c_str(), &v6) == 1;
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
        in6_addr v6{};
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
    if (host.find(':') != std::string_view::npos)
        return "[" + std::string(host) + "]:" + std::to_string(port);
    return std::string(host) + ":" + std::to_string(port);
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
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && c != '-' && c != '_')
            return false;
        if (labelLength == 0 && c == '-')
            return false;
        if (++labelLength > 63)
            return false;
    }
    return labelLength == 0 || host.back() != '-';
}

std::vector<Address> resolve(const std::string &host, std::uint16_t port, bool passive,
                             std::string *error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | (passive ? AI_PASSIVE : 0);
    if (isIpLiteral(host))
        hints.ai_flags |= AI_NUMERICHOST;
    addrinfo *list = nullptr;
    const std::string service = std::to_string(port);
    const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    std::vector<Address> result;
    if (rc != 0) {
        if (error)
            *error = gai_strerror(rc);
        return result;
    }
    for (addrinfo *ai = list; ai; ai = ai->ai_next) {
        if (ai->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        Address a;
        std::memcpy(&a.storage, ai->ai_addr, ai->ai_addrlen);
        a.length = ai->ai_addrlen;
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
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

int waitFor(int fd, short events, std::chrono::milliseconds wait, const Interrupt &interrupt)
{
    const bool unlimited = wait.count() < 0;
    const auto deadline = Clock::now() + (unlimited ? std::chrono::milliseconds(0) : wait);
    for (;;) {
        if (interrupt.requested && interrupt.requested())
            return -1;
        std::chrono::milliseconds slice{-1};
        if (!unlimited) {
            slice = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (slice.count() < 0)
                slice = std::chrono::milliseconds(0);
        }
        if (interrupt.requested && (slice.count() < 0 || slice > PredicateSlice))
            slice = PredicateSlice;
        pollfd fds[2] = {{fd, events, 0}, {interrupt.wakeFd, POLLIN, 0}};
        const nfds_t count = interrupt.wakeFd >= 0 ? 2 : 1;
        const int rc = ::poll(fds, count, static_cast<int>(slice.count()));
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (count == 2 && fds[1].revents)
            return -1;
        if (rc > 0 && fds[0].revents)
            return fds[0].revents;
        if (!unlimited && Clock::now() >= deadline)
            return 0;
    }
}

int connectTo(const Address &address, std::chrono::milliseconds wait, const Interrupt &interrupt,
              int *err)
{
    int fd = ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *err = errno;
        return -1;
    }
    int rc = ::connect(fd, reinterpret_cast<const sockaddr *>(&address.storage), address.length);
    if (rc == 0)
        return fd;
    if (errno != EINPROGRESS) {
        *err = errno;
        closeFd(fd);
        return -1;
    }
    const int ready = waitFor(fd, POLLOUT, wait, interrupt);
    if (ready <= 0) {
        *err = ready == 0 ? ETIMEDOUT : ECANCELED;
        closeFd(fd);
        return -1;
    }
    int soError = 0;
    socklen_t len = sizeof(soError);
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0)
        soError = errno;
    if (soError != 0) {
        *err = soError;
        closeFd(fd);
        return -1;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return fd;
}

int connectHost(const std::string &host, std::uint16_t port, std::chrono::milliseconds wait,
                const Interrupt &interrupt, int *err, std::string *error)
{
    std::string resolveError;
    const std::vector<Address> addresses = resolve(host, port, false, &resolveError);
    if (addresses.empty()) {
        *err = EHOSTUNREACH;
        if (error)
            *error = "cannot resolve " + host + ": " + resolveError;
        return -1;
    }
    const auto deadline = Clock::now() + wait;
    int lastErr = ETIMEDOUT;
    for (const Address &a : addresses) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        const int fd = connectTo(a, left, interrupt, &lastErr);
        if (fd >= 0)
            return fd;
        if (lastErr == ECANCELED)
            break;
    }
    *err = lastErr;
    if (error)
        *error = errorText(lastErr);
    return -1;
}

void setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void closeFd(int &fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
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
    default: {
        char buffer[256] = {};
        // The GNU strerror_r may return a static text instead of filling the buffer.
        const char *text = strerror_r(err, buffer, sizeof(buffer));
        return text ? std::string(text) : std::string("error ") + std::to_string(err);
    }
    }
}

} // namespace quorvi::devkit::net
