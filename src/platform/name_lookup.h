#pragma once

#include <QString>

namespace quorvi::platform {

// Asks the operating system's resolver for the addresses of `host`, afresh on every call: nothing in
// the client keeps an earlier answer (what the system resolver itself keeps, such as a caching
// daemon, is its own). True when it gave at least one address; false when the name did not resolve
// (no network, no answer, an unknown name). Throws quorvi::Error on a failure that says nothing
// about the network (out of memory, arguments the resolver refuses). Blocks for as long as the
// resolver takes: call it on a worker.
//   Windows: GetAddrInfoW (Winsock is started for the call).
//   Linux:   getaddrinfo (the name service switch: hosts files, DNS, ...).
bool hostResolves(const QString &host);

} // namespace quorvi::platform
