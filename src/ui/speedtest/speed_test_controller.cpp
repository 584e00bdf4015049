/*
 * Runs speed tests one server after another and exposes their state to the screen as properties
 * with change signals. runTests() is a coroutine that picks the servers, switches the tunnel when
 * needed, starts a measurement and sleeps until it ends. Meanwhile the measurement's signals feed
 * onProgress(), which sets phase, rate and graph, and addToLeaderboard(), which ranks results. A
 * ticket from m_latestRun ties the coroutine to its run: stop() drops it and resets the state at
 * once, and the coroutine leaves at its next ticket check. Each code path that changes a value
 * emits the signal of its group afterwards, so readers see the new value.
 */
#include "ui/speedtest/speed_test_controller.h"

#include "core/async.h"
#include "core/log.h"
#include "tunnel/server_list.h"
#include "tunnel/tunnel_provider.h"
#include "ui/model_registry.h"
#include "ui/shell/language_change_watcher.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace quorvi {

namespace {
const Log log(lcUi, u"SpeedTestScreen: ");
using speedtest::Phase;
} // namespace

SpeedTestController::SpeedTestController(QObject *parent)
    : SpeedTestController(ModelRegistry::instance().get<TunnelProvider>(),
                          ModelRegistry::instance().get<SpeedTestService>(), Timing {}, parent)
{
}

// Either pointer may be null: the methods here test them before use, and runTests() then returns
// without starting.
SpeedTestController::SpeedTestController(TunnelProvider *tunnel, SpeedTestService *service, Timing timing,
                                         QObject *parent)
    : QObject(parent)
    , m_tunnel(tunnel)
    , m_service(service)
    , m_timing(timing)
{
    if (m_tunnel) {
        connect(m_tunnel, &TunnelProvider::stateChanged, this, &SpeedTestController::availabilityChanged);
        // The number of servers decides canRunAll(), so it counts as availability.
        connect(&m_tunnel->servers(), &ServerList::countChanged, this,
                &SpeedTestController::availabilityChanged);
    }
    auto *watcher = new LanguageChangeWatcher(this);
    // Translated texts are built on each read, so announcing the unchanged phase and progress is
    // enough to have them read again in the new language.
    connect(watcher, &LanguageChangeWatcher::languageChanged, this, [this] {
        Q_EMIT phaseChanged();
        Q_EMIT progressChanged();
        m_leaderboard.retranslate();
        m_history.retranslate();
    });
    // Deferred to the event loop, so the constructor returns before the history is read;
    // m_historyLoading stays true until then.
    QTimer::singleShot(0, this, &SpeedTestController::reloadHistory);
}

// The measurement under way completes on its own; its signals stop reaching this object with it.
SpeedTestController::~SpeedTestController() = default;

QString SpeedTestController::phaseText() const
{
    switch (m_phase) {
    case Phase::Idle:
        return qtTrId("speedTestIdle");
    case Phase::Latency:
        return qtTrId("speedTestPhaseLatency");
    case Phase::Download:
        return qtTrId("speedTestPhaseDownload");
    case Phase::Upload:
        return qtTrId("speedTestPhaseUpload");
    case Phase::Done:
        return qtTrId("speedTestDone");
    case Phase::Error:
        return qtTrId("speedTestErrorLabel");
    }
    return {};
}

// Relies on the numeric order Latency, Download, Upload in Phase. During Download the chips read
// Done, Active, Idle. With Error no chip matches and all three stay Idle, as they do when no test
// is running.
QList<int> SpeedTestController::chipStates() const
{
    QList<int> states(3, int(ChipState::Idle));
    if (!m_running)
        return states;
    const Phase chips[3] = { Phase::Latency, Phase::Download, Phase::Upload };
    for (int i = 0; i < 3; ++i) {
        if (m_phase == Phase::Done || (int(chips[i]) < int(m_phase) && m_phase != Phase::Error))
            states[i] = int(ChipState::Done);
        else if (chips[i] == m_phase)
            states[i] = int(ChipState::Active);
    }
    return states;
}

