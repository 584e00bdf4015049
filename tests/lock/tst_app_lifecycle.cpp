/*
 * Feeds the lifecycle object its three inputs (application state, window visibility and system
 * events) and checks the one background flag derived from them. The flag holds while at least one
 * input says "away", and backgroundChanged has to follow changes of the flag rather than changes
 * of an input, so the checks pair inBackground() with the number of signals seen. The first tests
 * call the setters directly; realSources() connects an event service and a real window instead.
 */
#include "core/clock.h"
#include "lock/app_lifecycle.h"
#include "tunnel/system_event_service.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace quorvi;

class TestAppLifecycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row differs from the neutral state (active, windowed, awake) in at most one input, so a
    // wrong result points at that input. Of the visibilities listed, only Minimized and Hidden
    // count as away.
    void background_data()
    {
        QTest::addColumn<Qt::ApplicationState>("application");
        QTest::addColumn<QWindow::Visibility>("window");
        QTest::addColumn<bool>("asleep");
        QTest::addColumn<bool>("background");

        QTest::newRow("active, windowed") << Qt::ApplicationActive << QWindow::Windowed << false << false;
        QTest::newRow("active, maximised") << Qt::ApplicationActive << QWindow::Maximized << false << false;
        QTest::newRow("active, full screen")
            << Qt::ApplicationActive << QWindow::FullScreen << false << false;
        QTest::newRow("active, automatic")
            << Qt::ApplicationActive << QWindow::AutomaticVisibility << false << false;
        QTest::newRow("inactive") << Qt::ApplicationInactive << QWindow::Windowed << false << true;
        QTest::newRow("hidden") << Qt::ApplicationHidden << QWindow::Windowed << false << true;
        QTest::newRow("suspended") << Qt::ApplicationSuspended << QWindow::Windowed << false << true;
        QTest::newRow("window minimised") << Qt::ApplicationActive << QWindow::Minimized << false << true;
        QTest::newRow("window hidden") << Qt::ApplicationActive << QWindow::Hidden << false << true;
        QTest::newRow("asleep") << Qt::ApplicationActive << QWindow::Windowed << true << true;
    }

    // Every input alone puts the application in the background, and undoing it brings it back.
    void background()
    {
        QFETCH(Qt::ApplicationState, application);
        QFETCH(QWindow::Visibility, window);
        QFETCH(bool, asleep);
        QFETCH(bool, background);

        AppLifecycle lifecycle;
        QVERIFY(!lifecycle.inBackground());
        QSignalSpy spy(&lifecycle, &AppLifecycle::backgroundChanged);
        lifecycle.setApplicationState(application);
        lifecycle.setWindowVisibility(window);
        if (asleep) {
            lifecycle.handleSystemEvent(SystemEvent::WillSleep);
        }
        QCOMPARE(lifecycle.inBackground(), background);
        // Counts flips, not calls. In the "inactive" row the first setter flips the flag and the
        // second, with a plain window, must add no signal.
        QCOMPARE(spy.size(), background ? 1 : 0);

        lifecycle.setApplicationState(Qt::ApplicationActive);
        lifecycle.setWindowVisibility(QWindow::Windowed);
        if (asleep) {
            lifecycle.handleSystemEvent(SystemEvent::Wake);
        }
        QVERIFY(!lifecycle.inBackground());
        QCOMPARE(spy.size(), background ? 2 : 0);
    }

    // Several reasons at once make one stay: it ends only when the last one does.
    void overlappingReasonsMakeOneStay()
    {
        AppLifecycle lifecycle;
        QSignalSpy spy(&lifecycle, &AppLifecycle::backgroundChanged);
        lifecycle.setApplicationState(Qt::ApplicationInactive);
        lifecycle.setWindowVisibility(QWindow::Minimized);
        lifecycle.handleSystemEvent(SystemEvent::WillSleep);
        lifecycle.handleSystemEvent(SystemEvent::Wake);
        // The sleep is over and the application is active again, but the minimised window still
        // holds the stay open.
        lifecycle.setApplicationState(Qt::ApplicationActive);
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
        // No WillSleep came first, so the flag is false before and after; the two signals are the
        // only trace of the stay.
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
        // The state of an application with no window yet depends on the platform, so the wake
        // below is compared with this value and not with false.
        const bool startsInBackground = lifecycle.inBackground();

        events.handleHostNotification(u"willSleep"_qs);
        QVERIFY(lifecycle.inBackground());
        events.handleHostNotification(u"wake"_qs);
        QCOMPARE(lifecycle.inBackground(), startsInBackground);

        QWindow window;
        // A QWindow is hidden until show(), so watching it has to take over its current visibility
        // and not wait for the next change.
        lifecycle.watchWindow(&window);
        QVERIFY(lifecycle.inBackground()); // not shown yet
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return window.visibility() != QWindow::Hidden; }));
        // A test desktop may never give the window focus, so the state is set by hand and only the
        // visibility comes from the window.
        lifecycle.setApplicationState(Qt::ApplicationActive);
        QVERIFY(!lifecycle.inBackground());
        window.hide();
        QVERIFY(lifecycle.inBackground());
    }
};

// The watched application state and QWindow need a QGuiApplication, so a guiless main would not do
// here.
QTEST_MAIN(TestAppLifecycle)
#include "tst_app_lifecycle.moc"
