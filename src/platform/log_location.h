#pragma once

#include <QString>

namespace quorvi::platform {

// Where the tunnel engine writes its log file. Windows: %LOCALAPPDATA%\quorvi\quorvi.log. Linux:
// $LOCALAPPDATA/quorvi/quorvi.log where that is set, else $XDG_DATA_HOME/quorvi/quorvi.log, else
// ~/.local/share/quorvi/quorvi.log (where the engine of this platform writes it).
QString engineLogPath();

} // namespace quorvi::platform