double SpeedTestController::overallProgress() const
{
    return overallProgressOf(m_running, m_phase, m_fraction, m_position, m_count);
}

// Example with several servers: position 2 of 3, Download, fraction 0.5 gives part = 0.2 + 0.5 *
// 0.4 = 0.4, and (1 + 0.4) / 3 is about 0.47. Position 0, before the first server, counts as no
// finished servers. Once the run is over, Done gives 1 and any other phase 0.
double SpeedTestController::overallProgressOf(bool running, Phase phase, double fraction, int position,
                                              int count)
{
    if (!running)
        return phase == Phase::Done ? 1.0 : 0.0;
    double part = 0;
    switch (phase) {
    case Phase::Latency:
        part = fraction * 0.2;
        break;
    case Phase::Download:
        part = 0.2 + fraction * 0.4;
        break;
    case Phase::Upload:
        part = 0.6 + fraction * 0.4;
        break;
    case Phase::Done:
        part = 1;
        break;
    default:
        part = 0;
        break;
    }
    if (count > 1)
        return (std::min(std::max(position - 1, 0), count) + part) / count;
    return part;
}

QString SpeedTestController::figureText() const
{
    const QString unit = qtTrId("speedTestUnit");
    if (m_running)
        return QString::number(m_rate, 'f', 1) + u' ' + unit;
    // m_results is kept in order of arrival, so this is the latest result and not the fastest one.
    if (!m_results.isEmpty())
        return QString::number(m_results.last().result.sample.downloadMbps, 'f', 1) + u' ' + unit;
    return QStringLiteral("— ") + unit;
}

QString SpeedTestController::badgeText() const
{
    if (!m_running || m_count <= 1)
        return {};
    return QStringLiteral("%1/%2").arg(m_position).arg(m_count);
}

bool SpeedTestController::isConnected() const
{
    return m_tunnel && m_tunnel->state() == TunnelProvider::State::Connected;
}

// True during a run as well, because the same button then stops it.
bool SpeedTestController::canStart() const
{
    return m_running || isConnected();
}

// Does not ask for a connection: runTests() checks that itself and explains a refusal with a
// notice.
bool SpeedTestController::canRunAll() const
{
    return !m_running && m_tunnel && m_tunnel->servers().count() >= 2;
}

qreal SpeedTestController::graphMax() const
{
    // Starting at 1 keeps the scale above zero for an empty graph or one with rates below 1.
    qreal top = 1;
    for (qreal v : m_graph)
        top = std::max(top, v);
    return top;
}

void SpeedTestController::start()
{
    if (m_running)
        stop();
    else
        runTests(false);
}

void SpeedTestController::startAll()
{
    runTests(true);
}

// Drops the ticket before anything else, so that the suspended coroutine finds itself outdated
// when it resumes and leaves the state reset here alone.
void SpeedTestController::stop()
{
    if (!m_running)
        return;
    m_latestRun.drop();
    // Disconnects progress and nothing else: resultReady still has to reach the leaderboard, and
    // ended still has to wake the coroutine.
    if (m_run)
        disconnect(m_run, &SpeedTestRun::progress, this, nullptr);
    m_position = 0;
    m_count = 0;
    m_rate = 0;
    m_fraction = 0;
    setRunning(false);
    setPhase(Phase::Idle);
    Q_EMIT progressChanged();
    Q_EMIT serverChanged();
}

void SpeedTestController::clearHistory()
{
    if (m_service)
        m_service->clearHistory();
    reloadHistory();
}

void SpeedTestController::reloadHistory()
{
    QList<SpeedTestResultList::Entry> entries;
    if (m_service) {
        // The key joins the time in milliseconds and the address, so a stored result keeps the
        // same key, and with it its row, across reloads.
        for (const SpeedTestResult &r : m_service->loadHistory())
            entries.append({ r.timestamp.toString(Qt::ISODateWithMs) + u'|' + r.serverAddress, r });
    }
    m_history.setEntries(entries);
    // Announced on the first load alone, even when there is no service and the list stays empty.
    if (m_historyLoading) {
        m_historyLoading = false;
        Q_EMIT historyLoadingChanged();
    }
}

