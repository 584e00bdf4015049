#include "desktop/desktop_shell.h"
#include "desktop/desktop_ui.h"
#include "desktop_fixture.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"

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
        QTest::addColumn<QString>("expected");
        const QString tail = QStringLiteral(" -- show quit");
        QTest::newRow("disconnected") << State::Disconnected << true << false
                                      << QStringLiteral("[Location: vpn.example] connect") + tail;
        QTest::newRow("no server") << State::Disconnected << false << false
                                   << QStringLiteral("[No location chosen] connect(off)") + tail;
        QTest::newRow("locked") << State::Disconnected << true << true
                                << QStringLiteral("[Quorvi is locked] connect(off)") + tail;
        QTest::newRow("connecting") << State::Connecting << true << false
                                    << QStringLiteral("[Location: vpn.example] disconnect") + tail;
        QTest::newRow("connected") << State::Connected << true << false
                                   << QStringLiteral("[Location: vpn.example] disconnect") + tail;
        QTest::newRow("connected, locked")
            << State::Connected << true << true << QStringLiteral("[Quorvi is locked] disconnect") + tail;
        QTest::newRow("disconnecting") << State::Disconnecting << true << false
                                       << QStringLiteral("[Location: vpn.example] disconnect(off)") + tail;
        QTest::newRow("error") << State::Error << true << false
                               << QStringLiteral("[Location: vpn.example] connect") + tail;
    }

    void trayMenu()
    {
        QFETCH(State, state);
        QFETCH(bool, hasServer);
        QFETCH(bool, locked);
        QFETCH(QString, expected);
        QCOMPARE(
            describe(DesktopShell::trayMenu(int(state), hasServer, locked, QStringLiteral("vpn.example"))),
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

    // A link handed over is imported as the connect screen imports a scanned code, and its outcome
    // is told in the window.
    void linkImport_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("servers");
        QTest::addColumn<QString>("notice");
        QTest::newRow("good") << QStringLiteral("quorvi://user:psk@vpn2.example:8443?sni=front.example") << 2
                              << QStringLiteral("Server imported from QR code");
        QTest::newRow("no host") << QStringLiteral("quorvi://user:psk@:8443") << 1 << QString();
        QTest::newRow("bad field") << QStringLiteral("quorvi://user:psk@vpn2.example:8443?tr=carrier-pigeon")
                                   << 1 << QString();
    }

    void linkImport()
    {
        QFETCH(QString, link);
        QFETCH(int, servers);
        QFETCH(QString, notice);
        makeShell();
        QSignalSpy notices(m_shell->ui(), &DesktopUi::notice);
        m_shell->importLink(link);
        QVERIFY(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 3000));
        QCOMPARE(m_fixture->tunnel->servers().count(), servers);
        const QString shown = notices.first().first().toString();
        if (!notice.isEmpty()) {
            QCOMPARE(shown, notice);
        } else {
            // A refusal never repeats the link (it holds the tunnel's key).
            QVERIFY(!shown.contains(QStringLiteral("psk")));
            QVERIFY(shown != QStringLiteral("Server imported from QR code"));
        }
    }

    // A link that arrives before the stored list is loaded waits for it, so that neither the
    // stored servers nor the new one are lost.
    void linkWaitsForTheStoredList()
    {
        m_fixture = std::make_unique<TunnelFixture>(true);
        DesktopShell::Parts parts;
        parts.quit = [] {};
        m_shell = std::make_unique<DesktopShell>(m_fixture->preferences, *m_fixture->tunnel, parts);
        QSignalSpy notices(m_shell->ui(), &DesktopUi::notice);
        m_shell->importLink(QStringLiteral("quorvi://user:psk@vpn2.example:8443?sni=front.example"));
        QTest::qWait(20);
        QVERIFY(notices.isEmpty());
        waitBlocking(m_shell->followTunnelLoad(m_fixture->tunnel->loadConfig()));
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
