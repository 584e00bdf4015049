#include "desktop/desktop_shell.h"
#include "desktop/desktop_ui.h"
#include "desktop/link_imports.h"
#include "desktop_fixture.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "platform/fake/fake_user_verification.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace quorvi;
using namespace quorvi::desktop;
using State = TunnelProvider::State;
using Kind = TrayMenuItem::Kind;

namespace {

QString describe(const QList<TrayMenuItem> &items)
{
    QStringList parts;
    for (const TrayMenuItem &item : items) {
        if (item.kind == Kind::Action) {
            parts.append(item.id + (item.enabled ? QString() : QStringLiteral("(off)")));
        } else if (item.kind == Kind::Label) {
            parts.append(QStringLiteral("[") + item.text + QStringLiteral("]"));
        } else {
            parts.append(QStringLiteral("--"));
        }
    }
    return parts.join(u' ');
}

} // namespace

class TestDesktopShell : public QObject
{
    Q_OBJECT

    std::unique_ptr<TunnelFixture> m_fixture;
    std::unique_ptr<DesktopShell> m_shell;
    FakeTray *m_tray = nullptr;
    FakeNotifier *m_notifier = nullptr;
    int m_quits = 0;

    // A shell with a fake tray (available or not) and notifier, over a loaded tunnel.
    void makeShell(bool trayAvailable = true, bool withServer = true)
    {
        m_fixture = std::make_unique<TunnelFixture>(withServer);
        DesktopShell::Parts parts;
        parts.tray = [this, trayAvailable] {
            auto tray = std::make_unique<FakeTray>();
            tray->available = trayAvailable;
            m_tray = tray.get();
            return std::unique_ptr<TrayIcon>(std::move(tray));
        };
        parts.notifier = [this] {
            auto notifier = std::make_unique<FakeNotifier>();
            m_notifier = notifier.get();
            return std::unique_ptr<Notifier>(std::move(notifier));
        };
        parts.quit = [this] { ++m_quits; };
        parts.disconnectLimit = std::chrono::seconds(5);
        m_shell = std::make_unique<DesktopShell>(m_fixture->preferences, *m_fixture->tunnel, parts);
        waitBlocking(m_shell->followTunnelLoad(m_fixture->tunnel->loadConfig()));
        m_shell->startIntegration();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The texts below are the English ones.
        static MemoryPreferences preferences(
            QVariantMap { { QStringLiteral("locale"), QStringLiteral("en") } });
        static LocaleProvider locale(preferences);
    }

    void init()
    {
        m_quits = 0;
        m_tray = nullptr;
        m_notifier = nullptr;
    }

    void cleanup()
    {
        m_shell.reset();
        m_fixture.reset();
    }

