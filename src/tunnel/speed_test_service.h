#pragma once

// The speed test of the running tunnel: latency and jitter, download and upload with their peaks,
// measured against the small measuring service inside the tunnel (198.18.0.1, ports 1 download,
// 2 upload, 3 latency), reached through the engine's local SOCKS5 proxy or, when the engine has
// none, by a direct TCP connection. Everything runs on the calling (UI) thread's event loop with
// asynchronous sockets; no step blocks the loop.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <exception>
#include <optional>

namespace quorvi {

class Clock;
class EngineBridge;
class Preferences;

namespace speedtest {
Q_NAMESPACE

enum class Phase { Idle, Latency, Download, Upload, Done, Error };
Q_ENUM_NS(Phase)

// Why a measurement failed. The screen maps each kind to a text id; `SpeedTestFailure::text()` is
// the plain form written to the log and to the result's "error" member.
enum class FailureKind {
    None,
    InvalidListen, // the proxy listen address is not "host:port"
    InvalidPort, // its port is not a number from 1 to 65535
    InvalidTarget, // the measuring address is not an IPv4 literal
    NoAuthRefused, // the proxy did not accept "no authentication"
    ConnectRefused, // the proxy refused the CONNECT (reply code in `code`, -1 without a reply)
    Timeout, // a connect, a handshake step or a latency probe took too long
    ConnectionError, // the socket failed (refused, reset, unreachable, ...)
    Other, // a failure text read back from storage
};
Q_ENUM_NS(FailureKind)
} // namespace speedtest

struct SpeedTestFailure
{
    speedtest::FailureKind kind = speedtest::FailureKind::None;
    // The listen address, the target, the step that timed out or the socket's error text.
    QString details;
    // The proxy's reply code for ConnectRefused (-1 when none came).
    int code = -1;

    // "Exception: SOCKS5 CONNECT failed (rep=5)", "Exception: invalid SOCKS listen \"x\"", ...
    QString text() const;
    bool operator==(const SpeedTestFailure &) const = default;
};

// A failure of one measuring step, thrown inside the run and turned into the failed result.
class SpeedTestError : public std::exception
{
public:
    explicit SpeedTestError(SpeedTestFailure failure)
        : m_failure(std::move(failure))
    {
    }
    const SpeedTestFailure &failure() const { return m_failure; }
    const char *what() const noexcept override { return "speed test failure"; }

private:
    SpeedTestFailure m_failure;
};

struct SpeedTestProgress
{
    speedtest::Phase phase = speedtest::Phase::Idle;
    double mbps = 0; // the interval's rate
    double fraction = 0; // of the current phase, 0..1
};

struct SpeedTestSample
{
    double downloadMbps = 0;
    double downloadPeakMbps = 0;
    double uploadMbps = 0;
    double uploadPeakMbps = 0;
    double latencyMs = 0;
    double jitterMs = 0;
    std::optional<SpeedTestFailure> failure;

    bool failed() const { return failure.has_value(); }
};

struct SpeedTestResult
{
    QDateTime timestamp;
    QString serverLabel;
    QString serverAddress;
    SpeedTestSample sample;

    QByteArray toJson() const;
    QJsonObject toJsonObject() const;
    // Tolerant: missing members take their defaults, an unreadable time becomes `readTime`.
    static SpeedTestResult fromJson(const QJsonObject &object, const QDateTime &readTime);
};

// Latency and jitter of round-trip samples in milliseconds: the mean, and the population standard
// deviation of the absolute differences between consecutive samples (0 with fewer than two).
struct LatencyFigures
{
    double latencyMs = 0;
    double jitterMs = 0;
};
LatencyFigures latencyFigures(const QList<double> &samplesMs);

// Where the measuring service is and how long each step may take. The defaults are the production
// values; tests shorten them and point the direct path at a local server.
struct SpeedTestOptions
{
    using ms = std::chrono::milliseconds;

    QString targetHost = QStringLiteral("198.18.0.1");
    quint16 downloadPort = 1;
    quint16 uploadPort = 2;
    quint16 latencyPort = 3;

    ms directConnectTimeout { 10000 };
    ms proxyConnectTimeout { 5000 };
    ms greetingTimeout { 5000 };
    ms connectReplyTimeout { 10000 };
    int latencyProbes = 13;
    ms probeTimeout { 5000 };
    ms probePause { 80 };
    ms reportInterval { 250 };
    // The transfer length asked of the service in the mode header, in seconds.
    int transferSeconds = 8;
    // How long the upload sends; the fraction of a transfer phase is measured against it.
    ms transfer { 8000 };
    // A download chunk after this ends the download; at the limit it ends however it stands.
    ms downloadDeadline { 12000 };
    ms downloadLimit { 14000 };
    // How long the upload waits for the far end's count of bytes received.
    ms countTimeout { 3000 };
};

// One run. It reports progress and its result through signals, then `ended`, and deletes itself
// afterwards. Whoever stops listening simply disconnects: the measurement goes on to its end.
class SpeedTestRun : public QObject
{
    Q_OBJECT

public:
    explicit SpeedTestRun(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    bool isEnded() const { return m_ended; }
    void emitProgress(speedtest::Phase phase, double mbps = 0, double fraction = 0);
    void finish(const SpeedTestResult &result);

Q_SIGNALS:
    void progress(quorvi::SpeedTestProgress progress);
    // Called once, before the last progress event (Done or Error).
    void resultReady(const quorvi::SpeedTestResult &result);
    // The run is over; no signal follows.
    void ended();

private:
    bool m_ended = false;
};

class SpeedTestService : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *HistoryKey = "speed_test_history_v1";
    static constexpr int HistoryLimit = 10;

    SpeedTestService(EngineBridge &engine, Preferences &prefs, Clock &clock, SpeedTestOptions options = {},
                     QObject *parent = nullptr);

    // The engine's proxy listen address ("host:port"), "" when it has none.
    QString resolveSocksListen() const;

    // Starts a run at once. `listen` "" measures over a direct connection. The returned object is
    // owned by the run itself and deletes itself after `ended`.
    SpeedTestRun *run(const QString &listen, const QString &serverAddress, const QString &serverLabel);

    QList<SpeedTestResult> loadHistory() const;
    void clearHistory();

    // The four bytes that open every measuring connection; the length is clamped to 1..30.
    static QByteArray modeHeader(int seconds);

    // The stored history, newest first; anything unreadable gives the empty list.
    static QList<SpeedTestResult> readHistory(const Preferences &prefs, const Clock &clock);
    // Puts a successful result first and keeps the newest ten; a failed one is not stored.
    static void storeResult(Preferences &prefs, const SpeedTestResult &result, const Clock &clock);

private:
    EngineBridge &m_engine;
    // The store and the clock are app-wide and outlive any run: a run started from a screen that
    // has since closed still stores its result.
    Preferences &m_prefs;
    Clock &m_clock;
    SpeedTestOptions m_options;
};

} // namespace quorvi

Q_DECLARE_METATYPE(quorvi::SpeedTestProgress)
Q_DECLARE_METATYPE(quorvi::SpeedTestResult)
