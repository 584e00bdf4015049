// The catalogue benchmark: the client's window and models against a development account service
// (a process of its own, so that its listeners and its work stay out of the figures) seeded with a
// large catalogue. Measured in the client's own code: decoding the locations reply, building the
// country list, the locations view's first frame after its tab opens, scrolling it from top to
// bottom, expanding the largest country, a ping run with the six workers, and the resident memory
// after all that.
//
//   bench_catalogue [--servers N --countries M] [--baseline-rss-kb K] [--service PATH]
//
// Without --servers the service keeps its built-in catalogue (the small one). Prints one
// "key value" line per figure and a "target ... met|missed" line per target; bench/catalogue/run
// starts it the right way.

#include "account/user_agent.h"
#include "common/process_measures.h"
#include "e2e_client.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "ui/routes/locations_controller.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace e2e;
using bench::residentKb;
using bench::runFor;

namespace {

double median(QList<double> values)
{
    if (values.isEmpty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values.at(mid) : (values.at(mid - 1) + values.at(mid)) / 2;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, qsizetype(p * double(values.size()))));
}

// Milliseconds from `change` until the window has presented a frame for which `done` holds (the
// frames before it count too); -1 when none came within 10 s.
double msUntilFrame(
    QQuickWindow *window, const std::function<void()> &change,
    const std::function<bool()> &done = [] { return true; })
{
    QElapsedTimer timer;
    QEventLoop loop;
    double ms = -1;
    const QMetaObject::Connection connection
        = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
              if (done()) {
                  ms = double(timer.nsecsElapsed()) / 1e6;
                  loop.quit();
              }
          });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    timer.start();
    change();
    window->requestUpdate();
    loop.exec();
    QObject::disconnect(connection);
    return ms;
}

void target(const char *name, bool met, const QString &detail)
{
    std::printf("target %s %s (%s)\n", name, met ? "met" : "missed", qPrintable(detail));
}

// The development account service as a process of its own, on a free port with a new database.
class ServiceProcess
{
public:
    bool start(const QString &program, int servers, int countries)
    {
        QStringList args {
            u"--port"_qs, u"0"_qs, u"--db"_qs, m_dir.filePath(u"accounts.db"_qs), u"--pbkdf2-iterations"_qs,
            u"1000"_qs
        };
        if (servers > 0) {
            args << u"--seed-catalogue"_qs << u"%1:%2"_qs.arg(servers).arg(countries);
        }
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(program, args);
        if (!m_process.waitForStarted(10000)) {
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        QByteArray out;
        while (!out.contains('\n') && waited.elapsed() < 120000) {
            m_process.waitForReadyRead(1000);
            out += m_process.readAllStandardOutput();
        }
        const QByteArray line = out.left(out.indexOf('\n')).trimmed();
        if (!line.startsWith("listening on ")) {
            return false;
        }
        baseUrl = QString::fromUtf8(line.mid(13));
        return true;
    }

    ~ServiceProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QString baseUrl;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

QByteArray fetch(const QString &url)
{
    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        { u"servers"_qs, u"Servers of the generated catalogue (none: the built-in one)."_qs, u"N"_qs,
          u"0"_qs },
        { u"countries"_qs, u"Countries of the generated catalogue (100)."_qs, u"M"_qs, u"100"_qs },
        { u"baseline-rss-kb"_qs, u"VmRSS of the small catalogue's run, for the memory target."_qs, u"K"_qs },
        { u"service"_qs, u"The development account service's program."_qs, u"PATH"_qs },
        { u"repeats"_qs, u"Runs of the decode and model measurements (15)."_qs, u"N"_qs, u"15"_qs },
    });
    parser.process(app);
    const int servers = parser.value(u"servers"_qs).toInt();
    const int countries = parser.value(u"countries"_qs).toInt();
    const int repeats = std::max(1, parser.value(u"repeats"_qs).toInt());
    const QString program = parser.isSet(u"service"_qs)
        ? parser.value(u"service"_qs)
        : QCoreApplication::applicationDirPath() + u"/quorvi-account-service"_qs;

