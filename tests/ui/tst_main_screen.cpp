#include "core/async.h"
#include "core/clock.h"
#include "l10n/locale_provider.h"
#include "support/devkit_engine.h"
#include "support/fake_engine_bridge.h"
#include "support/held_authenticator.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui/connect/connect_controller.h"
#include "ui/shell/connection_status.h"
#include "ui_harness.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using State = TunnelProvider::State;

// The main window through the real QML module, offscreen: layouts by size, the status bar over the
// other tabs, and the kill-switch warning with its confirmation.
class TestMainScreen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<UiHarness> m_ui;
    std::unique_ptr<MemorySecureStore> m_secure;
    std::unique_ptr<LocaleProvider> m_locale;
    // The tunnel's biometric check, handed in by the tests that need one.
    ForwardingAuthenticator m_lock;
    std::unique_ptr<TunnelProvider> m_tunnel;
    // Comes from the load in init() and is usable only until cleanup() resets the harness.
    QQuickWindow *m_window = nullptr;

    // Writes the property directly instead of clicking. Index 0 is the connect tab, and the
    // highest index is 3, as there are four tabs.
    void setTab(int tab) { find<QObject>(m_window, "mainNav")->setProperty("currentTab", tab); }

    // Looked up again on each call, so a polling check sees the item as it is at that moment.
    QQuickItem *statusBar() { return find(m_window, "connectionStatusBar"); }
    QString statusLabel() { return find(m_window, "statusLabel")->property("text").toString(); }

