#include "account/account_session.h"
#include "account/user_agent.h"
#include "e2e_client.h"
#include "engine/quorvi_ffi.h"
#include "platform/system_event_service.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"

#include <QDir>
#include <QFile>

using namespace e2e;
using devkit::testing::ServiceFixture;
using State = TunnelProvider::State;

namespace {

// What the secure store and the preferences hold, to compare before and after a fault.
struct Stores
{
    QHash<QString, QString> secure;
    QVariantMap preferences;
    bool operator==(const Stores &) const = default;
};

Stores snapshot(const MemorySecureStore &secure, const MemoryPreferences &preferences)
{
    return { secure.values(), preferences.values() };
}

// The configurations the secure store holds, decoded: what the next start of the client would load.
QList<TunnelConfig> storedConfigs(const MemorySecureStore &secure)
{
    return TunnelConfigStore::decodeList(secure.values().value(tunnelkeys::savedConfigs));
}

// The text of the notice at the bottom of the window.
QString noticeText(const Client &client)
{
    auto *bubble = qobject_cast<QQuickItem *>(client.shown("noticeBubble"));
    const QList<QQuickItem *> children = bubble ? bubble->childItems() : QList<QQuickItem *>();
    for (QQuickItem *child : children) {
        if (child->property("text").isValid()) {
            return child->property("text").toString();
        }
    }
    return {};
}

QString keysOf(const Stores &stores)
{
    return QStringList(stores.secure.keys()).join(u',') + u" | "_qs
        + QStringList(stores.preferences.keys()).join(u',');
}

} // namespace

