/*
 * Runs the platform's system theme source against a private D-Bus daemon on which a fake desktop
 * portal answers. The setup starts the daemon, puts its address into the environment, exports the
 * fake on a second connection named "portal" and only then creates the source; the teardown goes
 * the other way round. Tests steer the fake through its public fields, or send a signal over its
 * connection, and compare what the source reads or announces. They share one bus, one fake and one
 * source, and the last test gives up the portal's service name without taking it back, so it has
 * to stay last.
 */
#include "core/async.h"
#include "platform/system_theme.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace quorvi;
using platform::Brightness;

// Lets the enum travel in a QVariant, as test data columns do. The macro belongs at global scope,
// hence the full name.
Q_DECLARE_METATYPE(quorvi::platform::Brightness)

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");
} // namespace

// The desktop portal's settings, as far as the colour scheme goes.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // A QVariant rather than a uint, so that a row can also serve a text. The unsigned literal
    // matters: Qt marshals it as D-Bus type "u".
    QVariant scheme = 0u;
    // xdg-desktop-portal's Read wraps the value in a second variant; some implementations do not.
    bool nested = true;

public Q_SLOTS:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        if (nameSpace != appearance || key != colorScheme) {
            // sendErrorReply marks the call as answered, so the empty value returned below is not
            // sent as a second reply.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("no such setting"));
            return {};
        }
        // With scheme 1u the caller gets variant(variant(1)) when nested is set and variant(1)
        // otherwise.
        return nested ? QDBusVariant(QVariant::fromValue(QDBusVariant(scheme))) : QDBusVariant(scheme);
    }
};

class TestPortalTheme : public QObject
{
    Q_OBJECT

private:
    QProcess m_daemon;
    FakePortal m_portal;
    // Stays null when the setup skips for want of dbus-daemon; the reset in the teardown accepts
    // that.
    std::unique_ptr<platform::SystemThemeSource> m_source;

    // Looks up the connection that initTestCase opened under this name; it does not open a new
    // one.
    QDBusConnection portalBus() { return QDBusConnection(QStringLiteral("portal")); }

    void sendSettingChanged(const QString &nameSpace, const QString &key, uint value)
    {
        QDBusMessage signal
            = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        // The wrapper makes the last argument a D-Bus variant, so the signal carries two strings
        // and a variant.
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
        // A failure here returns from this helper only; the calling test is marked as failed but
        // runs on.
        QVERIFY(portalBus().send(signal));
    }

private Q_SLOTS:
    // A private bus stands in for the session bus; the portal is an object on its own connection.
    void initTestCase()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) {
            QSKIP("dbus-daemon is not installed");
        }
        // With --nofork the daemon stays this process's child, so terminate() reaches it later.
        // --print-address=1 writes the address to standard output, where readLine() below picks it
        // up.
        m_daemon.start(
            program,
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
        QVERIFY(m_daemon.waitForStarted());
        QVERIFY(m_daemon.waitForReadyRead(10'000));
        const QByteArray address = m_daemon.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Taken by the first use of the session bus in this process, which is the source's.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        // A named connection separate from the session bus one, so calls from the source really
        // pass through the daemon.
        QDBusConnection bus
            = QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("portal"));
        QVERIFY(bus.isConnected());
        // The object is exported before the name is claimed, so whoever sees the name finds the
        // object behind it.
        QVERIFY(bus.registerObject(portalPath, &m_portal, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(portalService));
        m_source = platform::createSystemThemeSource();
    }

    void cleanupTestCase()
    {
        // The source goes first, while the bus it may still be using is up.
        m_source.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    void readsTheColourScheme_data()
    {
        QTest::addColumn<QVariant>("scheme");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<Brightness>("expected");
        QTest::newRow("1 is dark") << QVariant(1u) << true << Brightness::Dark;
        QTest::newRow("2 is light") << QVariant(2u) << true << Brightness::Light;
        QTest::newRow("0, no preference") << QVariant(0u) << true << Brightness::Unknown;
        QTest::newRow("an unknown number") << QVariant(7u) << true << Brightness::Unknown;
        QTest::newRow("one variant only") << QVariant(1u) << false << Brightness::Dark;
        // A value of the wrong type is still a completed reading: the optional must be filled,
        // with Unknown inside.
        QTest::newRow("not a number") << QVariant(QStringLiteral("dark")) << true << Brightness::Unknown;
    }

    void readsTheColourScheme()
    {
        QFETCH(QVariant, scheme);
        QFETCH(bool, nested);
        QFETCH(Brightness, expected);
        m_portal.scheme = scheme;
        m_portal.nested = nested;
        // The fake's slot runs on this thread, so its answer depends on events being processed
        // during the wait.
        const std::optional<Brightness> reading = waitBlocking(m_source->read());
        QVERIFY(reading.has_value());
        QCOMPARE(*reading, expected);
    }

    // Only a change of the colour scheme, from the portal, asks for a new reading.
    void announcesChanges()
    {
        QSignalSpy announced(m_source.get(), &platform::SystemThemeSource::changeAnnounced);
        // The unrelated setting goes out first on the same connection, so the bus delivers it
        // ahead of the colour scheme change.
        sendSettingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("font-name"), 1);
        sendSettingChanged(appearance, colorScheme, 1);
        QVERIFY(announced.wait(10'000));
        QCOMPARE(announced.size(), 1);
    }

    // Without a portal on the bus the setting is simply unknown.
    void withoutAPortalTheSettingIsUnknown()
    {
        QVERIFY(portalBus().unregisterService(portalService));
        // The fake would answer dark if it were still reached, so the Unknown expected below
        // cannot come from it.
        m_portal.scheme = 1u;
        const std::optional<Brightness> reading = waitBlocking(m_source->read());
        QVERIFY(reading.has_value());
        QCOMPARE(*reading, Brightness::Unknown);
    }
};

QTEST_GUILESS_MAIN(TestPortalTheme)
#include "tst_portal_theme.moc"
