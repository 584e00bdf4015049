// The floor of the start-up benchmark: a bare Qt Quick Material window, nothing of the client in
// it. It makes no rendering choice of its own; the benchmark gives it the renderer through the
// environment (QT_QUICK_BACKEND). With QUORVI_STARTUP_PROBE=1 it prints
// "first-frame-monotonic-ns <CLOCK_MONOTONIC in ns>" once its first frame has been presented (the
// window's whole content is created before it is shown, so that frame holds the button).
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <atomic>
#include <chrono>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/StartupFloor/Floor.qml")));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window) {
        return 1;
    }
    if (qEnvironmentVariableIntValue("QUORVI_STARTUP_PROBE") == 1) {
        // frameSwapped may come from the render thread.
        static std::atomic<bool> printed { false };
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] {
                if (printed.exchange(true)) {
                    return;
                }
                const auto since = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("first-frame-monotonic-ns %lld\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()));
                std::fflush(stdout);
            },
            Qt::DirectConnection);
    }
    return QGuiApplication::exec();
}
