#include "platform/platform.h"

#include "core/log.h"
#include "platform/linux/renderer_probe_linux.h"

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
    QString renderer;
    if (!probeSoftwareRendering(&renderer)) {
        return false;
    }
    log(QStringLiteral("no hardware renderer (%1); using the software scene graph")
            .arg(renderer.isEmpty() ? QStringLiteral("none") : renderer));
    return true;
}

} // namespace quorvi::platform
