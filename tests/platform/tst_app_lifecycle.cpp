#include "platform/app_lifecycle.h"
#include "platform/system_event_service.h"
#include "support/manual_clock.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace quorvi;

class TestAppLifecycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void background_data()
    {
        QTest::addColumn<Qt::ApplicationState>("application");
        QTest::addColumn<QWindow::Visibility>("window");
        QTest::addColumn<SystemEvent>("event");
        QTest::addColumn<bool>("background");

        const SystemEvent none = SystemEvent::Foreground;
        QTest::newRow("active, windowed") << Qt::ApplicationActive << QWindow::Windowed << none << false;
        QTest::newRow("active, maximised") << Qt::ApplicationActive << QWindow::Maximized << none << false;
        QTest::newRow("active, full screen") << Qt::ApplicationActive << QWindow::FullScreen << none << false;
        QTest::newRow("active, automatic")
            << Qt::ApplicationActive << QWindow::AutomaticVisibility << none << false;
        // Another window in front: the user is still here, the window still on screen.
        QTest::newRow("inactive, another window in front")
            << Qt::ApplicationInactive << QWindow::Windowed << none << false;
        QTest::newRow("hidden") << Qt::ApplicationHidden << QWindow::Windowed << none << true;
        QTest::newRow("suspended") << Qt::ApplicationSuspended << QWindow::Windowed << none << true;
        QTest::newRow("window minimised") << Qt::ApplicationActive << QWindow::Minimized << none << true;
        QTest::newRow("window hidden (closed to the tray)")
            << Qt::ApplicationActive << QWindow::Hidden << none << true;
        QTest::newRow("asleep") << Qt::ApplicationActive << QWindow::Windowed << SystemEvent::WillSleep
                                << true;
        QTest::newRow("session locked")
            << Qt::ApplicationActive << QWindow::Windowed << SystemEvent::SessionLocked << true;
    }

    // Every input alone puts the application in the background, and undoing it brings it back.
    void background()
    {
        QFETCH(Qt::ApplicationState, application);
        QFETCH(QWindow::Visibility, window);
        QFETCH(SystemEvent, event);
        QFETCH(bool, background);

        AppLifecycle lifecycle;
        QVERIFY(!lifecycle.inBackground());
        QSignalSpy spy(&lifecycle, &AppLifecycle::backgroundChanged);
        lifecycle.setApplicationState(application);
        lifecycle.setWindowVisibility(window);
        lifecycle.handleSystemEvent(event);
        QCOMPARE(lifecycle.inBackground(), background);
        QCOMPARE(spy.size(), background ? 1 : 0);

        lifecycle.setApplicationState(Qt::ApplicationActive);
        lifecycle.setWindowVisibility(QWindow::Windowed);
        lifecycle.handleSystemEvent(event == SystemEvent::WillSleep ? SystemEvent::Wake
                                                                    : SystemEvent::Foreground);
        QVERIFY(!lifecycle.inBackground());
        QCOMPARE(spy.size(), background ? 2 : 0);
    }

    // A locked session stays in the background until the host reports the user's return, or,
    // where it cannot, until the application becomes active again after having been inactive; the
    // application merely staying active, or a wake, is no return.
    void sessionLockEndsWithTheUsersReturn()
    {
        AppLifecycle lifecycle;
        QSignalSpy spy(&lifecycle, &AppLifecycle::backgroundChanged);
        lifecycle.handleSystemEvent(SystemEvent::SessionLocked);
        QVERIFY(lifecycle.inBackground());
        lifecycle.setApplicationState(Qt::ApplicationActive);
        lifecycle.handleSystemEvent(SystemEvent::WillSleep);
        lifecycle.handleSystemEvent(SystemEvent::Wake);
        QVERIFY(lifecycle.inBackground());
        QCOMPARE(spy.size(), 1);
        lifecycle.handleSystemEvent(SystemEvent::Foreground);
        QVERIFY(!lifecycle.inBackground());
        QCOMPARE(spy.size(), 2);

        // The lock screen took the focus, and the unlock went unreported.
        lifecycle.setApplicationState(Qt::ApplicationInactive);
        lifecycle.handleSystemEvent(SystemEvent::SessionLocked);
        QVERIFY(lifecycle.inBackground());
        lifecycle.setApplicationState(Qt::ApplicationInactive);
        QVERIFY(lifecycle.inBackground());
        lifecycle.setApplicationState(Qt::ApplicationActive);
        QVERIFY(!lifecycle.inBackground());
        QCOMPARE(spy.size(), 4);
    }

    // Several reasons at once make one stay: it ends only when the last one does.
    void overlappingReasonsMakeOneStay()
    {
        AppLifecycle lifecycle;
        QSignalSpy spy(&lifecycle, &AppLifecycle::backgroundChanged);
        lifecycle.handleSystemEvent(SystemEvent::SessionLocked);
        lifecycle.setWindowVisibility(QWindow::Minimized);
        lifecycle.handleSystemEvent(SystemEvent::WillSleep);
        lifecycle.handleSystemEvent(SystemEvent::Wake);
        lifecycle.handleSystemEvent(SystemEvent::Foreground);
        QVERIFY(lifecycle.inBackground());
        QCOMPARE(spy.size(), 1);
        lifecycle.setWindowVisibility(QWindow::Maximized);
        QVERIFY(!lifecycle.inBackground());
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    // A wake without a sleep announced before it (the heartbeat found the process frozen) is a
    // stay in the background that ended at once; the application becoming active is not news.
    void unannouncedWakeIsABriefStay()
    {
        AppLifecycle lifecycle;
        QSignalSpy spy(&lifecycle, &AppLifecycle::backgroundChanged);
        lifecycle.handleSystemEvent(SystemEvent::Wake);
        QCOMPARE(spy.size(), 2);
        QVERIFY(!lifecycle.inBackground());
        lifecycle.handleSystemEvent(SystemEvent::Foreground);
        QCOMPARE(spy.size(), 2);
    }

    // Fed by the real sources: the system event stream and a window.
    void realSources()
    {
        ManualClock clock;
        SystemEventService events(nullptr, clock, std::chrono::hours(1));
        AppLifecycle lifecycle;
        lifecycle.watchApplication();
        lifecycle.watchSystemEvents(events);
        const bool startsInBackground = lifecycle.inBackground();

        events.handleHostNotification(u"willSleep"_qs);
        QVERIFY(lifecycle.inBackground());
        events.handleHostNotification(u"wake"_qs);
        QCOMPARE(lifecycle.inBackground(), startsInBackground);
        events.handleHostNotification(u"sessionLocked"_qs);
        QVERIFY(lifecycle.inBackground());
        events.handleHostNotification(u"didBecomeActive"_qs);
        QCOMPARE(lifecycle.inBackground(), startsInBackground);

        QWindow window;
        lifecycle.watchWindow(&window);
        QVERIFY(lifecycle.inBackground()); // not shown yet
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return window.visibility() != QWindow::Hidden; }));
        lifecycle.setApplicationState(Qt::ApplicationActive);
        QVERIFY(!lifecycle.inBackground());
        window.hide();
        QVERIFY(lifecycle.inBackground());
    }
};

QTEST_MAIN(TestAppLifecycle)
#include "tst_app_lifecycle.moc"
