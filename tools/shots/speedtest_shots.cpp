// Screenshots of the speed test page and the usage page: `quorvi_speedtest_shots <folder>` writes,
// for English, Russian and Persian in both looks, the speed test while it measures (all servers),
// after it with the leaderboard, its history, and the usage page. The speed test runs for real
// through the development engine (its measuring service with shortened seconds). A tool, not a test.
#include "core/async.h"
#include "core/clock.h"
#include "engine/quorvi_bridge.h"
#include "l10n/locale_provider.h"
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/speed_test_service.h"
#include "tunnel/tunnel_provider.h"
#include "ui/speedtest/speed_test_controller.h"
#include "ui/stats/stats_controller.h"
#include "ui_harness.h"

#include <QCoroTimer>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTest>

#include <cstdio>

using namespace quorvi;
using namespace std::chrono_literals;

namespace {

// Makes up a week of usage for the statistics page. The total is summed from the daily values, so
// changing a day keeps total and remaining quota in step.
StatsController::Bundle demoUsage()
{
    constexpr qint64 MiB = 1024 * 1024;
    StatsController::Bundle b;
    b.report.period = u"7d"_qs;
    b.report.plan = u"free"_qs;
    // Megabytes per day, with a 0 for a day without traffic. Together they are 2795 MiB.
    const qint64 days[] = { 310, 120, 845, 40, 0, 520, 960 };
    for (qint64 d : days) {
        b.report.series.append(UsagePoint { d * MiB, {} });
        b.report.totalBytes += d * MiB;
    }
    // Out of a quota of 10 GiB: 10240 - 2795 = 7445 MiB remain. This has to follow the loop that
    // fills the total.
    b.report.quotaRemaining = 10 * 1024 * MiB - b.report.totalBytes;
    // The last node has neither host nor region, which shows how the page presents one known just
    // by its id.
    const struct
    {
        const char *id, *host, *region;
        qint64 down;
    } nodes[] = {
        { "nl-ams-1", "ams1.quorvi.example", "Amsterdam", 1300 },
        { "de-fra-2", "fra2.quorvi.example", "Frankfurt", 820 },
        { "fi-hel-1", "hel1.quorvi.example", "Helsinki", 410 },
        { "node-7f3a", "", "", 95 },
    };
    for (const auto &n : nodes) {
        UsageByNode u;
        u.nodeId = QString::fromLatin1(n.id);
        u.hostname = QString::fromLatin1(n.host);
        u.region = QString::fromLatin1(n.region);
        u.bytesDown = n.down * MiB;
        // Multiplying before dividing loses less than a byte: 95 MiB gives 11068302 bytes, about
        // 10.6 MiB, where dividing 95 by 9 first would give 10 MiB.
        u.bytesUp = n.down * MiB / 9;
        b.nodes.append(u);
    }
    return b;
}

} // namespace