    // The menu for each state: the location (or why none is named), the one action that fits
    // the state, then show and quit.
    void trayMenu_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<bool>("hasServer");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<std::optional<bool>>("networkTrusted");
        QTest::addColumn<QString>("expected");
        const QString tail = QStringLiteral(" -- show quit");
        const std::optional<bool> unknown;
        QTest::newRow("disconnected") << State::Disconnected << true << false << unknown
                                      << QStringLiteral("[Location: vpn.example] connect") + tail;
        QTest::newRow("no server") << State::Disconnected << false << false << unknown
                                   << QStringLiteral("[No location chosen] connect(off)") + tail;
        QTest::newRow("locked") << State::Disconnected << true << true << unknown
                                << QStringLiteral("[Quorvi is locked] connect(off)") + tail;
        QTest::newRow("connecting") << State::Connecting << true << false << unknown
                                    << QStringLiteral("[Location: vpn.example] disconnect") + tail;
        QTest::newRow("connected") << State::Connected << true << false << unknown
                                   << QStringLiteral("[Location: vpn.example] disconnect") + tail;
        QTest::newRow("connected, locked") << State::Connected << true << true << unknown
                                           << QStringLiteral("[Quorvi is locked] disconnect") + tail;
        QTest::newRow("disconnecting") << State::Disconnecting << true << false << unknown
                                       << QStringLiteral("[Location: vpn.example] disconnect(off)") + tail;
        QTest::newRow("error") << State::Error << true << false << unknown
                               << QStringLiteral("[Location: vpn.example] connect") + tail;
    }

    void trayMenu()
    {
        QFETCH(State, state);
        QFETCH(bool, hasServer);
        QFETCH(bool, locked);
        QFETCH(std::optional<bool>, networkTrusted);
        QFETCH(QString, expected);
        QCOMPARE(describe(DesktopShell::trayMenu(state, hasServer, locked, QStringLiteral("vpn.example"),
                                                 networkTrusted)),
                 expected);
    }

    // The menu's actions reach the tunnel (the engine really starts and stops), and the icon
    // follows the state through connecting to connected and back.
    void trayActionsDriveTheTunnel()
    {
        makeShell();
        QVERIFY(m_tray);
        QCOMPARE(m_tray->statuses, QList<TrayStatus> { TrayStatus::Disconnected });
        QVERIFY(m_tray->click(QStringLiteral("connect")));
        QVERIFY(QTest::qWaitFor([&] { return m_fixture->tunnel->state() == State::Connected; }, 10000));
        QVERIFY(devkitControl().value(QStringLiteral("running")).toBool());
        QCOMPARE(describe(m_tray->menu), QStringLiteral("[Location: 127.0.0.1] disconnect -- show quit"));
        QVERIFY(m_tray->click(QStringLiteral("disconnect")));
        QVERIFY(QTest::qWaitFor([&] { return m_fixture->tunnel->state() == State::Disconnected; }, 10000));
        QVERIFY(!devkitControl().value(QStringLiteral("running")).toBool());
        QCOMPARE(m_tray->statuses,
                 (QList<TrayStatus> { TrayStatus::Disconnected, TrayStatus::Connecting, TrayStatus::Connected,
                                      TrayStatus::Connecting, TrayStatus::Disconnected }));
    }

    // A failed connect shows the error picture.
    void failedConnectShowsError()
    {
        makeShell();
        devkitControl({ { QStringLiteral("start_error"), QStringLiteral("handshake refused") } });
        QVERIFY(m_tray->click(QStringLiteral("connect")));
        QVERIFY(QTest::qWaitFor([&] { return m_fixture->tunnel->state() == State::Error; }, 10000));
        QCOMPARE(m_tray->statuses.last(), TrayStatus::Error);
    }

    // The shell's notifications follow the application lock: behind it, neither the server nor
    // the engine's message (which names it) is shown; unlocked, both are.
    void notificationsBehindTheLock()
    {
        makeShell();
        MemoryPreferences lockPreferences;
        MemorySecureStore lockSecure;
        LockProvider lock(lockPreferences, lockSecure, nullptr);
        waitBlocking(lock.load());
        QVERIFY(waitBlocking(lock.setPin(QStringLiteral("2468"))));
        m_shell->setLock(&lock);
        lock.lockNow();
        QVERIFY(lock.locked());
        const QString host = QStringLiteral("127.0.0.1");
        devkitControl({ { QStringLiteral("start_error"), QStringLiteral("handshake refused by ") + host } });
        waitBlocking(m_fixture->tunnel->connect());
        QCOMPARE(m_notifier->shown.size(), 1);
        QCOMPARE(m_notifier->shown.last().second, QStringLiteral("Unlock Quorvi to see the details."));
        waitBlocking(m_fixture->tunnel->disconnect());
        devkitControl({ { QStringLiteral("reset"), true } }); // the engine starts again
        waitBlocking(m_fixture->tunnel->connect());
        QTRY_COMPARE(m_fixture->tunnel->state(), State::Connected);
        QCOMPARE(m_notifier->shown.last().second, QStringLiteral("Your traffic now goes through the VPN."));

        waitBlocking(m_fixture->tunnel->disconnect());
        QVERIFY(waitBlocking(lock.tryUnlockWithPin(QStringLiteral("2468"))));
        waitBlocking(m_fixture->tunnel->connect());
        QTRY_COMPARE(m_fixture->tunnel->state(), State::Connected);
        QCOMPARE(m_notifier->shown.last().second,
                 QStringLiteral("Your traffic now goes through %1.").arg(host));
        m_shell->setLock(nullptr);
    }

    // Closing the window: into the tray when there is one and the setting says so (the notice the
    // first time only); otherwise quitting, after a question while the tunnel is up.
    void closing_data()
    {
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<bool>("closeToTray");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<DesktopShell::CloseOutcome>("outcome");
        using O = DesktopShell::CloseOutcome;
        QTest::newRow("tray, disconnected") << true << true << false << O::Hidden;
        QTest::newRow("tray, connected") << true << true << true << O::Hidden;
        QTest::newRow("setting off, disconnected") << true << false << false << O::Quit;
        QTest::newRow("setting off, connected") << true << false << true << O::Asked;
        QTest::newRow("no tray, disconnected") << false << true << false << O::Quit;
        QTest::newRow("no tray, connected") << false << true << true << O::Asked;
    }

    void closing()
    {
        QFETCH(bool, trayAvailable);
        QFETCH(bool, closeToTray);
        QFETCH(bool, connected);
        QFETCH(DesktopShell::CloseOutcome, outcome);
        makeShell(trayAvailable);
        QWindow window;
        window.show();
        m_shell->attachWindow(&window);
        m_shell->setCloseToTray(closeToTray);
        QCOMPARE(m_shell->ui()->trayAvailable(), trayAvailable);
        if (connected) {
            waitBlocking(m_fixture->tunnel->connect());
            QCOMPARE(m_fixture->tunnel->state(), State::Connected);
        }
        QSignalSpy asked(m_shell->ui(), &DesktopUi::quitConfirmationRequested);

        window.close();
        using O = DesktopShell::CloseOutcome;
        QCOMPARE(m_quits, outcome == O::Quit ? 1 : 0);
        QCOMPARE(asked.size(), outcome == O::Asked ? 1 : 0);
        QCOMPARE(window.isVisible(), outcome != O::Hidden);
        // Closing never touches the tunnel by itself.
        QCOMPARE(m_fixture->tunnel->state(), connected ? State::Connected : State::Disconnected);
        // Said once, the first time only.
        const auto notices = [this] {
            return std::count_if(m_notifier->shown.cbegin(), m_notifier->shown.cend(),
                                 [](const auto &shown) { return shown.first == u"Quorvi is still running"; });
        };
        QCOMPARE(notices(), outcome == O::Hidden ? 1 : 0);
        if (outcome == O::Hidden) {
            window.show();
            window.close();
            QVERIFY(!window.isVisible());
            QCOMPARE(notices(), 1);
        }
    }

    // The quit question: "no" changes nothing; "yes" stops the tunnel first, then quits.
    void quitWhileConnected()
    {
        makeShell();
        waitBlocking(m_fixture->tunnel->connect());
        QSignalSpy asked(m_shell->ui(), &DesktopUi::quitConfirmationRequested);
        QVERIFY(m_tray->click(QStringLiteral("quit")));
        QCOMPARE(asked.size(), 1);
        m_shell->ui()->answerQuit(false);
        QTest::qWait(50);
        QCOMPARE(m_quits, 0);
        QCOMPARE(m_fixture->tunnel->state(), State::Connected);

        State stateAtQuit = State::Connected;
        QVERIFY(m_tray->click(QStringLiteral("quit")));
        m_shell->ui()->answerQuit(true);
        QVERIFY(QTest::qWaitFor(
            [&] {
                stateAtQuit = m_fixture->tunnel->state();
                return m_quits == 1;
            },
            10000));
        QCOMPARE(stateAtQuit, State::Disconnected);
        QVERIFY(!devkitControl().value(QStringLiteral("running")).toBool());
    }

    // Quitting with the tunnel down asks nothing.
    void quitWhileDisconnected()
    {
        makeShell();
        QSignalSpy asked(m_shell->ui(), &DesktopUi::quitConfirmationRequested);
        QVERIFY(m_tray->click(QStringLiteral("quit")));
        QCOMPARE(m_quits, 1);
        QCOMPARE(asked.size(), 0);
    }

    // A link from outside is only asked for: until "Add", nothing is stored, nothing contacts the
    // link's host (neither the engine's test connection nor anything else reaches a listener there)
    // and the active server stays; "Cancel" leaves nothing behind. "Add" stores it, still inactive.
    void linkAsksBeforeAnything_data()
    {
        QTest::addColumn<bool>("withServer");
        QTest::addColumn<bool>("add");
        QTest::newRow("cancel") << true << false;
        QTest::newRow("add") << true << true;
        QTest::newRow("add on an empty profile") << false << true;
    }

    void linkAsksBeforeAnything()
    {
        QFETCH(bool, withServer);
        QFETCH(bool, add);
        makeShell(true, withServer);
        ServerList &servers = m_fixture->tunnel->servers();
        const QString activeBefore = servers.activeServer();
        const int countBefore = servers.count();
        const QString storedBefore = m_fixture->secureStore.values().value(tunnelkeys::savedConfigs);
        QTcpServer probe; // the link's host: nothing may reach it before the user's yes
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const QString server = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        LinkImports *imports = m_shell->linkImports();
        QSignalSpy asked(imports, &LinkImports::currentChanged);

        m_shell->importLink(
            QStringLiteral("quorvi://user:psk@%1?sni=front.example&tr=obfs&dns=9.9.9.9:5353").arg(server));
        QVERIFY(imports->asking());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(imports->host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(imports->port(), QString::number(probe.serverPort()));
        QCOMPARE(imports->sni(), QStringLiteral("front.example"));
        QCOMPARE(imports->transport(), QStringLiteral("obfs"));
        QCOMPARE(imports->dns(), QStringLiteral("9.9.9.9:5353"));
        QVERIFY(!imports->alreadyListed());
        // The production latency run (what the list starts after a change) would have found it by now.
        waitBlocking(m_fixture->tunnel->pingAllServers());
        QTest::qWait(100);
        QCOMPARE(servers.count(), countBefore);
        QCOMPARE(m_fixture->secureStore.values().value(tunnelkeys::savedConfigs), storedBefore);
        QCOMPARE(servers.activeServer(), activeBefore);
        QVERIFY(!probe.hasPendingConnections());
        // Only the stored servers were measured.
        QCOMPARE(devkitControl().value(QStringLiteral("test_calls")).toInt(), countBefore);

        QSignalSpy notices(m_shell->ui(), &DesktopUi::notice);
        if (add) {
            imports->accept(imports->serial());
            QVERIFY(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 3000));
            QCOMPARE(notices.first().first().toString(), QStringLiteral("Server added to your list"));
            QCOMPARE(servers.count(), countBefore + 1);
            QVERIFY(servers.indexOf(server) >= 0);
            QVERIFY(m_fixture->secureStore.values().value(tunnelkeys::savedConfigs).contains(server));
            QCOMPARE(servers.activeServer(), activeBefore); // still not chosen
            // The account's servers after a sign-in: one of those becomes active, not the link's.
            quorvi::TunnelConfig managed;
            managed.server = QStringLiteral("10.9.9.9:443");
            waitBlocking(m_fixture->tunnel->syncManagedConfigs({ managed }));
            QCOMPARE(servers.activeServer(), withServer ? activeBefore : managed.server);
        } else {
            imports->decline(imports->serial());
            QTest::qWait(50);
            QVERIFY(notices.isEmpty());
            QCOMPARE(servers.count(), countBefore);
            QCOMPARE(m_fixture->secureStore.values().value(tunnelkeys::savedConfigs), storedBefore);
        }
        QVERIFY(!imports->asking());
        QCOMPARE(imports->pendingCount(), 0);
    }

    // A link for a server the list already holds (the same host, in any case, and port; another
    // TLS name or key changes nothing) is not added again: the sheet says so, and "Add" is refused
    // even when the server arrived only while it was shown. The same link several times is asked
    // for once.
    void duplicateLinks()
    {
        makeShell();
        ServerList &servers = m_fixture->tunnel->servers();
        const quint16 port = m_fixture->server.serverPort();
        LinkImports *imports = m_shell->linkImports();
        for (int i = 0; i < 4; ++i) {
            m_shell->importLink(QStringLiteral("quorvi://other:key@127.0.0.1:%1?sni=else.example").arg(port));
        }
        QCOMPARE(imports->pendingCount(), 1);
        QVERIFY(imports->alreadyListed());
        imports->accept(imports->serial());
        QTest::qWait(50);
        QCOMPARE(servers.count(), 1);
        QCOMPARE(servers.configs().constFirst().sni, QStringLiteral("sni.example"));

        // Listed while the sheet was open: the sheet follows, and "Add" adds nothing.
        m_shell->importLink(QStringLiteral("quorvi://u:k@VPN3.example:8443"));
        QVERIFY(!imports->alreadyListed());
        quorvi::TunnelConfig scanned;
        scanned.server = QStringLiteral("vpn3.example:8443");
        QVERIFY(waitBlocking(m_fixture->tunnel->addConfig(scanned)));
        QVERIFY(imports->alreadyListed());
        imports->accept(imports->serial());
        QTest::qWait(50);
        QCOMPARE(servers.count(), 2);
    }

    // Links that arrive while one is asked for wait their turn, at most four in all; the rest are
    // dropped with a single notice. An answer for a link no longer shown changes nothing.
    void queueIsBounded()
    {
        makeShell();
        LinkImports *imports = m_shell->linkImports();
        QSignalSpy notices(m_shell->ui(), &DesktopUi::notice);
        for (int i = 1; i <= 7; ++i) {
            m_shell->importLink(QStringLiteral("quorvi://u:k@vpn%1.example:443").arg(i));
        }
        QCOMPARE(imports->pendingCount(), LinkImports::kMaxPending);
        QCOMPARE(imports->waiting(), LinkImports::kMaxPending - 1);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(),
                 QStringLiteral("Too many server links at once: the extra ones were ignored."));

        const int first = imports->serial();
        QCOMPARE(imports->host(), QStringLiteral("vpn1.example"));
        imports->decline(first);
        QCOMPARE(imports->host(), QStringLiteral("vpn2.example"));
        imports->decline(first); // a late second answer to the first sheet
        QCOMPARE(imports->host(), QStringLiteral("vpn2.example"));
        // Room again: the next link queues.
        m_shell->importLink(QStringLiteral("quorvi://u:k@vpn8.example:443"));
        QCOMPARE(imports->pendingCount(), LinkImports::kMaxPending);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(m_fixture->tunnel->servers().count(), 1);
    }

    // Behind the lock a link only waits: nothing is asked, stored or shown; after unlocking it is
    // asked for, and a lock while it is asked for puts it back until the next unlock.
    void linksWaitBehindTheLock()
    {
        makeShell();
        MemoryPreferences lockPreferences;
        MemorySecureStore lockSecure;
        ManualClock lockClock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
        LockProvider lock(lockPreferences, lockSecure, nullptr,
                          std::make_unique<platform::FakeUserVerification>(), lockClock);
        waitBlocking(lock.load());
        QVERIFY(waitBlocking(lock.setPin(QStringLiteral("1234"))));
        lock.lockNow();
        QVERIFY(lock.locked());
        m_shell->setLock(&lock);
        LinkImports *imports = m_shell->linkImports();

        m_shell->importLink(QStringLiteral("quorvi://u:k@vpn2.example:8443?sni=front.example"));
        QVERIFY(!imports->asking());
        QCOMPARE(imports->host(), QString());
        QCOMPARE(imports->pendingCount(), 1);
        QTest::qWait(50);
        QCOMPARE(m_fixture->tunnel->servers().count(), 1);

        QVERIFY(waitBlocking(lock.tryUnlockWithPin(QStringLiteral("1234"))));
        QVERIFY(imports->asking());
        QCOMPARE(imports->host(), QStringLiteral("vpn2.example"));
        const int serial = imports->serial();
        QCOMPARE(m_fixture->tunnel->servers().count(), 1);

        lock.lockNow();
        QVERIFY(!imports->asking());
        imports->accept(serial); // an answer from behind the lock counts for nothing
        QVERIFY(waitBlocking(lock.tryUnlockWithPin(QStringLiteral("1234"))));
        QVERIFY(imports->asking());
        QCOMPARE(m_fixture->tunnel->servers().count(), 1);
        m_shell->setLock(nullptr);
    }

    // A link that cannot be read is refused at once, naming the kind of fault only (the link holds
    // the tunnel's key); nothing waits.
    void unreadableLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("no host") << QStringLiteral("quorvi://user:psk@:8443");
        QTest::newRow("bad field") << QStringLiteral("quorvi://user:psk@vpn2.example:8443?tr=carrier-pigeon");
        QTest::newRow("broken") << QStringLiteral("quorvi://user:psk@vpn2.example:99999999");
    }

    void unreadableLinks()
    {
        QFETCH(QString, link);
        makeShell();
        QSignalSpy notices(m_shell->ui(), &DesktopUi::notice);
        m_shell->importLink(link);
        QCOMPARE(notices.size(), 1);
        const QString shown = notices.first().first().toString();
        QVERIFY2(shown.startsWith(QStringLiteral("Not a valid Quorvi config QR code")), qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("psk")));
        QCOMPARE(m_shell->linkImports()->pendingCount(), 0);
        QCOMPARE(m_fixture->tunnel->servers().count(), 1);
    }

    // A link that arrives before the stored list is loaded waits for it, so that a duplicate is
    // recognised and neither the stored servers nor the new one are lost.
    void linkWaitsForTheStoredList()
    {
        m_fixture = std::make_unique<TunnelFixture>(true);
        DesktopShell::Parts parts;
        parts.quit = [] {};
        m_shell = std::make_unique<DesktopShell>(m_fixture->preferences, *m_fixture->tunnel, parts);
        m_shell->importLink(QStringLiteral("quorvi://user:psk@vpn2.example:8443?sni=front.example"));
        QVERIFY(!m_shell->linkImports()->asking());
        waitBlocking(m_shell->followTunnelLoad(m_fixture->tunnel->loadConfig()));
        QVERIFY(m_shell->linkImports()->asking());
        QSignalSpy notices(m_shell->ui(), &DesktopUi::notice);
        m_shell->linkImports()->accept(m_shell->linkImports()->serial());
        QVERIFY(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 3000));
        QCOMPARE(m_fixture->tunnel->servers().count(), 2);
    }

    // The remembered tab opens the first main window of a run; later ones start at the first tab.
    void tabRememberedOncePerRun()
    {
        makeShell();
        m_shell->rememberTab(3);
        DesktopShell next(m_fixture->preferences, *m_fixture->tunnel, DesktopShell::Parts {});
        QCOMPARE(next.ui()->takeRestoredTab(), 3);
        QCOMPARE(next.ui()->takeRestoredTab(), 0);
    }
};

QTEST_MAIN(TestDesktopShell)
#include "tst_desktop_shell.moc"
