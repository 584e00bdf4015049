// The client side of the speed test benchmark: starts a tunnel in the development engine (loaded as
// the client loads it), points the engine's measuring ports at the measuring server across the
// shaped link, runs one SpeedTestService measurement with the production settings on this thread's
// event loop, and prints one JSON line: the client's figures, the process's CPU time per gigabyte
// moved, and the longest the event loop was kept from a 16 ms timer (what a window would feel).
//
//   bench_speedtest_client <measuring server host:base port>
#include "core/clock.h"
#include "engine/quorvi_bridge.h"
#include "engine/quorvi_ffi.h"
#include "support/memory_preferences.h"
#include "tunnel/speed_test_service.h"
#include "tunnel/tunnel_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QTcpServer>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

using namespace quorvi;

namespace {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QJsonObject control(const QJsonObject &command)
{
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath(QuorviFFI::libraryFileName()));
    using ControlFn = char *(*)(const char *);
    using FreeFn = void (*)(char *);
    const auto fn = reinterpret_cast<ControlFn>(library.resolve("QuorviDevkitControl"));
    const auto release = reinterpret_cast<FreeFn>(library.resolve("QuorviFreeString"));
    if (!fn || !release)
        qFatal("development engine not found beside the benchmark: %s", qPrintable(library.errorString()));
    char *raw = fn(QJsonDocument(command).toJson(QJsonDocument::Compact).constData());
    const QJsonObject state = QJsonDocument::fromJson(QByteArray(raw)).object();
    release(raw);
    return state;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <measuring server host:base port>\n", argv[0]);
        return 2;
    }
    const QString upstream = QString::fromLocal8Bit(argv[1]);
    QuorviFFI::init();

    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 listenPort = probe.serverPort();
    probe.close();

    TunnelConfig config;
    config.server = upstream; // the engine checks that the server answers
    config.listen = QStringLiteral("127.0.0.1:%1").arg(listenPort);
    config.sni = QStringLiteral("bench.example");
    const QJsonObject state = control({ { QStringLiteral("speed_test_upstream"), upstream } });
    if (state.contains(QStringLiteral("error")))
        qFatal("engine refused the measuring server: %s", qPrintable(state.value("error").toString()));

    int exitCode = 0;
    QTimer::singleShot(0, [&] {
        QuorviBridge &bridge = QuorviBridge::instance();
        auto start = bridge.startTunnel(QString::fromUtf8(config.toJson()));
        Q_UNUSED(start);
    });
    // Wait for the proxy.
    QElapsedTimer waited;
    waited.start();
    while (QuorviBridge::instance().getListenAddr().isEmpty() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (QuorviBridge::instance().getListenAddr().isEmpty())
        qFatal("the tunnel did not start");

    MemoryPreferences prefs;
    SpeedTestService service(QuorviBridge::instance(), prefs, Clock::system());

    // The loop's responsiveness while measuring.
    QElapsedTimer tick;
    tick.start();
    qint64 longestGapMs = 0;
    QTimer frame;
    frame.setInterval(16);
    QObject::connect(&frame, &QTimer::timeout,
                     [&] { longestGapMs = std::max(longestGapMs, tick.restart()); });
    frame.start();

    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    SpeedTestRun *run = service.run(service.resolveSocksListen(), upstream, QStringLiteral("bench"));
    QObject::connect(run, &SpeedTestRun::resultReady, [&](const SpeedTestResult &r) {
        const double cpu = cpuSeconds() - cpuBefore;
        const SpeedTestSample &s = r.sample;
        // Bytes moved, from the averages over the 8-second transfers.
        const double gigabytes = (s.downloadMbps + s.uploadMbps) * 1e6 / 8 * 8 / 1e9;
        QJsonObject out { { "download_mbps", s.downloadMbps },
                          { "download_peak_mbps", s.downloadPeakMbps },
                          { "upload_mbps", s.uploadMbps },
                          { "upload_peak_mbps", s.uploadPeakMbps },
                          { "latency_ms", s.latencyMs },
                          { "jitter_ms", s.jitterMs },
                          { "cpu_seconds", cpu },
                          { "wall_seconds", wall.elapsed() / 1000.0 },
                          { "gigabytes", gigabytes },
                          { "cpu_seconds_per_gb", gigabytes > 0 ? cpu / gigabytes : 0.0 },
                          { "longest_loop_gap_ms", double(longestGapMs) } };
        if (s.failure) {
            out.insert("error", s.failure->text());
            exitCode = 1;
        }
        std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
    });
    QObject::connect(run, &SpeedTestRun::ended, &app, [&] { QCoreApplication::exit(exitCode); });
    const int code = app.exec();
    control({ { QStringLiteral("reset"), true } });
    return code;
}
