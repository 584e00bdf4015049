// Screenshots of the settings tab and what hangs off it: `quorvi_settings_shots <folder>` writes, per
// language (English, Russian, Persian), look and size, the settings tab (top and bottom), its
// language picker, the trusted networks page, the log viewer, the update banner on the connect tab and every
// page of the setup assistant. A tool, not a test.
#include "account/recording_server.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "platform/app_lifecycle.h"
#include "shot_variants.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/trusted_networks.h"
#include "tunnel/tunnel_provider.h"
#include "ui_harness.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace quorvi;

namespace {
// Tries the QObject tree first and then the visual tree under the content item. The second search
// matters for items that have a visual parent in the window but are not QObject descendants of it,
// as can happen with items created by views.
QObject *named(QQuickWindow *window, const QString &name)
{
    if (QObject *object = window->findChild<QObject *>(name)) {
        return object;
    }
    return findItem(window->contentItem(), name);
}

// Emits the target's `clicked` signal directly, so the item need not be scrolled into view or lie
// under the pointer. A name that is not found is reported on stderr and does not change the exit
// code.
void click(QQuickWindow *window, const QString &name)
{
    if (QObject *target = named(window, name)) {
        QMetaObject::invokeMethod(target, "clicked");
    } else {
        std::fprintf(stderr, "no %s\n", qPrintable(name));
    }
}
} // namespace

