#include "core/async.h"
#include "desktop/desktop_shell.h"
#include "desktop/desktop_ui.h"
#include "desktop/link_imports.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "platform/fake/fake_user_verification.h"
#include "support/devkit_engine.h"
#include "support/manual_clock.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_config_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui_harness.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace quorvi;
using namespace quorvi::desktop;

// The sheet a configuration link from outside opens, through the real window: the main screen
// with the desktop part of the window over a tunnel of one stored server and the desktop shell
// that receives links, as the application wires them.
class TestLinkImportSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<UiHarness> m_ui;
    std::unique_ptr<LocaleProvider> m_locale;
    std::unique_ptr<MemorySecureStore> m_secure;
    std::unique_ptr<TunnelProvider> m_tunnel;
    std::unique_ptr<DesktopShell> m_shell;
    QQuickWindow *m_window = nullptr;
    QTcpServer m_node; // the stored server
    QTcpServer m_probe; // the host the links name

    QObject *sheet() { return find<QObject>(m_window, "linkImportSheet"); }
    bool sheetOpen() { return sheet() && sheet()->property("opened").toBool(); }
    bool sheetHidden() { return !sheet() || !sheet()->property("visible").toBool(); }

    QQuickItem *sheetItem(const QString &name)
    {
        return findItem(sheet()->property("contentItem").value<QQuickItem *>(), name);
    }
    QString fieldShown(const QString &key)
    {
        return findItem(sheetItem(u"linkField-"_qs + key), u"value"_qs)->property("text").toString();
    }
    void click(const QString &name)
    {
        QQuickItem *button = sheetItem(name);
        QVERIFY2(button && button->isVisible(), qPrintable(name));
        QMetaObject::invokeMethod(button, "clicked");
    }
    QString probeServer() const { return u"127.0.0.1:%1"_qs.arg(m_probe.serverPort()); }
    QString probeLink(const QString &sni = u"front.example"_qs) const
    {
        return u"quorvi://user:psk@%1?sni=%2&tr=obfs&dns=9.9.9.9:5353"_qs.arg(probeServer(), sni);
    }

