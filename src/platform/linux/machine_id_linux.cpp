/*
 * Supplies the Linux platform tag and the machine id from /etc/machine-id.
 */
#include "platform/machine_id.h"

namespace quorvi::platform {

QString hostPlatformTag()
{
    return QStringLiteral("linux");
}

QString machineId()
{
    return machineIdFromFile(QStringLiteral("/etc/machine-id"));
}

} // namespace quorvi::platform
