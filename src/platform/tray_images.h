#pragma once

#include "platform/tray_icon.h"

#include <QIcon>
#include <QImage>

namespace quorvi::desktop {

// The tray's picture of a state, `size` pixels square: the brand mark with its rings in the
// state's colour (grey, amber, green, red), drawn from the icons under src/app/icons.
QImage trayImage(TrayStatus status, int size);

// The application's icon (the brand mark) for the window and the task bar.
QIcon applicationIcon();

} // namespace quorvi::desktop
