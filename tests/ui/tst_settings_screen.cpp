#include "account/host_platform.h"
#include "account/recording_server.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "platform/app_lifecycle.h"
#include "support/devkit_engine.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui/settings/license_list.h"
#include "ui/settings/settings_controller.h"
#include "ui/wizard/setup_wizard_controller.h"
#include "ui_harness.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;

// Lets a canned reply be a column of updateRow_data(): QTest stores cells by meta type and QFETCH
// takes them out again.
Q_DECLARE_METATYPE(CannedReply)

// The settings tab inside the main window, offscreen: every row reaches its model (the tunnel's
// switches against the development engine, the pickers, the update row against a local feed), and
// the pages it opens (the log viewer, the licences). Also the setup assistant opened from the
// connect tab.
class TestSettingsScreen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<UiHarness> m_ui;
    // cleanup() leaves this store alone; the next init() replaces it, after the tunnel and the
    // lock that were built on it have been destroyed.
    std::unique_ptr<MemorySecureStore> m_secure;
    std::unique_ptr<LocaleProvider> m_locale;
    std::unique_ptr<TunnelProvider> m_tunnel;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    std::unique_ptr<LockProvider> m_lock;
    // Listens in every test, but the update provider learns its address only in updateRow().
    std::unique_ptr<RecordingServer> m_feed;
    std::unique_ptr<UpdateProvider> m_update;
    QTemporaryDir m_home;
    // Borrowed from m_ui->load(); cleanup() clears it before m_ui is destroyed.
    QQuickWindow *m_window = nullptr;

    // Searches afresh on each call, so no test holds on to a delegate that QML may have recreated.
    // Null means not there yet, which QTRY_VERIFY(item(...)) waits out.
    QQuickItem *item(const QString &name) { return findItem(m_window->contentItem(), name); }
    // Emits the item's clicked signal without a mouse event, so position, visibility and the
    // enabled state play no part; tests that care check those separately. A missing item fails the
    // test, but QVERIFY2 returns from this helper and not from its caller.
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QMetaObject::invokeMethod(target, "clicked");
    }
    // A missing item reads as an empty string, so QTRY_COMPARE can poll while a page is still
    // being built. An expected empty text therefore does not prove that the item exists.
    QString textOf(const QString &name, const char *property = "text")
    {
        QQuickItem *target = item(name);
        return target ? target->property(property).toString() : QString();
    }
    QObject *stack(const char *name) { return find<QObject>(m_window, name); }
    // Names the page on top of a stack view, empty for an empty stack. Asking the stack is more
    // exact than searching the window, where a page that was popped may still be found.
    QString currentPage(const char *stackName)
    {
        auto *current = stack(stackName)->property("currentItem").value<QQuickItem *>();
        return current ? current->objectName() : QString();
    }
    void openTab(int tab) { find<QObject>(m_window, "mainNav")->setProperty("currentTab", tab); }
    // The sheet object has to exist in the window even while closed, as the result of the lookup
    // is used unchecked.
    bool sheetOpen(const char *name) { return find<QObject>(m_window, name)->property("opened").toBool(); }

