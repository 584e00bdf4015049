// The speed test screen: its controller against the development engine (real tunnels, the
// engine's measuring service with shortened seconds), and the page itself offscreen.
#include "core/async.h"
#include "core/clock.h"
#include "engine/quorvi_bridge.h"
#include "l10n/locale_provider.h"
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/server_list.h"
#include "tunnel/speed_test_service.h"
#include "tunnel/tunnel_provider.h"
#include "ui/speedtest/speed_test_controller.h"
#include "ui_harness.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace quorvi;
using namespace std::chrono_literals;
using speedtest::Phase;

namespace {
// Length in milliseconds of the engine's "second" during these tests. shortOptions() scales the
// transfer times by it and init() passes it to the engine, so both sides shrink together; changing
// just one side would let the deadlines below run out against a differently paced engine.
constexpr int SecondMs = 30;
using ms = std::chrono::milliseconds;

// Options for a measurement that finishes in well under a few seconds. The three transfer times
// are counted in engine seconds of 30 ms, while the pauses and timeouts are plain milliseconds and
// do not follow SecondMs.
SpeedTestOptions shortOptions()
{
    SpeedTestOptions o;
    o.latencyProbes = 4;
    o.probePause = 5ms;
    o.transfer = 8 * ms(SecondMs);
    // The three times must keep their order: a transfer lasts 8 * 30 = 240 ms, the download
    // deadline is 12 * 30 = 360 ms and the download limit 14 * 30 = 420 ms. The gaps leave a busy
    // machine some slack.
    o.downloadDeadline = 12 * ms(SecondMs);
    o.downloadLimit = 14 * ms(SecondMs);
    // Fits six times into the 240 ms transfer, so a run has intermediate reports from which the
    // figure and the graph can fill.
    o.reportInterval = 40ms;
    o.countTimeout = 500ms;
    return o;
}
} // namespace

class TestSpeedTestScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryPreferences> m_prefs;
    std::unique_ptr<MemorySecureStore> m_secure;
    // Built by init() from both stores above, and reset in cleanup() before the next init()
    // replaces them.
    std::unique_ptr<TunnelProvider> m_tunnel;
    std::unique_ptr<SpeedTestService> m_service;
    // Keeps the listening sockets open for the length of a test. The configurations hold just
    // address and port as text, so dropping a socket here would leave the tunnel with a server
    // nobody listens on.
    QList<std::shared_ptr<QTcpServer>> m_nodes;

    // `count` configurations of local "servers", `active` in use.
    void addServers(int count, int active)
    {
        // Server i listens on 127.0.0.(i + 1), so three servers get .1, .2 and .3. The tests tell
        // them apart by that address, because the label they read back carries no port.
        for (int i = 0; i < count; ++i) {
            auto node = std::make_shared<QTcpServer>();
            // Port 0 lets the system pick a free port, which is read back with serverPort() below.
            // A fixed number could collide with another program or a parallel test run.
            QVERIFY(node->listen(QHostAddress(u"127.0.0.%1"_qs.arg(i + 1)), 0));
            m_nodes.append(node);
            TunnelConfig config;
            config.server = u"127.0.0.%1:%2"_qs.arg(i + 1).arg(node->serverPort());
            // The tunnel's own local end, on a different free port from the server's and different
            // for each configuration.
            config.listen = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort());
            config.sni = u"sni.example"_qs;
            waitBlocking(m_tunnel->addConfig(config));
        }
        waitBlocking(m_tunnel->selectConfig(active));
    }

    // Builds a controller over the shared tunnel and, unless the caller passes its own, the shared
    // service. A service passed in must outlive the controller, which is why failedMeasurement()
    // declares its service first.
    std::unique_ptr<SpeedTestController> makeController(SpeedTestService *service = nullptr)
    {
        // Shortened polling, so that moving from one server to the next costs tens of
        // milliseconds; the 3 s wait is the ceiling for a connection that does not come up.
        SpeedTestController::Timing timing;
        timing.connectPoll = 20ms;
        timing.connectWait = 3s;
        auto controller = std::make_unique<SpeedTestController>(m_tunnel.get(),
                                                                service ? service : m_service.get(), timing);
        // The testers check each change of the two lists for consistent model signals and report a
        // breach as a test failure. The controller is their parent and deletes them, so they need
        // no owner here.
        new QAbstractItemModelTester(controller->leaderboard(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     controller.get());
        new QAbstractItemModelTester(
            controller->history(), QAbstractItemModelTester::FailureReportingMode::QtTest, controller.get());
        return controller;
    }

    // Text of one role for the rows from top to bottom, so a whole column can be compared in a
    // single QCOMPARE.
    static QStringList labels(SpeedTestResultList *list, int role)
    {
        QStringList out;
        for (int row = 0; row < list->rowCount(); ++row)
            out.append(list->index(row).data(role).toString());
        return out;
    }

    // The English texts, as the user sees them.
    MemoryPreferences m_localePrefs;
    // Must stay below m_localePrefs: members are initialised in declaration order and this one is
    // constructed from it. The language list is fixed to English because historyRows() compares
    // literal English text, whatever the machine's language.
    LocaleProvider m_english { m_localePrefs, [] { return QStringList { u"en"_qs }; } };

private Q_SLOTS:
    // Runs before each test function and each data row. The order follows the dependencies:
    // stores, then the tunnel made from them, then its configurations, then the service. The
    // engine is a process-wide instance, so state from an earlier test is reset instead of
    // rebuilt.
    void init()
    {
        m_prefs = std::make_unique<MemoryPreferences>();
        m_secure = std::make_unique<MemorySecureStore>();
        m_tunnel = localTunnel(*m_prefs, *m_secure);
        waitBlocking(m_tunnel->loadConfig());
        m_service = std::make_unique<SpeedTestService>(QuorviBridge::instance(), *m_prefs, Clock::system(),
                                                       shortOptions());
        // The shortened second goes along with the reset, so each test starts with it in force;
        // cleanup() resets again without it.
        devkitControl({ { u"reset"_qs, true }, { u"speed_test_second_ms"_qs, SecondMs } });
    }

    // Disconnects while the servers still listen, then destroys the tunnel, and closes the sockets
    // after that. The engine is reset last, when no tunnel of this test uses it any more.
    void cleanup()
    {
        waitBlocking(m_tunnel->disconnect());
        m_tunnel.reset();
        m_nodes.clear();
        devkitControl({ { u"reset"_qs, true } });
    }

    // The rows imply that latency fills 0 to 0.2 of a server's share, download 0.2 to 0.6 and
    // upload 0.6 to 1. Half of the second server's download out of three is therefore (1 + 0.2 +
    // 0.2) / 3 = 1.4 / 3. When not running, the fraction is ignored: Done gives 1 even with a
    // count of 0, Idle and Error give 0.
    void overallProgress_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("phase");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("expected");
        QTest::newRow("one server, latency half") << true << int(Phase::Latency) << 0.5 << 1 << 1 << 0.1;
        QTest::newRow("one server, upload half") << true << int(Phase::Upload) << 0.5 << 1 << 1 << 0.8;
        QTest::newRow("second of three, download half")
            << true << int(Phase::Download) << 0.5 << 2 << 3 << 1.4 / 3;
        QTest::newRow("third of three, done") << true << int(Phase::Done) << 0.0 << 3 << 3 << 1.0;
        QTest::newRow("idle between servers") << true << int(Phase::Idle) << 0.0 << 2 << 3 << 1.0 / 3;
        QTest::newRow("stopped") << false << int(Phase::Idle) << 0.7 << 2 << 3 << 0.0;
        QTest::newRow("finished") << false << int(Phase::Done) << 0.0 << 0 << 0 << 1.0;
        QTest::newRow("failed") << false << int(Phase::Error) << 0.0 << 1 << 1 << 0.0;
    }
    void overallProgress()
    {
        QFETCH(bool, running);
        QFETCH(int, phase);
        QFETCH(double, fraction);
        QFETCH(int, position);
        QFETCH(int, count);
        QFETCH(double, expected);
        // Compared within a tolerance, since thirds and tenths have no exact binary value.
        QVERIFY(qAbs(SpeedTestController::overallProgressOf(running, Phase(phase), fraction, position, count)
                     - expected)
                < 1e-9);
    }

    // Without a connected tunnel nothing starts: a notice, and the start button is off.
    void notConnected()
    {
        // A server is configured and selected but connect() is not called, so the missing
        // connection is the one reason for the refusal.
        addServers(1, 0);
        auto controller = makeController();
        QSignalSpy notices(controller.get(), &SpeedTestController::notice);
        QVERIFY(!controller->canStart());
        // Called although canStart() is false, to prove that start() guards itself and does not
        // rely on the disabled button. The start_calls count below shows that the engine was not
        // asked either.
        controller->start();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), qtTrId("speedTestNotConnected"));
        QVERIFY(!controller->isRunning());
        QCOMPARE(devkitControl().value(u"start_calls"_qs).toInt(), 0);
    }

    // One server: measured through the engine's proxy, ranked, stored; no badge, no "all servers".
    void singleServer()
    {
        addServers(1, 0);
        waitBlocking(m_tunnel->connect());
        auto controller = makeController();
        QVERIFY(controller->canStart());
        QVERIFY(!controller->canRunAll());
        QStringList badges;
        QList<Phase> phases;
        connect(controller.get(), &SpeedTestController::serverChanged,
                [&] { badges.append(controller->badgeText()); });
        // Consecutive repeats are folded, so the list holds the sequence of phases however often
        // the signal fires within one.
        connect(controller.get(), &SpeedTestController::phaseChanged, [&] {
            if (phases.isEmpty() || phases.last() != controller->phase())
                phases.append(controller->phase());
        });
        controller->start();
        // The running state must be set before start() returns; otherwise the wait below could end
        // at once, before anything was measured.
        QVERIFY(controller->isRunning());
        QVERIFY(QTest::qWaitFor([&] { return !controller->isRunning(); }, 20000));

        QCOMPARE(controller->phase(), Phase::Done);
        QVERIFY(phases.contains(Phase::Latency) && phases.contains(Phase::Download)
                && phases.contains(Phase::Upload));
        // A badge for several servers has the form "1/3"; a lone server must not show "1/1".
        QVERIFY(badges.filter(u"/"_qs).isEmpty());
        QCOMPARE(controller->leaderboard()->rowCount(), 1);
        QCOMPARE(controller->history()->rowCount(), 1);
        const QString summary
            = controller->leaderboard()->index(0).data(SpeedTestResultList::SummaryRole).toString();
        QVERIFY2(summary.startsWith(qtTrId("speedTestDownload") + u": "_qs), qPrintable(summary));
        QVERIFY(controller->figureText().endsWith(qtTrId("speedTestUnit")));
        // The dash stands in the figure's place while there is no value, as page() checks, so its
        // absence means a measured number is shown.
        QVERIFY(!controller->figureText().startsWith(u"—"_qs));
        QCOMPARE(controller->overallProgress(), 1.0);
        QVERIFY(!controller->graph().isEmpty());
    }

    // Three servers, the second in use: each is connected to and tested in list order, the badge
    // counts 1/3, 2/3, 3/3, and the tunnel stays on the third.
    void allServers()
    {
        // The second server is in use at the start, so the expected order .1, .2, .3 also proves
        // that the run begins at the top of the list and not at the active server.
        addServers(3, 1);
        waitBlocking(m_tunnel->connect());
        auto controller = makeController();
        QVERIFY(controller->canRunAll());
        QStringList tested;
        QStringList badges;
        // The two lists fold differently. A label is dropped just when it repeats the previous
        // one, so going back to an earlier server would appear and fail the test; a badge is kept
        // once however often it returns.
        connect(controller.get(), &SpeedTestController::serverChanged, [&] {
            if (!controller->serverLabel().isEmpty()
                && (tested.isEmpty() || tested.last() != controller->serverLabel()))
                tested.append(controller->serverLabel());
            if (!controller->badgeText().isEmpty() && !badges.contains(controller->badgeText()))
                badges.append(controller->badgeText());
        });
        controller->startAll();
        QVERIFY(!controller->canRunAll());
        QVERIFY(QTest::qWaitFor([&] { return !controller->isRunning(); }, 60000));

        QCOMPARE(tested, (QStringList { u"127.0.0.1"_qs, u"127.0.0.2"_qs, u"127.0.0.3"_qs }));
        QCOMPARE(badges, (QStringList { u"1/3"_qs, u"2/3"_qs, u"3/3"_qs }));
        QCOMPARE(m_tunnel->servers().activeIndex(), 2);
        QCOMPARE(m_tunnel->state(), TunnelProvider::State::Connected);
        QCOMPARE(controller->leaderboard()->rowCount(), 3);
        QCOMPARE(controller->history()->rowCount(), 3);
        // Ranks are the positions 1 to 3, whichever server was fastest; the measured speeds vary
        // and are not compared.
        QCOMPARE(labels(controller->leaderboard(), SpeedTestResultList::RankRole),
                 (QStringList { u"1"_qs, u"2"_qs, u"3"_qs }));
    }

    // The list changes order while "All servers" runs (the last server is made a favourite, which
    // moves it first): each server is still tested once, and each result is that of the server
    // the tunnel was on, under its own name.
    void allServersFollowTheirServerWhenTheListChanges()
    {
        addServers(3, 0);
        waitBlocking(m_tunnel->connect());
        auto controller = makeController();
        // Copied before the run, because index 2 means another server once the list is reordered.
        const QString third = m_tunnel->servers().configs().at(2).server;
        QStringList shown; // the label on screen during each measurement's download
        QStringList measured; // the server the tunnel was on then
        bool reordered = false;
        // Each signal in the download phase adds an entry to both lists, so the three-entry
        // comparisons below also require exactly one such signal per server.
        connect(controller.get(), &SpeedTestController::phaseChanged, [&] {
            if (controller->phase() != Phase::Download)
                return;
            shown.append(controller->serverLabel());
            const int active = m_tunnel->servers().activeIndex();
            measured.append(ServerList::configLabel(m_tunnel->servers().configs().at(active)));
            if (!reordered) {
                // Set before the list is touched, so a signal raised from within setFavorite()
                // cannot reorder a second time. After the move the list reads .3, .1, .2; a run
                // that merely stepped to index 1 would test .1 twice and never reach .3.
                reordered = true;
                m_tunnel->servers().setFavorite(third, true);
            }
        });
        controller->startAll();
        QVERIFY(QTest::qWaitFor([&] { return !controller->isRunning(); }, 60000));
        QCOMPARE(m_tunnel->servers().configs().at(0).server, third); // the list did change
        QCOMPARE(shown, (QStringList { u"127.0.0.1"_qs, u"127.0.0.2"_qs, u"127.0.0.3"_qs }));
        QCOMPARE(measured, shown);
        QStringList stored;
        for (const SpeedTestResult &result : m_service->loadHistory())
            stored.append(result.serverAddress);
        // Both sides are sorted because history order and list order differ. Duplicates survive
        // sorting, so a server stored twice still fails the comparison.
        stored.sort();
        QStringList servers;
        for (const TunnelConfig &config : m_tunnel->servers().configs())
            servers.append(config.server);
        servers.sort();
        QCOMPARE(stored, servers);
    }

    // Stop during an all-servers run: the bar empties, the label reads "Ready", no further server is
    // tested, and the measurement under way still lands on the leaderboard.
    void stopDuringAllServers()
    {
        addServers(3, 0);
        waitBlocking(m_tunnel->connect());
        auto controller = makeController();
        controller->startAll();
        // Stops in the middle of the first server's download, when two more servers are waiting
        // and a result is still to come.
        QVERIFY(QTest::qWaitFor([&] { return controller->phase() == Phase::Download; }, 10000));
        controller->stop();
        QVERIFY(!controller->isRunning());
        QCOMPARE(controller->overallProgress(), 0.0);
        QCOMPARE(controller->phaseText(), qtTrId("speedTestIdle"));
        QCOMPARE(controller->badgeText(), QString());
        // stop() ends the run at once, but the measurement completes in the background; its row
        // arrives later and has to be waited for.
        QVERIFY(QTest::qWaitFor([&] { return controller->leaderboard()->rowCount() == 1; }, 10000));
        // Leaves time for a wrongly continued run to move on. The single row and the active index
        // still at 0 then show that no second server was taken up.
        QTest::qWait(300);
        QCOMPARE(controller->leaderboard()->rowCount(), 1);
        QCOMPARE(m_tunnel->servers().activeIndex(), 0);
        QCOMPARE(controller->phase(), Phase::Idle); // the late result does not move the screen
        QCOMPARE(controller->history()->rowCount(), 1);
    }

    // A failed measurement ends in the Error phase (not "Done"), with its reason on the
    // leaderboard, and stores nothing.
    void failedMeasurement()
    {
        addServers(1, 0);
        waitBlocking(m_tunnel->connect());
        SpeedTestOptions o = shortOptions();
        // The summary expected below must name this host, so the reason shown comes from the
        // target setting and not from some general failure text.
        o.targetHost = u"speed.example"_qs;
        SpeedTestService failing(QuorviBridge::instance(), *m_prefs, Clock::system(), o);
        auto controller = makeController(&failing);
        controller->start();
        QVERIFY(QTest::qWaitFor([&] { return !controller->isRunning(); }, 10000));
        QCOMPARE(controller->phase(), Phase::Error);
        QCOMPARE(controller->phaseText(), qtTrId("speedTestErrorLabel"));
        QCOMPARE(controller->leaderboard()->index(0).data(SpeedTestResultList::SummaryRole).toString(),
                 qtTrId("speedErrorTarget").arg(u"speed.example"_qs));
        QVERIFY(controller->leaderboard()->index(0).data(SpeedTestResultList::FailedRole).toBool());
        QCOMPARE(controller->history()->rowCount(), 0);
    }

    // A result without a label shows its address; the history's time is year-month-day hour:minute.
    void historyRows()
    {
        // The values are chosen for their rounding: 93.44 becomes 93.4, 41.0 keeps its decimal,
        // 37.6 ms becomes 38 and 2.46 ms becomes 2.5. In the time, minute 5 is padded to 05 and
        // the seconds are dropped.
        SpeedTestResult r;
        r.timestamp = QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7));
        r.serverAddress = u"10.0.0.7:443"_qs;
        r.sample.downloadMbps = 93.44;
        r.sample.uploadMbps = 41.0;
        r.sample.latencyMs = 37.6;
        r.sample.jitterMs = 2.46;
        // Stored before the controller exists, since the controller loads the history by itself on
        // creation; the wait below is for that load.
        SpeedTestService::storeResult(*m_prefs, r, Clock::system());
        auto controller = makeController();
        QVERIFY(QTest::qWaitFor([&] { return !controller->isHistoryLoading(); }, 2000));
        const QModelIndex row = controller->history()->index(0);
        QCOMPARE(row.data(SpeedTestResultList::LabelRole).toString(), u"10.0.0.7:443"_qs);
        QCOMPARE(row.data(SpeedTestResultList::TimeTextRole).toString(), u"2026-12-15 09:05"_qs);
        QCOMPARE(row.data(SpeedTestResultList::SummaryRole).toString(),
                 u"Download: 93.4 Mbps\nUpload: 41.0 Mbps   Latency: 38ms   Jitter: 2.5ms"_qs);
        controller->clearHistory();
        QCOMPARE(controller->history()->rowCount(), 0);
        // Clearing must remove the stored key as well as the rows, or the history would be back
        // with the next controller.
        QVERIFY(!m_prefs->contains(u"speed_test_history_v1"_qs));
    }

    // The page itself: its buttons follow the controller.
    void page()
    {
        addServers(1, 0);
        UiHarness ui;
        // The models are registered before load(), because the page looks them up while it is
        // being created.
        ModelRegistry::instance().provide(&m_english);
        ModelRegistry::instance().provide(m_tunnel.get());
        ModelRegistry::instance().provide(m_service.get());
        QQuickWindow *window = ui.load(u"qrc:/harness/SpeedTestHarness.qml"_qs);
        QVERIFY(window);
        auto *startButton = find(window, "startButton");
        auto *notConnected = find(window, "notConnected");
        QVERIFY(startButton && notConnected);
        QVERIFY(!startButton->isEnabled());
        QVERIFY(notConnected->isVisible());
        QCOMPARE(find(window, "figure")->property("text").toString(), u"— "_qs + qtTrId("speedTestUnit"));
        waitBlocking(m_tunnel->connect());
        // Nothing on the page is touched between connecting and this check: the button has to
        // follow the tunnel's state by itself.
        QVERIFY(QTest::qWaitFor([&] { return startButton->isEnabled(); }, 2000));
        QVERIFY(!notConnected->isVisible());
        // Still off when connected, because a single server leaves nothing for an "all servers"
        // run.
        QVERIFY(!find(window, "runAllButton")->isEnabled());
    }
};

// Written out instead of using QTEST_MAIN because the platform must be in the environment before
// QGuiApplication is constructed; that is when the platform plugin is chosen. The test object
// comes after the application, as its members need one.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestSpeedTestScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_speed_test_screen.moc"
