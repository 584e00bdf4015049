// The memory benchmark: the client's window (visible, under a virtual X server) and its real models
// against the in-process development account service and the development engine. It signs in
// through the sign-in form, connects, reads the resident memory, then visits every tab and every
// page of the account and settings tabs (each page opened, left to load, and closed), returns to
// the connect tab and reads the resident memory again.
//
//   bench_memory [--walks N] [--settle-ms MS] [--page-ms MS]
//
// Prints one "key value" line per figure and the target as met or missed; bench/memory/run starts
// it the right way.

#include "account/user_agent.h"
#include "common/process_measures.h"
#include "e2e_client.h"
#include "platform/network_watcher.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/trusted_networks.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>
#include <malloc.h>

using namespace e2e;
using bench::residentKb;
using bench::runFor;

namespace {

constexpr double kTargetMb = 15;

// The pages each tab's first screen opens on its stack.
const QStringList kAccountPages {
    u"account/SubscriptionScreen.qml"_qs,  u"account/ReferralScreen.qml"_qs,
    u"account/ReferralStatsScreen.qml"_qs, u"stats/StatsScreen.qml"_qs,
    u"account/DevicesScreen.qml"_qs,       u"account/SessionsScreen.qml"_qs,
    u"support/SupportScreen.qml"_qs,       u"support/SupportTicketsScreen.qml"_qs,
    u"account/AuthMethodsScreen.qml"_qs
};
const QStringList kSettingsPages { u"settings/TrustedNetworksScreen.qml"_qs,
                                   u"lock/SecuritySettingsScreen.qml"_qs, u"speedtest/SpeedTestScreen.qml"_qs,
                                   u"logview/LogScreen.qml"_qs, u"settings/LicensesScreen.qml"_qs };

// Resident kB by what is mapped: a file's name, or the kind of anonymous memory.
QHash<QString, qint64> residentByMapping()
{
    QHash<QString, qint64> byName;
    QFile smaps(u"/proc/self/smaps"_qs);
    if (!smaps.open(QIODevice::ReadOnly)) {
        return byName;
    }
    QString name;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.isEmpty()) {
            continue;
        }
        if (QChar::fromLatin1(line.at(0)).isDigit()
            || (line.at(0) >= 'a' && line.at(0) <= 'f' && line.contains('-'))) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            name = fields.size() >= 6 ? QString::fromUtf8(fields.mid(5).join(' ')) : u"[anonymous]"_qs;
            name = name.section(u'/', -1);
        } else if (line.startsWith("Rss:")) {
            byName[name] += line.mid(4).trimmed().split(' ').constFirst().toLongLong();
        }
    }
    return byName;
}

double mb(qint64 kb)
{
    return double(kb) / 1024.0;
}

class Walk
{
public:
    Walk(Client &client, int pageMs)
        : m_client(client)
        , m_pageMs(pageMs)
    {
    }

    bool selectTab(int tab)
    {
        QObject *nav = find<QObject>(m_client.window, "mainNav");
        if (!nav) {
            return fail("no tab navigation");
        }
        nav->setProperty("currentTab", tab);
        runFor(m_pageMs);
        return true;
    }

    // Opens each page from the screen named `screenName` on its tab's stack and closes it again.
    bool visitPages(const char *screenName, const QStringList &pages)
    {
        for (const QString &page : pages) {
            auto *screen = qobject_cast<QQuickItem *>(m_client.shown(screenName));
            if (!screen) {
                return fail("no " + QString::fromLatin1(screenName));
            }
            QObject *stack = stackOf(screen);
            if (!stack || !QMetaObject::invokeMethod(screen, "open", Q_ARG(QVariant, page))) {
                return fail("cannot open " + page);
            }
            if (!QTest::qWaitFor([&] { return stack->property("depth").toInt() == 2 && !busy(stack); },
                                 5000)) {
                return fail(page + " did not open");
            }
            runFor(m_pageMs); // its loads answered, drawn
            // StackView's pop() takes script arguments: called as the page's back button does.
            QQmlExpression pop(qmlContext(stack), stack, u"pop()"_qs);
            pop.evaluate();
            if (!QTest::qWaitFor([&] { return stack->property("depth").toInt() == 1 && !busy(stack); },
                                 5000)) {
                return fail(page + " did not close");
            }
        }
        return true;
    }

    bool run()
    {
        return selectTab(1) && selectTab(2) && visitPages("accountScreen", kAccountPages) && selectTab(3)
            && visitPages("appSettingsScreen", kSettingsPages) && selectTab(0);
    }

private:
    static bool busy(QObject *stack) { return stack->property("busy").toBool(); }

    static QObject *stackOf(QQuickItem *item)
    {
        for (QQuickItem *up = item; up; up = up->parentItem()) {
            if (up->inherits("QQuickStackView")) {
                return up;
            }
        }
        return nullptr;
    }

    bool fail(const QString &why)
    {
        std::fprintf(stderr, "walk: %s\n", qPrintable(why));
        return false;
    }

