#pragma once

#include "core/latest_load.h"
#include "tunnel/speed_test_service.h"
#include "ui/speedtest/speed_test_result_list.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>

namespace quorvi {

class TunnelProvider;

// The speed test screen: tests the configuration in use, or every configuration in turn (switching
// the tunnel to each), and shows the live phase, rate and overall progress, a live graph of the
// rate, the leaderboard of this visit and the stored history.
//
// One signal per group that changes together: the phase (with its label and the chips), the
// progress (rate, overall progress, the large figure), the server (label and badge), the graph,
// the running flag and what the buttons allow.
class SpeedTestController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(QString phaseText READ phaseText NOTIFY phaseChanged)
    // The three chips (latency, download, upload), each a ChipState.
    Q_PROPERTY(QList<int> chipStates READ chipStates NOTIFY phaseChanged)
    Q_PROPERTY(double rate READ rate NOTIFY progressChanged)
    Q_PROPERTY(double overallProgress READ overallProgress NOTIFY progressChanged)
    Q_PROPERTY(QString figureText READ figureText NOTIFY progressChanged)
    Q_PROPERTY(QString serverLabel READ serverLabel NOTIFY serverChanged)
    // "2/3" while testing several configurations, else "".
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY serverChanged)
    Q_PROPERTY(bool connected READ isConnected NOTIFY availabilityChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY availabilityChanged)
    Q_PROPERTY(bool canRunAll READ canRunAll NOTIFY availabilityChanged)
    // Rates of the current server's transfer phases, oldest first, and the graph's top value.
    Q_PROPERTY(QList<qreal> graph READ graph NOTIFY graphChanged)
    Q_PROPERTY(qreal graphMax READ graphMax NOTIFY graphChanged)
    Q_PROPERTY(quorvi::SpeedTestResultList *leaderboard READ leaderboard CONSTANT)
    Q_PROPERTY(quorvi::SpeedTestResultList *history READ history CONSTANT)
    Q_PROPERTY(bool historyLoading READ isHistoryLoading NOTIFY historyLoadingChanged)

public:
    enum class ChipState { Idle, Active, Done };
    Q_ENUM(ChipState)

    struct Timing
    {
        std::chrono::milliseconds connectPoll { 250 };
        std::chrono::milliseconds connectWait { 20000 };
    };
    static constexpr int GraphPoints = 120;

    // Reads the registered tunnel model and speed test service.
    explicit SpeedTestController(QObject *parent = nullptr);
    SpeedTestController(TunnelProvider *tunnel, SpeedTestService *service, Timing timing,
                        QObject *parent = nullptr);
    ~SpeedTestController() override;

    bool isRunning() const { return m_running; }
    speedtest::Phase phase() const { return m_phase; }
    QString phaseText() const;
    QList<int> chipStates() const;
    double rate() const { return m_rate; }
    double overallProgress() const;
    QString figureText() const;
    QString serverLabel() const { return m_label; }
    QString badgeText() const;
    bool isConnected() const;
    bool canStart() const;
    bool canRunAll() const;
    QList<qreal> graph() const { return m_graph; }
    qreal graphMax() const;
    SpeedTestResultList *leaderboard() { return &m_leaderboard; }
    SpeedTestResultList *history() { return &m_history; }
    bool isHistoryLoading() const { return m_historyLoading; }
    int position() const { return m_position; }
    int count() const { return m_count; }

    // The bar: the phase's part of one measurement (latency 20 %, download and upload 40 % each),
    // spread over the configurations when there are several; full after a finished test.
    static double overallProgressOf(bool running, speedtest::Phase phase, double fraction, int position,
                                    int count);

    // The main button: tests the configuration in use.
    Q_INVOKABLE void start();
    // Tests every configuration in turn.
    Q_INVOKABLE void startAll();
    // Stops after the measurement under way (which completes in the background).
    Q_INVOKABLE void stop();
    Q_INVOKABLE void clearHistory();
    Q_INVOKABLE void reloadHistory();

Q_SIGNALS:
    void runningChanged();
    void phaseChanged();
    void progressChanged();
    void serverChanged();
    void availabilityChanged();
    void graphChanged();
    void historyLoadingChanged();
    // A short notice for the window (a whole translated sentence).
    void notice(const QString &text);

private:
    QCoro::Task<> runTests(bool all);
    QCoro::Task<bool> waitConnected();
    void onProgress(const SpeedTestProgress &progress);
    void addToLeaderboard(const SpeedTestResult &result);
    void setRunning(bool running);
    void setPhase(speedtest::Phase phase);

    QPointer<TunnelProvider> m_tunnel;
    QPointer<SpeedTestService> m_service;
    Timing m_timing;
    bool m_running = false;
    speedtest::Phase m_phase = speedtest::Phase::Idle;
    double m_rate = 0;
    double m_fraction = 0;
    QString m_label;
    int m_position = 0;
    int m_count = 0;
    // Every start takes a ticket and every stop drops it; progress of an older run is ignored.
    LatestLoad m_latestRun;
    int m_resultSerial = 0;
    QList<SpeedTestResultList::Entry> m_results;
    QList<qreal> m_graph;
    QPointer<SpeedTestRun> m_run;
    SpeedTestResultList m_leaderboard;
    SpeedTestResultList m_history;
    bool m_historyLoading = true;
};

} // namespace quorvi
