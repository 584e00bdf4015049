#include "platform/socket_queue.h"

namespace quorvi::platform {

qint64 unsentSocketBytes(qintptr)
{
    // Winsock has no count of a socket's unacknowledged bytes; what was handed over stands.
    return 0;
}

} // namespace quorvi::platform