    Client &m_client;
    const int m_pageMs;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        { u"walks"_qs, u"Walks through the tabs after the first, each read too (2)."_qs, u"N"_qs, u"2"_qs },
        { u"settle-ms"_qs, u"Time on the connect tab before each reading (3000)."_qs, u"MS"_qs, u"3000"_qs },
        { u"page-ms"_qs, u"Time on each tab and page (700)."_qs, u"MS"_qs, u"700"_qs },
        { u"diagnose"_qs,
          u"After the walks, what garbage collection, trimming the component cache, "
          u"the pixmap cache and the allocator's free memory give back."_qs },
    });
    parser.process(app);
    const int walks = parser.value(u"walks"_qs).toInt();
    const int settleMs = parser.value(u"settle-ms"_qs).toInt();
    const int pageMs = parser.value(u"page-ms"_qs).toInt();
    const bool diagnose = parser.isSet(u"diagnose"_qs);

    UserAgent::init();
    devkitControl({ { u"reset"_qs, true } });
    devkit::testing::ServiceFixture service;
    const QString email = u"memory@example.com"_qs;
    const QString password = u"correct horse battery"_qs;
    if (service.registerAccount(email, password).status != 200) {
        std::fprintf(stderr, "the account could not be made\n");
        return 1;
    }
    MemoryPreferences preferences;
    MemorySecureStore secure;
    Setup setup;
    setup.timing = TunnelProvider::Timing {}; // the production periods
    setup.timing.firstPingDelay = std::chrono::hours(1); // no latency round in the way
    Client client(service.baseUrl(), preferences, secure, setup);
    // The settings tab's trusted networks page reads the model the application root makes.
    const std::unique_ptr<platform::NetworkWatcher> watcher = platform::createNetworkWatcher();
    TrustedNetworks trusted(preferences, *client.tunnel, *watcher);
    ModelRegistry::instance().provide(&trusted);
    if (!client.open()) {
        std::fprintf(stderr, "the window did not come up\n");
        return 1;
    }
    client.window->resize(1000, 680);
    // Signs in through the form.
    QTest::qWait(0);
    QObject *emailField = find<QObject>(client.window, "login-email");
    QObject *passwordField = find<QObject>(client.window, "login-password");
    if (!emailField || !passwordField) {
        std::fprintf(stderr, "no sign-in form\n");
        return 1;
    }
    emailField->setProperty("text", email);
    passwordField->setProperty("text", password);
    client.click("login-submit");
    if (!QTest::qWaitFor(
            [&] { return find(client.window, "mainScreen") && client.tunnel->servers().count() > 0; },
            15000)) {
        std::fprintf(stderr, "the main window did not come up after signing in\n");
        return 1;
    }
    client.click("powerButton");
    if (!QTest::qWaitFor([&] { return client.tunnel->state() == TunnelProvider::State::Connected; }, 15000)) {
        std::fprintf(stderr, "did not connect: state %d\n", int(client.tunnel->state()));
        return 1;
    }
    runFor(settleMs);
    const qint64 connected = residentKb();
    const QHash<QString, qint64> mappedConnected = diagnose ? residentByMapping() : QHash<QString, qint64> {};
    std::printf("rss_connected_kb %lld\n", connected);
    if (diagnose) {
        const struct mallinfo2 heap = mallinfo2();
        std::printf("diagnose connected heap in use %.1f MB, free %.1f MB\n",
                    double(heap.uordblks) / 1048576.0, double(heap.fordblks) / 1048576.0);
    }
    std::fflush(stdout);

    Walk walk(client, pageMs);
    qint64 after = 0;
    for (int i = 0; i <= walks; ++i) {
        if (!walk.run()) {
            return 1;
        }
        runFor(settleMs);
        const qint64 rss = residentKb();
        if (i == 0) {
            after = rss;
        }
        std::printf("rss_after_walk_%d_kb %lld (%+.1f MB)\n", i + 1, rss, mb(rss - connected));
        std::fflush(stdout);
    }
    if (diagnose) {
        // Where what stays is: each step gives back what it can, and the reading after it shows how
        // much that was.
        auto step = [&, previous = residentKb()](const char *what) mutable {
            const qint64 now = residentKb();
            const struct mallinfo2 heap = mallinfo2();
            std::printf("diagnose %-26s rss %7lld kB (%+6.1f MB)  heap in use %6.1f MB, free %6.1f MB\n",
                        what, now, mb(now - previous), double(heap.uordblks) / 1048576.0,
                        double(heap.fordblks) / 1048576.0);
            previous = now;
        };
        step("after the walks");
        const QHash<QString, qint64> mappedAfter = residentByMapping();
        QList<std::pair<qint64, QString>> grown;
        for (auto it = mappedAfter.begin(); it != mappedAfter.end(); ++it) {
            grown.append({ it.value() - mappedConnected.value(it.key()), it.key() });
        }
        std::sort(grown.begin(), grown.end(), std::greater<>());
        for (qsizetype i = 0; i < std::min<qsizetype>(12, grown.size()); ++i) {
            std::printf("diagnose grown %+8lld kB  %s\n", grown[i].first, qPrintable(grown[i].second));
        }
        client.ui->engine.collectGarbage();
        runFor(200);
        step("script garbage collected");
        client.ui->engine.trimComponentCache();
        runFor(200);
        step("component cache trimmed");
        QPixmapCache::clear();
        client.window->releaseResources();
        runFor(200);
        step("pixmaps, window resources");
        malloc_trim(0);
        step("malloc_trim");
    }
    if (client.tunnel->state() != TunnelProvider::State::Connected) {
        std::fprintf(stderr, "the tunnel did not stay connected\n");
        return 1;
    }
    const double growth = mb(after - connected);
    std::printf("rss_growth_mb %.1f\n", growth);
    std::printf("target: after the first walk within %.0f MB of connected before it: %s\n", kTargetMb,
                growth <= kTargetMb ? "met" : "MISSED");
    waitBlocking(client.tunnel->disconnect());
    return growth <= kTargetMb ? 0 : 3;
}