private Q_SLOTS:
    void init()
    {
        m_ui = std::make_unique<UiHarness>();
        m_secure = std::make_unique<MemorySecureStore>();
        m_locale
            = std::make_unique<LocaleProvider>(m_ui->preferences, [] { return QStringList { u"en-US"_qs }; });
        m_lock.target = nullptr;
        m_tunnel = localTunnel(m_ui->preferences, *m_secure, std::chrono::seconds(1), { .lock = &m_lock });
        TunnelConfig config;
        config.server = u"de1.example.net:443"_qs;
        waitBlocking(m_tunnel->addConfig(config));
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(m_tunnel.get());
        devkitControl({ { u"reset"_qs, true } });
        m_window = m_ui->load(u"qrc:/harness/MainScreenHarness.qml"_qs);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        // The scene goes before the providers registered for it, so no binding is left to evaluate
        // against a destroyed object. The secure store stays until init() replaces it.
        m_ui.reset();
        m_tunnel.reset();
        m_locale.reset();
    }

    // Each tab has its own pair of icons, filled when selected and outlined when not, and every
    // name is a glyph of the bundled icon font (an unknown name would be drawn as its letters).
    void tabIconsAreDistinctPairs()
    {
        const QVariantList tabs = find<QObject>(m_window, "mainScreen")->property("tabs").toList();
        QCOMPARE(tabs.size(), 4);
        QQmlComponent component(&m_ui->engine);
        component.setData("import Quorvi\nIcon { size: 24 }", QUrl());
        QStringList names;
        for (const QVariant &tab : tabs) {
            const QVariantMap entry = tab.toMap();
            const QString selected = entry.value(u"icon"_qs).toString();
            const QString idle = entry.value(u"idleIcon"_qs).toString();
            QVERIFY2(selected != idle, qPrintable(selected));
            names << selected << idle;
        }
        // The font turns a known name into one glyph about as wide as the icon size, while an
        // unknown name is laid out letter by letter. With size 24 the limit is 24 * 1.25 = 30,
        // which leaves a glyph some slack but not a word.
        for (const QString &name : names) {
            std::unique_ptr<QObject> icon(component.create());
            QVERIFY2(icon, qPrintable(component.errorString()));
            icon->setProperty("name", name);
            // The icon's first child is the item whose implicit width gives the laid-out width of
            // the name. constFirst() needs that child to exist.
            auto *glyph = qobject_cast<QQuickItem *>(icon.get())->childItems().constFirst();
            const qreal width = glyph->property("implicitWidth").toReal();
            QVERIFY2(width <= 24 * 1.25, qPrintable(name + u" is not a glyph of the font"_qs));
        }
    }

    void layoutFollowsTheWindowSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("rail");
        // The rail needs both dimensions: at width 1000 it is lost between heights 650 and 590,
        // and a height of 900 does not make up for a width of 700.
        QTest::newRow("1000x650 rail") << QSize(1000, 650) << true;
        QTest::newRow("1000x590 bottom bar") << QSize(1000, 590) << false;
        QTest::newRow("700x900 bottom bar") << QSize(700, 900) << false;
    }

    void layoutFollowsTheWindowSize()
    {
        QFETCH(QSize, size);
        QFETCH(bool, rail);
        m_window->resize(size);
        // The resize may be applied later. Without this wait, a row could pass on the layout of
        // the previous size.
        QTRY_COMPARE(m_window->size(), size);
        QTRY_COMPARE(find(m_window, "navigationRail")->isVisible(), rail);
        QCOMPARE(find(m_window, "bottomNavigation")->isVisible(), !rail);
    }

    // Never on the connect tab; elsewhere it follows the state, with localized texts.
    void statusBarFollowsTheState()
    {
        HeldAuthenticator lock;
        m_lock.target = &lock;
        auto connecting = m_tunnel->connect();
        QCOMPARE(m_tunnel->state(), State::Connecting);
        QVERIFY(!statusBar()->isVisible()); // tab 0

        setTab(2);
        QTRY_VERIFY(statusBar()->isVisible());
        QCOMPARE(statusLabel(), u"Connecting... · de1.example.net"_qs);
        QCOMPARE(find(m_window, "statusAction")->property("text").toString(), u"Cancel"_qs);

        lock.answer(false); // the biometric check refused
        waitBlocking(std::move(connecting));
        QTRY_COMPARE(statusLabel(), u"Biometric authentication was cancelled. Tap Retry to try again."_qs);
        QCOMPARE(find(m_window, "statusAction")->property("text").toString(), u"Retry"_qs);

        setTab(0);
        QTRY_VERIFY(!statusBar()->isVisible());
    }

    void statusBarTapReturnsToTheConnectTab()
    {
        // Drops the server that init() added, which is what makes the following connect() fail.
        waitBlocking(m_tunnel->resetAccountState());
        waitBlocking(m_tunnel->connect()); // no server: error
        setTab(3);
        QTRY_VERIFY(statusBar()->isVisible());
        QCOMPARE(statusLabel(), u"No server selected"_qs);
        // Emits the bar's signal instead of simulating a mouse press. The bar stays hidden on the
        // connect tab only, so its disappearance, with the error still standing, shows that the
        // tab changed.
        QMetaObject::invokeMethod(statusBar(), "tapped");
        QTRY_VERIFY(!statusBar()->isVisible());
    }

    // A tab left is destroyed, unless a page on it holds the user's work (a half-written support
    // ticket): then it stays, out of sight, with the text, until that work is gone.
    void tabWithWorkIsKeptUntilTheWorkIsGone()
    {
        setTab(3);
        QTRY_VERIFY(find(m_window, "settingsStack"));
        const QPointer<QQuickItem> settings = find(m_window, "settingsStack");
        setTab(2);
        QTRY_VERIFY(!settings);

        QTRY_VERIFY(find(m_window, "accountStack"));
        const QPointer<QQuickItem> account = find(m_window, "accountStack");
        QQmlExpression push(qmlContext(account), account,
                            u"push(Qt.resolvedUrl(\"qrc:/Quorvi/support/SupportScreen.qml\"))"_qs);
        push.evaluate();
        QVERIFY2(!push.hasError(), qPrintable(push.error().toString()));
        QTRY_VERIFY(find(m_window, "supportDescription"));
        const QPointer<QObject> description = find<QObject>(m_window, "supportDescription");
        const QString draft = u"The tunnel drops every few minutes on the office network"_qs;
        description->setProperty("text", draft);

        setTab(0);
        QTRY_VERIFY(find(m_window, "connectScreen") && find(m_window, "connectScreen")->isVisible());
        QVERIFY(account);
        QVERIFY(!account->isVisible());
        setTab(2);
        QTRY_VERIFY(account->isVisible());
        QVERIFY(description);
        QCOMPARE(description->property("text").toString(), draft);
        QCOMPARE(account->property("depth").toInt(), 2);

        // Emptied while another tab is shown: the tab goes then.
        setTab(1);
        QVERIFY(account);
        description->setProperty("text", QString());
        QTRY_VERIFY(!account);
        setTab(2);
        QTRY_VERIFY(find(m_window, "accountStack"));
        QCOMPARE(find(m_window, "accountStack")->property("depth").toInt(), 1);
    }

    // A field half typed on a page keeps its tab, as the support description above does: a promo
    // code not yet applied, a personal rule's domain not yet added. Emptied while another tab is
    // shown, the tab goes.
    void halfTypedFieldKeepsItsTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("stack");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("promo code") << 2 << QByteArray("accountStack") << u"account/SubscriptionScreen.qml"_qs
                                    << QByteArray("promoField");
        QTest::newRow("personal rule")
            << 1 << QByteArray("routesStack") << u"routes/RoutingRulesScreen.qml"_qs
            << QByteArray("personalDomainField");
    }

    void halfTypedFieldKeepsItsTab()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, stack);
        QFETCH(QString, page);
        QFETCH(QByteArray, field);
        setTab(tab);
        QTRY_VERIFY(find(m_window, stack.constData()));
        const QPointer<QQuickItem> pages = find(m_window, stack.constData());
        QQmlExpression push(qmlContext(pages), pages,
                            u"push(Qt.resolvedUrl(\"qrc:/Quorvi/%1\"))"_qs.arg(page));
        push.evaluate();
        QVERIFY2(!push.hasError(), qPrintable(push.error().toString()));
        // The field may be made by a list's delegate, outside the window's object tree.
        QTRY_VERIFY(findItem(m_window->contentItem(), QString::fromLatin1(field)));
        const QPointer<QObject> input = findItem(m_window->contentItem(), QString::fromLatin1(field));
        const QString draft = u"half-typed.example"_qs;
        input->setProperty("text", draft);

        setTab(3);
        QTRY_VERIFY(find(m_window, "settingsStack") && find(m_window, "settingsStack")->isVisible());
        QVERIFY(pages);
        QVERIFY(!pages->isVisible());
        setTab(tab);
        QTRY_VERIFY(pages && pages->isVisible());
        QVERIFY(input);
        QCOMPARE(input->property("text").toString(), draft);

        setTab(3);
        QVERIFY(pages);
        input->setProperty("text", QString());
        QTRY_VERIFY(!pages);
    }

    // The prompt of the biometric check is taken in the interface language at the moment of the
    // connect; the bar shows each kind of failure with its own text.
    void biometricPromptAndErrorTexts()
    {
        QVERIFY(m_locale->setLocale(u"ru"_qs));
        HeldAuthenticator lock;
        m_lock.target = &lock;
        auto connecting = m_tunnel->connect();
        QCOMPARE(lock.lastReason, u"Подтвердите личность, чтобы подключить Quorvi VPN"_qs);
        lock.answer(false);
        waitBlocking(std::move(connecting));
        setTab(2);
        QTRY_COMPARE(statusLabel(), qtTrId("biometricRequiredCanceled"));
        QVERIFY(statusLabel() != u"biometric_required_canceled"_qs);

        QVERIFY(m_locale->setLocale(u"en"_qs));
        QTRY_COMPARE(statusLabel(), u"Biometric authentication was cancelled. Tap Retry to try again."_qs);
    }

    // Shown while the kill switch blocks traffic with no tunnel; gone as soon as a connect starts;
    // "Disable kill switch" in the confirmation turns the setting off. What the banner says is what
    // the engine does: its kill switch (read from the engine) is on while the banner shows and off
    // once the user disabled it, with no tunnel up at any point.
    void killSwitchWarning()
    {
        const auto engineKillSwitch = [] { return devkitControl().value(u"kill_switch"_qs).toBool(); };
        auto *banner = find(m_window, "killSwitchBanner");
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());
        QVERIFY(!engineKillSwitch()); // nothing blocks yet
        waitBlocking(m_tunnel->setKillSwitch(true));
        QTRY_VERIFY(banner->isVisible());
        QVERIFY(engineKillSwitch());

        HeldAuthenticator lock;
        m_lock.target = &lock;
        auto connecting = m_tunnel->connect();
        QTRY_VERIFY(!banner->isVisible());
        lock.answer(false);
        waitBlocking(std::move(connecting));
        QTRY_VERIFY(banner->isVisible());

        auto *confirm = find<QObject>(m_window, "killSwitchConfirmDialog");
        QVERIFY(confirm);
        QMetaObject::invokeMethod(find(m_window, "disableTemporarily"), "clicked");
        QTRY_VERIFY(confirm->property("opened").toBool());
        QMetaObject::invokeMethod(confirm, "_answer", Q_ARG(QVariant, true));
        QTRY_COMPARE(m_tunnel->settings().killSwitch(), false);
        QTRY_VERIFY(!banner->isVisible());
        QTRY_VERIFY(!engineKillSwitch());
        QVERIFY(!devkitControl().value(u"running"_qs).toBool());
    }

    // The engine re-establishing the tunnel reads "Reconnecting..." on the bar and in the connect
    // screen's status line, not "Connecting..." (nor a failure); both go back once it is up again.
    void engineReconnectIsShownAsSuch()
    {
        FakeEngineBridge engine;
        MemoryPreferences preferences;
        MemorySecureStore secure;
        TunnelProvider::Timing timing;
        timing.statsInterval = std::chrono::milliseconds(10);
        timing.firstPingDelay = std::chrono::hours(1);
        TunnelProvider tunnel(preferences, secure,
                              TunnelProvider::Options {
                                  .engine = &engine, .timing = timing, .resolver = []() -> QCoro::Task<bool> {
                                      co_return true;
                                  } });
        waitBlocking(tunnel.loadConfig());
        TunnelConfig config;
        config.server = u"10.0.0.1:443"_qs;
        waitBlocking(tunnel.addConfig(config));
        TunnelStats stats;
        stats.connected = true;
        stats.connState = u"connected"_qs;
        engine.stats = stats;
        waitBlocking(tunnel.connect());
        ConnectionStatus status(&tunnel, nullptr);
        ConnectController screen(&tunnel, nullptr, nullptr, Clock::system(), nullptr);
        QCOMPARE(screen.statusText(), u"Connected"_qs);
        QSignalSpy bar(&status, &ConnectionStatus::barChanged);
        QSignalSpy line(&screen, &ConnectController::stateChanged);

        stats.connected = false;
        stats.connState = u"reconnecting"_qs;
        engine.stats = stats;
        QTRY_VERIFY(tunnel.isReconnecting());
        QCOMPARE(status.label(), u"Reconnecting... · 10.0.0.1"_qs);
        QCOMPARE(screen.statusText(), u"Reconnecting..."_qs);
        QVERIFY(!bar.isEmpty());
        QVERIFY(!line.isEmpty());
        QCOMPARE(engine.stopCalls, 0);

        stats.connected = true;
        stats.connState = u"connected"_qs;
        engine.stats = stats;
        QTRY_COMPARE(tunnel.state(), State::Connected);
        QVERIFY(!status.barVisible());
        QCOMPARE(screen.statusText(), u"Connected"_qs);
        QCOMPARE(engine.stopCalls, 0);
    }

    // Each kind of failure has its own text, with the engine's or the exception's text or the
    // configured time-out in it; the bar never shows a raw code.
    void errorKindsHaveTheirTexts_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<TunnelProvider::ErrorKind>("kind");
        QTest::addColumn<QString>("label");
        QTest::newRow("no server") << u"no server"_qs << TunnelProvider::ErrorKind::NoServerSelected
                                   << u"No server selected"_qs;
        QTest::newRow("engine") << u"engine"_qs << TunnelProvider::ErrorKind::StartFailed
                                << u"Could not connect: handshake refused"_qs;
        QTest::newRow("time-out") << u"time-out"_qs << TunnelProvider::ErrorKind::StartTimeout
                                  << u"The tunnel did not start within 0.25 s."_qs;
        QTest::newRow("exception") << u"exception"_qs << TunnelProvider::ErrorKind::Unexpected
                                   << u"Something went wrong while connecting: out of handles"_qs;
    }

    void errorKindsHaveTheirTexts()
    {
        QFETCH(QString, fault);
        QFETCH(TunnelProvider::ErrorKind, kind);
        QFETCH(QString, label);
        FakeEngineBridge engine;
        MemoryPreferences preferences;
        MemorySecureStore secure;
        TunnelProvider::Timing timing;
        timing.startTimeout = std::chrono::milliseconds(250);
        timing.firstPingDelay = std::chrono::hours(1);
        TunnelProvider tunnel(preferences, secure,
                              TunnelProvider::Options {
                                  .engine = &engine, .timing = timing, .resolver = []() -> QCoro::Task<bool> {
                                      co_return true;
                                  } });
        waitBlocking(tunnel.loadConfig());
        if (fault != u"no server") {
            TunnelConfig config;
            config.server = u"10.0.0.1:443"_qs;
            waitBlocking(tunnel.addConfig(config));
        }
        engine.startResult = fault == u"engine" ? std::optional(u"handshake refused"_qs) : std::nullopt;
        engine.holdStart = fault == u"time-out";
        if (fault == u"exception") {
            engine.startThrows = [] { throw std::runtime_error("out of handles"); };
        }
        ConnectionStatus status(&tunnel, nullptr);
        QSignalSpy bar(&status, &ConnectionStatus::barChanged);
        waitBlocking(tunnel.connect());
        QCOMPARE(tunnel.errorKind(), kind);
        QCOMPARE(status.kind(), ConnectionStatus::Kind::Error);
        QCOMPARE(status.label(), label);
        QCOMPARE(status.actionText(), u"Retry"_qs);
        QVERIFY(!bar.isEmpty());
    }
};

QTEST_MAIN(TestMainScreen)
#include "tst_main_screen.moc"
