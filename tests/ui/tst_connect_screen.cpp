#include "account/location_catalogue.h"
#include "account/provider_harness.h"
#include "account/qr_login.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "support/devkit_engine.h"
#include "support/fake_engine_bridge.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui/connect/connect_controller.h"
#include "ui/shell/connection_status.h"
#include "ui_harness.h"

#include <QMetaProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace quorvi;

using State = TunnelProvider::State;
using Tone = ConnectController::Tone;

Q_DECLARE_METATYPE(std::optional<int>)

// The connect screen through the real QML module inside the main window, offscreen: the trust card
// and location chip against a catalogue served over HTTP, the power button against the development
// engine, and the outcome of a scanned code.
class TestConnectScreen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<UiHarness> m_ui;
    std::unique_ptr<harness::ScriptedService> m_service;
    std::unique_ptr<harness::Surroundings> m_env;
    std::unique_ptr<AccountProvider> m_account;
    std::unique_ptr<LocationCatalogue> m_catalogue;
    std::unique_ptr<MemorySecureStore> m_secure;
    std::unique_ptr<LocaleProvider> m_locale;
    std::unique_ptr<TunnelProvider> m_tunnel;
    QQuickWindow *m_window = nullptr;

    ConnectController *controller() { return find<ConnectController>(m_window, "connectController"); }

    QString text(const char *name) { return find<QObject>(m_window, name)->property("text").toString(); }

    // The value shown in a row of the trust card; null when the row is absent.
    std::optional<QString> trustValue(const QString &key)
    {
        QQuickItem *row = findItem(m_window->contentItem(), u"trustRow-"_qs + key);
        if (!row || !row->isVisible()) {
            return std::nullopt;
        }
        return findItem(row, u"value"_qs)->property("text").toString();
    }

    QString chipLabel()
    {
        return findItem(find(m_window, "locationChip"), u"chipLabel"_qs)->property("text").toString();
    }

    Tone trustTone(const QString &key)
    {
        for (const QVariant &row : controller()->trustRows()) {
            if (row.toMap().value(u"key"_qs) == key) {
                return row.toMap().value(u"tone"_qs).value<Tone>();
            }
        }
        return Tone::Plain;
    }

    void addConfig(const QString &server, const QString &sni = u"cdn.example"_qs, const QString &listen = {})
    {
        TunnelConfig config;
        config.server = server;
        config.sni = sni;
        config.userId = u"user-1"_qs;
        config.psk = u"psk-1"_qs;
        if (!listen.isEmpty()) {
            config.listen = listen;
        }
        waitBlocking(m_tunnel->addConfig(config));
    }

    void signIn()
    {
        if (!waitBlocking(m_account->adoptSession(m_env->session(u"a1"_qs, u"r1"_qs)))) {
            qFatal("adoptSession failed");
        }
    }

    void pressPower() { QMetaObject::invokeMethod(find(m_window, "powerButton"), "clicked"); }

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    void init()
    {
        m_ui = std::make_unique<UiHarness>();
        m_service = std::make_unique<harness::ScriptedService>();
        const auto server = [](const char *id, const char *host, bool logs) {
            return QJsonObject { { u"id"_qs, QLatin1String(id) },
                                 { u"host"_qs, QLatin1String(host) },
                                 { u"hostname"_qs, u"edge.example"_qs },
                                 { u"traffic_log_enabled"_qs, logs } };
        };
        const auto country = [](const char *code, const char *city, const QJsonObject &s) {
            return QJsonObject { { u"code"_qs, QLatin1String(code) },
                                 { u"cities"_qs,
                                   QJsonArray { QJsonObject { { u"name"_qs, QLatin1String(city) },
                                                              { u"servers"_qs, QJsonArray { s } } } } } };
        };
        m_service->script(
            "GET /v1/locations",
            { CannedReply::json(
                200,
                { { u"countries"_qs,
                    QJsonArray { country("de", "Frankfurt", server("de-1", "10.1.1.1:443", true)),
                                 country("nl", "", server("nl-1", "10.2.2.2:443", false)) } } }) });
        m_env = std::make_unique<harness::Surroundings>();
        m_account = std::make_unique<AccountProvider>(m_env->preferences, m_env->secure,
                                                      m_env->options(m_service->baseUrl()));
        m_catalogue = std::make_unique<LocationCatalogue>(*m_account);
        waitBlocking(m_account->load());
        waitBlocking(m_catalogue->ensureLocations());
        QVERIFY(m_catalogue->hasLocations());

        m_secure = std::make_unique<MemorySecureStore>();
        m_locale
            = std::make_unique<LocaleProvider>(m_ui->preferences, [] { return QStringList { u"en-US"_qs }; });
        m_tunnel = localTunnel(m_ui->preferences, *m_secure, std::chrono::milliseconds(100));
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(m_tunnel.get());
        ModelRegistry::instance().provide(m_account.get());
        ModelRegistry::instance().provide(m_catalogue.get());
        devkitControl({ { u"reset"_qs, true } });
        m_window = m_ui->load(u"qrc:/harness/MainScreenHarness.qml"_qs);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(controller());
    }

    void cleanup()
    {
        if (m_tunnel && m_tunnel->state() != State::Disconnected) {
            waitBlocking(m_tunnel->disconnect());
        }
        m_ui.reset();
        m_tunnel.reset();
        m_locale.reset();
        m_catalogue.reset();
        m_account.reset();
        m_env.reset();
        m_service.reset();
    }

    void formatting_data()
    {
        QTest::addColumn<qint64>("elapsed"); // seconds; -1 for no start
        QTest::addColumn<QString>("uptime");
        QTest::newRow("no connection") << qint64(-1) << u"--:--:--"_qs;
        QTest::newRow("just started") << qint64(0) << u"00:00:00"_qs;
        QTest::newRow("seconds") << qint64(59) << u"00:00:59"_qs;
        QTest::newRow("past a day") << qint64(25 * 3600 + 60) << u"25:01:00"_qs;
        QTest::newRow("past a hundred hours") << qint64(100 * 3600 + 5 * 60 + 7) << u"100:05:07"_qs;
    }

    void formatting()
    {
        QFETCH(qint64, elapsed);
        QFETCH(QString, uptime);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const std::optional<QDateTime> since
            = elapsed < 0 ? std::nullopt : std::optional(now.addSecs(-elapsed));
        QCOMPARE(ConnectController::formatUptime(since, now), uptime);
    }

    void pingCell_data()
    {
        QTest::addColumn<std::optional<int>>("latency");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("not measured") << std::optional<int>() << u"en"_qs << u"…"_qs << Tone::Muted;
        QTest::newRow("99 is green") << std::optional(99) << u"en"_qs << u"99 ms"_qs << Tone::Good;
        QTest::newRow("100 is amber") << std::optional(100) << u"en"_qs << u"100 ms"_qs << Tone::Warn;
        QTest::newRow("199 is amber") << std::optional(199) << u"en"_qs << u"199 ms"_qs << Tone::Warn;
        QTest::newRow("200 is red") << std::optional(200) << u"en"_qs << u"200 ms"_qs << Tone::Bad;
        QTest::newRow("failed") << std::optional(-1) << u"en"_qs << u"---"_qs << Tone::Bad;
        QTest::newRow("zero") << std::optional(0) << u"en"_qs << u"---"_qs << Tone::Bad;
        QTest::newRow("russian unit") << std::optional(42) << u"ru"_qs << u"42 мс"_qs << Tone::Good;
    }

    void pingCell()
    {
        QFETCH(std::optional<int>, latency);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(Tone, tone);
        QVERIFY(m_locale->setLocale(language));
        const auto [shown, shownTone] = ConnectController::pingCell(latency);
        QCOMPARE(shown, text);
        QCOMPARE(shownTone, tone);
    }

    // After a failed connect the ping row says what stopped it: a cancelled check never reached the
    // server, so it is not "failed".
    void pingRowNamesTheCause_data()
    {
        QTest::addColumn<TunnelProvider::ErrorKind>("kind");
        QTest::addColumn<QString>("text");
        using Kind = TunnelProvider::ErrorKind;
        QTest::newRow("check cancelled") << Kind::BiometricCanceled << u"not tried"_qs;
        QTest::newRow("engine missing") << Kind::EngineMissing << u"not tried"_qs;
        QTest::newRow("time-out") << Kind::StartTimeout << u"timed out"_qs;
        QTest::newRow("refused") << Kind::StartFailed << u"failed"_qs;
        QTest::newRow("tunnel down") << Kind::TunnelDown << u"failed"_qs;
    }

    void pingRowNamesTheCause()
    {
        QFETCH(TunnelProvider::ErrorKind, kind);
        QFETCH(QString, text);
        QVERIFY(m_locale->setLocale(u"en"_qs));
        QCOMPARE(ConnectController::pingFailureText(kind), text);
    }

    // No configuration: no trust card, "Choose location", and the power button opens the Routes tab
    // without touching the tunnel.
    void withoutConfigsThePowerButtonOpensRoutes()
    {
        QVERIFY(!find(m_window, "trustCard")->isVisible());
        QCOMPARE(chipLabel(), u"Choose location"_qs);
        QCOMPARE(text("statusText"), u"Not connected"_qs);
        pressPower();
        QTRY_COMPARE(find<QObject>(m_window, "mainNav")->property("currentTab").toInt(), 1);
        QCOMPARE(m_tunnel->state(), State::Disconnected);
        QCOMPARE(devkitControl().value(u"start_calls"_qs).toInt(), 0);
    }

    void trustCardAndChip_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("rows"); // exit, city ("" = absent), protocol, logs
        QTest::addColumn<Tone>("logsTone");
        QTest::addColumn<QString>("chip");
        QTest::newRow("catalogue server that keeps logs")
            << u"10.1.1.1:443"_qs << u"en"_qs
            << QStringList { u"de · 10.1.1.1"_qs, u"Frankfurt"_qs, u"tls · adaptive"_qs, u"kept"_qs }
            << Tone::Bad << u"Auto · DE · Frankfurt"_qs;
        QTest::newRow("country without a city")
            << u"10.2.2.2:443"_qs << u"en"_qs
            << QStringList { u"nl · 10.2.2.2"_qs, u"—"_qs, u"tls · adaptive"_qs, u"no logs"_qs } << Tone::Good
            << u"Auto · NL"_qs;
        // Nothing known about the server: unknown, not "no logs".
        QTest::newRow("not in the catalogue")
            << u"10.9.9.9:443"_qs << u"en"_qs
            << QStringList { u"— · 10.9.9.9"_qs, u"—"_qs, u"tls · adaptive"_qs, u"—"_qs } << Tone::Muted
            << u"Auto · cdn.example"_qs;
        QTest::newRow("russian") << u"10.1.1.1:443"_qs << u"ru"_qs
                                 << QStringList { u"de · 10.1.1.1"_qs, u"Frankfurt"_qs,
                                                  u"tls · адаптивный"_qs, u"ведутся"_qs }
                                 << Tone::Bad << u"Авто · DE · Frankfurt"_qs;
    }

    void trustCardAndChip()
    {
        QFETCH(QString, server);
        QFETCH(QString, language);
        QFETCH(QStringList, rows);
        QFETCH(Tone, logsTone);
        QFETCH(QString, chip);
        QVERIFY(m_locale->setLocale(language));
        addConfig(server);

        QTRY_VERIFY(find(m_window, "trustCard")->isVisible());
        QCOMPARE(trustValue(u"exit"_qs), rows[0]);
        QCOMPARE(trustValue(u"city"_qs), rows[1]);
        QCOMPARE(trustValue(u"protocol"_qs), rows[2]);
        QCOMPARE(trustValue(u"ping"_qs), u"…"_qs); // not measured yet
        QCOMPARE(trustValue(u"logs"_qs), rows[3]);
        QCOMPARE(trustTone(u"logs"_qs), logsTone);
        QCOMPARE(chipLabel(), chip);
    }

    // Measured latencies reach the card: a server that answers shows its time in green, one that
    // does not shows "---" in the error colour.
    void measuredLatency()
    {
        QTcpServer reachable;
        QVERIFY(reachable.listen(QHostAddress::LocalHost));
        addConfig(u"127.0.0.1:%1"_qs.arg(reachable.serverPort()));
        waitBlocking(m_tunnel->pingAllServers());
        QTRY_VERIFY(trustValue(u"ping"_qs).value_or(QString()).endsWith(u" ms"_qs));
        QCOMPARE(trustTone(u"ping"_qs), Tone::Good);

        addConfig(u"127.0.0.1:%1"_qs.arg(freeLoopbackPort()));
        waitBlocking(m_tunnel->selectConfig(1));
        waitBlocking(m_tunnel->pingAllServers());
        QTRY_COMPARE(trustValue(u"ping"_qs), u"---"_qs);
        QCOMPARE(trustTone(u"ping"_qs), Tone::Bad);
    }

    // A refused connect says why on the connect tab itself, in the interface language, and the
    // trust card's ping row shows the failure rather than the last good measurement.
    void failedConnectShowsItsReason_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("ping");
        QTest::newRow("en") << u"en"_qs << u"Could not connect: the server said no"_qs << u"failed"_qs;
        QTest::newRow("ru") << u"ru"_qs << u"Не удалось подключиться: the server said no"_qs << u"сбой"_qs;
        QTest::newRow("fa") << u"fa"_qs << QString() << u"ناموفق"_qs;
    }

    void failedConnectShowsItsReason()
    {
        QFETCH(QString, language);
        QFETCH(QString, reason);
        QFETCH(QString, ping);
        QVERIFY(m_locale->setLocale(language));
        QTcpServer node;
        QVERIFY(node.listen(QHostAddress::LocalHost));
        addConfig(u"127.0.0.1:%1"_qs.arg(node.serverPort()), u"cdn.example"_qs,
                  u"127.0.0.1:%1"_qs.arg(freeLoopbackPort()));
        waitBlocking(m_tunnel->pingAllServers());
        QTRY_COMPARE(trustTone(u"ping"_qs), Tone::Good);
        QVERIFY(!find(m_window, "errorText")->isVisible());

        devkitControl({ { u"start_error"_qs, u"the server said no"_qs } });
        pressPower();
        QTRY_COMPARE(m_tunnel->state(), State::Error);
        QTRY_VERIFY(find(m_window, "errorText")->isVisible());
        const QString shown = text("errorText");
        QCOMPARE(shown, ConnectionStatus::errorText(*m_tunnel)); // the status bar's very text
        if (!reason.isEmpty()) {
            QCOMPARE(shown, reason);
        }
        QVERIFY(shown.contains(u"the server said no"_qs));
        QCOMPARE(trustValue(u"ping"_qs), ping);
        QCOMPARE(trustTone(u"ping"_qs), Tone::Bad);

        // A successful retry clears both.
        devkitControl({ { u"start_error"_qs, QString() } });
        pressPower();
        QTRY_COMPARE(m_tunnel->state(), State::Connected);
        QTRY_VERIFY(!find(m_window, "errorText")->isVisible());
        QVERIFY(trustValue(u"ping"_qs) != ping);
    }

    // Text from a configuration is shown as written: markup in it is neither rendered nor fetched.
    void outsideTextIsPlain()
    {
        addConfig(u"10.9.9.9:443"_qs, u"<img src=\"http://127.0.0.1:1/x\">"_qs);
        QTRY_VERIFY(chipLabel().contains(u"<img"_qs));
        QQuickItem *chip = findItem(find(m_window, "locationChip"), u"chipLabel"_qs);
        QCOMPARE(chip->property("textFormat").toInt(), int(Qt::PlainText));
        QQuickItem *row = findItem(m_window->contentItem(), u"trustRow-exit"_qs);
        QCOMPARE(findItem(row, u"value"_qs)->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(find(m_window, "errorText")->property("textFormat").toInt(), int(Qt::PlainText));
    }

    // Right to left the trust card's labels keep to the start edge (the right) whatever their script.
    void trustLabelsAlignOnTheStartEdge()
    {
        QVERIFY(m_locale->setLocale(u"fa"_qs));
        addConfig(u"10.1.1.1:443"_qs);
        QTRY_VERIFY(find(m_window, "trustCard")->isVisible());
        for (const char *key : { "exit", "city", "protocol", "ping", "logs" }) {
            QQuickItem *row = findItem(m_window->contentItem(), u"trustRow-"_qs + QLatin1String(key));
            QVERIFY(row);
            QQuickItem *label = findItem(row, u"label"_qs);
            QCOMPARE(label->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        }
        // The location chip's "›" points along the reading direction.
        QVERIFY(find(m_window, "chipChevron")->property("flipped").toBool());
        QVERIFY(!chipLabel().isEmpty());
        QVERIFY(!controller()->changeText().contains(u'›'));
    }

    // At 360 × 640 the location chip shows without scrolling, above the bottom bar, and the bar's
    // labels keep clear of the window's edges.
    void narrowWindowKeepsTheChipInView()
    {
        m_window->resize(360, 640);
        addConfig(u"10.1.1.1:443"_qs); // all five rows of the card
        QTRY_VERIFY(find(m_window, "trustCard")->isVisible());
        QTRY_VERIFY(find(m_window, "bottomNavigation")->isVisible());
        QTest::qWait(50);
        QQuickItem *chip = find(m_window, "locationChip");
        QQuickItem *bar = find(m_window, "bottomNavigation");
        const qreal chipBottom = chip->mapToScene(QPointF(0, chip->height())).y();
        QVERIFY2(chipBottom <= bar->mapToScene(QPointF()).y(), qPrintable(QString::number(chipBottom)));

        for (QQuickItem *label : m_window->contentItem()->findChildren<QQuickItem *>(u"bottomTabLabel"_qs)) {
            const QRectF box = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
            QVERIFY2(box.left() >= 10 && box.right() <= m_window->width() - 10,
                     qPrintable(label->property("text").toString()));
        }
    }

    // Refusing a configuration code says which kind of fault it has and never repeats the code:
    // its user info holds the pre-shared key.
    void refusedCodeNeverShowsItsKey_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("notice");
        QTest::newRow("malformed")
            << u"quorvi://user:SECRETPSK@h:99999999"_qs
            << u"Not a valid Quorvi config QR code: the code is damaged or incomplete"_qs;
        QTest::newRow("bad sni")
            << u"quorvi://user:SECRETPSK@h?sni=%3Cimg%3E"_qs
            << u"Not a valid Quorvi config QR code: the value of “sni” is not allowed"_qs;
        QTest::newRow("no server") << u"quorvi://user:SECRETPSK@:1"_qs
                                   << u"Not a valid Quorvi config QR code: the code names no server"_qs;
    }

    void refusedCodeNeverShowsItsKey()
    {
        QFETCH(QString, scanned);
        QFETCH(QString, notice);
        QSignalSpy notices(controller(), &ConnectController::notice);
        controller()->handleScannedText(scanned);
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.first().first().toString(), notice);
        QCOMPARE(m_tunnel->servers().count(), 0);
    }

    // While connecting the ring spins in amber and a press cancels; a press from disconnected
    // connects, and the uptime runs while connected.
    void powerFollowsTheTunnel()
    {
        QTcpServer node;
        QVERIFY(node.listen(QHostAddress::LocalHost));
        addConfig(u"127.0.0.1:%1"_qs.arg(node.serverPort()), u"cdn.example"_qs,
                  u"127.0.0.1:%1"_qs.arg(freeLoopbackPort()));
        devkitControl({ { u"start_delay_ms"_qs, 1500 } });

        pressPower();
        QTRY_COMPARE(m_tunnel->state(), State::Connecting);
        QTRY_VERIFY(find(m_window, "powerSpinner")->isVisible());
        QCOMPARE(text("statusText"), u"Connecting..."_qs);
        QCOMPARE(controller()->stateTone(), Tone::Warn);
        pressPower(); // cancels the attempt once the engine has answered it
        QTRY_COMPARE_WITH_TIMEOUT(m_tunnel->state(), State::Disconnected, 10000);
        QCOMPARE(devkitControl().value(u"running"_qs).toBool(), false);
        QVERIFY(!find(m_window, "powerSpinner")->isVisible());

        devkitControl({ { u"start_delay_ms"_qs, 0 } });
        pressPower();
        QTRY_COMPARE(m_tunnel->state(), State::Connected);
        QTRY_COMPARE(text("statusText"), u"Connected"_qs);
        QVERIFY(controller()->tickerActive());
        QTRY_VERIFY(text("uptime") != u"--:--:--"_qs);
        QTRY_VERIFY(text("uptime") != u"00:00:00"_qs); // ticking

        // Hidden to the tray, nothing ticks; shown again, the uptime catches up and ticks on.
        m_window->hide();
        QTRY_VERIFY(!controller()->tickerActive());
        QVERIFY(!controller()->isShown());
        m_window->show();
        QTRY_VERIFY(controller()->tickerActive());

        pressPower();
        QTRY_COMPARE(m_tunnel->state(), State::Disconnected);
        QVERIFY(!controller()->tickerActive());
        QCOMPARE(text("uptime"), u"--:--:--"_qs);
        QCOMPARE(text("traffic"), u"↑ —     ↓ —"_qs);
    }

    // The scanner's text: configuration codes are imported, anything else is refused with a
    // notice, and a sign-in code needs a session.
    void scannedText_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("notice"); // a prefix
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("approval");
        QTest::newRow("config code") << false << u"quorvi://user-9:psk-9@10.3.3.3:8443?sni=front.example"_qs
                                     << u"Server imported from QR code"_qs << 1 << QString();
        QTest::newRow("other scheme") << false << u"https://example.com/x"_qs
                                      << u"Not a valid Quorvi config QR code"_qs << 0 << QString();
        QTest::newRow("broken config code") << false << u"quorvi://user@:8443"_qs
                                            << u"Not a valid Quorvi config QR code: "_qs << 0 << QString();
        QTest::newRow("sign-in code, signed out")
            << false << u"quorvi-login://?n=abc+def"_qs
            << u"Sign in on this device first to approve a QR sign-in"_qs << 0 << QString();
        QTest::newRow("sign-in code, signed in")
            << true << u"quorvi-login://?n=abc+def"_qs << QString() << 0 << u"abc def"_qs;
        QTest::newRow("scanner closed") << false << QString() << QString() << 0 << QString();
    }

    void scannedText()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, scanned);
        QFETCH(QString, notice);
        QFETCH(int, added);
        QFETCH(QString, approval);
        if (signedIn) {
            signIn();
        }
        QSignalSpy notices(controller(), &ConnectController::notice);
        QSignalSpy approvals(controller(), &ConnectController::approvalRequested);

        // The header's button opens the scanner on this tab's stack, in the mode that takes both kinds.
        QMetaObject::invokeMethod(find(m_window, "scanQrButton"), "clicked");
        auto *stack = find<QObject>(m_window, "connectStack");
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        auto *scanner = stack->property("currentItem").value<QObject *>();
        QVERIFY(scanner);
        QCOMPARE(scanner->property("mode").toInt(), 1);
        QMetaObject::invokeMethod(scanner, "finished", Q_ARG(QString, scanned));

        if (notice.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(notices.count(), 0);
        } else {
            QTRY_COMPARE(notices.count(), 1);
            QVERIFY2(notices.first().first().toString().startsWith(notice),
                     qPrintable(notices.first().first().toString()));
        }
        QCOMPARE(m_tunnel->servers().count(), added);
        if (added) {
            QCOMPARE(m_tunnel->servers().configs().constFirst().server, u"10.3.3.3:8443"_qs);
            QCOMPARE(m_tunnel->servers().configs().constFirst().sni, u"front.example"_qs);
        }
        QCOMPARE(approvals.count(), approval.isEmpty() ? 0 : 1);
        if (!approval.isEmpty()) {
            QCOMPARE(approvals.first().first().toString(), approval);
            // The approval page takes the code from here.
            QTRY_COMPARE(stack->property("currentItem").value<QObject *>()->objectName(),
                         u"qrApproveConfirmScreen"_qs);
            const QString payload
                = stack->property("currentItem").value<QObject *>()->property("payload").toString();
            QCOMPARE(parseQrLoginNonce(payload), std::optional<QString>(approval));
        }
    }

    // Scanning a code for a server the list already holds (here with another TLS name and key,
    // the same address) keeps the one entry and says so; the active server stays.
    void scanningAListedServerAddsNothing()
    {
        addConfig(u"10.3.3.3:8443"_qs);
        QSignalSpy notices(controller(), &ConnectController::notice);
        controller()->handleScannedText(u"quorvi://user-9:psk-9@10.3.3.3:8443?sni=front.example"_qs);
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.first().first().toString(), u"This server is already in your list."_qs);
        controller()->handleScannedText(u"quorvi://user-9:psk-9@10.4.4.4:443"_qs);
        QTRY_COMPARE(notices.count(), 2);
        QCOMPARE(notices.last().first().toString(), u"Server imported from QR code"_qs);
        QCOMPARE(m_tunnel->servers().count(), 2);
        QCOMPARE(m_tunnel->servers().configs().constFirst().sni, u"cdn.example"_qs);
        QCOMPARE(m_tunnel->servers().activeServer(), u"10.3.3.3:8443"_qs);
    }

    // The card and the chip follow the language without any other change.
    void textsFollowTheLanguage()
    {
        addConfig(u"10.1.1.1:443"_qs);
        QTRY_COMPARE(chipLabel(), u"Auto · DE · Frankfurt"_qs);
        QSignalSpy rows(controller(), &ConnectController::trustRowsChanged);
        QVERIFY(m_locale->setLocale(u"ru"_qs));
        QTRY_COMPARE(chipLabel(), u"Авто · DE · Frankfurt"_qs);
        QCOMPARE(trustValue(u"protocol"_qs), u"tls · адаптивный"_qs);
        QCOMPARE(controller()->changeText(), u"сменить"_qs);
        QVERIFY(rows.size() >= 1);
    }

    // A statistics tick that changes nothing but the statistics announces nothing but them: on
    // the tunnel controller, its parts and the connect screen's controller (whose traffic line is
    // the only thing that shows them).
    void statisticsTickAnnouncesOnlyTheStatistics()
    {
        FakeEngineBridge engine;
        MemoryPreferences preferences;
        MemorySecureStore secure;
        ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        TunnelProvider::Timing timing;
        timing.statsInterval = std::chrono::milliseconds(10);
        timing.monitorInterval = std::chrono::hours(1);
        timing.firstPingDelay = std::chrono::hours(1);
        TunnelProvider tunnel(
            preferences, secure,
            TunnelProvider::Options { .engine = &engine,
                                      .timing = timing,
                                      .resolver = []() -> QCoro::Task<bool> { co_return true; },
                                      .clock = &clock });
        waitBlocking(tunnel.loadConfig());
        TunnelConfig config;
        config.server = u"10.9.9.9:443"_qs;
        waitBlocking(tunnel.addConfig(config));
        TunnelStats stats;
        stats.connected = true;
        stats.connState = u"connected"_qs;
        stats.bytesUp = 1000;
        engine.stats = stats;
        waitBlocking(tunnel.connect());
        QTRY_VERIFY(tunnel.stats().has_value());
        ConnectController screen(&tunnel, nullptr, nullptr, clock);
        QCOMPARE(screen.trafficText(), u"↑ 1000 B     ↓ 0 B"_qs);

        // A spy on every notify signal of the four objects.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        QStringList names;
        for (QObject *object :
             std::initializer_list<QObject *> { &tunnel, &tunnel.settings(), &tunnel.servers(), &screen }) {
            const QMetaObject *meta = object->metaObject();
            for (int i = 0; i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (!property.hasNotifySignal()) {
                    continue;
                }
                const QString name = QString::fromLatin1(meta->className()) + u"::"_qs
                    + QString::fromLatin1(property.notifySignal().name());
                if (names.contains(name)) {
                    continue;
                }
                names.append(name);
                spies.push_back(std::make_unique<QSignalSpy>(object, property.notifySignal()));
            }
        }
        QVERIFY(names.contains(u"quorvi::ConnectController::trustRowsChanged"_qs));

        stats.bytesUp = 2048;
        stats.bytesDown = 512;
        engine.stats = stats;
        QTRY_COMPARE(screen.trafficText(), u"↑ 2.0 KB     ↓ 512 B"_qs);
        QTest::qWait(50); // a few more identical ticks
        for (std::size_t i = 0; i < spies.size(); ++i) {
            const QString &name = names.at(int(i));
            if (name == u"quorvi::TunnelProvider::statsChanged"_qs) {
                QVERIFY(spies[i]->size() >= 1);
            } else if (name == u"quorvi::ConnectController::trafficChanged"_qs) {
                QCOMPARE(spies[i]->size(), 1); // identical ticks change no text
            } else {
                QVERIFY2(spies[i]->isEmpty(), qPrintable(name));
            }
        }
        QCOMPARE(tunnel.state(), State::Connected);
        waitBlocking(tunnel.disconnect());
    }
};

QTEST_MAIN(TestConnectScreen)
#include "tst_connect_screen.moc"
