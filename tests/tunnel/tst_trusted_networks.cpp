/*
 * Checks when joining a network brings the tunnel up and when it must not. Network changes enter
 * at one of two places: a mocked NetworkManager on a private D-Bus, followed by the platform's
 * watcher, or a fixed watcher that the test sets directly. From there they reach TrustedNetworks,
 * which acts on a TunnelProvider connected to the development engine. The private bus has to be
 * running before the process first uses the system bus, and each test starts with new stores and a
 * stopped engine.
 */
#include "core/async.h"
#include "engine/quorvi_bridge.h"
#include "platform/network_watcher.h"
#include "support/devkit_engine.h"
#include "support/free_port.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/trusted_networks.h"
#include "tunnel/tunnel_config_store.h"
#include "tunnel/tunnel_provider.h"

#include <QAbstractItemModelTester>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;
using namespace std::chrono_literals;
using State = TunnelProvider::State;
using Kind = platform::NetworkIdentity::Kind;

namespace {

// The mock owns this name on the bus, so its registration also serves as the sign that the mock is
// ready.
const QString nmService = QStringLiteral("org.freedesktop.NetworkManager");
const QString nmPath = QStringLiteral("/org/freedesktop/NetworkManager");
// The mock's own control interface and the default for call(). AddConnection and the property Set
// go to standard interfaces instead and name them.
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

// A NetworkManager stand-in (python3-dbusmock's template) on a system bus of the test's own: the
// watcher talks to it exactly as to the real one.
class NetworkManagerStandIn
{
public:
    // Waits twice, because a process that has started need not have claimed its bus name yet. The
    // second wait lasts up to 10 seconds; false means that one of the two failed.
    bool start()
    {
        m_mock.setProgram(QStringLiteral("/usr/bin/python3"));
        // With --system the mock joins the system bus, whose address initTestCase() has replaced
        // in the environment that this child process inherits.
        m_mock.setArguments(
            { u"-m"_qs, u"dbusmock"_qs, u"--system"_qs, u"--template"_qs, u"networkmanager"_qs });
        // The mock's error output goes to that of the test, where the reason for a failed start
        // can be read.
        m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_mock.start();
        if (!m_mock.waitForStarted()) {
            return false;
        }
        return QTest::qWaitFor(
            [] { return QDBusConnection::systemBus().interface()->isServiceRegistered(nmService); }, 10000);
    }

    void stop()
    {
        m_mock.terminate();
        m_mock.waitForFinished();
    }

    // Ends the mock even when a failed check leaves the test early. After an explicit stop() the
    // process is already gone and the second call has nothing to do.
    ~NetworkManagerStandIn() { stop(); }

    // Blocks for up to 5 seconds. An error reply is turned into a warning and an invalid QVariant,
    // so a caller goes on with an empty path and the failure shows up at the test's next check;
    // the warning tells which method it was.
    static QVariant call(const QString &method, const QVariantList &arguments,
                         const QString &interface = mockInterface, const QString &path = nmPath)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(nmService, path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = QDBusConnection::systemBus().call(message, QDBus::Block, 5000);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            qWarning("%s: %s", qPrintable(method), qPrintable(reply.errorMessage()));
            return {};
        }
        return reply.arguments().value(0);
    }

    // The device, its access points and profiles are added once; joining makes a connection
    // active and primary.
    QString wifiDevice()
    {
        // The object path is kept after the first call, so later access points and profiles are
        // attached to the same device.
        if (m_wifi.isEmpty()) {
            m_wifi = call(u"AddWiFiDevice"_qs, { u"wlan0"_qs, u"wlan0"_qs, 100 }).toString();
        }
        return m_wifi;
    }

    QString accessPoint(const QString &ssid, const QString &hardwareAddress)
    {
        // One counter numbers access points, profiles and active connections, so names stay unique
        // when an SSID is joined twice. The first joinWifi() makes ap1, profile2 and active3, the
        // next one ap4, profile5 and active6.
        const QString name = u"ap"_qs + QString::number(++m_count);
        // D-Bus arguments are typed, and Qt takes the wire type from the C++ type: the u suffix
        // gives an unsigned 32-bit number and uchar a byte. A plain int would not match the
        // method's signature.
        return call(u"AddAccessPoint"_qs,
                    { wifiDevice(), name, ssid, hardwareAddress, 2u, 2412u, 54000u,
                      QVariant::fromValue(uchar(80)), 0u })
            .toString();
    }

