#pragma once

#include <QString>

class QQuickWindow;

namespace quorvi {

// Start-up measurement for bench/startup, off unless QUORVI_STARTUP_PROBE=1 is set. Once the first
// frame in which the item named `itemName` is visible has been presented in the application's
// window, prints one line to stdout, "first-frame-monotonic-ns <CLOCK_MONOTONIC in ns>", and stops
// listening. With the variable unset it does nothing.
void installStartupProbe(QQuickWindow *window, const QString &itemName);

// With QUORVI_STARTUP_PROBE=1, prints "startup-mark <name> <CLOCK_MONOTONIC in ns>" to stdout: the
// moments of start-up that bench/startup reports as where the time goes. Otherwise does nothing.
void startupMark(const char *name);

} // namespace quorvi
