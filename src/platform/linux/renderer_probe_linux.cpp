#include "platform/linux/renderer_probe_linux.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace quorvi::platform {

namespace {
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

bool probeSoftwareRendering(QString *renderer)
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) {
        return false;
    }
    QString name;
    if (QGuiApplication::platformName() != u"offscreen" && QGuiApplication::platformName() != u"minimal") {
        QOpenGLContext context;
        QOffscreenSurface surface;
        surface.create();
        if (context.create() && context.makeCurrent(&surface)) {
            const auto *text = context.functions()->glGetString(GL_RENDERER);
            name = text ? QString::fromLatin1(reinterpret_cast<const char *>(text)) : QString();
            context.doneCurrent();
        }
    }
    if (renderer) {
        *renderer = name;
    }
    return name.isEmpty() || isSoftwareGl(name);
}

} // namespace quorvi::platform
