#pragma once

namespace quorvi::platform {

// Before any library is opened: keep the system's library search to the application's and the
// system's folders, so that an engine library planted in the working folder is never loaded.
void restrictLibrarySearch();

// After the GUI application exists and before the first window: whether the window should use the
// software scene graph because there is no usable hardware renderer (CI, Xvfb, virtual machines).
// Decided from cheap signals (GPU device files, the display server's extensions), never by creating
// an OpenGL context. An explicit choice in the environment (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is
// left alone (false).
bool needsSoftwareRendering();

// Whether a display is available for a window (false on a Linux machine without X or Wayland).
bool hasDisplay();

} // namespace quorvi::platform
