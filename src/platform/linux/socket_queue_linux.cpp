/*
 * Asks the kernel for the size of a socket's send queue; an invalid descriptor or failed query
 * gives 0.
 */
#include "platform/socket_queue.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace quorvi::platform {

qint64 unsentSocketBytes(qintptr socketDescriptor)
{
    int queued = 0;
    if (socketDescriptor < 0 || ::ioctl(int(socketDescriptor), SIOCOUTQ, &queued) != 0 || queued < 0) {
        return 0;
    }
    return queued;
}

} // namespace quorvi::platform
