#include "tunnel/speed_test_service.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "engine/engine_bridge.h"
#include "platform/socket_queue.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <memory>

namespace quorvi {

namespace {

const Log log(lcTunnel, u"SpeedTestService: ");

using namespace std::chrono_literals;
using ms = std::chrono::milliseconds;
using speedtest::FailureKind;
using speedtest::Phase;

constexpr qint64 UploadBlock = 65536;
constexpr int FlushEvery = 8;
// What a measuring socket holds of what arrived before it is read: Qt stops reading from the system
// beyond it, so a far end that sends more than asked for waits on its own side, not in this
// client's memory.
constexpr qint64 SocketReadBuffer = 256 * 1024;
// The longest reply read whole before the streaming starts (the SOCKS5 replies and the probes are
// at most 10 bytes); anything beyond stays in the socket until it is asked for.
constexpr qint64 MaxHeld = 64;

[[noreturn]] void fail(FailureKind kind, QString details = {}, int code = -1)
{
    throw SpeedTestError(SpeedTestFailure { kind, std::move(details), code });
}

double mbps(qint64 bytes, double seconds)
{
    return seconds > 0 ? double(bytes) * 8.0 / 1'000'000.0 / seconds : 0.0;
}

double seconds(const QElapsedTimer &since)
{
    return double(since.nsecsElapsed()) / 1e9;
}

// Reads one measuring connection. Before `takeStream` the replies are read from the socket as
// `readExact` asks for them (never more than a few bytes are held); afterwards every chunk is only
// announced (with its size) and dropped, so that a download keeps no bytes. The reader also watches the
// connect, so that a refused or failed connect wakes the waiting step at once instead of at its time-out.
class ChunkReader : public QObject
{
    Q_OBJECT

public:
    explicit ChunkReader(QTcpSocket *socket)
        : QObject(socket)
        , m_socket(socket)
    {
        connect(socket, &QTcpSocket::connected, this, &ChunkReader::wake);
        connect(socket, &QTcpSocket::readyRead, this, &ChunkReader::onReadyRead);
        connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 bytes) {
            m_handed += bytes;
            wake();
        });
        connect(socket, &QTcpSocket::disconnected, this, &ChunkReader::onEnded);
        connect(socket, &QTcpSocket::errorOccurred, this, &ChunkReader::onError);
    }

    bool isDone() const { return m_done; }

    // The bytes written that have left the machine: those handed to the system, less those it
    // still holds. Qt's "written" means handed to the system only, and the system's send buffer
    // takes megabytes at once, which a rate counted from it would show as speed.
    qint64 bytesLeft() const
    {
        return std::max<qint64>(0, m_handed - platform::unsentSocketBytes(m_socket->socketDescriptor()));
    }
    const std::optional<QString> &error() const { return m_error; }

    // Exactly n bytes; none when the connection ended first. Throws the connection's error, or a
    // time-out naming `step`.
    QCoro::Task<std::optional<QByteArray>> readExact(qint64 n, ms timeout, const char *step)
    {
        QElapsedTimer since;
        since.start();
        for (pull(n); m_buffer.size() < n; pull(n)) {
            if (m_error)
                fail(FailureKind::ConnectionError, *m_error);
            if (m_done)
                co_return std::nullopt;
            const auto left = timeout - ms(since.elapsed());
            if (left <= 0ms)
                fail(FailureKind::Timeout, QString::fromLatin1(step));
            co_await waitWoken(left);
        }
        QByteArray out = m_buffer.left(n);
        m_buffer.remove(0, n);
        co_return out;
    }

    // Waits for the connect; throws a time-out naming `step` or the connect's error.
    QCoro::Task<> waitConnected(ms timeout, const char *step)
    {
        QElapsedTimer since;
        since.start();
        while (m_socket->state() != QAbstractSocket::ConnectedState) {
            if (m_error)
                fail(FailureKind::ConnectionError, *m_error);
            const auto left = timeout - ms(since.elapsed());
            if (left <= 0ms)
                fail(FailureKind::Timeout, QString::fromLatin1(step));
            co_await waitWoken(left);
        }
    }