private Q_SLOTS:
    void initTestCase() { UserAgent::init(u"1.4.0+7"_qs, u"linux"_qs); }

    void init()
    {
        m_ui = std::make_unique<UiHarness>();
        m_secure = std::make_unique<MemorySecureStore>();
        m_locale
            = std::make_unique<LocaleProvider>(m_ui->preferences, [] { return QStringList { u"en-US"_qs }; });
        QObject::connect(m_locale.get(), &LocaleProvider::languageChanged, &m_ui->engine,
                         &QQmlEngine::retranslate);
        m_tunnel = localTunnel(m_ui->preferences, *m_secure);
        waitBlocking(m_tunnel->loadConfig());
        m_lifecycle = std::make_unique<AppLifecycle>();
        m_lock = std::make_unique<LockProvider>(m_ui->preferences, *m_secure, m_lifecycle.get());
        waitBlocking(m_lock->load());
        m_feed = std::make_unique<RecordingServer>();
        m_feed->setReply({ 200, "{\"version\":\"2.0.0\",\"url\":\"https://quorvi.example/get\"}" });
        UpdateProvider::Options options;
        options.urlOpener = &m_ui->urlOpener;
        options.platform = u"linux"_qs;
        options.runningVersion = u"1.4.0"_qs;
        m_update = std::make_unique<UpdateProvider>(m_ui->preferences, nullptr, options);
        ModelRegistry &registry = ModelRegistry::instance();
        registry.provide(m_locale.get());
        registry.provide(m_tunnel.get());
        registry.provide(m_lock.get());
        registry.provide(m_update.get());
        devkitControl({ { u"reset"_qs, true } });
        m_window = m_ui->load(u"qrc:/harness/MainScreenHarness.qml"_qs);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        openTab(3);
        QTRY_VERIFY(item(u"appSettingsScreen"_qs));
    }

    void cleanup()
    {
        if (m_tunnel) {
            // Autostart changes reach the engine one after another, so once this one has, none that
            // the case asked for is still on its way to the engine (to land in the next case's).
            devkitControl({ { u"reset"_qs, true } });
            waitBlocking(m_tunnel->setAutostart(false));
        }
        m_window = nullptr;
        m_ui.reset();
        m_update.reset();
        m_lock.reset();
        m_lifecycle.reset();
        m_tunnel.reset();
        m_locale.reset();
        qunsetenv("LOCALAPPDATA");
    }

    // Each switch shows its setting and a click changes that setting in the model (and back).
    void switchRows_data()
    {
        QTest::addColumn<QString>("row");
        // The name of a property on TunnelSettings, read through the meta-object, so one test body
        // serves every switch.
        QTest::addColumn<QByteArray>("setting");
        QTest::newRow("VPN mode") << u"vpnModeRow"_qs << QByteArray("desktopVpnEnabled");
        QTest::newRow("auto-connect") << u"autoConnectRow"_qs << QByteArray("autoConnect");
        QTest::newRow("start with system") << u"autostartRow"_qs << QByteArray("autostart");
        QTest::newRow("kill switch") << u"killSwitchRow"_qs << QByteArray("killSwitch");
        QTest::newRow("system kill switch") << u"systemKillSwitchRow"_qs << QByteArray("systemKillSwitch");
    }
    void switchRows()
    {
        QFETCH(QString, row);
        QFETCH(QByteArray, setting);
        TunnelSettings &settings = m_tunnel->settings();
        // Taken from the model, so the test holds for either default: a setting that starts false
        // must go to true and back to false.
        const bool before = settings.property(setting).toBool();
        QCOMPARE(item(row)->property("checked").toBool(), before);
        click(row);
        QTRY_COMPARE(settings.property(setting).toBool(), !before);
        // The row has to catch up before the second click, so that this click toggles from the new
        // state.
        QTRY_COMPARE(item(row)->property("checked").toBool(), !before);
        click(row);
        QTRY_COMPARE(settings.property(setting).toBool(), before);
    }

    // Autostart is the engine's to install: the row reaches the engine, not only the stored value.
    void autostartReachesTheEngine()
    {
        QVERIFY(!devkitControl().value(u"autostart"_qs).toBool());
        click(u"autostartRow"_qs);
        QTRY_VERIFY(devkitControl().value(u"autostart"_qs).toBool());
        // The store returns an optional, so this tells a stored true from both a stored false and
        // a missing key.
        QTRY_COMPARE(m_ui->preferences.getBool(u"autostart"_qs), std::optional(true));
        click(u"autostartRow"_qs);
        QTRY_VERIFY(!devkitControl().value(u"autostart"_qs).toBool());
    }

    // An autostart change the engine refuses springs back and says why in a notice at the bottom
    // of the window; the tunnel's error state is not the place for it.
    void autostartRollsBack()
    {
        devkitControl({ { u"autostart_error"_qs, u"permission denied"_qs } });
        auto *notice = find(m_window, "noticeBubble");
        QVERIFY(notice);
        click(u"autostartRow"_qs);
        QTRY_VERIFY(notice->isVisible());
        const auto noticeText = [notice] {
            for (QQuickItem *child : notice->childItems()) {
                if (child->property("text").isValid()) {
                    return child->property("text").toString();
                }
            }
            return QString();
        };
        QCOMPARE(noticeText(), u"Could not change start with the system: permission denied"_qs);
        QCOMPARE(m_tunnel->errorKind(), TunnelProvider::ErrorKind::None);
        QVERIFY(!devkitControl().value(u"autostart"_qs).toBool());
        QVERIFY(!m_tunnel->settings().autostart());
        QTRY_VERIFY(!item(u"autostartRow"_qs)->property("checked").toBool());
        QVERIFY(!m_ui->preferences.getBool(u"autostart"_qs).value_or(false));
    }

    // "Auto" is the absence of an override: choosing it empties the setting and removes the stored
    // key, while a named fingerprint is kept and shown as it is.
    void fingerprintPicker()
    {
        QCOMPARE(textOf(u"fingerprintRow"_qs, "subtitle"), u"Auto (use server pool)"_qs);
        click(u"fingerprintRow"_qs);
        QTRY_VERIFY(sheetOpen("fingerprintSheet"));
        QTRY_VERIFY(item(u"fingerprintChoice-auto"_qs));
        QVERIFY(item(u"fingerprintChoice-auto"_qs)->property("checked").toBool());
        click(u"fingerprintChoice-firefox_105"_qs);
        QTRY_COMPARE(m_tunnel->settings().tlsFingerprintOverride(), u"firefox_105"_qs);
        QTRY_VERIFY(!sheetOpen("fingerprintSheet"));
        QCOMPARE(textOf(u"fingerprintRow"_qs, "subtitle"), u"firefox_105"_qs);

        click(u"fingerprintRow"_qs);
        QTRY_VERIFY(sheetOpen("fingerprintSheet"));
        QTRY_VERIFY(item(u"fingerprintChoice-firefox_105"_qs)->property("checked").toBool());
        click(u"fingerprintChoice-auto"_qs);
        QTRY_COMPARE(m_tunnel->settings().tlsFingerprintOverride(), QString());
        QVERIFY(!m_ui->preferences.contains(u"tls_fingerprint_override"_qs));
    }

    // Follows one choice through its forms: the item themeChoice-2, Mode::Dark in the provider,
    // "Dark" in the row and "dark" in the preferences. The effective mode is checked as well,
    // because under Auto it can differ from the chosen one.
    void themePickerAppliesAtOnce()
    {
        QCOMPARE(textOf(u"themeRow"_qs, "value"), u"Auto"_qs);
        click(u"themeRow"_qs);
        QTRY_VERIFY(sheetOpen("themeSheet"));
        QTRY_VERIFY(item(u"themeChoice-2"_qs));
        click(u"themeChoice-2"_qs);
        QTRY_COMPARE(m_ui->theme->mode(), ThemeProvider::Mode::Dark);
        QTRY_COMPARE(m_ui->theme->effectiveMode(), ThemeProvider::Mode::Dark);
        QTRY_COMPARE(textOf(u"themeRow"_qs, "value"), u"Dark"_qs);
        QCOMPARE(m_ui->preferences.getString(u"theme_mode"_qs), u"dark"_qs);
    }

    // A new language re-translates the whole window at once; "System" follows the system again.
    void languagePickerAppliesAtOnce()
    {
        QCOMPARE(textOf(u"languageRow"_qs, "value"), u"System"_qs);
        click(u"languageRow"_qs);
        QTRY_VERIFY(sheetOpen("languageSheet"));
        QTRY_VERIFY(item(u"languageChoice-system"_qs)->property("checked").toBool());
        click(u"languageChoice-ru"_qs);
        QTRY_COMPARE(m_locale->languageCode(), u"ru"_qs);
        QTRY_COMPARE(textOf(u"appSettingsScreen"_qs, "title"), u"Настройки"_qs);
        QCOMPARE(textOf(u"languageRow"_qs, "value"), u"Русский"_qs);
        QCOMPARE(textOf(u"languageRow"_qs, "title"), u"Язык"_qs);
        QCOMPARE(textOf(u"fingerprintRow"_qs, "subtitle"), qtTrId("fingerprintOverrideAuto"));
        // Needed beside the line above: if the Russian text were missing and English came back,
        // both sides of that comparison would still agree.
        QVERIFY(textOf(u"fingerprintRow"_qs, "subtitle") != u"Auto (use server pool)"_qs);

        click(u"languageRow"_qs);
        QTRY_VERIFY(sheetOpen("languageSheet"));
        QTRY_VERIFY(item(u"languageChoice-system"_qs));
        click(u"languageChoice-system"_qs);
        // An empty locale means following the system, so the stored key has to go too.
        QTRY_COMPARE(m_locale->locale(), QString());
        QTRY_COMPARE(textOf(u"appSettingsScreen"_qs, "title"), u"Settings"_qs);
        QVERIFY(!m_ui->preferences.contains(u"locale"_qs));
    }

    // A language switched at run time lays every row out in its direction without a restart:
    // Persian puts a row's title at the right and its value and arrow at the left; Russian after
    // it puts them back, titles aligned at the left.
    void directionFollowsALanguageSwitch()
    {
        struct Row
        {
            QQuickItem *title = nullptr;
            QQuickItem *value = nullptr;
            QQuickItem *arrow = nullptr;
        };
        const auto partsOf = [this](const QString &name) {
            Row parts;
            QQuickItem *row = item(name);
            const QString title = row->property("title").toString();
            const QString value = row->property("value").toString();
            QList<QQuickItem *> pending { row };
            while (!pending.isEmpty()) {
                QQuickItem *at = pending.takeFirst();
                pending.append(at->childItems());
                if (!at->isVisible()) {
                    continue;
                }
                if (at->inherits("QQuickText") && at->property("text").toString() == title) {
                    parts.title = at;
                } else if (at->inherits("QQuickText") && at->property("text").toString() == value) {
                    parts.value = at;
                } else if (at->property("name").toString() == u"chevron_right") {
                    parts.arrow = at;
                }
            }
            return parts;
        };
        const auto sceneX = [](QQuickItem *at) { return at->mapToScene(QPointF(0, 0)).x(); };
        // Whether the rows are laid out in the direction; the layouts are redone at the next frame.
        const auto laidOut = [&](bool rightToLeft) {
            for (const QString &name : { u"languageRow"_qs, u"themeRow"_qs }) {
                const Row parts = partsOf(name);
                if (!parts.title || !parts.value || !parts.arrow
                    || (sceneX(parts.value) > sceneX(parts.arrow)) != rightToLeft
                    || (sceneX(parts.title) > sceneX(parts.value)) != rightToLeft
                    || parts.title->property("effectiveHorizontalAlignment").toInt()
                        != int(rightToLeft ? Qt::AlignRight : Qt::AlignLeft)) {
                    return false;
                }
            }
            // A title with its help button: the button after the title in the reading direction.
            const Row help = partsOf(u"vpnModeRow"_qs);
            QQuickItem *button = nullptr;
            QList<QQuickItem *> pending { item(u"vpnModeRow"_qs) };
            while (!pending.isEmpty() && !button) {
                QQuickItem *at = pending.takeFirst();
                pending.append(at->childItems());
                if (at->property("whenToEnable").isValid() && !at->inherits("QQuickLayout")) {
                    button = at;
                }
            }
            return help.title && button && (sceneX(help.title) > sceneX(button)) == rightToLeft;
        };

        for (const auto &[code, name] :
             { std::pair { u"fa"_qs, u"فارسی"_qs }, std::pair { u"ru"_qs, u"Русский"_qs },
               std::pair { u"fa"_qs, u"فارسی"_qs }, std::pair { u"en"_qs, u"English"_qs } }) {
            QVERIFY(m_locale->setLocale(code));
            QTRY_COMPARE(textOf(u"languageRow"_qs, "value"), name);
            QTRY_VERIFY2(laidOut(code == u"fa"), qPrintable(code));
        }
    }

    // Every row of a tab, not only the ones named above: a tab shown in Russian after a detour
    // through Persian looks exactly as it did before the detour.
    void tabsLookTheSameAfterADetourThroughPersian_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("connect") << 0;
        QTest::newRow("routes") << 1;
        QTest::newRow("settings") << 3;
    }
    void tabsLookTheSameAfterADetourThroughPersian()
    {
        QFETCH(int, tab);
        openTab(tab);
        QVERIFY(m_locale->setLocale(u"ru"_qs));
        QTest::qWait(300); // the tab's own animations (a page's entrance) have ended
        const QImage before = m_window->grabWindow();
        QVERIFY(m_locale->setLocale(u"fa"_qs));
        QTest::qWait(100);
        m_window->grabWindow();
        QVERIFY(m_locale->setLocale(u"ru"_qs));
        QTRY_COMPARE(m_window->grabWindow(), before);
    }

    void versionAndLockRows()
    {
        QCOMPARE(textOf(u"versionText"_qs), u"1.4.0"_qs);
        QCOMPARE(textOf(u"appLockRow"_qs, "subtitle"), u"Require a PIN to open the app"_qs);
    }

    // The update row: a check by hand, its outcomes, and the download page once a version is known.
    void updateRow_data()
    {
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("download");
        QTest::newRow("newer")
            << CannedReply { 200, "{\"version\":\"2.0.0\",\"url\":\"https://quorvi.example/get\"}" }
            << u"Version v2.0.0 available"_qs << true;
        QTest::newRow("same") << CannedReply { 200, "{\"version\":\"1.4.0\"}" }
                              << u"You're on the latest version"_qs << false;
        QTest::newRow("malformed") << CannedReply { 200, "{\"version\":" } << u"Couldn't check for updates"_qs
                                   << false;
    }
    void updateRow()
    {
        QFETCH(CannedReply, reply);
        QFETCH(QString, subtitle);
        QFETCH(bool, download);
        m_feed->setReply(reply);
        m_update->attachServerUrl(m_feed->baseUrl());
        QTRY_VERIFY(!m_update->checking());
        QCOMPARE(m_update->state(), UpdateProvider::CheckState::Idle);
        // An automatic check found the version: the idle row offers it already.
        QCOMPARE(textOf(u"updateRow"_qs, "subtitle"), download ? subtitle : QString());

        const qsizetype requests = m_feed->requests().size();
        if (!download) {
            click(u"updateRow"_qs);
            QTRY_VERIFY(m_update->state() != UpdateProvider::CheckState::Checking);
            QCOMPARE(m_feed->requests().size(), requests + 1);
        }
        QTRY_COMPARE(textOf(u"updateRow"_qs, "subtitle"), subtitle);
        QCOMPARE(item(u"updateDownloadIcon"_qs)->isVisible(), download);
        QVERIFY(!item(u"updateSpinner"_qs)->isVisible());
        if (download) {
            click(u"updateRow"_qs);
            QCOMPARE(m_ui->urlOpener.opened, QList<QUrl> { QUrl(u"https://quorvi.example/get"_qs) });
            QCOMPARE(m_feed->requests().size(), requests); // opening is no check
        }
    }

    // The log viewer from its row: the end of the file, emptied after a confirmation.
    void logViewer()
    {
        QTemporaryDir local;
        // Points the log's location into the temporary directory; it has to be set before the row
        // opens the viewer.
        qputenv("LOCALAPPDATA", local.path().toUtf8());
        QDir(local.path()).mkpath(u"quorvi"_qs);
        const QString path = local.filePath(u"quorvi/quorvi.log"_qs);
        {
            // The inner block closes the file, which flushes its lines before the viewer reads
            // them.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int i = 1; i <= 250; ++i) {
                file.write("engine line " + QByteArray::number(i) + '\n');
            }
        }
        click(u"logsRow"_qs);
        QTRY_COMPARE(currentPage("settingsStack"), u"logScreen"_qs);
        QTRY_VERIFY(item(u"logText"_qs) && item(u"logText"_qs)->isVisible());
        const QString shown = textOf(u"logText"_qs);
        // The viewer shows the last 200 lines: of 250 written, 51 to 250 remain. The final newline
        // is not shown.
        QVERIFY(shown.startsWith(u"engine line 51\n"_qs));
        QVERIFY(shown.endsWith(u"engine line 250"_qs));
        QVERIFY(item(u"copyButton"_qs)->isVisible());

        click(u"clearButton"_qs);
        auto *confirm = find<QObject>(m_window, "confirmClear");
        QTRY_VERIFY(confirm->property("opened").toBool());
        QCOMPARE(QFileInfo(path).size() > 0, true); // not before the confirmation
        // Answers the dialog through its own function, as its confirm button would, so the test
        // needs no button lookup.
        QMetaObject::invokeMethod(confirm, "_answer", Q_ARG(QVariant, true));
        QTRY_VERIFY(item(u"emptyText"_qs)->isVisible());
        QCOMPARE(textOf(u"emptyText"_qs), u"No log file found at:\n"_qs + path);
        QVERIFY(!item(u"copyButton"_qs)->isVisible());
        QVERIFY(!item(u"clearButton"_qs)->isVisible());
        // QFileInfo gives size 0 for an emptied file and for a missing one, so either way of
        // clearing passes.
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    void licences()
    {
        LicenseList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList names;
        for (int row = 0; row < list.rowCount(); ++row) {
            names.append(list.data(list.index(row), LicenseList::NameRole).toString());
        }
        // What the client links and bundles.
        for (const QString &name :
             { u"QCoro"_qs, u"QtKeychain"_qs, u"ZXing-C++"_qs, u"Inter"_qs, u"Material Icons"_qs }) {
            QVERIFY2(names.contains(name), qPrintable(name));
        }
        QVERIFY(names.first().startsWith(u"Qt 6."_qs));

        click(u"licensesRow"_qs);
        QTRY_COMPARE(currentPage("settingsStack"), u"licensesScreen"_qs);
    }

    // The system kill switch names the firewall of the platform the client runs on (it named macOS's
    // pfctl everywhere), in the language chosen.
    void systemKillSwitchNamesThisPlatform()
    {
        QCOMPARE(
            SettingsController::systemKillSwitchSubtitleFor(u"windows"_qs),
            u"Windows Filtering Platform rules block all traffic outside the tunnel (administrator rights required)"_qs);
        QCOMPARE(SettingsController::systemKillSwitchSubtitleFor(u"linux"_qs),
                 u"nftables firewall rules block all traffic outside the tunnel (root rights required)"_qs);
        QTRY_VERIFY(item(u"systemKillSwitchRow"_qs));
        const QString shown = textOf(u"systemKillSwitchRow"_qs, "subtitle");
        QCOMPARE(shown, SettingsController::systemKillSwitchSubtitleFor(HostPlatform::instance().tag()));
        QVERIFY(m_locale->setLocale(u"ru"_qs));
        QTRY_VERIFY(textOf(u"systemKillSwitchRow"_qs, "subtitle") != shown);
        QVERIFY(!textOf(u"systemKillSwitchRow"_qs, "subtitle").contains(u"pfctl"_qs));
        QVERIFY(m_locale->setLocale(u"en"_qs));
    }

    // The assistant opens from the connect tab's header over the whole window: the navigation
    // beneath cannot be reached until it is closed, closing it applies nothing, and its last page
    // says the settings are saved only once they are.
    void wizardFromConnectScreen()
    {
        openTab(0);
        QTRY_VERIFY(item(u"setupWizardButton"_qs) && item(u"setupWizardButton"_qs)->isVisible());
        const QVariantMap before = m_ui->preferences.values();
        // Items of the open assistant (a page that was closed may linger for a turn).
        const auto wizard = [this]() -> QQuickItem * {
            QQuickItem *layer = item(u"wizardLayer"_qs);
            return layer && layer->isVisible() ? findItem(layer, u"setupWizardScreen"_qs) : nullptr;
        };
        const auto onPage = [&wizard](const QString &name) {
            QQuickItem *page = wizard();
            return page ? findItem(page, name) : nullptr;
        };
        const auto press = [&onPage](const QString &name) {
            QQuickItem *target = onPage(name);
            QVERIFY2(target, qPrintable(name));
            QMetaObject::invokeMethod(target, "clicked");
        };
        click(u"setupWizardButton"_qs);
        QTRY_VERIFY(wizard());
        QCOMPARE(currentPage("connectStack"), u"connectScreen"_qs);
        // It covers the window, the navigation rail included, and a click on the rail stays on it.
        QCOMPARE(wizard()->size(), m_window->contentItem()->size());
        QQuickItem *railTab = item(u"railTab3"_qs);
        QVERIFY(railTab && railTab->isVisible());
        QTest::mouseClick(
            m_window, Qt::LeftButton, {},
            railTab->mapToScene(QPointF(railTab->width() / 2, railTab->height() / 2)).toPoint());
        QTest::qWait(50);
        QCOMPARE(find<QObject>(m_window, "mainNav")->property("currentTab").toInt(), 0);
        QVERIFY(wizard());

        QVERIFY(!onPage(u"wizardNextButton"_qs)->isEnabled());
        QVERIFY(onPage(u"wizardSkipButton"_qs)->isEnabled());
        QVERIFY(!onPage(u"wizardBackButton"_qs)->isVisible());
        QCOMPARE(onPage(u"wizardStepText"_qs)->property("text").toString(), u"Step 1 of 5"_qs);
        QTRY_VERIFY(onPage(u"choice-0"_qs));
        press(u"choice-0"_qs);
        QTRY_VERIFY(onPage(u"wizardNextButton"_qs)->isEnabled());
        QVERIFY(onPage(u"choice-0"_qs)->property("selected").toBool());
        for (int i = 0; i < 5; ++i) {
            press(i == 0 ? u"wizardNextButton"_qs : u"wizardSkipButton"_qs);
        }
        QTRY_VERIFY(onPage(u"wizardFinishButton"_qs) && onPage(u"wizardFinishButton"_qs)->isVisible());
        QTRY_VERIFY(onPage(u"summaryRow-0"_qs));
        QCOMPARE(onPage(u"answer"_qs)->property("text").toString(),
                 u"Russia, Iran, China or another restrictive region"_qs);
        // Not applied yet, and the page does not claim otherwise.
        QCOMPARE(onPage(u"wizardSummaryTitle"_qs)->property("text").toString(), u"Review and apply"_qs);
        QCOMPARE(onPage(u"wizardSummaryBody"_qs)->property("text").toString(),
                 u"Nothing is saved yet: “Apply settings” saves these choices."_qs);
        press(u"wizardCloseButton"_qs);
        QTRY_VERIFY(!wizard());
        QCOMPARE(m_ui->preferences.values(), before);

        // Again, to the end: the answer is applied, then the page says so; its button closes it.
        click(u"setupWizardButton"_qs);
        QTRY_VERIFY(wizard());
        QTRY_VERIFY(onPage(u"choice-0"_qs));
        QVERIFY(!onPage(u"choice-0"_qs)->property("selected").toBool()); // a fresh start
        press(u"choice-0"_qs);
        press(u"wizardNextButton"_qs);
        for (int i = 0; i < 4; ++i) {
            press(u"wizardSkipButton"_qs);
        }
        QTRY_VERIFY(onPage(u"wizardFinishButton"_qs) && onPage(u"wizardFinishButton"_qs)->isVisible());
        press(u"wizardFinishButton"_qs);
        QTRY_COMPARE(onPage(u"wizardSummaryTitle"_qs)->property("text").toString(), u"All set"_qs);
        QVERIFY(m_tunnel->settings().systemKillSwitch());
        QVERIFY(m_tunnel->settings().disableIpv6());
        QCOMPARE(onPage(u"wizardSummaryBody"_qs)->property("text").toString(),
                 u"Your settings are saved. You can re-run this assistant any time from the main screen."_qs);
        QCOMPARE(onPage(u"wizardProblem"_qs)->property("text").toString(), QString());
        press(u"wizardFinishButton"_qs);
        QTRY_VERIFY(!wizard());
        QCOMPARE(currentPage("connectStack"), u"connectScreen"_qs);
    }
};

// The test class lives in a .cpp file, so the moc output included below supplies its meta-object;
// without it the program would not link.
QTEST_MAIN(TestSettingsScreen)
#include "tst_settings_screen.moc"
