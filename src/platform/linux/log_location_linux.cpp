/*
 * Builds the log file's path under the first non-empty base among LOCALAPPDATA, XDG_DATA_HOME and
 * ~/.local/share; a variable set to nothing counts as unset.
 */
#include "platform/log_location.h"

#include <QDir>

namespace quorvi::platform {

QString engineLogPath()
{
    QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty()) {
        base = qEnvironmentVariable("XDG_DATA_HOME");
    }
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return base + QStringLiteral("/quorvi/quorvi.log");
}

} // namespace quorvi::platform