    // Waits until everything written has gone to the system, at most `timeout`. False when the
    // time ran out; throws when the connection failed. `onWake` is called whenever the wait wakes
    // (bytes went to the system).
    QCoro::Task<bool> flush(ms timeout, const std::function<void()> &onWake = {})
    {
        QElapsedTimer since;
        since.start();
        while (m_socket->bytesToWrite() > 0) {
            if (onWake)
                onWake();
            if (m_error)
                fail(FailureKind::ConnectionError, *m_error);
            if (m_done)
                co_return false;
            const auto left = timeout - ms(since.elapsed());
            if (left <= 0ms)
                co_return false;
            co_await waitWoken(left);
        }
        co_return true;
    }

    // From now on chunks go to `chunk`; what is buffered arrives first, after the caller has had
    // the chance to connect.
    void takeStream()
    {
        m_streaming = true;
        qint64 buffered = m_buffer.size();
        m_buffer.clear();
        if (m_socket->isOpen()) {
            buffered += m_socket->skip(m_socket->bytesAvailable());
        }
        QTimer::singleShot(0, this, [this, buffered] {
            if (buffered > 0)
                Q_EMIT chunk(buffered);
            if (m_error)
                Q_EMIT streamFailed();
            else if (m_done)
                Q_EMIT streamEnded();
        });
    }

    // Suspends the awaiting step until something happens on the connection or `timeout` passes.
    // One step waits on a reader at a time; it is resumed from the event loop, never from inside
    // a socket's signal.
    Wakeup::Awaiter waitWoken(ms timeout) { return m_wakeup.wait(timeout); }

    // Resumes the waiting step, if any, on the next turn of the loop.
    void wake() { m_wakeup.wake(); }

Q_SIGNALS:
    void chunk(qint64 bytes);
    void streamEnded();
    void streamFailed();

private:
    // Moves what has arrived, up to `want` bytes held, from the socket to the buffer.
    void pull(qint64 want)
    {
        const qint64 room = std::min(want, MaxHeld) - m_buffer.size();
        if (room > 0 && m_socket->isOpen() && m_socket->bytesAvailable() > 0)
            m_buffer += m_socket->read(room);
    }

    void onReadyRead()
    {
        const qint64 available = m_socket->bytesAvailable();
        if (available <= 0)
            return;
        if (m_streaming) {
            m_socket->skip(available);
            Q_EMIT chunk(available);
        } else {
            wake(); // the waiting step reads what it asked for
        }
    }

    void onEnded()
    {
        if (m_done)
            return;
        onReadyRead();
        m_done = true;
        wake();
        if (m_streaming)
            Q_EMIT streamEnded();
    }

    void onError(QAbstractSocket::SocketError error)
    {
        // The far end closing is the normal end of a measuring connection, not a failure.
        if (error == QAbstractSocket::RemoteHostClosedError) {
            onEnded();
            return;
        }
        if (m_error || m_done)
            return;
        m_error = m_socket->errorString();
        wake();
        if (m_streaming)
            Q_EMIT streamFailed();
    }

    QTcpSocket *m_socket;
    QByteArray m_buffer;
    qint64 m_handed = 0;
    bool m_done = false;
    bool m_streaming = false;
    std::optional<QString> m_error;
    Wakeup m_wakeup;
};

