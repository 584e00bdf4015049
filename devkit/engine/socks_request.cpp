/*
 * Turns the bytes received so far into a greeting or request result, starting again from the first
 * byte on every call because no state is kept between calls. A caller therefore passes the same
 * message with more bytes appended until the status leaves NeedMore. Both parsers check the length
 * before they index, and set the consumed length only once the message is whole, so bytes after it
 * stay untouched.
 */
#include "socks_request.h"

#include <cstdio>

namespace quorvi::devkit::socks {

namespace {

// Version, command, reserved byte, address type.
constexpr std::size_t RequestHead = 4;
constexpr std::size_t PortSize = 2;

Request needMore(std::size_t needed)
{
    Request r;
    r.status = Status::NeedMore;
    r.needed = needed;
    return r;
}

Request malformed(std::optional<std::uint8_t> reply)
{
    Request r;
    r.status = Status::Malformed;
    r.reply = reply;
    return r;
}

} // namespace

Greeting parseGreeting(std::span<const std::uint8_t> bytes)
{
    Greeting g;
    if (bytes.empty()) {
        g.needed = 2;
        return g;
    }
    if (bytes[0] != Version) {
        g.status = Status::Malformed;
        return g;
    }
    if (bytes.size() < 2) {
        g.needed = 2;
        return g;
    }
    // The count byte allows 0 to 255 methods, so the total is 2 to 257 bytes: 05 02 00 02 gives 4.
    // With a count of zero the greeting is complete at two bytes and the method stays "none
    // acceptable".
    const std::size_t total = 2 + std::size_t { bytes[1] };
    if (bytes.size() < total) {
        g.needed = total;
        return g;
    }
    g.status = Status::Complete;
    g.consumed = total;
    for (std::size_t i = 2; i < total; ++i) {
        if (bytes[i] == MethodNoAuth) {
            g.method = MethodNoAuth;
            break;
        }
    }
    return g;
}

Request parseRequest(std::span<const std::uint8_t> bytes)
{
    // Checked before the length, so one wrong first byte ends the parse without waiting for the
    // other three.
    if (!bytes.empty() && bytes[0] != Version)
        return malformed(std::nullopt);
    if (bytes.size() < RequestHead)
        return needMore(RequestHead);
    if (bytes[1] != CommandConnect)
        return malformed(ReplyCommandNotSupported);

    Request r;
    std::size_t addressEnd = 0;
    switch (bytes[3]) {
    case static_cast<std::uint8_t>(AddressType::Ipv4):
        addressEnd = RequestHead + 4;
        break;
    case static_cast<std::uint8_t>(AddressType::Ipv6):
        addressEnd = RequestHead + 16;
        break;
    case static_cast<std::uint8_t>(AddressType::Domain):
        if (bytes.size() < RequestHead + 1)
            return needMore(RequestHead + 1);
        // The length byte precedes the name: a value of 11 puts the end at 4 + 1 + 11 = 16, and
        // the port makes the total 18.
        addressEnd = RequestHead + 1 + std::size_t { bytes[RequestHead] };
        break;
    default:
        return malformed(ReplyAddressTypeNotSupported);
    }
    const std::size_t total = addressEnd + PortSize;
    if (bytes.size() < total)
        return needMore(total);

    r.status = Status::Complete;
    r.consumed = total;
    r.addressType = static_cast<AddressType>(bytes[3]);
    switch (r.addressType) {
    case AddressType::Ipv4: {
        for (std::size_t i = 0; i < 4; ++i)
            r.address[i] = bytes[RequestHead + i];
        char text[16];
        std::snprintf(text, sizeof(text), "%u.%u.%u.%u", r.address[0], r.address[1], r.address[2],
                      r.address[3]);
        r.host = text;
        break;
    }
    case AddressType::Ipv6:
        for (std::size_t i = 0; i < 16; ++i)
            r.address[i] = bytes[RequestHead + i];
        r.host = formatIpv6(r.address);
        break;
    case AddressType::Domain:
        r.host.assign(reinterpret_cast<const char *>(bytes.data()) + RequestHead + 1,
                      addressEnd - RequestHead - 1);
        break;
    }
    // The port arrives high byte first: 0x01 0xBB becomes 443.
    r.port = static_cast<std::uint16_t>((bytes[addressEnd] << 8) | bytes[addressEnd + 1]);
    return r;
}

std::string formatIpv6(const std::array<std::uint8_t, 16> &address)
{
    std::array<unsigned, 8> groups {};
    for (std::size_t i = 0; i < 8; ++i)
        groups[i] = (unsigned { address[2 * i] } << 8) | address[2 * i + 1];

    // An IPv4-mapped address keeps its dotted tail.
    const bool mapped = groups[0] == 0 && groups[1] == 0 && groups[2] == 0 && groups[3] == 0 && groups[4] == 0
        && groups[5] == 0xFFFF;
    if (mapped) {
        char text[32];
        std::snprintf(text, sizeof(text), "::ffff:%u.%u.%u.%u", address[12], address[13], address[14],
                      address[15]);
        return text;
    }

    // The longest run of zero groups (the first of equal runs), if it is two or longer.
    std::size_t bestStart = 8;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < 8;) {
        if (groups[i] != 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < 8 && groups[j] == 0)
            ++j;
        // Strictly greater, so the first of equal runs wins: 2001:db8:0:0:1:0:0:1 becomes
        // "2001:db8::1:0:0:1".
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        i = j;
    }
    // The loop below never reaches index 8, so a lone zero group is written as "0".
    if (bestLength < 2)
        bestStart = 8;

    std::string text;
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == bestStart) {
            text += "::";
            // The loop's own increment steps over the last group of the run.
            i += bestLength - 1;
            continue;
        }
        // After "::" no further colon may follow, and the first group has none before it.
        if (!text.empty() && text.back() != ':')
            text += ':';
        char group[8];
        std::snprintf(group, sizeof(group), "%x", groups[i]);
        text += group;
    }
    return text;
}

} // namespace quorvi::devkit::socks
