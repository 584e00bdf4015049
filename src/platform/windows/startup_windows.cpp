#include "core/log.h"
#include "platform/platform.h"

#include <windows.h>

namespace quorvi::platform {

void restrictLibrarySearch()
{
    // Bare-name loads look only in the application's folder and System32, never in the working
    // folder or PATH.
    if (SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return;
    }
    // Not restricted: at least take the working folder out of the search, and say so.
    const DWORD error = GetLastError();
    const bool cwdRemoved = SetDllDirectoryW(L"") != 0;
    const Log log(lcPlatform, u"[startup] ");
    log(QStringLiteral("restricting the library search failed (error %1); working folder %2")
            .arg(error)
            .arg(cwdRemoved ? QStringLiteral("removed from the search") : QStringLiteral("still searched")));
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