// A measuring connection: closed and destroyed when it goes out of scope, on success and failure.
struct Connection
{
    Connection()
        : socket(new QTcpSocket)
        , reader(new ChunkReader(socket))
    {
        socket->setReadBufferSize(SocketReadBuffer);
    }
    ~Connection()
    {
        if (socket) {
            socket->disconnect();
            reader->disconnect();
            socket->abort();
            socket->deleteLater();
        }
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QTcpSocket *socket;
    ChunkReader *reader;
};

struct Target
{
    QString host;
    quint16 port;
};

// Coroutine parameters are references to the caller's named locals (each caller awaits at once;
// see core/async.h).
QCoro::Task<std::unique_ptr<Connection>> openViaSocks5(const QString &listen, const Target &target,
                                                       const SpeedTestOptions &options)
{
    const QStringList parts = listen.split(u':');
    if (parts.size() != 2)
        fail(FailureKind::InvalidListen, listen);
    bool ok = false;
    const uint port = parts[1].toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        fail(FailureKind::InvalidPort, listen);
    const QStringList octets = target.host.split(u'.');
    QByteArray address;
    for (const QString &octet : octets) {
        bool good = false;
        const uint value = octet.toUInt(&good);
        if (!good || value > 255)
            fail(FailureKind::InvalidTarget, target.host);
        address.append(char(value));
    }
    if (octets.size() != 4)
        fail(FailureKind::InvalidTarget, target.host);

    auto connection = std::make_unique<Connection>();
    connection->socket->connectToHost(parts[0], quint16(port));
    co_await connection->reader->waitConnected(options.proxyConnectTimeout, "connect to the proxy");

    connection->socket->write(QByteArray::fromRawData("\x05\x01\x00", 3));
    const auto greeting
        = co_await connection->reader->readExact(2, options.greetingTimeout, "SOCKS5 greeting");
    if (!greeting || greeting->at(0) != 0x05 || greeting->at(1) != 0x00)
        fail(FailureKind::NoAuthRefused);

    QByteArray request("\x05\x01\x00\x01", 4);
    request += address;
    request.append(char(target.port >> 8));
    request.append(char(target.port & 0xFF));
    connection->socket->write(request);
    const auto reply
        = co_await connection->reader->readExact(10, options.connectReplyTimeout, "SOCKS5 CONNECT");
    if (!reply)
        fail(FailureKind::ConnectRefused, {}, -1);
    if (reply->at(1) != 0x00)
        fail(FailureKind::ConnectRefused, {}, quint8(reply->at(1)));
    co_return connection;
}

QCoro::Task<std::unique_ptr<Connection>> openTunnelSocket(const QString &listen, const Target &target,
                                                          const SpeedTestOptions &options)
{
    if (!listen.isEmpty())
        co_return co_await openViaSocks5(listen, target, options);
    auto connection = std::make_unique<Connection>();
    connection->socket->connectToHost(target.host, target.port);
    co_await connection->reader->waitConnected(options.directConnectTimeout,
                                               "connect to the measuring service");
    co_return connection;
}

double phaseFraction(const QElapsedTimer &since, const SpeedTestOptions &options)
{
    return std::clamp(double(since.elapsed()) / double(options.transfer.count()), 0.0, 1.0);
}

// Rates over intervals of at least the report interval, and the highest of them.
class RateReporter
{
public:
    RateReporter(SpeedTestRun *run, Phase phase, const SpeedTestOptions &options, const QElapsedTimer &start)
        : m_run(run)
        , m_phase(phase)
        , m_options(options)
        , m_start(start)
    {
        m_last.start();
    }

    void add(qint64 bytes)
    {
        m_bytes += bytes;
        const qint64 nanos = m_last.nsecsElapsed();
        if (nanos < std::chrono::nanoseconds(m_options.reportInterval).count())
            return;
        const double rate = mbps(m_bytes, double(nanos) / 1e9);
        m_peak = std::max(m_peak, rate);
        m_bytes = 0;
        m_last.restart();
        if (m_run)
            m_run->emitProgress(m_phase, rate, phaseFraction(m_start, m_options));
    }