    UserAgent::init();
    ServiceProcess service;
    if (!service.start(program, servers, countries)) {
        std::fprintf(stderr, "the account service %s did not start\n", qPrintable(program));
        return 1;
    }
    MemoryPreferences preferences;
    MemorySecureStore secure;
    Client client(service.baseUrl, preferences, secure);
    if (!client.open() || !client.signUpToMainScreen(u"bench@example.com"_qs, u"correct horse battery"_qs)) {
        std::fprintf(stderr, "the main window did not come up\n");
        return 1;
    }
    // A paid plan, so that countries expand.
    waitBlocking(client.api.redeemPromo(u"DEV7"_qs));
    waitBlocking(client.account.login(u"bench@example.com"_qs, u"en"_qs, u"correct horse battery"_qs));
    client.window->resize(1000, 680);
    if (!QTest::qWaitFor([&] { return client.catalogue.locations().has_value(); }, 30000)) {
        std::fprintf(stderr, "no catalogue\n");
        return 1;
    }

    runFor(500);
    std::printf("rss_signed_in_kb %lld\n", residentKb());

    // The locations view's first frame after its tab opens: the frame that shows the first country.
    const QString firstCode = [&] {
        QList<LocationCountry> sorted = *client.catalogue.locations();
        std::stable_sort(
            sorted.begin(), sorted.end(),
            [](const LocationCountry &a, const LocationCountry &b) { return a.bestScore > b.bestScore; });
        return sorted.constFirst().code.toUpper();
    }();
    QQuickWindow *window = client.window;
    const double firstFrameMs = msUntilFrame(
        window, [&] { find<QObject>(window, "mainNav")->setProperty("currentTab", 1); },
        [&] { return findItem(window->contentItem(), u"country_"_qs + firstCode) != nullptr; });
    std::printf("first_frame_ms %.1f\n", firstFrameMs);
    auto *controller = find<LocationsController>(window, "locationsController");
    auto *list = qobject_cast<QQuickItem *>(find<QObject>(window, "locationsList"));
    if (!controller || !list) {
        std::fprintf(stderr, "no locations view\n");
        return 1;
    }
    runFor(500);
    std::printf("rss_view_open_kb %lld\n", residentKb());

