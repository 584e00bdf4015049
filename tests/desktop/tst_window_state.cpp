/*
 * Tests how a window's place is remembered and brought back. Two table-driven tests cover the
 * plain functions, one fitting a saved rectangle onto the present screens and one reading a
 * rectangle from text. The others run a keeper against preferences held in memory, where the
 * stored values are the link between one run and the next. Screens are passed in as rectangles, so
 * the expected places do not depend on the machine's own displays.
 */
#include "desktop/window_state.h"
#include "support/memory_preferences.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

using namespace quorvi;
using namespace quorvi::desktop;

// QTest accepts as a column only a type known to Qt's meta-type system, and the rect column below
// holds an optional.
Q_DECLARE_METATYPE(std::optional<QRect>)

class TestWindowState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Where a saved window goes when the screens have changed since.
    void placeOnScreens_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("placed");
        // A 1920×1080 primary with a 40 px panel at the bottom; a second 2560×1440 to its right,
        // a third 1280×1024 to its left.
        const QRect primary(0, 0, 1920, 1040);
        const QRect right(1920, 0, 2560, 1440);
        const QRect left(-1280, 0, 1280, 1024);

        QTest::newRow("unchanged screens")
            << QRect(100, 80, 1000, 680) << QList<QRect> { primary, right } << QRect(100, 80, 1000, 680);
        QTest::newRow("on the second screen")
            << QRect(2200, 300, 1000, 680) << QList<QRect> { primary, right } << QRect(2200, 300, 1000, 680);
        QTest::newRow("across two screens")
            << QRect(1500, 100, 1000, 680) << QList<QRect> { primary, right } << QRect(1500, 100, 1000, 680);
        // The size is kept and the window is moved just far enough: 1920 - 1000 gives x = 920,
        // while y = 300 already fits.
        QTest::newRow("second screen removed")
            << QRect(2200, 300, 1000, 680) << QList<QRect> { primary } << QRect(920, 300, 1000, 680);
        // 1600×1000 exceeds the screen both ways, so the size is cut to 1280×720, which leaves 0,0
        // as the one place that fits.
        QTest::newRow("resolution smaller")
            << QRect(200, 100, 1600, 1000) << QList<QRect> { QRect(0, 0, 1280, 720) }
            << QRect(0, 0, 1280, 720);
        QTest::newRow("negative, left screen there")
            << QRect(-1100, 50, 1000, 680) << QList<QRect> { primary, left } << QRect(-1100, 50, 1000, 680);
        QTest::newRow("negative, left screen gone")
            << QRect(-1100, 50, 1000, 680) << QList<QRect> { primary } << QRect(0, 50, 1000, 680);
        QTest::newRow("above the top")
            << QRect(300, -500, 1000, 680) << QList<QRect> { primary } << QRect(300, 0, 1000, 680);
        // The usable height ends above the panel: 1040 - 680 gives y = 360.
        QTest::newRow("under the panel")
            << QRect(300, 500, 1000, 680) << QList<QRect> { primary } << QRect(300, 360, 1000, 680);
        // A rectangle that touches no screen goes to the first one in the list, not to the nearer
        // second one: 1920 - 1000 = 920 and 1040 - 680 = 360.
        QTest::newRow("far away") << QRect(90000, 90000, 1000, 680) << QList<QRect> { primary, right }
                                  << QRect(920, 360, 1000, 680);
        // The minimum of 360×520 wins over the screen's 320×480, so the window reaches 40 px past
        // the right and bottom edges.
        QTest::newRow("screen smaller than the minimum")
            << QRect(0, 0, 1000, 680) << QList<QRect> { QRect(0, 0, 320, 480) } << QRect(0, 0, 360, 520);
    }

    void placeOnScreens()
    {
        QFETCH(QRect, saved);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, placed);
        // The namespace has to be written out, because inside this class the bare name means the
        // test slot.
        QCOMPARE(desktop::placeOnScreens(saved, screens, QSize(360, 520)), placed);
    }

    void parseGeometry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QRect>>("rect");
        QTest::newRow("plain") << QStringLiteral("10,20,1000,680")
                               << std::optional<QRect>(QRect(10, 20, 1000, 680));
        // A minus sign is fine in the position, as for a screen left of the primary, but not in
        // the size, as the next rows show.
        QTest::newRow("negative position")
            << QStringLiteral("-1280,-5,800,600") << std::optional<QRect>(QRect(-1280, -5, 800, 600));
        QTest::newRow("zero width") << QStringLiteral("10,20,0,680") << std::optional<QRect>();
        QTest::newRow("negative height") << QStringLiteral("10,20,100,-1") << std::optional<QRect>();
        QTest::newRow("three numbers") << QStringLiteral("10,20,100") << std::optional<QRect>();
        QTest::newRow("words") << QStringLiteral("left,top,wide,tall") << std::optional<QRect>();
        // The text is well formed and positive, so this row needs an upper bound on the size.
        QTest::newRow("absurd size") << QStringLiteral("0,0,99999999,10") << std::optional<QRect>();
        QTest::newRow("empty") << QString() << std::optional<QRect>();
    }

    void parseGeometry()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QRect>, rect);
        QCOMPARE(desktop::parseGeometry(text), rect);
    }

    // Size, position and the maximised state come back in the next run, pulled onto the screens.
    void savedAndRestored()
    {
        MemoryPreferences preferences;
        {
            QWindow window;
            window.setGeometry(120, 90, 900, 640);
            WindowStateKeeper keeper(preferences);
            // Nothing is stored yet, so the window keeps the geometry it was given above.
            keeper.attach(&window, { QRect(0, 0, 1920, 1080) });
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.setGeometry(150, 100, 1100, 700);
            QTest::qWait(20); // the window system's answer
            window.setWindowStates(Qt::WindowMaximized);
            QTest::qWait(20);
            window.hide(); // hiding saves at once
        }
        // The stored rectangle is the one from before maximising. Saving the maximised size
        // instead would leave nothing to return to when the window is restored.
        QCOMPARE(preferences.getString(windowkeys::geometry),
                 std::optional<QString>(QStringLiteral("150,100,1100,700")));
        QCOMPARE(preferences.getBool(windowkeys::maximized), std::optional<bool>(true));

        // The next run, on a smaller screen.
        QWindow window;
        WindowStateKeeper keeper(preferences);
        // 1100×700 is larger than 1024×600, so both sides are cut and the window lands at 0,0. The
        // maximised state is put back on top of that.
        keeper.attach(&window, { QRect(0, 0, 1024, 600) });
        QCOMPARE(window.geometry(), QRect(0, 0, 1024, 600));
        QVERIFY(window.windowStates().testFlag(Qt::WindowMaximized));
    }

    // Damaged stored values fall back to the window's own size and place.
    void damagedValuesAreIgnored()
    {
        MemoryPreferences preferences;
        preferences.setRaw(windowkeys::geometry, QStringLiteral("a,b,c,d"));
        preferences.setRaw(windowkeys::maximized, QStringLiteral("very"));
        // Unlike the two values above this is a number, yet it must come back as tab 0.
        preferences.setRaw(windowkeys::lastTab, 42);
        QWindow window;
        window.setGeometry(10, 10, 800, 600);
        WindowStateKeeper keeper(preferences);
        keeper.attach(&window, { QRect(0, 0, 1920, 1080) });
        QCOMPARE(window.geometry(), QRect(10, 10, 800, 600));
        QVERIFY(!window.windowStates().testFlag(Qt::WindowMaximized));
        QCOMPARE(keeper.takeRestoredTab(), 0);
    }
};

QTEST_MAIN(TestWindowState)
#include "tst_window_state.moc"
