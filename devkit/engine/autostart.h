// Start at login on Linux desktops: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/quorvi.desktop (~/.config when unset), that runs this executable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvi::devkit::autostart {

// The entry's path; "" when no config folder can be found.
std::string entryPath();

// Writes the entry for the running executable. Returns "" or an error text.
std::string install();

// Removes the entry; an absent entry is fine. Returns "" or an error text.
std::string uninstall();

bool isInstalled();

// The Exec value that runs the program at this path, quoted and escaped for a desktop entry, or
// nothing when the path cannot be written there (control characters).
std::optional<std::string> execValue(std::string_view program);

} // namespace quorvi::devkit::autostart
