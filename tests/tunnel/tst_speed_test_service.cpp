#include "../support/devkit_engine.h"
#include "../support/fake_engine_bridge.h"
#include "core/async.h"
#include "engine/quorvi_bridge.h"
#include "measuring_server.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "tunnel/speed_test_service.h"
#include "tunnel/tunnel_config.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace quorvi;
using namespace std::chrono_literals;
using speedtest::FailureKind;
using speedtest::Phase;
using Kind = MeasuringServer::Kind;

namespace {

// What one run announced, in order.
struct Recorded
{
    // Progress events in arrival order; eventTimesMs holds the arrival time of the event at the
    // same index, so the two lists must grow together.
    QList<SpeedTestProgress> events;
    QList<qint64> eventTimesMs;
    // Stays empty if no result was handed over, which is why tests verify it before reading
    // through it.
    std::optional<SpeedTestResult> result;
    // Counted apart from the result itself, because a second delivery would overwrite the first
    // unnoticed.
    int results = 0;
    bool ended = false;
};

// Starts a run and spins the event loop until it reports its end, so asynchronous runs can be
// tested in straight-line code. An empty listen selects the direct path. The server address is
// derived from the label: "nl-1" gives "nl-1:443".
Recorded runToEnd(SpeedTestService &service, const QString &listen, const QString &label = u"nl-1"_qs)
{
    Recorded rec;
    QElapsedTimer clock;
    clock.start();
    // The connections below are made after run() has returned, so the run must announce everything
    // later, from the event loop. This holds for failures found at once too, such as a malformed
    // listen; a signal emitted inside run() would be lost here.
    SpeedTestRun *run = service.run(listen, label + u":443"_qs, label);
    QObject::connect(run, &SpeedTestRun::progress, [&](SpeedTestProgress p) {
        rec.events.append(p);
        rec.eventTimesMs.append(clock.elapsed());
    });
    QObject::connect(run, &SpeedTestRun::resultReady, [&](const SpeedTestResult &r) {
        rec.result = r;
        ++rec.results;
    });
    QObject::connect(run, &SpeedTestRun::ended, [&] { rec.ended = true; });
    // The wait ends on the ended signal and not on the result, so a second result or a late
    // progress event before the end is still recorded. A timeout only warns, and the caller's own
    // checks then fail the test.
    if (!QTest::qWaitFor([&] { return rec.ended; }, 30000))
        qWarning("run did not end");
    return rec;
}

// Builds a result without a failure, the kind the history accepts. The upload is half the
// download, so 50 gives 25, and the latency is fixed at 20 ms.
SpeedTestResult successful(const QString &label, const QDateTime &when, double download)
{
    SpeedTestResult r;
    r.timestamp = when;
    r.serverLabel = label;
    r.serverAddress = label + u":443"_qs;
    r.sample.downloadMbps = download;
    r.sample.uploadMbps = download / 2;
    r.sample.latencyMs = 20;
    return r;
}

// Lets expected wire bytes be written as hex digits, which also avoids the trouble of zero bytes
// in string literals.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class TestSpeedTestService : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryPreferences> m_prefs;
    // Moves only when told to, so timestamps can be compared exactly, even after a run that took
    // real time.
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<MeasuringServer> m_server;
    // Unlike the other members it is not rebuilt by init(), so one instance serves all the tests.
    FakeEngineBridge m_engine;

    // Short phases against the local server; the direct path reaches its listeners.
    SpeedTestOptions options() const
    {
        // The ports come from the running server, so this can be called only after init() has
        // created it.
        SpeedTestOptions o;
        o.targetHost = u"127.0.0.1"_qs;
        o.downloadPort = m_server->port(Kind::Download);
        o.uploadPort = m_server->port(Kind::Upload);
        o.latencyPort = m_server->port(Kind::Latency);
        // The first probe is a warm-up, so four probes leave three measured answers.
        o.latencyProbes = 4;
        o.probePause = 5ms;
        o.probeTimeout = 500ms;
        o.reportInterval = 60ms;
        // The three transfer times must stay in this order: 300 ms of transfer, a deadline at 450
        // ms, and a limit at 600 ms that ends even a download which has stalled.
        o.transfer = 300ms;
        o.downloadDeadline = 450ms;
        o.downloadLimit = 600ms;
        // How long the upload waits for the far end's byte count before it settles for its own
        // count of bytes sent.
        o.countTimeout = 400ms;
        return o;
    }

