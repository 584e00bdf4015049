// The two client messages that open a SOCKS5 connection (RFC 1928), read from the bytes received so
// far: the greeting (version and offered methods) and the request (command, address, port). Pure
// functions over a byte buffer: no sockets, no name lookups, no allocation beyond the host text.
//
// Each parse says whether the bytes are enough. While they are not, it names how many bytes the
// buffer must hold before it can say more (`needed`), so that a reader can fetch exactly that many
// and never take bytes that belong to what follows the message.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quorvi::devkit::socks {

inline constexpr std::uint8_t Version = 0x05;
inline constexpr std::uint8_t MethodNoAuth = 0x00;
inline constexpr std::uint8_t MethodNoneAcceptable = 0xFF;
inline constexpr std::uint8_t CommandConnect = 0x01;

// Reply codes.
enum Reply : std::uint8_t {
    ReplySucceeded = 0x00,
    ReplyGeneralFailure = 0x01,
    ReplyNetworkUnreachable = 0x03,
    ReplyHostUnreachable = 0x04,
    ReplyConnectionRefused = 0x05,
    ReplyCommandNotSupported = 0x07,
    ReplyAddressTypeNotSupported = 0x08,
};

enum class AddressType : std::uint8_t { Ipv4 = 0x01, Domain = 0x03, Ipv6 = 0x04 };

enum class Status {
    NeedMore, // the message is not complete yet: read until the buffer holds `needed` bytes
    Malformed, // not a message this proxy serves: answer as the result says, then close
    Complete, // the message is whole; it took the first `consumed` bytes
};

struct Greeting
{
    Status status = Status::NeedMore;
    std::size_t needed = 0; // NeedMore: the buffer size to reach
    std::size_t consumed = 0; // Complete: the greeting's length
    // Complete: the method to answer with: no authentication when the client offers it, otherwise
    // "none acceptable" (after which the connection is closed).
    std::uint8_t method = MethodNoneAcceptable;
};

struct Request
{
    Status status = Status::NeedMore;
    std::size_t needed = 0; // NeedMore: the buffer size to reach
    std::size_t consumed = 0; // Complete: the request's length
    // Malformed: the reply code to send before closing, or none when the peer does not speak
    // SOCKS5 at all and gets no answer.
    std::optional<std::uint8_t> reply;

    // Complete:
    AddressType addressType = AddressType::Ipv4;
    // The destination as text: dotted IPv4, IPv6 in its usual short form, or the name exactly as
    // sent (it may be empty or hold any byte; checking it is the caller's business).
    std::string host;
    // The address bytes for Ipv4 (first 4) and Ipv6 (all 16); zero for a name.
    std::array<std::uint8_t, 16> address {};
    std::uint16_t port = 0;
};

// The greeting: version 5, the number of methods, the methods.
Greeting parseGreeting(std::span<const std::uint8_t> bytes);

// The request: version 5, the command, a reserved byte, the address type, the address, the port.
// Only CONNECT is served: another command is malformed with ReplyCommandNotSupported as soon as
// its first four bytes are there (the answer does not depend on the address that follows); an
// unknown address type likewise with ReplyAddressTypeNotSupported.
Request parseRequest(std::span<const std::uint8_t> bytes);

// IPv6 address text in its usual short form (RFC 5952: lower case, the longest run of two or
// more zero groups as "::", an IPv4-mapped address with its dotted tail).
std::string formatIpv6(const std::array<std::uint8_t, 16> &address);

} // namespace quorvi::devkit::socks
