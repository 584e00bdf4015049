#pragma once

#include <QString>

namespace quorvi {

// Start-up measurement for bench/startup, off unless QUORVI_STARTUP_PROBE=1 is set. Once the first
// frame in which the item named `itemName` is visible has been presented in the application's
// window, prints one line to stdout, "first-frame-monotonic-ns <CLOCK_MONOTONIC in ns>", and stops
// listening. Call it after the window has been created. With the variable unset it does nothing.
void installStartupProbe(const QString &itemName);

} // namespace quorvi