    double peak() const { return m_peak; }

private:
    QPointer<SpeedTestRun> m_run;
    Phase m_phase;
    const SpeedTestOptions &m_options;
    const QElapsedTimer &m_start;
    QElapsedTimer m_last;
    qint64 m_bytes = 0;
    double m_peak = 0;
};

QCoro::Task<LatencyFigures> runLatency(const QString &listen, const SpeedTestOptions &options)
{
    const Target target { options.targetHost, options.latencyPort };
    auto connection = co_await openTunnelSocket(listen, target, options);
    connection->socket->write(SpeedTestService::modeHeader(3));
    QList<double> samples;
    QElapsedTimer clock;
    clock.start();
    for (int probe = 0; probe < options.latencyProbes; ++probe) {
        QByteArray payload(8, Qt::Uninitialized);
        qToLittleEndian<qint64>(QDateTime::currentMSecsSinceEpoch() * 1000, payload.data());
        const qint64 sent = clock.nsecsElapsed();
        connection->socket->write(payload);
        connection->socket->flush();
        const auto echo = co_await connection->reader->readExact(8, options.probeTimeout, "latency probe");
        if (!echo)
            break;
        const qint64 received = clock.nsecsElapsed();
        if (probe > 0)
            samples.append(double((received - sent) / 1000) / 1000.0);
        co_await QCoro::sleepFor(options.probePause);
    }
    co_return latencyFigures(samples);
}

QCoro::Task<std::pair<double, double>> runDownload(SpeedTestRun *run, const QString &listen,
                                                   const SpeedTestOptions &options)
{
    const Target target { options.targetHost, options.downloadPort };
    auto connection = co_await openTunnelSocket(listen, target, options);
    connection->socket->write(SpeedTestService::modeHeader(options.transferSeconds));
    QElapsedTimer start;
    start.start();
    RateReporter reporter(run, Phase::Download, options, start);
    qint64 total = 0;
    bool finished = false;
    bool failed = false;
    ChunkReader *reader = connection->reader;
    QObject::connect(reader, &ChunkReader::chunk, reader, [&](qint64 bytes) {
        total += bytes;
        reporter.add(bytes);
        if (start.elapsed() >= options.downloadDeadline.count()) {
            finished = true;
            reader->wake();
        }
    });
    QObject::connect(reader, &ChunkReader::streamEnded, reader, [&] {
        finished = true;
        reader->wake();
    });
    QObject::connect(reader, &ChunkReader::streamFailed, reader, [&] {
        failed = true;
        reader->wake();
    });
    reader->takeStream();
    while (!finished && !failed) {
        const auto left = options.downloadLimit - ms(start.elapsed());
        if (left <= 0ms)
            break; // a stalled download is measured by what arrived
        co_await reader->waitWoken(left);
    }
    // Stop counting before anything else can arrive.
    reader->disconnect(reader, &ChunkReader::chunk, nullptr, nullptr);
    if (failed)
        fail(FailureKind::ConnectionError, reader->error().value_or(QString()));
    co_return std::pair { mbps(total, seconds(start)), reporter.peak() };
}

QCoro::Task<std::pair<double, double>> runUpload(SpeedTestRun *run, const QString &listen,
                                                 const SpeedTestOptions &options)
{
    const Target target { options.targetHost, options.uploadPort };
    auto connection = co_await openTunnelSocket(listen, target, options);
    QTcpSocket *socket = connection->socket;
    ChunkReader *reader = connection->reader;
    socket->write(SpeedTestService::modeHeader(options.transferSeconds));
    co_await reader->flush(options.transfer);

    // Incompressible bytes, so that nothing on the way can shrink them; not meant to be secret.
    QByteArray block(UploadBlock, Qt::Uninitialized);
    QRandomGenerator fast { quint32(QDateTime::currentMSecsSinceEpoch()) };
    fast.fillRange(reinterpret_cast<quint32 *>(block.data()), UploadBlock / 4);

    QElapsedTimer start;
    start.start();
    RateReporter reporter(run, Phase::Upload, options, start);
    // The live rate counts the bytes that have left the machine, not those handed to the socket
    // (which the system's buffers take in megabytes at once). The mode header went before.
    const qint64 header = reader->bytesLeft();
    qint64 counted = 0;
    const std::function<void()> countLeft = [&] {
        const qint64 left = reader->bytesLeft() - header;
        if (left > counted) {
            reporter.add(left - counted);
            counted = left;
        }
    };
    qint64 sent = 0;
    int blocks = 0;
    while (start.elapsed() < options.transfer.count()) {
        if (reader->error())
            fail(FailureKind::ConnectionError, *reader->error());
        if (reader->isDone())
            break;
        socket->write(block);
        sent += UploadBlock;
        if (++blocks % FlushEvery == 0) {
            // Bounded by the transfer's end, so that a link that stops taking bytes cannot hold
            // the phase open.
            const auto left = options.transfer - ms(start.elapsed());
            if (left > 0ms)
                co_await reader->flush(left, countLeft);
        } else {
            co_await QCoro::sleepFor(0ms);
        }
        countLeft();
    }
    co_await reader->flush(options.countTimeout);
    try {
        co_await reader->flush(options.countTimeout);
    } catch (const SpeedTestError &) {
    }
    std::optional<qint64> count;
    try {
        const auto reply = co_await reader->readExact(8, options.countTimeout, "upload count");
        // A count beyond what was sent (a 64-bit value read as negative among them) is no count:
        // the far end cannot have received more.
        const quint64 received = reply ? qFromBigEndian<quint64>(reply->constData()) : quint64(sent) + 1;
        if (received <= quint64(sent))
            count = qint64(received);
    } catch (const SpeedTestError &error) {
        if (error.failure().kind != FailureKind::Timeout)
            throw;
    }
    // No count from the far end: the bytes that left the machine stand (by now, after the wait for
    // the count, the system holds little of them).
    if (!count)
        count = std::clamp<qint64>(reader->bytesLeft() - header, 0, sent);
    co_return std::pair { mbps(*count, seconds(start)), reporter.peak() };
}

QCoro::Task<> execute(QPointer<SpeedTestRun> run, QString listen, QString address, QString label,
                      SpeedTestOptions options, Preferences *prefs, Clock *clock)
{
    SpeedTestResult result;
    result.serverLabel = label;
    result.serverAddress = address;
    try {
        if (run)
            run->emitProgress(Phase::Latency);
        const LatencyFigures latency = co_await runLatency(listen, options);
        SpeedTestRun *target = run.data(); // null once the run object is gone: reports are dropped
        if (run)
            run->emitProgress(Phase::Download);
        const auto [download, downloadPeak] = co_await runDownload(target, listen, options);
        if (run)
            run->emitProgress(Phase::Upload);
        const auto [upload, uploadPeak] = co_await runUpload(target, listen, options);
        result.sample = { download,          downloadPeak,     upload,      uploadPeak,
                          latency.latencyMs, latency.jitterMs, std::nullopt };
    } catch (const SpeedTestError &error) {
        result.sample = {};
        result.sample.failure = error.failure();
    } catch (const std::exception &error) {
        result.sample = {};
        result.sample.failure = SpeedTestFailure { FailureKind::Other, QString::fromUtf8(error.what()) };
    }
    result.timestamp = clock->now();
    if (result.sample.failed())
        logWarning(log, QStringLiteral("run for %1 failed: %2").arg(label, result.sample.failure->text()));
    else
        SpeedTestService::storeResult(*prefs, result, *clock);
    if (run)
        run->finish(result);
}

} // namespace

