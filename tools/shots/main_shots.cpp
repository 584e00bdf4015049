// Screenshots of the main window: `quorvi_main_shots <folder>` writes one PNG per language, look and
// size (English, Russian and Persian; light and dark; wide and narrow), with the kill-switch warning
// on the connect tab, the QR scanner, a connection to a local server, and a failed connect on the
// account tab. A tool, not a test.
#include "core/async.h"
#include "core/clock.h"
#include "l10n/locale_provider.h"
#include "shot_variants.h"
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui/l10n/locale_flag.h"
#include "ui_harness.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTest>

#include <cstdio>

using namespace quorvi;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    int failures = 0; // pictures not written; any makes the tool fail

    for (const ShotVariant &shot : shotVariants()) {
        MemoryPreferences preferences;
        MemorySecureStore secure;
        LocaleProvider locale(preferences, [] { return QStringList { u"en"_qs }; });
        locale.setLocale(shot.language);
        const std::unique_ptr<TunnelProvider> tunnel = localTunnel(preferences, secure);
        UiHarness ui; // the window goes before the models it shows
        ModelRegistry::instance().provide(&locale);
        ModelRegistry::instance().provide(tunnel.get());
        ui.theme->setMode(shot.dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);
        waitBlocking(tunnel->setKillSwitch(true));

        QQuickWindow *window = ui.load(u"qrc:/harness/MainScreenHarness.qml"_qs);
        if (!window) {
            std::fprintf(stderr, "cannot load the window\n");
            return 1;
        }
        window->resize(shot.size);
        QTest::qWait(300);
        const QString base = shot.stem(folder, QStringLiteral("main"));
        failures += saveShot(window, base + QStringLiteral("-connect.png")) ? 0 : 1;

        // The QR scanner over the connect tab (no camera here).
        QMetaObject::invokeMethod(window->findChild<QObject *>(QStringLiteral("scanQrButton")), "clicked");
        QTest::qWait(600);
        failures += saveShot(window, base + QStringLiteral("-scanner.png")) ? 0 : 1;
        auto *stack = window->findChild<QObject *>(QStringLiteral("connectStack"));
        QMetaObject::invokeMethod(stack->property("currentItem").value<QObject *>(), "goBack");
        QTest::qWait(400);

        // Connected to a server of its own (a local listener stands in for it).
        waitBlocking(tunnel->setKillSwitch(false));
        QTcpServer node;
        node.listen(QHostAddress::LocalHost);
        TunnelConfig config;
        config.server = QStringLiteral("127.0.0.1:%1").arg(node.serverPort());
        config.userId = QStringLiteral("user");
        config.psk = QStringLiteral("psk");
        config.listen = QStringLiteral("127.0.0.1:%1").arg(freeLoopbackPort());
        waitBlocking(tunnel->addConfig(config));
        waitBlocking(tunnel->pingAllServers());
        waitBlocking(tunnel->connect());
        QTest::qWait(2300);
        failures += saveShot(window, base + QStringLiteral("-connected.png")) ? 0 : 1;
        waitBlocking(tunnel->disconnect());

        // A refused connect: its reason under the status, the failure on the trust card.
        devkitControl({ { u"start_error"_qs, u"the server refused the handshake"_qs } });
        waitBlocking(tunnel->connect());
        QTest::qWait(300);
        failures += saveShot(window, base + QStringLiteral("-failed.png")) ? 0 : 1;
        devkitControl({ { u"start_error"_qs, QString() } });

        waitBlocking(tunnel->resetAccountState());
        waitBlocking(tunnel->connect()); // no server: a failed connect
        window->findChild<QObject *>(QStringLiteral("mainNav"))->setProperty("currentTab", 2);
        QTest::qWait(300);
        failures += saveShot(window, base + QStringLiteral("-account.png")) ? 0 : 1;
        ModelRegistry::instance().clear();
    }
    // The language flags, large enough to judge.
    QImage flags(6 * 150, 110, QImage::Format_ARGB32);
    flags.fill(Qt::white);
    QPainter painter(&flags);
    int x = 10;
    for (const QString &code : { u"en"_qs, u"ru"_qs, u"zh"_qs, u"fa"_qs, u"kk"_qs, u"de"_qs }) {
        LocaleFlag::paintFlag(&painter, QRectF(x, 10, 130, 91), code);
        x += 150;
    }
    painter.end();
    if (!QDir().mkpath(folder) || !flags.save(folder + QStringLiteral("/flags.png"))) {
        std::fprintf(stderr, "cannot write %s/flags.png\n", qPrintable(folder));
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
