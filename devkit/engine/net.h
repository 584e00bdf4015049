// Socket helpers shared by the proxy and the engine: address texts, name resolution, a TCP connect
// with a bounded, interruptible wait, and the few calls that differ between POSIX sockets and
// Winsock (the socket type, errors, waiting, closing). Errors are errno values on both: Winsock's
// codes are translated to the errno constants of the same meaning.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <poll.h>
#include <sys/socket.h>
#endif

namespace quorvi::devkit::net {

#ifdef _WIN32
using Socket = SOCKET;
inline const Socket InvalidSocket = INVALID_SOCKET;
#else
using Socket = int;
inline constexpr Socket InvalidSocket = -1;
#endif

// Starts the socket layer once per process (Winsock); true when sockets can be used.
bool startUp();

// The last socket error as an errno value.
int lastError();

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
    sockaddr_storage storage {};
    socklen_t length = 0;
};

// One socket to wait for, as poll() takes it (POLLIN, POLLOUT; POLLERR and POLLHUP come back
// unasked). An invalid socket is skipped.
struct WaitEntry
{
    Socket socket = InvalidSocket;
    short events = 0;
    short revents = 0;
};

// Waits for the entries like poll(): the number of entries with events, 0 when the time ran out,
// -1 on an error (lastError()). A negative time-out waits without limit.
int wait(WaitEntry *entries, std::size_t count, int timeoutMs);

// A connected pair of sockets that stops waits: once `signal` has been called, `reader` is
// readable for good. A pipe on POSIX, a loopback connection on Windows.
struct WakePair
{
    Socket reader = InvalidSocket;
    Socket writer = InvalidSocket;
};
bool makeWakePair(WakePair &pair, int *err);
void signal(const WakePair &pair);
void closePair(WakePair &pair);

// A new TCP socket, non-blocking and not inherited by child processes.
Socket openStream(int family, int *err);
// accept() for a non-blocking listener; the new socket is non-blocking and not inherited.
Socket acceptFrom(Socket listener);

// recv() and send() of at most `size` bytes: the count, 0 at the end of the stream (recv), or -1
// with lastError(). send never raises SIGPIPE.
long receive(Socket socket, void *data, std::size_t size);
long sendSome(Socket socket, const void *data, std::size_t size);
void shutdownWrite(Socket socket);

// Resolves host and port (numeric hosts without any lookup). On failure returns an empty list and
// sets *error to a readable text.
std::vector<Address> resolve(const std::string &host, std::uint16_t port, bool passive, std::string *error);

// 127.0.0.0/8, ::1, or an IPv4-mapped 127.0.0.0/8 address.
bool isLoopback(const Address &address);

// What may cut a wait short: a socket that becomes readable (the proxy's stop signal) and/or a
// predicate checked a few times per second.
struct Interrupt
{
    Socket wakeFd = InvalidSocket;
    std::function<bool()> requested;
};

// Connects a non-blocking TCP socket to one address within the wait. Returns the connected
// socket (non-blocking, not inherited) or InvalidSocket with *err set to an errno value (ETIMEDOUT
// when the wait ran out, ECANCELED when interrupted).
Socket connectTo(const Address &address, std::chrono::milliseconds wait, const Interrupt &interrupt,
                 int *err);

// Resolves the host and tries each address in turn within the overall wait. On failure returns
// InvalidSocket, sets *err (as above, EHOSTUNREACH when the name does not resolve) and *error to a
// readable text.
Socket connectHost(const std::string &host, std::uint16_t port, std::chrono::milliseconds wait,
                   const Interrupt &interrupt, int *err, std::string *error);

// Waits until the socket is ready for the events, the wait runs out (returns 0) or the interrupt
// fires (returns -1). Returns the revents otherwise. A negative wait means no limit.
int waitFor(Socket fd, short events, std::chrono::milliseconds wait, const Interrupt &interrupt);

void closeFd(Socket &fd);
std::string errorText(int err);

} // namespace quorvi::devkit::net
