// Socket helpers shared by the proxy and the engine: address texts, name resolution and a TCP
// connect with a bounded, interruptible wait.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

namespace quorvi::devkit::net {

struct HostPort
{
    std::string host; // without brackets
    std::uint16_t port = 0;
};

// Reads "host:port" or "[ipv6]:port". The port must be a decimal number 0..65535; callers that do
// not accept port 0 check it themselves. On failure returns false and sets *error.
bool parseHostPort(std::string_view text, HostPort &out, std::string *error);

// "host:port", with the host in brackets when it is an IPv6 address.
std::string formatHostPort(std::string_view host, std::uint16_t port);

// A DNS host name (letters, digits, hyphens, dots; labels of 1..63, 253 at most) or an IP literal.
bool isValidHost(std::string_view host);

struct Address
{
    sockaddr_storage storage{};
    socklen_t length = 0;
};

// Resolves host and port (numeric hosts without any lookup). On failure returns an empty list and
// sets *error to a readable text.
std::vector<Address> resolve(const std::string &host, std::uint16_t port, bool passive,
                             std::string *error);

// 127.0.0.0/8, ::1, or an IPv4-mapped 127.0.0.0/8 address.
bool isLoopback(const Address &address);

// What may cut a wait short: a descriptor that becomes readable (the proxy's stop pipe) and/or a
// predicate checked a few times per second.
struct Interrupt
{
    int wakeFd = -1;
    std::function<bool()> requested;
};

// Connects a non-blocking TCP socket to one address within the wait. Returns the connected
// descriptor (non-blocking, close-on-exec) or -1 with *err set to an errno value (ETIMEDOUT when
// the wait ran out, ECANCELED when interrupted).
int connectTo(const Address &address, std::chrono::milliseconds wait, const Interrupt &interrupt,
              int *err);

// Resolves the host and tries each address in turn within the overall wait. On failure returns -1,
// sets *err (as above, EHOSTUNREACH when the name does not resolve) and *error to a readable text.
int connectHost(const std::string &host, std::uint16_t port, std::chrono::milliseconds wait,
                const Interrupt &interrupt, int *err, std::string *error);

// Waits until fd is ready for the events, the wait runs out (returns 0) or the interrupt fires
// (returns -1). Returns the revents otherwise. A negative wait means no limit.
int waitFor(int fd, short events, std::chrono::milliseconds wait, const Interrupt &interrupt);

void setNonBlocking(int fd);
void closeFd(int &fd);
std::string errorText(int err);

} // namespace quorvi::devkit::net
