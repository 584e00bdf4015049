// Screenshots of the sheet a configuration link from outside opens: `quorvi_link_shots <folder>`
// writes one PNG per language (English, Persian), look and size, for a new server and for one that
// is already listed. A tool, not a test.
#include "core/async.h"
#include "desktop/desktop_shell.h"
#include "desktop/desktop_ui.h"
#include "desktop/link_imports.h"
#include "l10n/locale_provider.h"
#include "shot_variants.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui_harness.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdio>

using namespace quorvi;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    int failures = 0;

    for (const ShotVariant &shot : shotVariants()) {
        if (shot.language != u"en" && shot.language != u"fa") {
            continue;
        }
        MemoryPreferences preferences;
        MemorySecureStore secure;
        LocaleProvider locale(preferences, [] { return QStringList { u"en"_qs }; });
        locale.setLocale(shot.language);
        const std::unique_ptr<TunnelProvider> tunnel = localTunnel(preferences, secure);
        desktop::DesktopShell::Parts parts;
        parts.quit = [] {};
        desktop::DesktopShell shell(preferences, *tunnel, parts);
        waitBlocking(shell.followTunnelLoad(tunnel->loadConfig()));
        TunnelConfig listed;
        listed.server = u"de-1.vpn.example:443"_qs;
        waitBlocking(tunnel->addConfig(listed));
        UiHarness ui;
        ModelRegistry::instance().provide(&locale);
        ModelRegistry::instance().provide(tunnel.get());
        ModelRegistry::instance().provide(shell.ui());
        ModelRegistry::instance().provide(shell.linkImports());
        ui.theme->setMode(shot.dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);

        QQuickWindow *window = ui.load(u"qrc:/harness/LinkImportHarness.qml"_qs);
        if (!window) {
            std::fprintf(stderr, "cannot load the window\n");
            return 1;
        }
        window->resize(shot.size);
        shell.importLink(
            u"quorvi://user:psk@nl-2.vpn.example:8443?sni=cdn.front.example&tr=obfs&dns=9.9.9.9:53"_qs);
        shell.importLink(u"quorvi://user:psk@de-1.vpn.example:443"_qs);
        QTest::qWait(600);
        const QString base = shot.stem(folder, QStringLiteral("link"));
        failures += saveShot(window, base + QStringLiteral("-new.png")) ? 0 : 1;
        auto *imports = shell.linkImports();
        imports->decline(imports->serial());
        QTest::qWait(600);
        failures += saveShot(window, base + QStringLiteral("-listed.png")) ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
