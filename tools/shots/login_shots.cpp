// Screenshots of the sign-in screen: `quorvi_login_shots <folder>` writes one PNG per language, look
// and size (English, Russian and Persian; light and dark; wide and narrow), of the empty sign-in
// tab, of the sign-in tab after a failed sign-in and of the sign-up tab. A tool, not a test.
#include "account/account_api.h"
#include "account/account_provider.h"
#include "account/device_id.h"
#include "account/location_catalogue.h"
#include "core/async.h"
#include "core/clock.h"
#include "l10n/locale_provider.h"
#include "shot_variants.h"
#include "support/fake_engine_bridge.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "ui/login/login_controller.h"
#include "ui_harness.h"

#include <QDir>
#include <QGuiApplication>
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
        MemorySecureStore deviceStore;
        DeviceIdService deviceIds(
            deviceStore, [] { return u"machine-1"_qs; }, u"windows"_qs);
        LocaleProvider locale(preferences, [] { return QStringList { u"en"_qs }; });
        locale.setLocale(shot.language);
        AccountProvider::Options options;
        options.deviceIds = &deviceIds;
        options.defaultBaseUrl = u"http://127.0.0.1:9/api"_qs; // nothing listens: a failed sign-in
        AccountProvider account(preferences, secure, options);
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        UiHarness ui; // the window goes before the models it shows
        ModelRegistry::instance().provide(&locale);
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        ui.theme->setMode(shot.dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);
        waitBlocking(account.load());

        QQuickWindow *window = ui.load(u"qrc:/harness/LoginHarness.qml"_qs);
        if (!window) {
            std::fprintf(stderr, "cannot load the window\n");
            return 1;
        }
        window->resize(shot.size);
        QTest::qWait(300);
        const QString base = shot.stem(folder, QStringLiteral("login"));
        failures += saveShot(window, base + QStringLiteral("-signin.png")) ? 0 : 1;

        auto *controller = window->findChild<LoginController *>(QStringLiteral("loginController"));
        window->findChild<QObject *>(QStringLiteral("login-email"))
            ->setProperty("text", u"user@example.com"_qs);
        window->findChild<QObject *>(QStringLiteral("login-password"))->setProperty("text", u"secret"_qs);
        controller->submitSignIn(u"user@example.com"_qs, u"secret"_qs);
        for (int i = 0; i < 400 && controller->busy(); ++i) {
            QTest::qWait(50);
        }
        QTest::qWait(300);
        failures += saveShot(window, base + QStringLiteral("-error.png")) ? 0 : 1;

        controller->setTab(LoginController::SignUpTab);
        controller->submitSignUp(u"no at sign"_qs, u"short"_qs);
        QTest::qWait(400);
        failures += saveShot(window, base + QStringLiteral("-signup.png")) ? 0 : 1;
        ModelRegistry::instance().clear();
    }
    return failures == 0 ? 0 : 1;
}