private Q_SLOTS:
    void init()
    {
        devkitControl({ { u"reset"_qs, true } });
        QVERIFY(m_node.listen(QHostAddress::LocalHost, 0));
        QVERIFY(m_probe.listen(QHostAddress::LocalHost, 0));
        m_ui = std::make_unique<UiHarness>();
        m_locale
            = std::make_unique<LocaleProvider>(m_ui->preferences, [] { return QStringList { u"en-US"_qs }; });
        m_secure = std::make_unique<MemorySecureStore>();
        TunnelConfig stored;
        stored.server = u"127.0.0.1:%1"_qs.arg(m_node.serverPort());
        stored.sni = u"stored.example"_qs;
        waitBlocking(m_secure->write(tunnelkeys::savedConfigs,
                                     QString::fromUtf8(TunnelConfigStore::encodeList({ stored }))));
        m_tunnel = localTunnel(m_ui->preferences, *m_secure);
        DesktopShell::Parts parts;
        parts.quit = [] {};
        m_shell = std::make_unique<DesktopShell>(m_ui->preferences, *m_tunnel, parts);
        waitBlocking(m_shell->followTunnelLoad(m_tunnel->loadConfig()));
        ModelRegistry &registry = ModelRegistry::instance();
        registry.provide(m_locale.get());
        registry.provide(m_tunnel.get());
        registry.provide(m_shell->ui());
        registry.provide(m_shell->linkImports());
        m_window = m_ui->load(u"qrc:/harness/LinkImportHarness.qml"_qs);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        m_ui.reset();
        m_shell.reset();
        m_tunnel.reset();
        m_secure.reset();
        m_locale.reset();
        m_node.close();
        m_probe.close();
    }

    // The sheet shows what the link would add, and nothing is stored, contacted or chosen while it
    // is open; each way of saying no leaves nothing, "Add" stores the server without choosing it.
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("added");
        QTest::newRow("add") << u"add"_qs << true;
        QTest::newRow("cancel") << u"cancel"_qs << false;
        QTest::newRow("escape") << u"escape"_qs << false;
    }

    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, added);
        const QString active = m_tunnel->servers().activeServer();
        QVERIFY(sheetHidden());
        m_shell->importLink(probeLink());
        QTRY_VERIFY(sheetOpen());
        QCOMPARE(sheet()->property("title").toString(), u"Add this server?"_qs);
        QCOMPARE(fieldShown(u"host"_qs), u"127.0.0.1"_qs);
        QCOMPARE(fieldShown(u"port"_qs), QString::number(m_probe.serverPort()));
        QCOMPARE(fieldShown(u"sni"_qs), u"front.example"_qs);
        QCOMPARE(fieldShown(u"transport"_qs), u"obfs"_qs);
        QCOMPARE(fieldShown(u"dns"_qs), u"9.9.9.9:5353"_qs);
        QVERIFY(!sheetItem(u"linkImportWaiting"_qs)->isVisible());
        QTest::qWait(200);
        QCOMPARE(m_tunnel->servers().count(), 1);
        QCOMPARE(devkitControl().value(u"test_calls"_qs).toInt(), 0);
        QVERIFY(!m_probe.hasPendingConnections());

        if (answer == u"add") {
            click(u"linkImportAdd"_qs);
        } else if (answer == u"cancel") {
            click(u"linkImportCancel"_qs);
        } else {
            QTest::keyClick(m_window, Qt::Key_Escape);
        }
        QTRY_VERIFY(sheetHidden());
        QTRY_COMPARE(m_tunnel->servers().count(), added ? 2 : 1);
        QCOMPARE(m_tunnel->servers().indexOf(probeServer()) >= 0, added);
        QCOMPARE(m_tunnel->servers().activeServer(), active);
        QCOMPARE(m_shell->linkImports()->pendingCount(), 0);
    }

    // A link for a listed server says so and offers only "Close"; links that come while the sheet
    // is open are asked for in turn, with how many still wait.
    void duplicatesAndTheQueue()
    {
        m_shell->importLink(u"quorvi://u:k@127.0.0.1:%1?sni=else.example"_qs.arg(m_node.serverPort()));
        m_shell->importLink(probeLink());
        m_shell->importLink(u"quorvi://u:k@vpn3.example:443"_qs);
        QTRY_VERIFY(sheetOpen());
        QCOMPARE(sheetItem(u"linkImportNote"_qs)->property("text").toString(),
                 u"This server is already in your list."_qs);
        QVERIFY(!sheetItem(u"linkImportAdd"_qs)->isVisible());
        QCOMPARE(sheetItem(u"linkImportCancel"_qs)->property("text").toString(), u"Close"_qs);
        QCOMPARE(sheetItem(u"linkImportWaiting"_qs)->property("text").toString(),
                 u"2 more server links waiting"_qs);
        click(u"linkImportCancel"_qs);

        // The next one, on the sheet that stays up.
        QTRY_COMPARE(fieldShown(u"host"_qs), u"127.0.0.1"_qs);
        QTRY_VERIFY(sheetOpen());
        QCOMPARE(fieldShown(u"port"_qs), QString::number(m_probe.serverPort()));
        QVERIFY(sheetItem(u"linkImportAdd"_qs)->isVisible());
        click(u"linkImportAdd"_qs);
        QTRY_COMPARE(fieldShown(u"host"_qs), u"vpn3.example"_qs);
        QTRY_VERIFY(sheetOpen());
        QVERIFY(!sheetItem(u"linkImportWaiting"_qs)->isVisible());
        click(u"linkImportCancel"_qs);
        QTRY_VERIFY(sheetHidden());
        QTest::qWait(300); // the closing sheet answers for nothing else
        QCOMPARE(m_tunnel->servers().count(), 2);
        QCOMPARE(m_shell->linkImports()->pendingCount(), 0);
    }

    // Locking takes the sheet down without answering it; after unlocking it asks again, and a link
    // that came behind the lock is asked for only then.
    void theLockPutsTheSheetAway()
    {
        MemorySecureStore lockSecure;
        ManualClock lockClock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
        LockProvider lock(m_ui->preferences, lockSecure, nullptr,
                          std::make_unique<platform::FakeUserVerification>(), lockClock);
        waitBlocking(lock.load());
        QVERIFY(waitBlocking(lock.setPin(u"1234"_qs)));
        m_shell->setLock(&lock);

        m_shell->importLink(probeLink());
        QTRY_VERIFY(sheetOpen());
        lock.lockNow();
        QTRY_VERIFY(sheetHidden());
        m_shell->importLink(u"quorvi://u:k@vpn3.example:443"_qs);
        QTest::qWait(300);
        QVERIFY(sheetHidden());
        QCOMPARE(m_shell->linkImports()->pendingCount(), 2);

        QVERIFY(waitBlocking(lock.tryUnlockWithPin(u"1234"_qs)));
        QTRY_VERIFY(sheetOpen());
        QCOMPARE(fieldShown(u"host"_qs), u"127.0.0.1"_qs);
        click(u"linkImportCancel"_qs);
        QTRY_COMPARE(fieldShown(u"host"_qs), u"vpn3.example"_qs);
        QTRY_VERIFY(sheetOpen());

        // Locked and unlocked again while the sheet is still going down: the same question again.
        lock.lockNow();
        QVERIFY(waitBlocking(lock.tryUnlockWithPin(u"1234"_qs)));
        QTest::qWait(400);
        QTRY_VERIFY(sheetOpen());
        QCOMPARE(m_shell->linkImports()->pendingCount(), 1);
        QCOMPARE(fieldShown(u"host"_qs), u"vpn3.example"_qs);
        QCOMPARE(m_tunnel->servers().count(), 1);
        m_shell->setLock(nullptr);
    }
};

QTEST_MAIN(TestLinkImportSheet)
#include "tst_link_import_sheet.moc"
