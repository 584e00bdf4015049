#include "platform/platform.h"

#include "core/log.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace quorvi::platform {

namespace {
const Log log(u"QuorviApp: ");

// Renderers that draw on the CPU: with one of these (or none at all) the software scene graph is
// both faster and more reliable (under Xvfb the OpenGL renderer stalls after its first frame).
bool isSoftwareGl(const QString &renderer)
{
    static const char *const names[] = {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"};
    for (const char *name : names) {
        if (renderer.contains(QLatin1StringView(name), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}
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
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) {
        return false;
    }
    QString renderer;
    if (QGuiApplication::platformName() != u"offscreen" && QGuiApplication::platformName() != u"minimal") {
        QOpenGLContext context;
        QOffscreenSurface surface;
        surface.create();
        if (context.create() && context.makeCurrent(&surface)) {
            const auto *text = context.functions()->glGetString(GL_RENDERER);
            renderer = text ? QString::fromLatin1(reinterpret_cast<const char *>(text)) : QString();
            context.doneCurrent();
        }
    }
    if (renderer.isEmpty() || isSoftwareGl(renderer)) {
        log(QStringLiteral("no hardware renderer (%1); using the software scene graph")
                .arg(renderer.isEmpty() ? QStringLiteral("none") : renderer));
        return true;
    }
    return false;
}

} // namespace quorvi::platform