QString SpeedTestFailure::text() const
{
    QString message;
    switch (kind) {
    case FailureKind::None:
        return {};
    case FailureKind::InvalidListen:
        message = QStringLiteral("invalid SOCKS listen \"%1\"").arg(details);
        break;
    case FailureKind::InvalidPort:
        message = QStringLiteral("invalid SOCKS port \"%1\"").arg(details);
        break;
    case FailureKind::InvalidTarget:
        message = QStringLiteral("expected IPv4 literal, got \"%1\"").arg(details);
        break;
    case FailureKind::NoAuthRefused:
        message = QStringLiteral("SOCKS5 no-auth not accepted");
        break;
    case FailureKind::ConnectRefused:
        message = QStringLiteral("SOCKS5 CONNECT failed (rep=%1)").arg(code);
        break;
    case FailureKind::Timeout:
        return QStringLiteral("TimeoutException: %1 timed out").arg(details);
    case FailureKind::ConnectionError:
        return QStringLiteral("SocketException: %1").arg(details);
    case FailureKind::Other:
        return details;
    }
    return QStringLiteral("Exception: ") + message;
}

QByteArray SpeedTestResult::toJson() const
{
    return QJsonDocument(toJsonObject()).toJson(QJsonDocument::Compact);
}

QJsonObject SpeedTestResult::toJsonObject() const
{
    QJsonObject s {
        { "download_mbps", sample.downloadMbps }, { "download_peak_mbps", sample.downloadPeakMbps },
        { "upload_mbps", sample.uploadMbps },     { "upload_peak_mbps", sample.uploadPeakMbps },
        { "latency_ms", sample.latencyMs },       { "jitter_ms", sample.jitterMs }
    };
    if (sample.failure)
        s.insert("error", sample.failure->text());
    return QJsonObject { { "timestamp", timestamp.toString(u"yyyy-MM-ddTHH:mm:ss.zzz") },
                         { "server_label", serverLabel },
                         { "server_address", serverAddress },
                         { "sample", s } };
}

