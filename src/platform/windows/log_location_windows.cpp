#include "platform/log_location.h"

namespace quorvi::platform {

QString engineLogPath()
{
    // The engine's own rule: the variable as it is (empty when unset), then the fixed tail.
    return qEnvironmentVariable("LOCALAPPDATA") + QStringLiteral("\\quorvi\\quorvi.log");
}

} // namespace quorvi::platform