// The client's window against the development account service and engine while one of them, the
// stores or the system misbehaves. Each case checks what the screen says, that the power button
// brings the tunnel up again afterwards, and that the stores still hold what they held.
class TestFaultInjection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    void init() { devkitControl({ { u"reset"_qs, true } }); }

    void cleanup()
    {
        devkitControl({ { u"reset"_qs, true } });
        QuorviFFI::setSearchForTesting(QuorviFFI::libraryFileName(), QCoreApplication::applicationDirPath());
    }

    void engineFaults_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("libraryMissing");
        QTest::addColumn<QString>("expected");

        QTest::newRow("start hangs past the time-out")
            << QJsonObject { { u"start_delay_ms"_qs, 2500 } } << false
            << u"The tunnel did not start within 0.5 s."_qs;
        QTest::newRow("engine refuses the start")
            << QJsonObject { { u"start_error"_qs, u"the server refused the handshake"_qs } } << false
            << u"Could not connect: the server refused the handshake"_qs;
        // Plain words; the loader's own (the file it looked for and why it failed) stay in the log.
        QTest::newRow("engine library missing")
            << QJsonObject() << true
            << u"Quorvi's VPN engine is missing or damaged. Reinstall Quorvi to repair it."_qs;
    }

    void engineFaults()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, libraryMissing);
        QFETCH(QString, expected);

        ServiceFixture service;
        MemoryPreferences preferences;
        MemorySecureStore secure;
        Setup setup;
        setup.timing.startTimeout = 500ms;
        Client client(service.baseUrl(), preferences, secure, setup);
        QVERIFY(client.open());
        QVERIFY(client.signUpToMainScreen(u"engine.faults@example.com"_qs, u"correct horse battery"_qs));
        QTRY_COMPARE(client.text("statusText"), u"Not connected"_qs);
        QTRY_VERIFY(secure.values().contains(tunnelkeys::savedConfigs));
        const Stores before = snapshot(secure, preferences);

        QTemporaryDir empty;
        if (libraryMissing) {
            QuorviFFI::setSearchForTesting(QuorviFFI::libraryFileName(), empty.path());
        } else {
            devkitControl(fault);
        }
        client.click("powerButton");
        QTRY_COMPARE_WITH_TIMEOUT(client.text("errorText"), expected, 10000);
        QVERIFY(client.visible("errorText"));
        QCOMPARE(client.tunnel->state(), State::Error);

        // The fault goes away; the power button works again.
        devkitControl({ { u"reset"_qs, true } });
        QuorviFFI::setSearchForTesting(QuorviFFI::libraryFileName(), QCoreApplication::applicationDirPath());
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        QCOMPARE(client.text("errorText"), QString());
        QTRY_VERIFY(devkitControl().value(u"running"_qs).toBool());
        // A start that hung and finished late does not take the tunnel down under the new one.
        QTest::qWait(libraryMissing ? 0 : 2500);
        QCOMPARE(client.tunnel->state(), State::Connected);
        QVERIFY(devkitControl().value(u"running"_qs).toBool());
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));
        QCOMPARE(devkitControl().value(u"running"_qs).toBool(), false);

        const Stores after = snapshot(secure, preferences);
        QVERIFY2(after == before, qPrintable(keysOf(after)));
        QCOMPARE(storedConfigs(secure), client.tunnel->servers().configs());
    }

    void serviceFaults_data()
    {
        QTest::addColumn<QJsonObject>("plan");
        QTest::addColumn<QString>("expected");

        QTest::newRow("500") << QJsonObject { { u"mode"_qs, u"status"_qs } }
                             << u"Server error. Please try again in a moment."_qs;
        QTest::newRow("503") << QJsonObject { { u"mode"_qs, u"status"_qs }, { u"status"_qs, 503 } }
                             << u"Server error. Please try again in a moment."_qs;
        QTest::newRow("no answer in time")
            << QJsonObject { { u"mode"_qs, u"stall"_qs }, { u"stall_ms"_qs, 5000 } }
            << u"Can't reach the server. Check your connection."_qs;
        QTest::newRow("garbage") << QJsonObject { { u"mode"_qs, u"garbage"_qs } }
                                 << u"Server error. Please try again in a moment."_qs;
    }

    // The service fails the sign-up, then a configuration refresh while connected.
    void serviceFaults()
    {
        QFETCH(QJsonObject, plan);
        QFETCH(QString, expected);

        ServiceFixture service;
        MemoryPreferences preferences;
        MemorySecureStore secure;
        Setup setup;
        setup.requestTimeout = 1s;
        Client client(service.baseUrl(), preferences, secure, setup);
        QVERIFY(client.open());
        QTRY_VERIFY(find(client.window, "loginScreen"));
        const Stores empty = snapshot(secure, preferences);

        QJsonObject signUpFault = plan;
        signUpFault.insert(u"path"_qs, u"/v1/auth/register"_qs);
        armServiceFault(service, signUpFault);
        client.signUp(u"service.faults@example.com"_qs, u"correct horse battery"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(client.text("loginError"), expected, 10000);
        QVERIFY(client.visible("loginError"));
        QVERIFY(!client.account.isSignedIn());
        QCOMPARE(snapshot(secure, preferences).secure, empty.secure);

        // The same form again: the service answers now.
        client.click("signup-submit");
        QTRY_VERIFY_WITH_TIMEOUT(find(client.window, "mainScreen") && client.tunnel->servers().count() > 0,
                                 15000);
        QTRY_VERIFY(secure.values().contains(tunnelkeys::savedConfigs));
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY(secure.values().value(accountkeys::session).contains(client.account.session()->refreshToken));

        // A refresh of the account's configuration fails while connected: the servers and the
        // connection stay as they are.
        const Stores connected = snapshot(secure, preferences);
        const QList<TunnelConfig> servers = client.tunnel->servers().configs();
        QJsonObject refreshFault = plan;
        refreshFault.insert(u"path"_qs, u"/v1/me/config"_qs);
        const int served = servedServiceFaults(service);
        armServiceFault(service, refreshFault);
        client.account.requestConfigRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(servedServiceFaults(service), served + 1, 5000);
        QTest::qWait(plan.value(u"mode"_qs).toString() == u"stall"_qs
                         ? 1500
                         : 300); // the client's handling of the answer
        QCOMPARE(client.tunnel->servers().configs(), servers);
        QCOMPARE(client.tunnel->state(), State::Connected);
        QCOMPARE(client.text("errorText"), QString());
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));
        const Stores after = snapshot(secure, preferences);
        QCOMPARE(after.secure, connected.secure);
        QCOMPARE(storedConfigs(secure), servers);
    }

    // The secure store refuses every write (a locked or broken keychain): the sign-in holds for this
    // run and says so, the tunnel still connects, and nothing half-written is left behind.
    void secureStoreRefusesWrites()
    {
        ServiceFixture service;
        MemoryPreferences preferences;
        MemorySecureStore secure;
        secure.setFailWrites(true);
        Client client(service.baseUrl(), preferences, secure);
        QVERIFY(client.open());
        QVERIFY(client.signUpToMainScreen(u"no.keychain@example.com"_qs, u"correct horse battery"_qs));
        QTRY_VERIFY(client.visible("sessionNotRememberedDialog"));
        QCOMPARE(
            client.text("sessionNotRememberedDialog"),
            u"The secure store refused to keep the sign-in: you will have to sign in again at the next start."_qs);
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        QCOMPARE(secure.values(), (QHash<QString, QString>()));
        for (auto it = preferences.values().cbegin(); it != preferences.values().cend(); ++it) {
            QVERIFY2(!it.value().toString().contains(client.account.session()->refreshToken),
                     qPrintable(it.key()));
        }
    }

    // The folder of the preferences file stops being writable while the client runs: the client goes
    // on (sign-up, connect, a changed setting) and the file keeps exactly what it held.
    void preferencesBecomeUnwritable()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(u"conf"_qs);
        const QString file = folder + u"/quorvi.ini"_qs;
        {
            SettingsPreferences seed(file);
            seed.setString(u"dns_upstream"_qs, u"9.9.9.9:53"_qs);
            seed.setBool(u"disable_ipv6"_qs, false);
            seed.setString(u"locale"_qs, u"en"_qs);
        }
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray seeded = original.readAll();
        original.close();

        ServiceFixture service;
        SettingsPreferences preferences(file);
        MemorySecureStore secure;
        Client client(service.baseUrl(), preferences, secure);
        QCOMPARE(client.tunnel->settings().dnsUpstream(), u"9.9.9.9:53"_qs);
        // Writes fail from here on: the folder is set aside and a plain file stands in its place.
        QVERIFY(QDir().rename(folder, folder + u".away"_qs));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(StoreError, preferences.setBool(u"probe"_qs, true));

        QVERIFY(client.open());
        QVERIFY(client.signUpToMainScreen(u"read.only@example.com"_qs, u"correct horse battery"_qs));
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        // The kill switch turned on in the settings tab: on for this run, and the user is told it
        // will not last.
        find<QObject>(client.window, "mainNav")->setProperty("currentTab", 3); // the settings tab
        QTRY_VERIFY(client.visible("killSwitchRow"));
        client.click("killSwitchRow");
        QTRY_VERIFY(client.visible("noticeBubble"));
        QCOMPARE(noticeText(client),
                 u"This setting could not be saved on this device; it holds until the app is closed."_qs);
        QVERIFY(client.tunnel->settings().killSwitch());
        QCOMPARE(devkitControl().value(u"kill_switch"_qs).toBool(), true);
        find<QObject>(client.window, "mainNav")->setProperty("currentTab", 0);
        QTRY_VERIFY(client.visible("powerButton"));
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));

        // The disk comes back: the file is untouched, and a new start reads the seeded values.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(folder + u".away"_qs, folder));
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), seeded);
        SettingsPreferences reread(file);
        QCOMPARE(reread.getString(u"dns_upstream"_qs), u"9.9.9.9:53"_qs);
        QCOMPARE(reread.getBool(u"disable_ipv6"_qs), false);
    }

    // The system goes to sleep while a connect waits for the engine, and wakes: the tunnel comes up
    // once the recovery has run, and the power button works afterwards.
    void sleepAndWakeDuringConnect()
    {
        ServiceFixture service;
        MemoryPreferences preferences;
        MemorySecureStore secure;
        SystemEventService events(nullptr, Clock::system(), 1h, 2h);
        Setup setup;
        setup.events = &events;
        Client client(service.baseUrl(), preferences, secure, setup);
        QVERIFY(client.open());
        QVERIFY(client.signUpToMainScreen(u"sleepy@example.com"_qs, u"correct horse battery"_qs));
        QTRY_VERIFY(secure.values().contains(tunnelkeys::savedConfigs));
        const Stores before = snapshot(secure, preferences);

        devkitControl({ { u"start_delay_ms"_qs, 800 } });
        client.click("powerButton");
        QTRY_COMPARE(client.tunnel->state(), State::Connecting);
        events.handleHostNotification(u"willSleep"_qs);
        events.handleHostNotification(u"wake"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(client.text("statusText"), u"Connected"_qs, 15000);
        QCOMPARE(client.text("errorText"), QString());
        QTRY_VERIFY(devkitControl().value(u"running"_qs).toBool());
        devkitControl({ { u"start_delay_ms"_qs, 0 } });
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));
        QCOMPARE(devkitControl().value(u"running"_qs).toBool(), false);
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY(snapshot(secure, preferences) == before);
    }

    void networkDropsAndComesBack_data()
    {
        QTest::addColumn<bool>("autoConnect");
        QTest::addColumn<QString>("whileDown");

        // Without automatic connect the user is told and brings it back with the button.
        QTest::newRow("automatic connect off") << false << u"The tunnel went down."_qs;
        // With it, the reconnect while the network is down fails and says why; the network's return
        // brings the tunnel back by itself.
        QTest::newRow("automatic connect on") << true << u"Could not connect: network is unreachable"_qs;
    }

    void networkDropsAndComesBack()
    {
        QFETCH(bool, autoConnect);
        QFETCH(QString, whileDown);

        ServiceFixture service;
        MemoryPreferences preferences;
        MemorySecureStore secure;
        bool networkUp = true;
        Setup setup;
        setup.timing.monitorInterval = 100ms;
        setup.resolver = [&networkUp]() -> QCoro::Task<bool> { co_return networkUp; };
        Client client(service.baseUrl(), preferences, secure, setup);
        QVERIFY(client.open());
        QVERIFY(client.signUpToMainScreen(u"roaming@example.com"_qs, u"correct horse battery"_qs));
        waitBlocking(client.tunnel->setAutoConnect(autoConnect));
        QTRY_VERIFY(secure.values().contains(tunnelkeys::savedConfigs));
        const Stores before = snapshot(secure, preferences);
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));

        // The network goes: lookups fail, the engine loses its server and cannot reach another.
        networkUp = false;
        QTest::qWait(300);
        devkitControl({ { u"start_error"_qs, u"network is unreachable"_qs },
                        { u"stats_script"_qs,
                          QJsonArray { u"{\"connected\":false,\"conn_state\":\"disconnected\"}"_qs } } });
        QTRY_COMPARE_WITH_TIMEOUT(client.text("errorText"), whileDown, 10000);
        QCOMPARE(client.tunnel->state(), State::Error);

        // It comes back.
        devkitControl({ { u"start_error"_qs, u""_qs } });
        networkUp = true;
        if (autoConnect) {
            QTRY_COMPARE_WITH_TIMEOUT(client.text("statusText"), u"Connected"_qs, 10000);
        } else {
            QTest::qWait(500);
            QCOMPARE(client.tunnel->state(), State::Error);
            QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        }
        QCOMPARE(client.text("errorText"), QString());
        QVERIFY(devkitControl().value(u"running"_qs).toBool());
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY2(client.pressPowerAndWaitFor(u"Connected"_qs), qPrintable(client.text("statusText")));
        QVERIFY2(client.pressPowerAndWaitFor(u"Not connected"_qs), qPrintable(client.text("statusText")));
        Stores after = snapshot(secure, preferences);
        after.preferences.remove(u"auto_connect"_qs);
        Stores expected = before;
        expected.preferences.remove(u"auto_connect"_qs);
        QVERIFY2(after == expected, qPrintable(keysOf(after)));
    }
};

QTEST_MAIN(TestFaultInjection)
#include "tst_fault_injection.moc"
