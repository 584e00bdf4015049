/*
 * Drives a tunnel through courses of connect, disconnect and refused start, and compares the
 * notifications that a recording D-Bus service receives with the expected ones. Tunnel changes
 * reach TunnelNotifications, which asks its callbacks whether the window is in front and whether
 * the app is locked, and hands the text to FreedesktopNotifier; the fake server stores each call.
 * The tests start the server first, load the configuration, and attach TunnelNotifications before
 * the first connect, so that the whole course is observed. The texts depend on the language, which
 * a LocaleProvider held by the test class sets.
 */
#include "desktop/tunnel_notifications.h"
#include "desktop_fixture.h"
#include "fake_dbus_services.h"
#include "l10n/locale_provider.h"
#include "platform/linux/freedesktop_notifier.h"
#include "support/memory_preferences.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using namespace quorvi::desktop;
using State = TunnelProvider::State;

// Notifications as the desktop's notification service receives them (a recording server on the
// test's private session bus), for what the tunnel does while the window is not in front.
class TestNotifications : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryPreferences> m_localePreferences;
    // Not read by the tests: having it alive is what selects the language. Declared after the
    // preferences it is built from, so that it is destroyed before them.
    std::unique_ptr<LocaleProvider> m_locale;

    void useLanguage(const QString &code)
    {
        // The old provider goes first, because the next statement destroys the preferences object
        // it was built on.
        m_locale.reset();
        m_localePreferences
            = std::make_unique<MemoryPreferences>(QVariantMap { { QStringLiteral("locale"), code } });
        m_locale = std::make_unique<LocaleProvider>(*m_localePreferences);
    }

    // Summaries in the order received, so a comparison checks the order and the number of
    // notifications as well as their text.
    static QStringList titles(const FakeNotificationServer &server)
    {
        QStringList list;
        for (const auto &call : server.calls) {
            list.append(call.summary);
        }
        return list;
    }