// Prepares a log file and an update feed shared by all variants, then builds a new set of
// providers and a new window for each. The walk through the window is one chain: each page or
// sheet is closed before the next row is clicked, so a step added in the middle must leave the
// window as it found it.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    int failures = 0;

    // A log file to show.
    QTemporaryDir local;
    // Points the local data folder at a temporary directory, which QTemporaryDir deletes at exit.
    // This is set before any provider or window exists.
    qputenv("LOCALAPPDATA", local.path().toUtf8());
    QDir(local.path()).mkpath(QStringLiteral("quorvi"));
    {
        // The inner block closes the file, and so flushes it, before a window can read it.
        QFile log(local.filePath(QStringLiteral("quorvi/quorvi.log")));
        log.open(QIODevice::WriteOnly);
        // One line per second from 17:00:00 to 17:03:59. For i = 61 the time is 17:01:01, the port
        // 4061 and the rtt 20 + 61 % 37 = 44 ms; the rtt stays between 20 and 56.
        for (int i = 0; i < 240; ++i) {
            log.write(
                QStringLiteral("2026-12-15 17:%1:%2 [tunnel] handshake with 127.0.0.1:4%3 ok, rtt %4 ms\n")
                    .arg(i / 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(20 + i % 37)
                    .toUtf8());
        }
    }
    RecordingServer feed;
    // The offered 1.5.0 must stay above the runningVersion of 1.4.0 set below, because the banner
    // shot depends on the feed having something newer.
    feed.setReply({ 200, R"({"version":"1.5.0","url":"https://quorvi.example/download"})" });

    QList<ShotVariant> variants;
    for (const ShotVariant &shot : shotVariants()) {
        if (shot.language == u"en" || shot.language == u"ru" || shot.language == u"fa") {
            variants.append(shot);
        }
    }
    for (const ShotVariant &shot : variants) {
        // Preferences and secure store are new for each variant, so trusted networks, wizard
        // answers and the language start from nothing each time.
        MemoryPreferences preferences;
        MemorySecureStore secure;
        LocaleProvider locale(preferences, [] { return QStringList { u"en"_qs }; });
        locale.setLocale(shot.language);
        const std::unique_ptr<TunnelProvider> tunnel = localTunnel(preferences, secure);
        waitBlocking(tunnel->loadConfig());
        AppLifecycle lifecycle;
        LockProvider lock(preferences, secure, &lifecycle);
        waitBlocking(lock.load());
        UiHarness ui;
        UpdateProvider::Options options;
        // The opener belongs to the UI harness, which is why `ui` is declared before the update
        // provider that keeps these options.
        options.urlOpener = &ui.urlOpener;
        options.platform = u"linux"_qs;
        options.runningVersion = u"1.4.0"_qs;
        UpdateProvider update(preferences, nullptr, options);
        // On a café's Wi-Fi, with home trusted.
        platform::FixedNetworkWatcher network;
        TrustedNetworks trusted(preferences, *tunnel, network);
        // trustCurrent acts on whichever network is set at that moment, so each set() is paired
        // with the call after it. Home and the wired office become trusted in this way, and the
        // café, set last, stays current without being trusted.
        network.set(platform::NetworkIdentity { platform::NetworkIdentity::Kind::WiFi, u"Home"_qs, u"Home"_qs,
                                                u"AA:00:00:00:00:01"_qs });
        trusted.trustCurrent();
        network.set(platform::NetworkIdentity {
            platform::NetworkIdentity::Kind::Wired, u"uuid-office"_qs, u"Office"_qs, {} });
        trusted.trustCurrent();
        network.set(platform::NetworkIdentity { platform::NetworkIdentity::Kind::WiFi, u"Cafe Central"_qs,
                                                u"Cafe Central"_qs, u"BB:00:00:00:00:02"_qs });
        trusted.setConnectOnUntrusted(true);
        ModelRegistry &registry = ModelRegistry::instance();
        registry.provide(&trusted);
        registry.provide(&locale);
        registry.provide(tunnel.get());
        registry.provide(&lock);
        registry.provide(&update);
        ui.theme->setMode(shot.dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);

        QQuickWindow *window = ui.load(u"qrc:/harness/MainScreenHarness.qml"_qs);
        if (!window) {
            std::fprintf(stderr, "cannot load the window\n");
            return 1;
        }
        window->resize(shot.size);
        // The pointer rests in the middle, away from the buttons whose tool tips it would raise.
        QTest::mouseMove(window, QPoint(shot.size.width() / 2, shot.size.height() / 2));
        const QString base = shot.stem(folder, QStringLiteral("settings"));
        auto *nav = named(window, QStringLiteral("mainNav"));

        // The banner on the connect tab, once the feed offers a newer version.
        update.attachServerUrl(feed.baseUrl());
        // Gives the request to the local feed time to be answered and the banner time to appear.
        // qWait runs the event loop that both the client and the feed server depend on.
        QTest::qWait(600);
        failures += saveShot(window, base + QStringLiteral("-banner.png")) ? 0 : 1;

        nav->setProperty("currentTab", 3);
        QTest::qWait(400);
        failures += saveShot(window, base + QStringLiteral("-top.png")) ? 0 : 1;
        auto *scroller = named(window, QStringLiteral("settingsScroller"));
        // Scrolls to the end: content 1500 high in a view of 600 gives an offset of 900. When the
        // content is shorter than the view the difference is negative, and max holds it at 0.
        scroller->setProperty(
            "contentY",
            std::max(0.0,
                     scroller->property("contentHeight").toReal() - scroller->property("height").toReal()));
        QTest::qWait(200);
        failures += saveShot(window, base + QStringLiteral("-bottom.png")) ? 0 : 1;

        click(window, QStringLiteral("languageRow"));
        QTest::qWait(500);
        failures += saveShot(window, base + QStringLiteral("-language.png")) ? 0 : 1;
        // The sheet is closed by its own method, and the wait lets it go before the next row is
        // clicked.
        QMetaObject::invokeMethod(named(window, QStringLiteral("languageSheet")), "close");
        QTest::qWait(400);
        click(window, QStringLiteral("fingerprintRow"));
        QTest::qWait(500);
        failures += saveShot(window, base + QStringLiteral("-fingerprint.png")) ? 0 : 1;
        QMetaObject::invokeMethod(named(window, QStringLiteral("fingerprintSheet")), "close");
        QTest::qWait(400);

        click(window, QStringLiteral("trustedNetworksRow"));
        QTest::qWait(600);
        failures += saveShot(window, base + QStringLiteral("-trusted.png")) ? 0 : 1;
        // The open page is the stack's current item, so goBack is called on that and not on the
        // stack. The settings list is then in front again for the next row.
        QMetaObject::invokeMethod(
            named(window, QStringLiteral("settingsStack"))->property("currentItem").value<QObject *>(),
            "goBack");
        QTest::qWait(400);

        click(window, QStringLiteral("logsRow"));
        QTest::qWait(900);
        failures += saveShot(window, base + QStringLiteral("-log.png")) ? 0 : 1;
        auto *settingsStack = named(window, QStringLiteral("settingsStack"));
        // The current item is read again here because it is now the log page, not the one left
        // earlier.
        QMetaObject::invokeMethod(settingsStack->property("currentItem").value<QObject *>(), "goBack");
        QTest::qWait(400);
        click(window, QStringLiteral("licensesRow"));
        QTest::qWait(600);
        failures += saveShot(window, base + QStringLiteral("-licenses.png")) ? 0 : 1;

        // Every page of the setup assistant, with some answers given.
        nav->setProperty("currentTab", 0);
        QTest::qWait(300);
        click(window, QStringLiteral("setupWizardButton"));
        QTest::qWait(600);
        // One entry per step, in page order. An empty entry means the step is skipped instead of
        // answered, which here is the second one.
        const QStringList answers { QStringLiteral("choice-0"), QString(), QStringLiteral("choice-1"),
                                    QStringLiteral("choice-1"), QStringLiteral("choice-0") };
        for (int step = 0; step < 5; ++step) {
            // The answer is given before the picture, so the page is shown with its choice made,
            // and the page is left only after the shot is saved.
            if (!answers.at(step).isEmpty()) {
                click(window, answers.at(step));
            }
            QTest::qWait(350);
            failures += saveShot(window, base + QStringLiteral("-wizard%1.png").arg(step)) ? 0 : 1;
            click(window,
                  answers.at(step).isEmpty() ? QStringLiteral("wizardSkipButton")
                                             : QStringLiteral("wizardNextButton"));
        }
        QTest::qWait(400);
        // The five steps are saved as wizard0 to wizard4; this is the page reached by leaving the
        // fifth.
        failures += saveShot(window, base + QStringLiteral("-wizard5.png")) ? 0 : 1;
        // The registry outlives this pass while the providers in it do not, so it is emptied
        // before they are destroyed.
        registry.clear();
    }
    return failures == 0 ? 0 : 1;
}
