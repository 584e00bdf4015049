#include "platform/system_event_service.h"

#include "core/clock.h"
#include "platform/system_power.h"

#include <QCoreApplication>
#include <QPointer>

namespace quorvi {

SystemEventService &SystemEventService::instance()
{
    static QPointer<SystemEventService> service;
    if (!service) {
        QCoreApplication *app = QCoreApplication::instance();
        Q_ASSERT_X(app, "SystemEventService::instance", "needs a QCoreApplication");
        // Lives as long as the application object (for the rest of the process).
        service = new SystemEventService(nullptr, Clock::system(), kHeartbeatPeriod, kWakeGap, app);
    }
    return *service;
}

void SystemEventService::listenToSystem()
{
    SystemEventService &service = instance();
    if (service.m_listeningToSystem) {
        return;
    }
    service.m_listeningToSystem = true;
    // A child of the service: it goes with it.
    service.listenTo(platform::createSystemPowerSource(&service));
}

SystemEventService::SystemEventService(platform::SystemPowerSource *source, Clock &clock,
                                       std::chrono::milliseconds heartbeatPeriod,
                                       std::chrono::milliseconds wakeGap, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_wakeGapMs(wakeGap.count())
{
    listenTo(source);
    m_lastBeat = m_clock.now();
    m_timer.setInterval(heartbeatPeriod);
    connect(&m_timer, &QTimer::timeout, this, &SystemEventService::heartbeat);
    m_timer.start();
}

void SystemEventService::listenTo(platform::SystemPowerSource *source)
{
    if (source) {
        connect(source, &platform::SystemPowerSource::notification, this,
                &SystemEventService::handleHostNotification);
    }
}

void SystemEventService::handleHostNotification(const QString &name)
{
    if (name == platform::hostnotification::wake) {
        // The host saw the resume: the next beat must not announce the same resume again.
        m_lastBeat = m_clock.now();
        Q_EMIT event(SystemEvent::Wake);
    } else if (name == platform::hostnotification::didBecomeActive) {
        Q_EMIT event(SystemEvent::Foreground);
    } else if (name == platform::hostnotification::willSleep) {
        Q_EMIT event(SystemEvent::WillSleep);
    } else if (name == platform::hostnotification::sessionLocked) {
        Q_EMIT event(SystemEvent::SessionLocked);
    }
}

void SystemEventService::heartbeat()
{
    const QDateTime now = m_clock.now();
    // A clock set back gives a negative gap, which is no resume.
    const qint64 gapMs = m_lastBeat.msecsTo(now);
    m_lastBeat = now;
    if (gapMs > m_wakeGapMs) {
        Q_EMIT event(SystemEvent::Wake);
    }
}

} // namespace quorvi
