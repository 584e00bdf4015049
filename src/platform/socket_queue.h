#pragma once

#include <QtGlobal>

namespace quorvi::platform {

// How many bytes written to a connected TCP socket the system still holds: handed over by the
// program but not yet taken by the far end (unsent, or sent and not yet acknowledged). What a
// program has written, less this, is what has really left the machine. 0 when the system cannot
// tell, or for a socket that is not one.
//   Linux:   the send queue (ioctl SIOCOUTQ).
//   Windows: not told by the system: 0.
qint64 unsentSocketBytes(qintptr socketDescriptor);

} // namespace quorvi::platform
