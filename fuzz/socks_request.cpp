// The development engine's SOCKS5 parser: the greeting and the request read from the bytes a
// client has sent so far. The first byte picks which message the rest is.

#include "socks_request.h"

#include <cstdio>
#include <cstdlib>
#include <span>

using namespace quorvi::devkit::socks;

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace {

void greeting(std::span<const std::uint8_t> bytes)
{
    const Greeting g = parseGreeting(bytes);
    switch (g.status) {
    case Status::NeedMore:
        // More bytes are asked for, never fewer than there are.
        FUZZ_CHECK(g.needed > bytes.size());
        break;
    case Status::Complete: {
        FUZZ_CHECK(g.consumed >= 2 && g.consumed <= bytes.size());
        FUZZ_CHECK(g.method == MethodNoAuth || g.method == MethodNoneAcceptable);
        // The greeting alone reads the same: nothing after it was taken into account.
        const Greeting alone = parseGreeting(bytes.first(g.consumed));
        FUZZ_CHECK(alone.status == Status::Complete && alone.consumed == g.consumed
                   && alone.method == g.method);
        break;
    }
    case Status::Malformed:
        break;
    }
}

void request(std::span<const std::uint8_t> bytes)
{
    const Request r = parseRequest(bytes);
    switch (r.status) {
    case Status::NeedMore:
        FUZZ_CHECK(r.needed > bytes.size());
        // Each prefix of an incomplete request is incomplete too, or already refused.
        if (!bytes.empty()) {
            const Request shorter = parseRequest(bytes.first(bytes.size() - 1));
            FUZZ_CHECK(shorter.status == Status::NeedMore);
        }
        break;
    case Status::Complete: {
        FUZZ_CHECK(r.consumed >= 7 && r.consumed <= bytes.size());
        const Request alone = parseRequest(bytes.first(r.consumed));
        FUZZ_CHECK(alone.status == Status::Complete && alone.consumed == r.consumed);
        FUZZ_CHECK(alone.host == r.host && alone.port == r.port && alone.addressType == r.addressType);
        if (r.addressType == AddressType::Ipv6) {
            FUZZ_CHECK(r.host == formatIpv6(r.address));
        }
        break;
    }
    case Status::Malformed:
        // A peer that speaks SOCKS5 is told why; the reply is one of the codes this proxy sends.
        if (r.reply) {
            FUZZ_CHECK(*r.reply == ReplyCommandNotSupported || *r.reply == ReplyAddressTypeNotSupported);
        }
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    if (data[0] & 1) {
        request(bytes);
    } else {
        greeting(bytes);
    }
    return 0;
}
