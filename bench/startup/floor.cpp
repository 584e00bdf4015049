#include "platform/linux/renderer_probe_linux.h"
#include "startup_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The client's own rendering choice.
    if (quorvi::platform::probeSoftwareRendering(nullptr)) {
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
