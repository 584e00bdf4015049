#include "platform/machine_id.h"
#include "platform/win32/win32.h"

namespace quorvi::platform {

QString hostPlatformTag()
{
    return QStringLiteral("windows");
}

QString machineId()
{
    const win32::Reading<std::string> reading = win32::readMachineId();
    using Status = win32::Reading<std::string>::Status;
    if (reading.status == Status::Absent) {
        return {};
    }
    if (reading.status == Status::Failed) {
        throw Error(QStringLiteral("cannot read the machine id (registry error %1)").arg(reading.error));
    }
    // The raw identifier stays on the machine: only the application's digest of it is used.
    const QString derived = applicationSpecificId(QByteArray::fromStdString(reading.value));
    if (derived.isEmpty()) {
        throw Error(QStringLiteral("the machine id has an unexpected form"));
    }
    return derived;
}

} // namespace quorvi::platform
