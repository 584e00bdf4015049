#include "account/account_api.h"
#include "account/account_tunnel_link.h"
#include "account/location_catalogue.h"
#include "account/provider_harness.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "core/clock.h"
#include "desktop/desktop_ui.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "service_fixture.h"
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui_harness.h"

#include <QNetworkProxy>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace quorvi;
using devkit::testing::ServiceFixture;
using State = TunnelProvider::State;

// A new user's first minutes, through the client's own window offscreen, against the development
// account service and engine: sign up through the form, land on the main window, press the power
// button, see the connection up with its uptime and traffic moving, and disconnect.
class TestFirstRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    void signUpConnectAndDisconnect()
    {
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        MemoryPreferences preferences;
        LocaleProvider locale(preferences, [] { return QStringList { u"en-US"_qs }; });
        MemorySecureStore tunnelSecure;
        const std::unique_ptr<TunnelProvider> tunnel
            = localTunnel(preferences, tunnelSecure, std::chrono::milliseconds(200));
        // What the application root wires: the account's servers follow the sign-in state. They
        // listen on a port of this test's own, not on the product's default (a running client's).
        const quint16 proxyPort = freeLoopbackPort();
        AccountTunnelLink link(account, *tunnel,
                               AccountConfigBinder::Options { .listen = u"127.0.0.1:%1"_qs.arg(proxyPort) });
        UiHarness ui; // the window goes before the models it shows
        ModelRegistry::instance().provide(&locale);
        ModelRegistry::instance().provide(tunnel.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        // The app lock, loaded and without a PIN, as the application root provides it.
        MemorySecureStore lockSecure;
        LockProvider lock(preferences, lockSecure, nullptr);
        waitBlocking(lock.load());
        ModelRegistry::instance().provide(&lock);
        // The desktop integration as the window sees it (no shell behind it: no tray).
        desktop::DesktopUi desktopUi;
        ModelRegistry::instance().provide(&desktopUi);
        devkitControl({ { u"reset"_qs, true } });

        QQuickWindow *window = ui.load(u"qrc:/Quorvi/Main.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        waitBlocking(account.load());

        // Sign up through the form.
        QTRY_VERIFY(find(window, "loginScreen"));
        QMetaObject::invokeMethod(find(window, "loginTabs"), "select", Q_ARG(QVariant, 1));
        QTRY_VERIFY(find(window, "signup-email")->isVisible());
        find(window, "signup-email")->setProperty("text", u"first.run@example.com"_qs);
        find(window, "signup-password")->setProperty("text", u"correct horse battery"_qs);
        QMetaObject::invokeMethod(find(window, "signup-submit"), "clicked");

        // The main window, and the account's servers handed to the tunnel.
        QTRY_VERIFY_WITH_TIMEOUT(find(window, "mainScreen"), 15000);
        QVERIFY(link.isActive());
        QTRY_VERIFY_WITH_TIMEOUT(tunnel->servers().count() > 0, 15000);
        QTRY_VERIFY(find(window, "trustCard")->isVisible());
        QCOMPARE(find<QObject>(window, "statusText")->property("text").toString(), u"Not connected"_qs);

        // Connect.
        QMetaObject::invokeMethod(find(window, "powerButton"), "clicked");
        QTRY_COMPARE_WITH_TIMEOUT(find<QObject>(window, "statusText")->property("text").toString(),
                                  u"Connected"_qs, 15000);
        QCOMPARE(tunnel->state(), State::Connected);
        const auto uptime = [&] { return find<QObject>(window, "uptime")->property("text").toString(); };
        const auto traffic = [&] { return find<QObject>(window, "traffic")->property("text").toString(); };
        const QString firstUptime = uptime();
        QVERIFY2(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d$"_qs).match(firstUptime).hasMatch(),
                 qPrintable(firstUptime));
        QTRY_VERIFY_WITH_TIMEOUT(uptime() != firstUptime, 3000);

        // Traffic through the tunnel's local proxy shows in the counters.
        QTcpServer sink;
        QVERIFY(sink.listen(QHostAddress::LocalHost));
        QByteArray received;
        connect(&sink, &QTcpServer::newConnection, &sink, [&] {
            QTcpSocket *peer = sink.nextPendingConnection();
            connect(peer, &QTcpSocket::readyRead, peer, [&received, peer] {
                received += peer->readAll();
                peer->write("ok");
            });
        });
        QTcpSocket client;
        client.setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, u"127.0.0.1"_qs, proxyPort));
        client.connectToHost(QHostAddress::LocalHost, sink.serverPort());
        QVERIFY(client.waitForConnected(5000));
        const QByteArray payload(64 * 1024, 'q');
        client.write(payload);
        QTRY_COMPARE(received.size(), payload.size());
        QTRY_VERIFY_WITH_TIMEOUT(!traffic().startsWith(u"↑ 0 B"_qs) && !traffic().startsWith(u"↑ —"_qs),
                                 5000);
        QVERIFY2(traffic().contains(u"↓ "_qs), qPrintable(traffic()));
        client.close();

        // Quitting now would end the tunnel: the window asks first (the question is loaded when it
        // is first asked); "Cancel" leaves the tunnel up.
        Q_EMIT desktopUi.quitConfirmationRequested();
        QTRY_VERIFY(find<QObject>(window, "quitConfirmDialog"));
        QObject *quitDialog = find<QObject>(window, "quitConfirmDialog");
        QTRY_VERIFY(quitDialog->property("opened").toBool());
        QVERIFY(!quitDialog->property("title").toString().isEmpty());
        QMetaObject::invokeMethod(quitDialog, "_answer", Q_ARG(QVariant, false));
        QTRY_VERIFY(!quitDialog->property("visible").toBool());
        QCOMPARE(tunnel->state(), State::Connected);

        // Disconnect.
        QMetaObject::invokeMethod(find(window, "powerButton"), "clicked");
        QTRY_COMPARE_WITH_TIMEOUT(find<QObject>(window, "statusText")->property("text").toString(),
                                  u"Not connected"_qs, 10000);
        QCOMPARE(uptime(), u"--:--:--"_qs);
        QCOMPARE(devkitControl().value(u"running"_qs).toBool(), false);
    }
};

QTEST_MAIN(TestFirstRun)
#include "tst_first_run.moc"