    // Scrolling from the top to the bottom, 40 px a frame, as a quick wheel or drag moves it.
    const auto scroll = [&](const char *name) {
        QList<double> frames;
        list->setProperty("contentY",
                          list->property("originY").toDouble() - list->property("topMargin").toDouble());
        runFor(100);
        for (int step = 0; step < 5000; ++step) {
            const double y = list->property("contentY").toDouble();
            const double end = list->property("originY").toDouble()
                + list->property("contentHeight").toDouble() + list->property("bottomMargin").toDouble()
                - list->height();
            if (y >= end - 0.5) {
                break;
            }
            frames.append(
                msUntilFrame(window, [&] { list->setProperty("contentY", std::min(end, y + 40)); }));
        }
        const double worst = frames.isEmpty() ? 0 : *std::max_element(frames.begin(), frames.end());
        const auto over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16; });
        std::printf("%s_frames %lld\n%s_frame_median_ms %.2f\n%s_frame_p95_ms %.2f\n%s_frame_max_ms %.2f\n"
                    "%s_frames_over_16ms %lld\n",
                    name, qlonglong(frames.size()), name, median(frames), name, percentile(frames, 0.95),
                    name, worst, name, qlonglong(over));
        return worst;
    };
    const double scrollWorst = scroll("scroll");
    std::printf("rss_scrolled_kb %lld\n", residentKb());

    // Expanding the country with the most servers, at the top of the list, and folding it again.
    list->setProperty("contentY",
                      list->property("originY").toDouble() - list->property("topMargin").toDouble());
    runFor(100);
    QString largest;
    qsizetype largestCount = 0;
    for (const LocationCountry &country : *client.catalogue.locations()) {
        qsizetype count = 0;
        for (const LocationCity &city : country.cities) {
            count += city.servers.size();
        }
        if (count > largestCount) {
            largestCount = count;
            largest = country.code.toUpper();
        }
    }
    QMetaObject::invokeMethod(list, "positionViewAtIndex",
                              Q_ARG(int, controller->countries()->rowOf(largest)), Q_ARG(int, 0));
    runFor(100);
    const double expandMs = msUntilFrame(
        window, [&] { controller->toggleExpanded(largest); },
        [&] {
            QQuickItem *card = findItem(window->contentItem(), u"country_"_qs + largest);
            return card && card->height() > 200;
        });
    std::printf("expand_servers %lld\nexpand_ms %.1f\n", qlonglong(largestCount), expandMs);
    runFor(200);
    std::printf("rss_expanded_kb %lld\n", residentKb());
    const double expandedScrollWorst = scroll("expanded_scroll");
    controller->toggleExpanded(largest);
    runFor(200);
    std::printf("rss_folded_kb %lld\n", residentKb());

    // A ping run over every server with the six workers, the view on screen: how long it takes, and
    // the longest the event loop was kept from a 16 ms timer meanwhile (the longest the view froze).
    QElapsedTimer gapTimer;
    double longestGap = 0;
    QTimer ticker;
    ticker.setInterval(16);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, double(gapTimer.nsecsElapsed()) / 1e6 - 16);
        gapTimer.restart();
    });
    QElapsedTimer pingTimer;
    pingTimer.start();
    gapTimer.start();
    ticker.start();
    controller->refreshPings();
    if (!QTest::qWaitFor([&] { return !controller->pinging(); }, 600000)) {
        std::fprintf(stderr, "the pings did not end within 10 minutes\n");
        return 1;
    }
    ticker.stop();
    std::printf("ping_seconds %.2f\nping_longest_stall_ms %.1f\n", double(pingTimer.elapsed()) / 1000.0,
                longestGap);

    runFor(1000);
    const qint64 rss = residentKb();
    std::printf("rss_kb %lld\n", rss);

    // Decoding the reply and building the country list, each on its own, several times (after the
    // memory was read: what they allocate is the benchmark's, not the client's).
    const QByteArray reply = fetch(service.baseUrl + u"/v1/locations"_qs);
    QList<double> decodeMs;
    QList<double> modelMs;
    qsizetype serverCount = 0;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QList<LocationCountry> decoded
            = decodeObjectList<LocationCountry>(QJsonDocument::fromJson(reply).object(), u"countries");
        decodeMs.append(double(timer.nsecsElapsed()) / 1e6);
        serverCount = 0;
        for (const LocationCountry &country : decoded) {
            for (const LocationCity &city : country.cities) {
                serverCount += city.servers.size();
            }
        }
        timer.restart();
        // The list as the view's controller makes it, and each row read once as a delegate does.
        LocationCountryList list({ [](const QString &) { return std::optional<int>(); },
                                   [] { return QString(); }, [] { return QString(); }, [] { return true; },
                                   [](const QString &) { return false; } });
        list.setCountries(decoded);
        const QList<int> roles = list.roleNames().keys();
        for (int row = 0; row < list.rowCount(); ++row) {
            for (int role : roles) {
                if (role != LocationCountryList::ServersRole) {
                    list.index(row).data(role);
                }
            }
        }
        modelMs.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("countries %lld\nservers %lld\nreply_kb %lld\n",
                qlonglong(client.catalogue.locations()->size()), qlonglong(serverCount),
                qlonglong(reply.size() / 1024));
    std::printf("decode_ms %.2f\nmodels_ms %.2f\n", median(decodeMs), median(modelMs));

    target("decode-and-models", median(decodeMs) + median(modelMs) <= 50,
           u"%1 ms within 50"_qs.arg(median(decodeMs) + median(modelMs), 0, 'f', 1));
    target("first-frame", firstFrameMs >= 0 && firstFrameMs <= 100,
           u"%1 ms within 100"_qs.arg(firstFrameMs, 0, 'f', 1));
    target("scroll-frames", scrollWorst <= 16 && expandedScrollWorst <= 16,
           u"longest %1 ms, %2 ms expanded, within 16"_qs.arg(scrollWorst, 0, 'f', 1)
               .arg(expandedScrollWorst, 0, 'f', 1));
    if (parser.isSet(u"baseline-rss-kb"_qs)) {
        const qint64 baseline = parser.value(u"baseline-rss-kb"_qs).toLongLong();
        target(
            "memory", rss - baseline <= 20 * 1024,
            u"%1 MB over the small catalogue's, within 20"_qs.arg(double(rss - baseline) / 1024, 0, 'f', 1));
    }
    std::fflush(stdout);
    return 0;
}