SpeedTestResult SpeedTestResult::fromJson(const QJsonObject &object, const QDateTime &readTime)
{
    SpeedTestResult result;
    const QString stamp = object.value("timestamp").toString();
    QDateTime when = QDateTime::fromString(stamp, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(stamp, Qt::ISODate);
    result.timestamp = when.isValid() ? when.toLocalTime() : readTime;
    result.serverLabel = object.value("server_label").toString();
    result.serverAddress = object.value("server_address").toString();
    const QJsonObject s = object.value("sample").toObject();
    result.sample.downloadMbps = s.value("download_mbps").toDouble();
    result.sample.downloadPeakMbps = s.value("download_peak_mbps").toDouble();
    result.sample.uploadMbps = s.value("upload_mbps").toDouble();
    result.sample.uploadPeakMbps = s.value("upload_peak_mbps").toDouble();
    result.sample.latencyMs = s.value("latency_ms").toDouble();
    result.sample.jitterMs = s.value("jitter_ms").toDouble();
    if (s.value("error").isString())
        result.sample.failure = SpeedTestFailure { FailureKind::Other, s.value("error").toString() };
    return result;
}

LatencyFigures latencyFigures(const QList<double> &samplesMs)
{
    if (samplesMs.isEmpty())
        return {};
    double sum = 0;
    for (double s : samplesMs)
        sum += s;
    LatencyFigures out;
    out.latencyMs = sum / double(samplesMs.size());
    if (samplesMs.size() < 2)
        return out;
    QList<double> diffs;
    for (qsizetype i = 1; i < samplesMs.size(); ++i)
        diffs.append(std::abs(samplesMs[i] - samplesMs[i - 1]));
    double mean = 0;
    for (double d : diffs)
        mean += d;
    mean /= double(diffs.size());
    double squares = 0;
    for (double d : diffs)
        squares += (d - mean) * (d - mean);
    out.jitterMs = std::sqrt(squares / double(diffs.size()));
    return out;
}

void SpeedTestRun::emitProgress(speedtest::Phase phase, double mbps, double fraction)
{
    if (!m_ended)
        Q_EMIT progress(SpeedTestProgress { phase, mbps, fraction });
}

void SpeedTestRun::finish(const SpeedTestResult &result)
{
    if (m_ended)
        return;
    Q_EMIT resultReady(result);
    Q_EMIT progress(SpeedTestProgress { result.sample.failed() ? Phase::Error : Phase::Done, 0, 0 });
    m_ended = true;
    Q_EMIT ended();
    deleteLater();
}

SpeedTestService::SpeedTestService(EngineBridge &engine, Preferences &prefs, Clock &clock,
                                   SpeedTestOptions options, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_prefs(prefs)
    , m_clock(clock)
    , m_options(std::move(options))
{
    qRegisterMetaType<SpeedTestProgress>();
    qRegisterMetaType<SpeedTestResult>();
}

QString SpeedTestService::resolveSocksListen() const
{
    try {
        return m_engine.getListenAddr();
    } catch (const std::exception &error) {
        logWarning(log, QStringLiteral("listen address unavailable: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

SpeedTestRun *SpeedTestService::run(const QString &listen, const QString &serverAddress,
                                    const QString &serverLabel)
{
    auto *run = new SpeedTestRun;
    // The run is started on the next turn of the loop, so that the caller can connect first.
    QTimer::singleShot(
        0, run,
        [run, listen, serverAddress, serverLabel, options = m_options, prefs = &m_prefs, clock = &m_clock] {
            execute(run, listen, serverAddress, serverLabel, options, prefs, clock);
        });
    return run;
}

QList<SpeedTestResult> SpeedTestService::loadHistory() const
{
    return readHistory(m_prefs, m_clock);
}

void SpeedTestService::clearHistory()
{
    try {
        m_prefs.remove(QString::fromLatin1(HistoryKey));
    } catch (const std::exception &error) {
        logWarning(log, QStringLiteral("clearing the history failed: ") + QString::fromUtf8(error.what()));
    }
}

QList<SpeedTestResult> SpeedTestService::readHistory(const Preferences &prefs, const Clock &clock)
{
    const QString text = prefs.getString(QString::fromLatin1(HistoryKey)).value_or(QString());
    if (text.isEmpty())
        return {};
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return {};
    QList<SpeedTestResult> out;
    const QDateTime now = clock.now();
    for (const QJsonValue &item : doc.array()) {
        if (!item.isObject())
            return {};
        out.append(SpeedTestResult::fromJson(item.toObject(), now));
    }
    return out;
}

void SpeedTestService::storeResult(Preferences &prefs, const SpeedTestResult &result, const Clock &clock)
{
    if (result.sample.failed())
        return;
    QList<SpeedTestResult> history = readHistory(prefs, clock);
    history.prepend(result);
    while (history.size() > HistoryLimit)
        history.removeLast();
    QJsonArray array;
    for (const SpeedTestResult &r : history)
        array.append(r.toJsonObject());
    try {
        prefs.setString(QString::fromLatin1(HistoryKey),
                        QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
    } catch (const std::exception &error) {
        logWarning(log, QStringLiteral("storing the result failed: ") + QString::fromUtf8(error.what()));
    }
}

QByteArray SpeedTestService::modeHeader(int seconds)
{
    QByteArray header(4, '\0');
    header[0] = 0x01;
    header[1] = char(std::clamp(seconds, 1, 30));
    return header;
}

} // namespace quorvi

#include "speed_test_service.moc"
