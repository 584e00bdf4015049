// What the speed test reads from the network: the proxy's SOCKS5 greeting and CONNECT replies, the
// latency echoes and the upload's byte count, served by a local stand-in for the engine's proxy.
// The input is cut into the bytes each of the run's three connections (latency, download, upload)
// receives: a length byte and that many bytes for the first two, the rest for the third. A set
// low bit of the first byte closes each connection after its bytes; otherwise it stays open and
// the run meets its (shortened) time-outs.

#include "engine/quorvi_bridge.h"
#include "fuzz_support.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "tunnel/speed_test_service.h"

#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>

using namespace quorvi;
using namespace std::chrono_literals;

namespace {

SpeedTestOptions shortOptions()
{
    SpeedTestOptions options;
    options.targetHost = QStringLiteral("198.18.0.1");
    options.directConnectTimeout = 50ms;
    options.proxyConnectTimeout = 50ms;
    options.greetingTimeout = 20ms;
    options.connectReplyTimeout = 20ms;
    options.latencyProbes = 3;
    options.probeTimeout = 20ms;
    options.probePause = 0ms;
    options.reportInterval = 1ms;
    options.transferSeconds = 1;
    options.transfer = 10ms;
    options.downloadDeadline = 10ms;
    options.downloadLimit = 20ms;
    options.countTimeout = 10ms;
    return options;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool close = (data[0] & 1) != 0;
    QList<QByteArray> replies;
    size_t at = 1;
    for (int i = 0; i < 2; ++i) {
        const size_t length = at < size ? std::min<size_t>(data[at], size - at - 1) : 0;
        replies.append(at < size
                           ? QByteArray(reinterpret_cast<const char *>(data + at + 1), qsizetype(length))
                           : QByteArray());
        at = std::min(size, at + 1 + length);
    }
    replies.append(QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(size - at)));

    static QTcpServer proxy;
    if (!proxy.isListening() && !proxy.listen(QHostAddress::LocalHost, 0)) {
        std::abort();
    }
    int served = 0;
    QList<QTcpSocket *> open;
    const auto connection = QObject::connect(&proxy, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = proxy.nextPendingConnection()) {
            socket->write(replies.value(served++));
            if (close) {
                socket->disconnectFromHost();
            }
            open.append(socket);
        }
    });

    static ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    MemoryPreferences preferences;
    SpeedTestService service(QuorviBridge::instance(), preferences, clock, shortOptions());
    const QString listen = QStringLiteral("127.0.0.1:%1").arg(proxy.serverPort());
    SpeedTestRun *run = service.run(listen, u"127.0.0.1:443"_qs, u"Fuzz"_qs);
    std::optional<SpeedTestResult> result;
    QEventLoop loop;
    QObject::connect(run, &SpeedTestRun::progress, [](const SpeedTestProgress &progress) {
        FUZZ_CHECK(progress.fraction >= 0 && progress.fraction <= 1);
        FUZZ_CHECK(std::isfinite(progress.mbps) && progress.mbps >= 0);
    });
    QObject::connect(run, &SpeedTestRun::resultReady, [&](const SpeedTestResult &r) { result = r; });
    QObject::connect(run, &SpeedTestRun::ended, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, [] { FUZZ_CHECK(!"the run did not end"); });
    loop.exec();

    FUZZ_CHECK(result.has_value());
    const SpeedTestSample &sample = result->sample;
    for (const double figure : { sample.downloadMbps, sample.downloadPeakMbps, sample.uploadMbps,
                                 sample.uploadPeakMbps, sample.latencyMs, sample.jitterMs }) {
        FUZZ_CHECK(std::isfinite(figure) && figure >= 0);
    }
    // Only a measured run is kept in the history.
    FUZZ_CHECK(SpeedTestService::readHistory(preferences, clock).size() == (sample.failed() ? 0 : 1));

    QObject::disconnect(connection);
    qDeleteAll(open);
    // The run's sockets are deleted later: let them go before the next input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