// Tests the active server, or with `all` each server in list order. A refused start returns before
// the ticket is taken, so the results of the previous run stay on screen.
QCoro::Task<> SpeedTestController::runTests(bool all)
{
    if (m_running || !m_service || !m_tunnel)
        co_return;
    if (!isConnected()) {
        Q_EMIT notice(qtTrId("speedTestNotConnected"));
        co_return;
    }
    // Read before any tunnel switch, for use when the address comes back empty later.
    const QString fallback = m_service->resolveSocksListen();
    // The servers to test, by identity (their server text): the list may change while the run goes
    // on (an account refresh, an import, a removal), and a position would then name another server,
    // whose result would be stored under this one's name.
    const QList<TunnelConfig> configs = m_tunnel->servers().configs();
    const int selected = m_tunnel->servers().activeIndex();
    QStringList servers;
    if (all) {
        for (const TunnelConfig &config : configs)
            servers.append(config.server);
    } else if (selected >= 0 && selected < configs.size()) {
        servers.append(configs[selected].server);
    }
    if (servers.isEmpty()) {
        Q_EMIT notice(qtTrId("speedTestNoServer"));
        co_return;
    }

    const LatestLoad::Ticket ticket = m_latestRun.start();
    m_results.clear();
    m_leaderboard.setEntries({});
    m_position = 0;
    m_count = int(servers.size());
    m_rate = 0;
    m_fraction = 0;
    setRunning(true);
    setPhase(Phase::Idle);
    Q_EMIT progressChanged();

    // The wakeup further down is not bound to this object, so the coroutine can resume after the
    // controller is destroyed; `self` must be tested before any member is touched.
    QPointer<SpeedTestController> self(this);
    bool lastFailed = false;
    for (const QString &server : servers) {
        // Skipped servers count too: with the second of three skipped, the badge still goes on to
        // 3/3.
        ++m_position;
        Q_EMIT serverChanged();
        Q_EMIT progressChanged();
        // Where the server is now, and what it is now (its label may have changed too).
        const int index = m_tunnel->servers().indexOf(server);
        if (index < 0) {
            logDebug(log, QStringLiteral("skipping %1: it is no longer in the list").arg(server));
            continue;
        }
        const TunnelConfig config = m_tunnel->servers().configAt(index);
        // A server that is already active is measured without reconnecting, and a single test does
        // not switch at all. After each wait in this block the ticket is checked first, since Stop
        // may have come in the meantime.
        if (all && index != m_tunnel->servers().activeIndex()) {
            co_await m_tunnel->disconnect();
            if (!ticket.isLatest())
                co_return;
            // Looked up again because the row may have moved or gone while the tunnel was
            // disconnecting.
            const int now = m_tunnel->servers().indexOf(server);
            if (now < 0) {
                logDebug(log, QStringLiteral("skipping %1: it is no longer in the list").arg(server));
                continue;
            }
            co_await m_tunnel->selectConfig(now);
            if (!ticket.isLatest())
                co_return;
            co_await m_tunnel->connect();
            if (!ticket.isLatest())
                co_return;
            const bool up = co_await waitConnected();
            if (!ticket.isLatest())
                co_return;
            if (!up) {
                logDebug(
                    log,
                    QStringLiteral("skipping %1: it did not connect").arg(ServerList::configLabel(config)));
                continue;
            }
            // The list may have changed while the tunnel switched: what is measured must be this
            // server.
            const int active = m_tunnel->servers().activeIndex();
            if (active < 0 || m_tunnel->servers().configAt(active).server != server) {
                logDebug(log,
                         QStringLiteral("skipping %1: another server became the active one").arg(server));
                continue;
            }
        }
        // Asked again for each server, as the address may differ after the tunnel has switched.
        QString listen = m_service->resolveSocksListen();
        if (listen.isEmpty())
            listen = fallback;
        m_label = ServerList::configLabel(config);
        m_graph.clear();
        Q_EMIT graphChanged();
        Q_EMIT serverChanged();

        SpeedTestRun *run = m_service->run(listen, config.server, m_label);
        m_run = run;
        connect(run, &SpeedTestRun::progress, this, [this, ticket](SpeedTestProgress p) {
            if (ticket.isLatest())
                onProgress(p);
        });
        // A result reaches the leaderboard even after Stop, while the screen is open.
        connect(run, &SpeedTestRun::resultReady, this, &SpeedTestController::addToLeaderboard);
        connect(run, &SpeedTestRun::resultReady, this,
                [&lastFailed](const SpeedTestResult &r) { lastFailed = r.sample.failed(); });
        // Resumed from the event loop, never from inside the run's signal.
        if (!run->isEnded()) {
            Wakeup ended;
            connect(run, &SpeedTestRun::ended, ended.context(), [&ended] { ended.wake(); });
            co_await ended.wait();
        }
        if (!self)
            co_return;
        // The shared state was already reset by stop(), or belongs to a newer run by now, so
        // nothing but the stored history is refreshed.
        if (!ticket.isLatest()) {
            // Stopped: the measurement has just completed in the background.
            reloadHistory();
            co_return;
        }
    }
    // Cleared before the phase is set, because overallProgress() returns a full bar for Done once
    // nothing is running, and figureText() then switches from the live rate to the last result.
    setRunning(false);
    // A failed last measurement keeps showing its failure.
    setPhase(lastFailed ? Phase::Error : Phase::Done);
    m_rate = 0;
    Q_EMIT progressChanged();
    Q_EMIT serverChanged();
    reloadHistory();
}

