#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>

namespace quorvi {

class Clock;

namespace platform {
class SystemPowerSource;
}

namespace systemevent {
Q_NAMESPACE

// What happened to the system or the application, in this order.
enum class SystemEvent {
    Wake, // the system resumed, or the process was frozen for a while
    Foreground, // the application became active
    WillSleep, // the system is about to sleep
    SessionLocked, // the session was locked or the screen saver started
};
Q_ENUM_NS(SystemEvent)
} // namespace systemevent

using systemevent::SystemEvent;

// The one stream of system events for the whole process: the host's notifications ("wake",
// "didBecomeActive", "willSleep", "sessionLocked") turned into SystemEvent values, plus a heartbeat that
// notices a resume by itself. The heartbeat runs every 10 seconds; when more than 30 seconds passed since the
// previous beat, the process was frozen (the system slept), and it announces `wake`.
//
// Any number of receivers may connect to `event`; an event that nobody receives is lost.
// Everything runs on the UI thread.
class SystemEventService final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kHeartbeatPeriod = std::chrono::seconds(10);
    static constexpr std::chrono::milliseconds kWakeGap = std::chrono::seconds(30);

    // The service of the process, made on first use with the system clock, and kept until the
    // application object goes. Needs a QCoreApplication. It hears only its heartbeat until
    // `listenToSystem` is called.
    static SystemEventService &instance();
    // Makes the process's service listen to the platform's notification source (once; later calls
    // do nothing). Reaching the operating system's notifications takes a while (on Linux, the
    // system and session buses), so the application calls this once its window is on screen.
    static void listenToSystem();

    // A service that listens to `source` (may be null: heartbeat only; not owned, it must outlive
    // the service or be destroyed with it) and starts its heartbeat at once.
    explicit SystemEventService(platform::SystemPowerSource *source, Clock &clock,
                                std::chrono::milliseconds heartbeatPeriod = kHeartbeatPeriod,
                                std::chrono::milliseconds wakeGap = kWakeGap, QObject *parent = nullptr);

    // Takes the notifications of `source` too (not owned; it must outlive the service or be
    // destroyed with it).
    void listenTo(platform::SystemPowerSource *source);
    // One notification of the host by name; names other than the four known ones are ignored.
    void handleHostNotification(const QString &name);

    // One beat of the heartbeat, as its timer runs it.
    void heartbeat();

Q_SIGNALS:
    void event(quorvi::SystemEvent event);

private:
    Clock &m_clock;
    const qint64 m_wakeGapMs;
    // When the heartbeat last beat (or the host last reported a resume).
    QDateTime m_lastBeat;
    QTimer m_timer;
    bool m_listeningToSystem = false;
};

} // namespace quorvi
