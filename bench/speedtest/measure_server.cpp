// A measuring server for the speed test benchmark, run on the far side of the shaped link: the same
// protocol as the measuring service inside the tunnel, on three consecutive ports (the base:
// download, base + 1: upload, base + 2: latency). Every connection opens with the four mode bytes
// 0x01, seconds, 0, 0. Download sends incompressible bytes for that many seconds, then closes;
// upload counts what arrives for that many seconds (or until the client half-closes) and answers
// the count as 8 bytes big-endian; latency echoes every whole 8-byte probe.
//
//   bench_speedtest_server <address> <base port>
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool readExact(int fd, std::uint8_t *data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::recv(fd, data + done, size - done, 0);
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

bool writeAll(int fd, const std::uint8_t *data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

void serveDownload(int fd, int seconds)
{
    std::vector<std::uint8_t> block(64 * 1024);
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i + 8 <= block.size(); i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::memcpy(block.data() + i, &state, 8);
    }
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        if (!writeAll(fd, block.data(), block.size()))
            return;
    }
    ::shutdown(fd, SHUT_WR);
    std::uint8_t sink[4096];
    while (::recv(fd, sink, sizeof(sink), 0) > 0) { }
}

void serveUpload(int fd, int seconds)
{
    std::vector<std::uint8_t> sink(256 * 1024);
    std::uint64_t received = 0;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, int(left.count())) <= 0)
            break;
        const ssize_t n = ::recv(fd, sink.data(), sink.size(), 0);
        if (n <= 0)
            break;
        received += std::uint64_t(n);
    }
    std::uint8_t count[8];
    for (int i = 0; i < 8; ++i)
        count[i] = std::uint8_t(received >> (56 - 8 * i));
    writeAll(fd, count, sizeof(count));
    ::shutdown(fd, SHUT_WR);
    while (::recv(fd, sink.data(), sink.size(), 0) > 0) { }
}

void serveLatency(int fd)
{
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    std::uint8_t probe[8];
    while (readExact(fd, probe, sizeof(probe))) {
        if (!writeAll(fd, probe, sizeof(probe)))
            return;
    }
}

void serve(int fd, int kind)
{
    std::uint8_t mode[4];
    if (readExact(fd, mode, sizeof(mode)) && mode[0] == 0x01) {
        const int seconds = std::clamp<int>(mode[1], 1, 30);
        if (kind == 0)
            serveDownload(fd, seconds);
        else if (kind == 1)
            serveUpload(fd, seconds);
        else
            serveLatency(fd);
    }
    ::close(fd);
}

int listenOn(const char *address, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    if (::inet_pton(AF_INET, address, &a.sin_addr) != 1
        || ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof(a)) != 0 || ::listen(fd, 16) != 0) {
        std::perror("listen");
        std::exit(1);
    }
    return fd;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <address> <base port>\n", argv[0]);
        return 2;
    }
    const int base = std::atoi(argv[2]);
    std::vector<std::thread> acceptors;
    for (int kind = 0; kind < 3; ++kind) {
        const int listener = listenOn(argv[1], base + kind);
        acceptors.emplace_back([listener, kind] {
            for (;;) {
                const int fd = ::accept(listener, nullptr, nullptr);
                if (fd < 0)
                    continue;
                std::thread(serve, fd, kind).detach();
            }
        });
    }
    std::printf("measuring server on %s ports %d-%d\n", argv[1], base, base + 2);
    std::fflush(stdout);
    for (std::thread &t : acceptors)
        t.join();
}
