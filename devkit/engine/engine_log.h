// The engine's log file: one line per notable event, each starting with a UTC time stamp.
// Location: $LOCALAPPDATA/quorvi/quorvi.log, else $XDG_DATA_HOME/quorvi/quorvi.log, else
// ~/.local/share/quorvi/quorvi.log; on Windows %LOCALAPPDATA%\quorvi\quorvi.log, else
// %USERPROFILE%\AppData\Local\quorvi\quorvi.log. Failures to write are ignored. Paths are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quorvi::devkit {

std::string logFilePath();

// Appends one line. Control characters in the message become spaces so that a line stays a line.
void logEvent(std::string_view message);

// $HOME, or the home folder of the user when HOME is unset; "" when neither is known.
// On Windows %USERPROFILE%.
std::string homeFolder();

// Creates the folder and its missing parents. Returns 0 or an errno value.
int makeFolders(const std::string &path, unsigned mode);

#ifdef _WIN32
// UTF-8 and the UTF-16 of the Windows API.
std::wstring widen(const std::string &text);
std::string narrow(const std::wstring &text);
#endif

} // namespace quorvi::devkit