// Polls the state, by default every 250 ms for up to 20 s. The state is tested before the clock,
// so a connection made during the last sleep still counts. Stop does not end the wait early; the
// caller checks its ticket afterwards. Returns false if the controller or the tunnel goes away.
QCoro::Task<bool> SpeedTestController::waitConnected()
{
    QPointer<SpeedTestController> self(this);
    QElapsedTimer since;
    since.start();
    while (self && m_tunnel) {
        if (m_tunnel->state() == TunnelProvider::State::Connected)
            co_return true;
        if (since.elapsed() >= m_timing.connectWait.count())
            co_return false;
        co_await QCoro::sleepFor(m_timing.connectPoll);
    }
    co_return false;
}

void SpeedTestController::onProgress(const SpeedTestProgress &p)
{
    setPhase(p.phase);
    m_rate = p.mbps;
    m_fraction = p.fraction;
    Q_EMIT progressChanged();
    // Latency updates and zero rates stay out of the graph, which holds the newest GraphPoints
    // values by dropping the oldest.
    if ((p.phase == Phase::Download || p.phase == Phase::Upload) && p.mbps > 0) {
        m_graph.append(p.mbps);
        if (m_graph.size() > GraphPoints)
            m_graph.removeFirst();
        Q_EMIT graphChanged();
    }
}

void SpeedTestController::addToLeaderboard(const SpeedTestResult &result)
{
    // The serial is not reset between runs, so a new result cannot take the key of an older row.
    m_results.append({ QStringLiteral("run-%1").arg(++m_resultSerial), result });
    // Sorts a copy, since figureText() needs m_results in order of arrival. The sort is stable:
    // rates 50, 80, 50 become 80, then the first 50, then the later one.
    QList<SpeedTestResultList::Entry> sorted = m_results;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a.result.sample.downloadMbps > b.result.sample.downloadMbps;
    });
    m_leaderboard.setEntries(sorted);
    Q_EMIT progressChanged();
}

void SpeedTestController::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
    // canStart() and canRunAll() both read the running flag.
    Q_EMIT availabilityChanged();
    Q_EMIT phaseChanged(); // the chips depend on it
}

void SpeedTestController::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

} // namespace quorvi