private Q_SLOTS:
    // Runs before each row, so English is restored even after a test that switched to another
    // language.
    void init() { useLanguage(QStringLiteral("en")); }

    void cleanup() { m_locale.reset(); }

    // What is said for each course of events, and when nothing is: the window in front, a plain
    // disconnect, the user's own refused verification.
    void tunnelEvents_data()
    {
        // The course is a comma-separated list of steps run from left to right. "refuse" does
        // nothing visible by itself; it prepares the failure of the connect that follows.
        QTest::addColumn<QString>("course");
        QTest::addColumn<bool>("killSwitch");
        QTest::addColumn<bool>("inFront");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("connected while away")
            << QStringLiteral("connect") << false << false << QStringList { QStringLiteral("Connected") };
        QTest::newRow("connected in front") << QStringLiteral("connect") << false << true << QStringList {};
        QTest::newRow("plain disconnect") << QStringLiteral("connect,disconnect") << false << false
                                          << QStringList { QStringLiteral("Connected") };
        // Compare with the row above: the same course gives a second notification only because
        // traffic is now blocked after the disconnect.
        QTest::newRow("disconnect with kill switch")
            << QStringLiteral("connect,disconnect") << true << false
            << QStringList { QStringLiteral("Connected"), QStringLiteral("Kill Switch engaged") };
        QTest::newRow("refused connect") << QStringLiteral("refuse,connect") << false << false
                                         << QStringList { QStringLiteral("Couldn't connect") };
        QTest::newRow("refused connect in front")
            << QStringLiteral("refuse,connect") << false << true << QStringList {};
        // Still one notification: that the kill switch blocks traffic is said in its body, which
        // tunnelEvents checks, not in a second title.
        QTest::newRow("refused with kill switch") << QStringLiteral("refuse,connect") << true << false
                                                  << QStringList { QStringLiteral("Couldn't connect") };
    }

    void tunnelEvents()
    {
        QFETCH(QString, course);
        QFETCH(bool, killSwitch);
        QFETCH(bool, inFront);
        QFETCH(QStringList, expected);
        FakeNotificationServer server(QStringLiteral("notifications"));
        TunnelFixture fixture;
        waitBlocking(fixture.tunnel->loadConfig());
        FreedesktopNotifier notifier;
        // The kill switch is turned on in the window (in front): that change says nothing.
        bool front = true;
        // The callback holds a reference to front, so assigning the variable later changes what
        // the running object sees. The variable is declared first and therefore outlives it.
        TunnelNotifications notifications(*fixture.tunnel, notifier, [&front] { return front; });
        if (killSwitch) {
            waitBlocking(fixture.tunnel->setKillSwitch(true));
        }
        // Only now does the row's value apply; with the window away any earlier, turning on the
        // kill switch could add a notification of its own.
        front = inFront;
        for (const QString &step : course.split(u',')) {
            if (step == u"refuse") {
                devkitControl({ { QStringLiteral("start_error"), QStringLiteral("handshake refused") } });
            } else if (step == u"connect") {
                waitBlocking(fixture.tunnel->connect());
            } else if (step == u"disconnect") {
                waitBlocking(fixture.tunnel->disconnect());
            }
        }
        // Some rows expect nothing, so there is no event to wait for. The fixed pause gives an
        // unwanted notification time to arrive and fail the comparison.
        QTest::qWait(100);
        QCOMPARE(titles(server), expected);
        for (const auto &call : server.calls) {
            QCOMPARE(call.appName, QStringLiteral("Quorvi"));
            QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("quorvi"));
        }
        // value(0) gives a default string for an empty list where first() would fail, so rows that
        // expect nothing skip both body checks.
        if (expected.value(0) == u"Connected") {
            QCOMPARE(server.calls.first().body, QStringLiteral("Your traffic now goes through 127.0.0.1."));
        }
        if (expected.value(0) == u"Couldn't connect") {
            QVERIFY(server.calls.first().body.contains(QStringLiteral("handshake refused")));
            // Checked in both directions: the sentence must be there with the kill switch on and
            // absent with it off.
            QCOMPARE(server.calls.first().body.contains(QStringLiteral("Kill Switch blocks")), killSwitch);
        }
    }

    // Behind the lock a notification names no server and repeats no engine text (which may name
    // it); a body is escaped for a service that reads markup, and sent as written to one that does
    // not.
    void lockedAndMarkup_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("body");
        // Has to stay the same text as the start_error set in lockedAndMarkup, since the plain
        // service is expected to receive it unchanged.
        const QString fault = QStringLiteral("handshake <b>refused</b> by <img src=\"x\"> & co");
        QTest::newRow("connected") << QStringLiteral("connect") << false << false
                                   << QStringLiteral("Your traffic now goes through 127.0.0.1.");
        QTest::newRow("connected, locked") << QStringLiteral("connect") << true << true
                                           << QStringLiteral("Your traffic now goes through the VPN.");
        // Each special character is replaced exactly once: "& co" arrives as "&amp; co". Escaping
        // twice would give "&amp;amp; co" and fail.
        QTest::newRow("engine error to a markup service")
            << QStringLiteral("refuse,connect") << false << true
            << QStringLiteral("Could not connect: handshake &lt;b&gt;refused&lt;/b&gt; by &lt;img "
                              "src=&quot;x&quot;&gt; &amp; co");
        QTest::newRow("engine error to a plain service") << QStringLiteral("refuse,connect") << false << false
                                                         << QStringLiteral("Could not connect: ") + fault;
        QTest::newRow("engine error, locked") << QStringLiteral("refuse,connect") << true << false
                                              << QStringLiteral("Unlock Quorvi to see the details.");
    }

    void lockedAndMarkup()
    {
        QFETCH(QString, course);
        QFETCH(bool, locked);
        QFETCH(bool, markup);
        QFETCH(QString, body);
        FakeNotificationServer server(QStringLiteral("notifications"));
        if (markup) {
            // Added before the notifier exists, so that it finds the capability whenever it asks
            // the service.
            server.capabilities.append(QStringLiteral("body-markup"));
        }
        TunnelFixture fixture;
        waitBlocking(fixture.tunnel->loadConfig());
        FreedesktopNotifier notifier;
        // The window counts as away throughout. The last callback reports the lock; the other
        // tests leave it at its default.
        TunnelNotifications notifications(
            *fixture.tunnel, notifier, [] { return false; }, [locked] { return locked; });
        for (const QString &step : course.split(u',')) {
            if (step == u"refuse") {
                devkitControl({ { QStringLiteral("start_error"),
                                  QStringLiteral("handshake <b>refused</b> by <img src=\"x\"> & co") } });
            } else {
                waitBlocking(fixture.tunnel->connect());
            }
        }
        // Waits for the notification itself instead of a fixed time, as each of these rows
        // produces exactly one.
        QVERIFY(QTest::qWaitFor([&] { return server.calls.size() == 1; }, 3000));
        QCOMPARE(server.calls.first().body, body);
    }

    // In the interface language; each one replaces the one before; a click opens the window.
    void languageReplacementAndClick()
    {
        useLanguage(QStringLiteral("ru"));
        FakeNotificationServer server(QStringLiteral("notifications"));
        FreedesktopNotifier notifier;
        QSignalSpy activated(&notifier, &Notifier::activated);
        TunnelFixture fixture;
        waitBlocking(fixture.tunnel->loadConfig());
        TunnelNotifications notifications(*fixture.tunnel, notifier, [] { return false; });
        waitBlocking(fixture.tunnel->connect());
        QVERIFY(QTest::qWaitFor([&] { return server.calls.size() == 1; }, 3000));
        // The server has recorded the call, but its reply with the new id may still be under way.
        // The notifier needs that id to replace this notification with the next one.
        QTest::qWait(50);
        // Set while still connected: it takes effect at the next start. The disconnect between
        // them says nothing, as the kill switch is off, so the second notification is the failed
        // connect.
        devkitControl({ { QStringLiteral("start_error"), QStringLiteral("handshake refused") } });
        waitBlocking(fixture.tunnel->disconnect());
        waitBlocking(fixture.tunnel->connect());
        QVERIFY(QTest::qWaitFor([&] { return server.calls.size() == 2; }, 3000));
        QCOMPARE(titles(server),
                 (QStringList { QStringLiteral("Подключено"), QStringLiteral("Не удалось подключиться") }));
        // Zero means that nothing is replaced. The id 101 on the next line is the one the server
        // gave the first notification.
        QCOMPARE(server.calls.at(0).replacesId, 0u);
        QCOMPARE(server.calls.at(1).replacesId, 101u);
        // In the desktop notification protocol the action "default" is the one invoked by a click
        // on the notification itself.
        QCOMPARE(server.calls.at(1).actions.value(0), QStringLiteral("default"));

        // The service's click signal reaches all listeners on the bus, so the notifier has to
        // compare ids and ignore the ones it did not get itself.
        server.click(42); // someone else's
        server.click(101);
        QVERIFY(QTest::qWaitFor([&] { return activated.size() == 1; }, 3000));
        // A second activation, caused by the foreign id, would show up during this pause and break
        // the count of one.
        QTest::qWait(50);
        QCOMPARE(activated.size(), 1);
    }

    // No notification service on the bus: nothing breaks and nothing is retried in a loop.
    void withoutAService()
    {
        // No fake server is created here, so the call has no receiver. The pause below keeps the
        // notifier alive long enough for an error reply to be handled.
        FreedesktopNotifier notifier;
        notifier.notify(QStringLiteral("title"), QStringLiteral("body"));
        QTest::qWait(100);
    }
};

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
