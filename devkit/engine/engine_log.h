// The engine's log file: one line per notable event, each starting with a UTC time stamp.
// Location: $LOCALAPPDATA/quorvi/quorvi.log, else $XDG_DATA_HOME/quorvi/quorvi.log, else
// ~/.local/share/quorvi/quorvi.log. Failures to write are ignored.
#pragma once

#include <string>
#include <string_view>

namespace quorvi::devkit {

std::string logFilePath();

// Appends one line. Control characters in the message become spaces so that a line stays a line.
void logEvent(std::string_view message);

// $HOME, or the home folder of the user when HOME is unset; "" when neither is known.
std::string homeFolder();

// Creates the folder and its missing parents. Returns 0 or an errno value.
int makeFolders(const std::string &path, unsigned mode);

} // namespace quorvi::devkit
