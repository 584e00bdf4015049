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

namespace {

const bool probeWanted = qEnvironmentVariableIntValue("QUORVI_STARTUP_PROBE") == 1;

long long monotonicNs()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

// The same moments the client marks, where the floor has them.
void mark(const char *name)
{
    if (probeWanted) {
        std::printf("startup-mark %s %lld\n", name, monotonicNs());
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    mark("main");
    QGuiApplication app(argc, argv);
    mark("application");
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/StartupFloor/Floor.qml")));
    mark("window-created");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window) {
        return 1;
    }
    if (probeWanted) {
        // frameSwapped may come from the render thread.
        static std::atomic<bool> printed { false };
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] {
                if (printed.exchange(true)) {
                    return;
                }
                std::printf("first-frame-monotonic-ns %lld\n", monotonicNs());
                std::fflush(stdout);
            },
            Qt::DirectConnection);
    }
    return QGuiApplication::exec();
}
