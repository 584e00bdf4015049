#include "core/log.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <malloc.h>

namespace quorvi::platform {

void restrictLibrarySearch()
{
    // Bare-name loads look only in the application's folder and System32, never in the working
    // folder or PATH.
    const win32::SearchRestriction result = win32::restrictLibrarySearch();
    if (result.restricted) {
        return;
    }
    const Log log(lcPlatform, u"[startup] ");
    logWarning(log,
               QStringLiteral("restricting the library search failed (error %1); working folder %2")
                   .arg(result.error)
                   .arg(result.workingFolderRemoved ? QStringLiteral("removed from the search")
                                                    : QStringLiteral("still searched")));
}

bool hasDisplay()
{
    return true;
}

EarlyLoading startEarlyLoading(const QStringList &)
{
    // Nothing measured to gain here yet: fonts come from DirectWrite, and the plugins load as needed.
    return {};
}

bool needsSoftwareRendering()
{
    // Direct3D 11 falls back to WARP by itself when there is no GPU.
    return false;
}

void releaseFreeMemory()
{
    _heapmin();
}

} // namespace quorvi::platform
