#include "startup_probe.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

namespace {

// The client's rendering choice (quorvi::platform::needsSoftwareRendering on Linux), repeated here
// so that the floor does not link the client's core library and its dependencies: the software
// scene graph unless the environment chooses, or the OpenGL renderer is a hardware one.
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
    static const char *const softwareNames[] = {"llvmpipe", "softpipe", "swrast", "SwiftShader",
                                                "Software Rasterizer"};
    if (renderer.isEmpty()) {
        return true;
    }
    for (const char *name : softwareNames) {
        if (renderer.contains(QLatin1StringView(name), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (needsSoftwareRendering()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/StartupFloor/Floor.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    quorvi::installStartupProbe(QStringLiteral("floorButton"));
    return QGuiApplication::exec();
}
