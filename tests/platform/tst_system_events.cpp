#include "platform/system_event_service.h"
#include "platform/system_power.h"
#include "support/manual_clock.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#endif

using namespace quorvi;
using namespace std::chrono_literals;

namespace {
QList<SystemEvent> received(const QSignalSpy &spy)
{
    QList<SystemEvent> out;
    for (const QList<QVariant> &args : spy) {
        out.append(args.at(0).value<SystemEvent>());
    }
    return out;
}
} // namespace

class TestSystemEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The clock moves by each step before a beat; only a gap of more than 30 seconds is a resume,
    // and each resume is announced once.
    void heartbeat_data()
    {
        QTest::addColumn<QList<qint64>>("stepsMs");
        QTest::addColumn<int>("wakes");
        QTest::newRow("frozen 31 s") << QList<qint64> { 31'000 } << 1;
        QTest::newRow("frozen 30 s") << QList<qint64> { 30'000 } << 0;
        QTest::newRow("just over 30 s") << QList<qint64> { 30'001 } << 1;
        QTest::newRow("regular beats") << QList<qint64> { 10'000, 10'000, 10'000, 10'000 } << 0;
        QTest::newRow("one per freeze") << QList<qint64> { 45'000, 10'000, 10'000, 120'000, 10'000 } << 2;
        QTest::newRow("clock set back") << QList<qint64> { -3'600'000, 10'000 } << 0;
    }

    void heartbeat()
    {
        QFETCH(QList<qint64>, stepsMs);
        QFETCH(int, wakes);
        ManualClock clock;
        SystemEventService service(nullptr, clock);
        QSignalSpy spy(&service, &SystemEventService::event);
        for (qint64 step : stepsMs) {
            clock.advanceMs(step);
            service.heartbeat();
        }
        QCOMPARE(received(spy), QList<SystemEvent>(wakes, SystemEvent::Wake));
    }

    void hostNotifications_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<SystemEvent>>("events");
        QTest::newRow("wake") << u"wake"_qs << QList<SystemEvent> { SystemEvent::Wake };
        QTest::newRow("didBecomeActive")
            << u"didBecomeActive"_qs << QList<SystemEvent> { SystemEvent::Foreground };
        QTest::newRow("willSleep") << u"willSleep"_qs << QList<SystemEvent> { SystemEvent::WillSleep };
        QTest::newRow("sessionLocked")
            << u"sessionLocked"_qs << QList<SystemEvent> { SystemEvent::SessionLocked };
        QTest::newRow("unknown") << u"didEnterBackground"_qs << QList<SystemEvent> {};
        QTest::newRow("other case") << u"Wake"_qs << QList<SystemEvent> {};
        QTest::newRow("empty") << QString() << QList<SystemEvent> {};
    }

    void hostNotifications()
    {
        QFETCH(QString, name);
        QFETCH(QList<SystemEvent>, events);
        ManualClock clock;
        platform::SystemPowerSource source;
        SystemEventService service(&source, clock);
        QSignalSpy spy(&service, &SystemEventService::event);
        Q_EMIT source.notification(name);
        QCOMPARE(received(spy), events);
    }

    // The host reports a resume after a long freeze; the heartbeat that follows must not announce
    // the same resume a second time.
    void hostWakeResetsHeartbeat()
    {
        ManualClock clock;
        platform::SystemPowerSource source;
        SystemEventService service(&source, clock);
        QSignalSpy spy(&service, &SystemEventService::event);
        clock.advanceSecs(300);
        Q_EMIT source.notification(platform::hostnotification::wake);
        clock.advanceSecs(29);
        service.heartbeat();
        QCOMPARE(received(spy), QList<SystemEvent> { SystemEvent::Wake });
    }

    // The service's own timer runs the heartbeat (a period of a few milliseconds here).
    void timerRunsHeartbeat()
    {
        ManualClock clock;
        SystemEventService service(nullptr, clock, 5ms);
        QSignalSpy spy(&service, &SystemEventService::event);
        clock.advanceSecs(31);
        QVERIFY(spy.wait(10'000));
        QCOMPARE(received(spy), QList<SystemEvent> { SystemEvent::Wake });
    }

    // logind's PrepareForSleep reaches the process's service once it listens to the system, once
    // per signal. A private bus stands in for the system bus; only the owner of logind's name is
    // listened to.
    void logindPrepareForSleep()
    {
#ifdef QT_DBUS_LIB
        const QString daemonProgram = QStandardPaths::findExecutable(u"dbus-daemon"_qs);
        if (daemonProgram.isEmpty()) {
            QSKIP("dbus-daemon is not installed");
        }
        QProcess daemon;
        daemon.start(daemonProgram, { u"--session"_qs, u"--nofork"_qs, u"--print-address=1"_qs });
        QVERIFY(daemon.waitForStarted());
        QVERIFY(daemon.waitForReadyRead(10'000));
        const QByteArray address = daemon.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        const auto stopDaemon = qScopeGuard([&daemon] {
            daemon.terminate();
            daemon.waitForFinished();
        });
        // Taken by the first use of the system bus in this process, which is the source's.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);

        QDBusConnection logind = QDBusConnection::connectToBus(QString::fromUtf8(address), u"logind"_qs);
        QDBusConnection impostor = QDBusConnection::connectToBus(QString::fromUtf8(address), u"impostor"_qs);
        QVERIFY(logind.isConnected() && impostor.isConnected());
        QVERIFY(logind.registerService(u"org.freedesktop.login1"_qs));

        // The process's service, as the application makes it listen (asked twice, it listens once).
        SystemEventService &service = SystemEventService::instance();
        SystemEventService::listenToSystem();
        SystemEventService::listenToSystem();
        QSignalSpy spy(&service, &SystemEventService::event);

        const auto prepareForSleep = [](bool start) {
            QDBusMessage signal = QDBusMessage::createSignal(
                u"/org/freedesktop/login1"_qs, u"org.freedesktop.login1.Manager"_qs, u"PrepareForSleep"_qs);
            signal << start;
            return signal;
        };
        QVERIFY(impostor.send(prepareForSleep(true)));
        // A round trip after the send: the bus has routed the impostor's signal before it answers.
        QVERIFY(impostor.interface()->isServiceRegistered(u"org.freedesktop.login1"_qs).value());
        QVERIFY(logind.send(prepareForSleep(true)));
        QVERIFY(spy.wait(10'000));
        QVERIFY(logind.send(prepareForSleep(false)));
        QVERIFY(spy.wait(10'000));
        // Another round trip: a second copy of either signal would have arrived by now.
        QVERIFY(logind.interface()->isServiceRegistered(u"org.freedesktop.login1"_qs).value());
        QCoreApplication::processEvents();
        QCOMPARE(received(spy), (QList<SystemEvent> { SystemEvent::WillSleep, SystemEvent::Wake }));

        QDBusConnection::disconnectFromBus(u"logind"_qs);
        QDBusConnection::disconnectFromBus(u"impostor"_qs);
#else
        QSKIP("no D-Bus on this platform");
#endif
    }
};

QTEST_GUILESS_MAIN(TestSystemEvents)
#include "tst_system_events.moc"
