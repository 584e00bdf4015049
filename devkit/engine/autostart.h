// Start at login. On Linux desktops an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/quorvi.desktop (~/.config when unset), that runs this executable; on
// Windows the value "Quorvi" under HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run
// holding the quoted path of this executable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvi::devkit::autostart {

// The entry's path (on Windows the registry value's full name); "" when no config folder can be
// found.
std::string entryPath();

// Writes the entry for the running executable. Returns "" or an error text.
std::string install();

// Removes the entry; an absent entry is fine. Returns "" or an error text.
std::string uninstall();

bool isInstalled();

#ifdef _WIN32
// The Run value's data for the program at this path: the path in double quotes, or nothing when
// it cannot be written there (a double quote or a control character in it).
std::optional<std::wstring> runValue(std::wstring_view program);
#else
// The Exec value that runs the program at this path, quoted and escaped for a desktop entry, or
// nothing when the path cannot be written there (control characters).
std::optional<std::string> execValue(std::string_view program);
#endif

} // namespace quorvi::devkit::autostart