    // The active connection refers to the device, the profile and the access point by object path,
    // so these have to exist first. Becoming primary comes last. Joining a known SSID again adds
    // another access point, which is how the tests roam.
    void joinWifi(const QString &ssid, const QString &hardwareAddress)
    {
        const QString point = accessPoint(ssid, hardwareAddress);
        const QString profile
            = call(u"AddWiFiConnection"_qs,
                   { wifiDevice(), u"profile"_qs + QString::number(++m_count), ssid, u""_qs })
                  .toString();
        const QString active = call(u"AddActiveConnection"_qs,
                                    { QStringList { wifiDevice() }, profile, point,
                                      u"active"_qs + QString::number(++m_count), 2u })
                                   .toString();
        setPrimary(active);
    }

    void joinWired(const QString &uuid, const QString &name)
    {
        if (m_wired.isEmpty()) {
            m_wired = call(u"AddEthernetDevice"_qs, { u"eth0"_qs, u"eth0"_qs, 100 }).toString();
        }
        // QtDBus can send this nested map only after its type is registered; registering it again
        // on a later call changes nothing.
        qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
        QMap<QString, QVariantMap> settings;
        // NetworkManager's layout for settings: the name of a section, then its keys and values.
        // The uuid is what the watcher later reports as the network's key, while the id becomes
        // its name.
        settings[u"connection"_qs]
            = QVariantMap { { u"id"_qs, name }, { u"uuid"_qs, uuid }, { u"type"_qs, u"802-3-ethernet"_qs } };
        // The method belongs to the settings object, so both the interface and the path differ
        // from the defaults. Its reply is an object path rather than plain text, hence the extra
        // step to get the path out.
        const QString profile = call(u"AddConnection"_qs, { QVariant::fromValue(settings) },
                                     u"org.freedesktop.NetworkManager.Settings"_qs,
                                     u"/org/freedesktop/NetworkManager/Settings"_qs)
                                    .value<QDBusObjectPath>()
                                    .path();
        // A wired link has no access point; "/" is how NetworkManager writes "no object".
        const QString active = call(u"AddActiveConnection"_qs,
                                    { QStringList { m_wired }, profile, u"/"_qs,
                                      u"active"_qs + QString::number(++m_count), 2u })
                                   .toString();
        setPrimary(active);
    }

    // Only the primary connection is taken away. Devices and earlier connections stay in the mock,
    // and a later join adds to them.
    void offline() { setPrimary(u"/"_qs); }

private:
    void setPrimary(const QString &path)
    {
        // The value has to travel as a D-Bus variant that contains an object path. Without the
        // QDBusVariant wrapper it would be sent as a bare path, which does not fit the signature.
        const QVariant value = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(path))));
        // The property is added once, on the first call. The Set below runs on that call too, so a
        // change goes through the standard Properties interface every time.
        if (!m_primaryAdded) {
            m_primaryAdded = true;
            call(u"AddProperty"_qs, { u"org.freedesktop.NetworkManager"_qs, u"PrimaryConnection"_qs, value });
        }
        call(u"Set"_qs, { u"org.freedesktop.NetworkManager"_qs, u"PrimaryConnection"_qs, value },
             u"org.freedesktop.DBus.Properties"_qs);
    }

    QProcess m_mock;
    QString m_wifi;
    QString m_wired;
    int m_count = 0;
    bool m_primaryAdded = false;
};

} // namespace

// Trusted networks against the development engine: which network the system reports (through a
// NetworkManager stand-in on a real bus, or set by the test), and what the tunnel does about it.
class TestTrustedNetworks : public QObject
{
    Q_OBJECT

private:
    // The bus lives from initTestCase() to cleanupTestCase() and is shared by the tests; init()
    // renews the members below it.
    QProcess m_bus;
    std::unique_ptr<MemoryPreferences> m_prefs;
    std::unique_ptr<MemorySecureStore> m_secure;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<QTcpServer> m_server;