    // The proxied path always asks for the measuring address itself.
    SpeedTestOptions socksOptions() const
    {
        SpeedTestOptions o = options();
        o.targetHost = SpeedTestOptions {}.targetHost;
        o.downloadPort = 1;
        o.uploadPort = 2;
        o.latencyPort = 3;
        return o;
    }

    QString storedHistory() const
    {
        return m_prefs->getString(u"speed_test_history_v1"_qs).value_or(QString());
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so one row's
    // server settings cannot reach the next.
    void init()
    {
        m_prefs = std::make_unique<MemoryPreferences>();
        // The 250 ms part is there to show that stored timestamps keep their milliseconds.
        m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 15), QTime(18, 30, 5, 250)));
        m_server = std::make_unique<MeasuringServer>();
    }

    // The header is four bytes: 01, the seconds, and two zero bytes. Seconds are clamped to 1..30,
    // so 0 is sent as 01 and 45 as 1e, which is 30.
    void modeHeader_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("transfer") << 8 << hex("01080000");
        QTest::newRow("latency") << 3 << hex("01030000");
        QTest::newRow("zero clamps up") << 0 << hex("01010000");
        QTest::newRow("45 clamps down") << 45 << hex("011e0000");
    }
    void modeHeader()
    {
        QFETCH(int, seconds);
        QFETCH(QByteArray, header);
        QCOMPARE(SpeedTestService::modeHeader(seconds), header);
    }

    void latencyArithmetic_data()
    {
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<double>("latency");
        QTest::addColumn<double>("jitter");
        // Differences 2, 1, 4: mean 7/3, population deviation sqrt(14/9).
        QTest::newRow("four answers") << QList<double> { 20, 22, 21, 25 } << 22.0 << std::sqrt(14.0 / 9.0);
        // Steady drift: the differences are all equal, so there is no jitter though the samples vary.
        QTest::newRow("steady drift") << QList<double> { 10, 12, 14, 16 } << 13.0 << 0.0;
        QTest::newRow("one answer") << QList<double> { 31.5 } << 31.5 << 0.0;
        QTest::newRow("none") << QList<double> {} << 0.0 << 0.0;
    }
    void latencyArithmetic()
    {
        QFETCH(QList<double>, samples);
        QFETCH(double, latency);
        QFETCH(double, jitter);
        const LatencyFigures figures = latencyFigures(samples);
        QVERIFY(qAbs(figures.latencyMs - latency) < 1e-9);
        QVERIFY2(qAbs(figures.jitterMs - jitter) < 1e-9, qPrintable(QString::number(figures.jitterMs)));
    }

    // The whole run through the proxy: the bytes on the wire, the phases in order, the result
    // handed over once and stored first in the history.
    void socksRunSendsGreetingConnectAndModeHeaders()
    {
        SpeedTestService service(m_engine, *m_prefs, *m_clock, socksOptions());
        const Recorded rec = runToEnd(service, m_server->socksListen());

        QVERIFY(rec.result);
        QVERIFY2(!rec.result->sample.failed(), qPrintable(rec.result->sample.failure->text()));
        QCOMPARE(rec.results, 1);
        const QByteArray greeting = hex("050100");
        QCOMPARE(m_server->socksHandshakes,
                 (QList<QByteArray> { greeting + hex("05010001c6120001") + hex("0003"),
                                      greeting + hex("05010001c6120001") + hex("0001"),
                                      greeting + hex("05010001c6120001") + hex("0002") }));
        QCOMPARE(m_server->kinds, (QList<Kind> { Kind::Latency, Kind::Download, Kind::Upload }));
        QCOMPARE(m_server->modeHeaders,
                 (QList<QByteArray> { hex("01030000"), hex("01080000"), hex("01080000") }));
        // Four probes, the first only warms up.
        QCOMPARE(m_server->probesAnswered, 4);

        QList<Phase> starts;
        for (const SpeedTestProgress &p : rec.events) {
            if (starts.isEmpty() || starts.last() != p.phase)
                starts.append(p.phase);
        }
        QCOMPARE(starts, (QList<Phase> { Phase::Latency, Phase::Download, Phase::Upload, Phase::Done }));
        const SpeedTestSample &s = rec.result->sample;
        QVERIFY(s.downloadMbps > 0 && s.uploadMbps > 0 && s.latencyMs > 0);
        QVERIFY(s.downloadPeakMbps >= s.downloadMbps * 0.5);
        QCOMPARE(rec.result->serverLabel, u"nl-1"_qs);
        QCOMPARE(rec.result->serverAddress, u"nl-1:443"_qs);
        QCOMPARE(rec.result->timestamp, m_clock->now());

        const QList<SpeedTestResult> history = service.loadHistory();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first().sample.downloadMbps, s.downloadMbps);
        QVERIFY(storedHistory().contains(u"\"timestamp\":\"2026-12-15T18:30:05.250\""_qs));
    }

    // Each failure of the way in: its kind, its text, a result of zeros handed over, the Error
    // phase, and nothing stored.
    void failures_data()
    {
        QTest::addColumn<QString>("listen"); // "proxy" means the local proxy
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("greetingReply");
        QTest::addColumn<int>("connectRep");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const QByteArray ok("\x05\x00", 2);
        QTest::newRow("IPv6 listen") << u"::1:1080"_qs << QString() << ok << 0
                                     << int(FailureKind::InvalidListen)
                                     << u"Exception: invalid SOCKS listen \"::1:1080\""_qs;
        QTest::newRow("no port") << u"127.0.0.1"_qs << QString() << ok << 0 << int(FailureKind::InvalidListen)
                                 << u"Exception: invalid SOCKS listen \"127.0.0.1\""_qs;
        QTest::newRow("port not a number")
            << u"127.0.0.1:socks"_qs << QString() << ok << 0 << int(FailureKind::InvalidPort)
            << u"Exception: invalid SOCKS port \"127.0.0.1:socks\""_qs;
        QTest::newRow("port 0") << u"127.0.0.1:0"_qs << QString() << ok << 0 << int(FailureKind::InvalidPort)
                                << u"Exception: invalid SOCKS port \"127.0.0.1:0\""_qs;
        QTest::newRow("target not IPv4")
            << u"proxy"_qs << u"speed.example"_qs << ok << 0 << int(FailureKind::InvalidTarget)
            << u"Exception: expected IPv4 literal, got \"speed.example\""_qs;
        QTest::newRow("no-auth refused")
            << u"proxy"_qs << QString() << QByteArray("\x05\xff", 2) << 0 << int(FailureKind::NoAuthRefused)
            << u"Exception: SOCKS5 no-auth not accepted"_qs;
        QTest::newRow("CONNECT refused")
            << u"proxy"_qs << QString() << ok << 5 << int(FailureKind::ConnectRefused)
            << u"Exception: SOCKS5 CONNECT failed (rep=5)"_qs;
    }
    void failures()
    {
        QFETCH(QString, listen);
        QFETCH(QString, target);
        QFETCH(QByteArray, greetingReply);
        QFETCH(int, connectRep);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const QString before = successful(u"old"_qs, m_clock->now(), 50).toJson();
        m_prefs->setString(u"speed_test_history_v1"_qs, u"["_qs + before + u"]"_qs);
        m_server->greetingReply = greetingReply;
        m_server->connectRep = quint8(connectRep);
        SpeedTestOptions o = socksOptions();
        if (!target.isEmpty())
            o.targetHost = target;
        SpeedTestService service(m_engine, *m_prefs, *m_clock, o);

        const Recorded rec = runToEnd(service, listen == u"proxy"_qs ? m_server->socksListen() : listen);

        QVERIFY(rec.result);
        const SpeedTestSample &s = rec.result->sample;
        QVERIFY(s.failure);
        QCOMPARE(int(s.failure->kind), kind);
        QCOMPARE(s.failure->text(), text);
        QCOMPARE(s.downloadMbps + s.uploadMbps + s.latencyMs + s.jitterMs, 0.0);
        QCOMPARE(rec.events.last().phase, Phase::Error);
        QCOMPARE(storedHistory(), u"["_qs + before + u"]"_qs);
        if (kind == int(FailureKind::ConnectRefused))
            QCOMPARE(s.failure->code, 5);
    }

    // Without a proxy the client goes straight to the measuring address.
    void directPath()
    {
        SpeedTestService service(m_engine, *m_prefs, *m_clock, options());
        const Recorded rec = runToEnd(service, QString());
        QVERIFY(rec.result && !rec.result->sample.failed());
        QCOMPARE(m_server->kinds, (QList<Kind> { Kind::Latency, Kind::Download, Kind::Upload }));
        QVERIFY(m_server->socksHandshakes.isEmpty());
    }

    void directPathRefused()
    {
        SpeedTestOptions o = options();
        // Only the latency port is replaced, because latency is the first phase and its failure
        // ends the run.
        o.latencyPort = freeLoopbackPort();
        SpeedTestService service(m_engine, *m_prefs, *m_clock, o);
        const Recorded rec = runToEnd(service, QString());
        QVERIFY(rec.result && rec.result->sample.failure);
        QCOMPARE(rec.result->sample.failure->kind, FailureKind::ConnectionError);
        QVERIFY(service.loadHistory().isEmpty());
    }

    // A latency connection that ends early only shortens the probing; one that stops answering
    // fails the run.
    void latencyConnectionEnds()
    {
        // Of the two answered probes the first is the warm-up, so a single sample is left, the
        // fewest that can still give a latency above 0.
        m_server->closeAfterProbes = 2;
        SpeedTestService service(m_engine, *m_prefs, *m_clock, options());
        const Recorded rec = runToEnd(service, QString());
        QVERIFY(rec.result && !rec.result->sample.failed());
        QVERIFY(rec.result->sample.latencyMs > 0);
        QCOMPARE(m_server->probesAnswered, 2);
    }

    void latencyProbeUnanswered()
    {
        m_server->echo = false;
        SpeedTestService service(m_engine, *m_prefs, *m_clock, options());
        const Recorded rec = runToEnd(service, QString());
        QVERIFY(rec.result && rec.result->sample.failure);
        QCOMPARE(rec.result->sample.failure->kind, FailureKind::Timeout);
        QVERIFY(m_server->kinds == QList<Kind> { Kind::Latency }); // nothing after the failed phase
    }

    // A far end that answers the latency probes with an endless stream: the client reads what it
    // asked for and leaves the rest with the system, whose buffers are all the far end gets to
    // fill (the client once read all of it, 1 GB within two seconds).
    void floodedLatencyProbeIsReadInBoundedMemory()
    {
        m_server->floodLatency = true;
        SpeedTestOptions o = options();
        o.latencyProbes = 6;
        o.probePause = 200ms; // more than a second of flooding
        SpeedTestService service(m_engine, *m_prefs, *m_clock, o);
        const Recorded rec = runToEnd(service, QString());
        QVERIFY(rec.result);
        // The two systems' socket buffers (a few megabytes on loopback), not the hundred megabytes and
        // more that loopback carries in that time.
        QVERIFY2(m_server->floodSent < 32 * 1024 * 1024, qPrintable(QString::number(m_server->floodSent)));
    }

    // Over a slow link the live rate and the stored peak are what the far end took, not what the
    // socket and the system's send buffer accepted at once.
    void uploadRateCountsWhatLeft()
    {
        constexpr qint64 rate = 1'000'000; // bytes a second: 8 Mbit/s
        m_server->uploadReadRate = rate;
        SpeedTestOptions o = options();
        o.transfer = 1000ms;
        o.reportInterval = 100ms;
        m_server->transferMs = 1000;
        o.countTimeout = 1500ms;
        SpeedTestService service(m_engine, *m_prefs, *m_clock, o);
        const Recorded rec = runToEnd(service, QString());
        QVERIFY(rec.result && !rec.result->sample.failed());
        QVERIFY(m_server->uploadReceived > 0);
        double highest = 0;
        for (const SpeedTestProgress &p : rec.events) {
            if (p.phase == Phase::Upload)
                highest = std::max(highest, p.mbps);
        }
        // What the far end's system buffers take counts as gone (they are outside this machine's
        // reach), so an interval may show a little more than the link; never a multiple of it.
        const double link = rate * 8 / 1e6;
        QVERIFY2(highest > 0 && highest < 2.5 * link, qPrintable(QString::number(highest)));
        QVERIFY2(rec.result->sample.uploadPeakMbps < 2.5 * link,
                 qPrintable(QString::number(rec.result->sample.uploadPeakMbps)));
        QVERIFY2(rec.result->sample.uploadMbps < 1.5 * link,
                 qPrintable(QString::number(rec.result->sample.uploadMbps)));
    }

    // The far end sends 1 MB and then nothing while keeping the connection open: the download ends
    // at its limit and is measured with what arrived.
    void stalledDownload()
    {
        m_server->downloadBytes = 1'000'000;
        const SpeedTestOptions o = options();
        SpeedTestService service(m_engine, *m_prefs, *m_clock, o);
        const Recorded rec = runToEnd(service, QString());
        QVERIFY(rec.result && !rec.result->sample.failed());
        const double limit = std::chrono::duration<double>(o.downloadLimit).count();
        const double download = rec.result->sample.downloadMbps;
        // 8 megabits over a little more than the limit.
        QVERIFY2(download <= 8.0 / limit && download > 8.0 / (limit + 1.0),
                 qPrintable(QString::number(download)));
    }

    // The far end's count of bytes received replaces the count of bytes sent; without it, or with
    // a count beyond what was sent (the largest 64-bit count once gave a negative rate), the bytes
    // sent stand.
    void uploadCount_data()
    {
        QTest::addColumn<bool>("sendCount");
        QTest::addColumn<quint64>("reported");
        // 1000 bytes are 0.008 megabits, so over at least 0.3 s the rate is at most about 0.027
        // Mbps, far below what the bytes sent would give.
        QTest::newRow("count from the far end") << true << quint64(1000); // far less than was sent
        QTest::newRow("no count") << false << quint64(1000);
        QTest::newRow("count beyond what was sent") << true << std::numeric_limits<quint64>::max();
    }
    void uploadCount()
    {
        QFETCH(bool, sendCount);
        QFETCH(quint64, reported);
        m_server->sendCount = sendCount;
        m_server->reportedCount = reported;
        const SpeedTestOptions o = options();
        SpeedTestService service(m_engine, *m_prefs, *m_clock, o);
        const Recorded rec = runToEnd(service, QString());
        QVERIFY(rec.result && !rec.result->sample.failed());
        // Makes sure that far more than 1000 bytes really went out; otherwise the branches below
        // could not tell the two counts apart.
        QVERIFY(m_server->uploadReceived > 100'000);
        const double upload = rec.result->sample.uploadMbps;
        const double transfer = std::chrono::duration<double>(o.transfer).count();
        // Both conditions are needed: the last row also sends a count, but one that must be
        // ignored, so it belongs with the row without a count.
        if (sendCount && reported == 1000) {
            QVERIFY2(upload <= 0.008 / transfer, qPrintable(QString::number(upload)));
        } else {
            // At least what arrived, over at most the transfer and the wait for the count.
            const double wait = std::chrono::duration<double>(o.countTimeout).count();
            // The longest time allowed is 0.3 + 0.4 + 1.0 = 1.7 s. For 100,000 received bytes, 0.8
            // megabits, that asks for at least about 0.47 Mbps.
            QVERIFY(upload >= m_server->uploadReceived * 8 / 1e6 / (transfer + wait + 1.0));
        }
    }

    // Reports of a transfer phase come at most once per report interval, with fractions that
    // grow within 0..1.
    void progressIsThrottled()
    {
        const SpeedTestOptions o = options();
        SpeedTestService service(m_engine, *m_prefs, *m_clock, o);
        const Recorded rec = runToEnd(service, QString());
        for (Phase phase : { Phase::Download, Phase::Upload }) {
            qint64 last = -1;
            double fraction = 0;
            int reports = 0;
            for (int i = 0; i < rec.events.size(); ++i) {
                const SpeedTestProgress &p = rec.events[i];
                if (p.phase != phase)
                    continue;
                if (p.mbps == 0 && p.fraction == 0) { // the phase's opening event
                    last = rec.eventTimesMs[i];
                    continue;
                }
                ++reports;
                QVERIFY2(rec.eventTimesMs[i] - last >= o.reportInterval.count() - 2,
                         qPrintable(QString::number(rec.eventTimesMs[i] - last)));
                QVERIFY(p.fraction >= fraction && p.fraction <= 1.0);
                last = rec.eventTimesMs[i];
                fraction = p.fraction;
            }
            QVERIFY(reports >= 1);
        }
    }

    // The history keeps the newest ten, newest first.
    void historyKeepsTen()
    {
        SpeedTestService service(m_engine, *m_prefs, *m_clock, options());
        for (int i = 1; i <= 11; ++i)
            SpeedTestService::storeResult(
                *m_prefs, successful(u"s%1"_qs.arg(i), m_clock->now().addSecs(i), i), *m_clock);
        SpeedTestResult failed = successful(u"bad"_qs, m_clock->now(), 0);
        failed.sample.failure = SpeedTestFailure { FailureKind::NoAuthRefused, {}, -1 };
        SpeedTestService::storeResult(*m_prefs, failed, *m_clock);

        const QList<SpeedTestResult> history = service.loadHistory();
        QCOMPARE(history.size(), 10);
        QCOMPARE(history.first().serverLabel, u"s11"_qs);
        QCOMPARE(history.last().serverLabel, u"s2"_qs);
        QCOMPARE(history.first().sample.downloadMbps, 11.0);
        QCOMPARE(history.first().timestamp, m_clock->now().addSecs(11));

        service.clearHistory();
        QVERIFY(service.loadHistory().isEmpty());
        QVERIFY(!m_prefs->contains(u"speed_test_history_v1"_qs));
    }

    // Unreadable history loads as empty and the next successful run overwrites it.
    void unreadableHistory_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << u"[{\"timestamp\": "_qs;
        QTest::newRow("an object") << u"{\"sample\": {}}"_qs;
        // One item of the wrong type makes the whole list unreadable, including the good item
        // before it.
        QTest::newRow("an item not an object") << u"[{\"server_label\": \"a\"}, 7]"_qs;
    }
    void unreadableHistory()
    {
        QFETCH(QString, stored);
        m_prefs->setString(u"speed_test_history_v1"_qs, stored);
        SpeedTestService service(m_engine, *m_prefs, *m_clock, options());
        QVERIFY(service.loadHistory().isEmpty());
        const Recorded rec = runToEnd(service, QString());
        QVERIFY(rec.result && !rec.result->sample.failed());
        // Exactly one entry: nothing of the unreadable text is carried over into the new history.
        QCOMPARE(service.loadHistory().size(), 1);
    }

    // Stored items are read tolerantly: a time with microseconds, missing members, a bad time.
    void historyItemsReadTolerantly()
    {
        const QJsonArray items {
            QJsonObject { { "timestamp", "2026-03-05T10:20:30.123456" },
                          { "server_label", "a" },
                          { "sample", QJsonObject { { "download_mbps", 93.4 }, { "jitter_ms", 2.5 } } } },
            QJsonObject { { "timestamp", "yesterday" } },
        };
        m_prefs->setString(u"speed_test_history_v1"_qs, QString::fromUtf8(QJsonDocument(items).toJson()));
        SpeedTestService service(m_engine, *m_prefs, *m_clock, options());
        const QList<SpeedTestResult> history = service.loadHistory();
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[0].timestamp, QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30, 123)));
        QCOMPARE(history[0].sample.downloadMbps, 93.4);
        QCOMPARE(history[0].sample.jitterMs, 2.5);
        QCOMPARE(history[0].sample.uploadMbps, 0.0);
        QCOMPARE(history[0].serverAddress, QString());
        QCOMPARE(history[1].timestamp, m_clock->now());
        QCOMPARE(history[1].serverLabel, QString());
    }

    // A listener that goes away early does not stop the run: its result is still stored.
    void runOutlivesItsListener()
    {
        SpeedTestService service(m_engine, *m_prefs, *m_clock, options());
        // The pointer becomes null once the run object is deleted, which is how the test sees the
        // end without listening to it.
        QPointer<SpeedTestRun> run = service.run(QString(), u"a:1"_qs, u"a"_qs);
        QObject listener;
        int events = 0;
        QObject::connect(run, &SpeedTestRun::progress, &listener, [&] { ++events; });
        // Waits for a first event so that the listener leaves in the middle of a run and not
        // before it began.
        QVERIFY(QTest::qWaitFor([&] { return events > 0; }, 5000));
        run->disconnect(&listener);
        QVERIFY(QTest::qWaitFor([&] { return run.isNull(); }, 10000));
        // Nobody was connected to resultReady, so storing the result cannot depend on a listener.
        QCOMPARE(service.loadHistory().size(), 1);
    }

    // The real development engine: its proxy and its measuring service, with seconds shortened.
    void developmentEngine()
    {
        TunnelConfig config;
        config.server = u"127.0.0.1:%1"_qs.arg(m_server->port(Kind::Download));
        config.listen = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort());
        config.sni = u"sni.example"_qs;
        devkitControl({ { u"reset"_qs, true }, { u"speed_test_second_ms"_qs, 40 } });
        QCOMPARE(waitBlocking(QuorviBridge::instance().startTunnel(QString::fromUtf8(config.toJson()))),
                 std::nullopt);
        SpeedTestOptions o = SpeedTestOptions {};
        o.transfer = 8 * 40ms;
        o.downloadDeadline = 12 * 40ms;
        o.downloadLimit = 14 * 40ms;
        o.reportInterval = 50ms;
        SpeedTestService service(QuorviBridge::instance(), *m_prefs, *m_clock, o);
        const QString listen = service.resolveSocksListen();
        QCOMPARE(listen, config.listen);

        const Recorded rec = runToEnd(service, listen);
        waitBlocking(QuorviBridge::instance().stopTunnel());
        devkitControl({ { u"reset"_qs, true } });

        QVERIFY(rec.result);
        QVERIFY2(!rec.result->sample.failed(), qPrintable(rec.result->sample.failure->text()));
        const SpeedTestSample &s = rec.result->sample;
        QVERIFY(s.downloadMbps > 1 && s.uploadMbps > 1);
        QVERIFY(s.latencyMs > 0 && s.latencyMs < 1000);
    }
};

// Supplies a core application without a GUI; its event loop is what the waits above spin.
QTEST_GUILESS_MAIN(TestSpeedTestService)
#include "tst_speed_test_service.moc"
