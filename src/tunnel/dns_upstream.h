#pragma once

#include <QString>

#include <optional>

namespace quorvi {

// The DNS server the engine forwards to, as the engine takes it: an IPv4 address with a port
// ("1.1.1.1:53") or a bracketed IPv6 address with a port ("[2606:4700::1111]:53"), the port 1-65535.
// Host names are refused: the resolver could not be found by name.
namespace dnsupstream {

// The upstream a typed address stands for, blanks around it ignored: an address without a port
// gets ":53", an IPv6 address is put in brackets; none when it is not an address of that form.
std::optional<QString> fromTyped(const QString &typed);

// True for a value in the engine's form exactly (what fromTyped gives).
bool isValid(const QString &upstream);

} // namespace dnsupstream

} // namespace quorvi