    // Stores one configuration first, so that loadConfig() finds a server to connect to. The
    // provider is given the fixture's stores and a bare pointer to its clock, so it must be gone
    // before the next init() replaces them; as a local of the test it is.
    std::unique_ptr<TunnelProvider> makeTunnel()
    {
        TunnelConfig c;
        // The server is the local m_server, on the port the system gave it. A free port for the
        // listener keeps the test from depending on the default one, which another program may
        // hold.
        c.server = u"127.0.0.1:%1"_qs.arg(m_server->serverPort());
        c.listen = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort());
        waitBlocking(m_secure->write(tunnelkeys::savedConfigs,
                                     QString::fromUtf8(TunnelConfigStore::encodeList({ c }))));
        // Monitor and first ping are an hour away, far beyond the end of a test, so neither takes
        // part in what is checked.
        TunnelProvider::Timing t;
        t.statsInterval = 20ms;
        t.monitorInterval = 1h;
        t.firstPingDelay = 1h;
        // The resolver answers true at once, so no look-up leaves the test.
        auto tunnel = std::make_unique<TunnelProvider>(
            *m_prefs, *m_secure,
            TunnelProvider::Options { .timing = t,
                                      .resolver = []() -> QCoro::Task<bool> { co_return true; },
                                      .clock = m_clock.get() });
        waitBlocking(tunnel->loadConfig());
        return tunnel;
    }

    // Asks the engine itself, so that a Connected state can be checked against something other
    // than the provider's word. A missing value reads as false.
    static bool engineRunning() { return devkitControl().value(u"running"_qs).toBool(); }

    // The SSID is used as both key and name, so two calls that differ just in the access point
    // describe the same network.
    static platform::NetworkIdentity wifi(const QString &ssid, const QString &accessPoint)
    {
        return { Kind::WiFi, ssid, ssid, accessPoint };
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A system bus of this test's own, before anything asks for the system bus.
        m_bus.setProgram(u"dbus-daemon"_qs);
        // The session configuration lets an ordinary user own names such as NetworkManager's.
        // Without forking, the daemon stays a child that terminate() can reach, and its address is
        // printed on standard output, where it is read below.
        m_bus.setArguments({ u"--session"_qs, u"--nofork"_qs, u"--print-address=1"_qs });
        m_bus.start();
        QVERIFY2(m_bus.waitForStarted(), "dbus-daemon is needed (package dbus)");
        QVERIFY(m_bus.waitForReadyRead(5000));
        // The printed line ends in a line break, which must not become part of the address.
        const QByteArray address = m_bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Qt opens its system bus connection on first use and then keeps it, so setting the
        // variable after that would have no effect in this process.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
        QVERIFY(QDBusConnection::systemBus().isConnected());
        QVERIFY2(QFile::exists(u"/usr/lib/python3/dist-packages/dbusmock/templates/networkmanager.py"_qs),
                 "python3-dbusmock is needed (scripts/setup installs it)");
    }

    void cleanupTestCase()
    {
        m_bus.terminate();
        m_bus.waitForFinished();
    }

    void init()
    {
        m_prefs = std::make_unique<MemoryPreferences>();
        m_secure = std::make_unique<MemorySecureStore>();
        m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        m_server = std::make_unique<QTcpServer>();
        // Port 0 lets the system choose a free one; makeTunnel() asks for it with serverPort().
        QVERIFY(m_server->listen(QHostAddress::LocalHost, 0));
        // The engine outlasts a single test, so what the one before left in it has to be cleared
        // before a new tunnel is built.
        devkitControl({ { u"reset"_qs, true } });
        waitBlocking(QuorviBridge::instance().stopTunnel());
    }

    // Runs after a failed test as well, so a tunnel still up is not carried into the next one.
    void cleanup() { waitBlocking(QuorviBridge::instance().stopTunnel()); }

    // Through NetworkManager: an untrusted Wi-Fi connects; a trusted one does not; a disconnect by
    // hand holds until the network changes; a new access point under a trusted name is not
    // trusted silently; a wired network is known by its profile.
    void throughNetworkManager()
    {
        NetworkManagerStandIn manager;
        QVERIFY2(manager.start(), "the NetworkManager stand-in did not start");
        auto watcher = platform::createNetworkWatcher();
        auto tunnel = makeTunnel();
        // Declared after the tunnel and the watcher it refers to, so it is destroyed before them.
        TrustedNetworks trusted(*m_prefs, *tunnel, *watcher);
        // Checks the list model's signals and indexes through all the steps below. As a child of
        // the trusted networks it is deleted with them.
        new QAbstractItemModelTester(trusted.networks(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, &trusted);
        trusted.setSignedIn(true);
        trusted.setConnectOnUntrusted(true);
        QTRY_VERIFY(trusted.isAvailable());

        // A café's Wi-Fi.
        manager.joinWifi(u"Cafe"_qs, u"aa:00:00:00:00:01"_qs);
        QTRY_COMPARE(trusted.currentName(), u"Cafe"_qs);
        // The address was given in small letters and is reported in capitals, the form in which
        // the trusted access points are compared further down.
        QCOMPARE(watcher->current()->accessPoint, u"AA:00:00:00:00:01"_qs);
        QVERIFY(!trusted.isCurrentTrusted());
        QTRY_COMPARE(tunnel->state(), State::Connected);
        QVERIFY(engineRunning());

        // Disconnected by hand: nothing reconnects while the network stays.
        waitBlocking(tunnel->disconnect());
        manager.joinWifi(u"Cafe"_qs, u"aa:00:00:00:00:02"_qs); // roaming to another access point
        QTRY_COMPARE(watcher->current()->accessPoint, u"AA:00:00:00:00:02"_qs);
        // That nothing happens cannot be waited for, so a wrong connect is given 200 ms in which
        // to show itself.
        QTest::qWait(200);
        QCOMPARE(tunnel->state(), State::Disconnected);

        // Home, trusted while on it: joining it again connects nothing, and trust never
        // disconnects a running tunnel.
        manager.joinWifi(u"Home"_qs, u"bb:00:00:00:00:01"_qs);
        QTRY_COMPARE(trusted.currentName(), u"Home"_qs);
        QTRY_COMPARE(tunnel->state(), State::Connected); // untrusted until now
        trusted.trustCurrent();
        QVERIFY(trusted.isCurrentTrusted());
        QCOMPARE(tunnel->state(), State::Connected);
        waitBlocking(tunnel->disconnect());
        // Going offline in between makes the next join a real change of network; going from Home
        // straight to Home would be the roaming case above.
        manager.offline();
        QTRY_COMPARE(trusted.currentKind(), QString());
        manager.joinWifi(u"Home"_qs, u"bb:00:00:00:00:01"_qs);
        QTRY_COMPARE(trusted.currentName(), u"Home"_qs);
        QVERIFY(trusted.isCurrentTrusted());
        QTest::qWait(200);
        QCOMPARE(tunnel->state(), State::Disconnected);

        // The same name from an access point never seen: not trusted until the user says so.
        manager.joinWifi(u"Home"_qs, u"cc:00:00:00:00:09"_qs);
        // The name is in the trusted list, but with another access point. That is enough for the
        // network to count as untrusted and for the tunnel to connect.
        QTRY_VERIFY(trusted.isCurrentNewAccessPoint());
        QVERIFY(!trusted.isCurrentTrusted());
        QTRY_COMPARE(tunnel->state(), State::Connected);
        trusted.trustCurrent();
        QVERIFY(trusted.isCurrentTrusted());
        // Trusting the network again extends the entry that already held BB with CC, in the order
        // in which they were trusted.
        QCOMPARE(trusted.trusted().first().accessPoints,
                 (QStringList { u"BB:00:00:00:00:01"_qs, u"CC:00:00:00:00:09"_qs }));
        waitBlocking(tunnel->disconnect());

        // A wired network by its profile.
        manager.joinWired(u"0d3a6f5e-0000-4000-8000-000000000001"_qs, u"Office"_qs);
        QTRY_COMPARE(trusted.currentKind(), u"wired"_qs);
        QCOMPARE(trusted.currentName(), u"Office"_qs);
        QCOMPARE(watcher->current()->key, u"0d3a6f5e-0000-4000-8000-000000000001"_qs);
        QTRY_COMPARE(tunnel->state(), State::Connected);
    }

    // No NetworkManager on the bus: unavailable, nothing connects, nothing breaks; it is found
    // once it appears, and lost again when it goes.
    void withoutNetworkManager()
    {
        auto watcher = platform::createNetworkWatcher();
        auto tunnel = makeTunnel();
        TrustedNetworks trusted(*m_prefs, *tunnel, *watcher);
        trusted.setSignedIn(true);
        trusted.setConnectOnUntrusted(true);
        // The setting is on and the user signed in, so neither of these gates explains why the
        // tunnel stays down.
        QTest::qWait(300);
        QVERIFY(!trusted.isAvailable());
        QCOMPARE(trusted.currentKind(), QString());
        QCOMPARE(tunnel->state(), State::Disconnected);

        NetworkManagerStandIn manager;
        // Started after the watcher was made, so the watcher has to notice the name appearing;
        // looking for it at construction would not be enough.
        QVERIFY(manager.start());
        QTRY_VERIFY(trusted.isAvailable());
        manager.stop();
        QTRY_VERIFY(!trusted.isAvailable());
        QCOMPARE(trusted.currentKind(), QString());
        QCOMPARE(tunnel->state(), State::Disconnected);
    }

    // The rule's gates: only with the setting on, signed in and unlocked; a network joined while
    // locked (or signed out) connects once that ends, if it is still the network.
    void connectsOnlyWhenAllowed()
    {
        platform::FixedNetworkWatcher watcher;
        auto tunnel = makeTunnel();
        TrustedNetworks trusted(*m_prefs, *tunnel, watcher);

        // Setting off: nothing.
        trusted.setSignedIn(true);
        watcher.set(wifi(u"Cafe"_qs, u"AA"_qs));
        QTest::qWait(100);
        QCOMPARE(tunnel->state(), State::Disconnected);

        // Locked: held, then made on unlock.
        trusted.setConnectOnUntrusted(true);
        trusted.setLocked(true);
        watcher.set(wifi(u"Airport"_qs, u"BB"_qs));
        QTest::qWait(100);
        QCOMPARE(tunnel->state(), State::Disconnected);
        trusted.setLocked(false);
        QTRY_COMPARE(tunnel->state(), State::Connected);
        // Leaves the tunnel down again, so that the final check concerns the Hotel network alone.
        waitBlocking(tunnel->disconnect());

        // Signed out: held; a network left meanwhile is forgotten.
        trusted.setSignedIn(false);
        // Hotel is joined and left while signed out. If just the fact of a join were remembered,
        // signing in would connect with no network there.
        watcher.set(wifi(u"Hotel"_qs, u"CC"_qs));
        watcher.set(std::nullopt);
        trusted.setSignedIn(true);
        QTest::qWait(100);
        QCOMPARE(tunnel->state(), State::Disconnected);
    }

    // The list and the switch survive a restart; a stored entry that cannot be read is skipped.
    void stateSurvivesARestart()
    {
        platform::FixedNetworkWatcher watcher;
        auto tunnel = makeTunnel();
        {
            // The inner scope ends the first object before the second is built, so the second can
            // know the list only from the preferences.
            TrustedNetworks trusted(*m_prefs, *tunnel, watcher);
            trusted.setConnectOnUntrusted(true);
            watcher.set(wifi(u"Home"_qs, u"AA"_qs));
            trusted.trustCurrent();
            watcher.set(platform::NetworkIdentity { Kind::Wired, u"uuid-1"_qs, u"Office"_qs, {} });
            trusted.trustCurrent();
        }
        QString stored = m_prefs->getString(trustkeys::trustedNetworks).value();
        // The text is a JSON array, so position 1 lies right after its opening bracket. The entry
        // of unknown kind comes first and its comma joins it to the two real ones.
        stored.insert(1, u"{\"kind\":\"moon\",\"key\":\"x\"},"_qs);
        m_prefs->setString(trustkeys::trustedNetworks, stored);

        TrustedNetworks again(*m_prefs, *tunnel, watcher);
        QVERIFY(again.connectOnUntrusted());
        // Two and not three: the unreadable entry is dropped without taking those behind it along.
        QCOMPARE(again.networks()->count(), 2);
        // The watcher still reports Office, the network set last before the restart.
        QVERIFY(again.isCurrentTrusted());
        QCOMPARE(again.trusted().first().name, u"Home"_qs);
        QCOMPARE(again.trusted().first().accessPoints, QStringList { u"AA"_qs });
        // Index 0 is Home, so the entry left over must be the wired one.
        again.untrust(0);
        QCOMPARE(again.networks()->count(), 1);
        QCOMPARE(again.trusted().first().kind, Kind::Wired);
    }
};

QTEST_GUILESS_MAIN(TestTrustedNetworks)
#include "tst_trusted_networks.moc"