// Makes six passes, three languages in two looks, with four pictures each. Each pass first runs a
// real speed test over a connected tunnel and then, after disconnecting, loads the usage page with
// made-up data. A timeout or an unsaved shot is counted and the run goes on; a page that fails to
// load ends it.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    int failures = 0;

    // Two local "servers" the engine can reach.
    QTcpServer first;
    QTcpServer second;
    // Port 0 lets the system pick a free port, which the configurations below read back with
    // serverPort(). The two loopback addresses keep the servers apart by host as well as by port,
    // and both listen for the whole run.
    first.listen(QHostAddress(u"127.0.0.1"_qs), 0);
    second.listen(QHostAddress(u"127.0.0.2"_qs), 0);

    for (const char *language : { "en", "ru", "fa" }) {
        for (const bool dark : { false, true }) {
            // The placeholders are out of order: %3 is the language and %2 the look, giving for
            // example "shots/fa-dark".
            const QString stem
                = QStringLiteral("%1/%3-%2")
                      .arg(folder, dark ? u"dark"_qs : u"light"_qs, QString::fromLatin1(language));
            MemoryPreferences preferences;
            MemorySecureStore secure;
            LocaleProvider locale(preferences, [] { return QStringList { u"en"_qs }; });
            locale.setLocale(QString::fromLatin1(language));
            const std::unique_ptr<TunnelProvider> tunnel = localTunnel(preferences, secure);
            waitBlocking(tunnel->loadConfig());
            int index = 0;
            for (QTcpServer *node : { &first, &second }) {
                TunnelConfig config;
                config.server = u"%1:%2"_qs.arg(node->serverAddress().toString()).arg(node->serverPort());
                // Each configuration asks for a free local port of its own, so it does not depend
                // on a fixed one that another program may hold.
                config.listen = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort());
                config.sni = u"sni.example"_qs;
                waitBlocking(tunnel->addConfig(config));
                ++index;
            }
            // Shortens the engine's measuring second to 250 ms. The reset comes in the same call,
            // so nothing from the previous pass remains when the tunnel connects.
            devkitControl({ { u"reset"_qs, true }, { u"speed_test_second_ms"_qs, 250 } });
            waitBlocking(tunnel->connect());
            SpeedTestOptions options;
            // Counted in the same 250 ms seconds as the engine was given above: 2 s of transfer, a
            // 3 s download deadline and a 3.5 s limit. If the engine's value changes, these have
            // to change with it.
            options.transfer = 8 * 250ms;
            options.downloadDeadline = 12 * 250ms;
            options.downloadLimit = 14 * 250ms;
            options.reportInterval = 100ms;
            SpeedTestService service(QuorviBridge::instance(), preferences, Clock::system(), options);
            // An older result in the history.
            SpeedTestResult older;
            older.timestamp = QDateTime(QDate(2026, 12, 14), QTime(21, 7));
            older.serverLabel = u"fra2.quorvi.example"_qs;
            older.serverAddress = u"fra2.quorvi.example:443"_qs;
            older.sample = { 87.3, 112.9, 38.4, 51.0, 41, 3.2, std::nullopt };
            // Written to the same preferences the service was given, and before the page is
            // loaded, so the history tab has an entry besides those of this run.
            SpeedTestService::storeResult(preferences, older, Clock::system());

            {
                // The block ends the life of this window and its controller before the tunnel is
                // disconnected and before the second harness is created.
                UiHarness ui;
                ModelRegistry::instance().provide(&locale);
                ModelRegistry::instance().provide(tunnel.get());
                ModelRegistry::instance().provide(&service);
                ui.theme->setMode(dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);
                QQuickWindow *window = ui.load(u"qrc:/harness/SpeedTestHarness.qml"_qs);
                if (!window) {
                    std::fprintf(stderr, "cannot load the speed test page\n");
                    return 1;
                }
                auto *controller = window->findChild<SpeedTestController *>(u"speedTestController"_qs);
                controller->startAll();
                // Waits up to 20 s, with the event loop running, for the upload phase. On a
                // timeout the failure is counted and the picture is still taken, showing where the
                // test stood.
                if (!QTest::qWaitFor([&] { return controller->phase() == speedtest::Phase::Upload; },
                                     20000)) {
                    std::fprintf(stderr, "the speed test never reached its upload\n");
                    ++failures;
                }
                // Lets some upload readings arrive. With reports each 100 ms, 700 ms is room for
                // several, and it is well below the 2 s of transfer.
                QTest::qWait(700);
                failures += saveShot(window, stem + u"-speedtest-running.png"_qs) ? 0 : 1;
                // The leaderboard is wanted after the last server is measured, so this waits for
                // the whole run to stop and not for a single phase.
                if (!QTest::qWaitFor([&] { return !controller->isRunning(); }, 60000)) {
                    std::fprintf(stderr, "the speed test did not end\n");
                    ++failures;
                }
                QTest::qWait(300);
                failures += saveShot(window, stem + u"-speedtest-leaderboard.png"_qs) ? 0 : 1;
                window->findChild<QObject *>(u"speedTestScreen"_qs)->setProperty("tab", 1);
                QTest::qWait(300);
                failures += saveShot(window, stem + u"-speedtest-history.png"_qs) ? 0 : 1;
                ModelRegistry::instance().clear();
            }
            waitBlocking(tunnel->disconnect());

            {
                UiHarness ui;
                ModelRegistry::instance().provide(&locale);
                ui.theme->setMode(dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);
                // Stands in for the account's usage request: the argument is ignored and the same
                // bundle is returned each time. The 10 ms sleep makes the answer arrive
                // asynchronously, after the call has returned to the event loop.
                StatsController stats([](QString) -> QCoro::Task<StatsController::Bundle> {
                    co_await QCoro::sleepFor(10ms);
                    co_return demoUsage();
                });
                // Initial properties are applied when the root object is created, so they must be
                // set before load(). They turn the page used above for the speed test into the
                // usage page.
                ui.engine.setInitialProperties(
                    { { u"stats"_qs, true }, { u"statsController"_qs, QVariant::fromValue(&stats) } });
                QQuickWindow *window = ui.load(u"qrc:/harness/SpeedTestHarness.qml"_qs);
                if (!window) {
                    std::fprintf(stderr, "cannot load the usage page\n");
                    return 1;
                }
                QTest::qWait(400);
                failures += saveShot(window, stem + u"-stats.png"_qs) ? 0 : 1;
                ModelRegistry::instance().clear();
            }
        }
    }
    // Leaves the engine without the shortened second once the last pass is done.
    devkitControl({ { u"reset"_qs, true } });
    return failures == 0 ? 0 : 1;
}
