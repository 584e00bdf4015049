#include "core/log.h"
#include "platform/linux/renderer_probe_linux.h"
#include "platform/platform.h"

#include <malloc.h>

namespace quorvi::platform {

namespace {
const Log log(lcPlatform, u"QuorviApp: ");
} // namespace

void restrictLibrarySearch()
{
    // dlopen() of a bare name never looks in the working folder; nothing to restrict.
}

bool hasDisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

bool needsSoftwareRendering()
{
    const RendererSignals seen = readRendererSignals();
    const RendererChoice choice = chooseRenderer(seen);
    if (choice.reason == RendererReason::EnvironmentChoice) {
        return false;
    }
    logDebug(log,
             QStringLiteral("%1 scene graph (%2, platform %3)")
                 .arg(choice.software ? QStringLiteral("software") : QStringLiteral("hardware"),
                      describe(choice.reason), seen.platform));
    return choice.software;
}

void releaseFreeMemory()
{
    // Also the free pages inside the heap, not only its top.
    malloc_trim(0);
}

} // namespace quorvi::platform
