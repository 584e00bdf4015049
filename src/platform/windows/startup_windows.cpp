#include "platform/platform.h"

#include <windows.h>

namespace quorvi::platform {

void restrictLibrarySearch()
{
    // Bare-name loads look only in the application's folder and System32, never in the working
    // folder or PATH.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool hasDisplay()
{
    return true;
}

bool needsSoftwareRendering()
{
    // Direct3D 11 falls back to WARP by itself when there is no GPU.
    return false;
}

} // namespace quorvi::platform
