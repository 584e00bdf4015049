// Screenshots of the routes tab (locations with pings and an expanded country, searched, policies,
// network)
// and of the routing-rules screen (both tabs): `quorvi_routes_shots <folder>` writes one PNG per
// screen, language (English, Russian, Persian), look and size, against the development account
// service (in-process, a paid account) and the development engine (connected). A tool, not a test.
#include "account/account_api.h"
#include "account/account_tunnel_link.h"
#include "account/location_catalogue.h"
#include "account/location_choice.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "engine/quorvi_bridge.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "policy/policy_provider.h"
#include "provider_harness.h"
#include "service_fixture.h"
#include "shot_variants.h"
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/split_tunnel_provider.h"
#include "tunnel/tunnel_provider.h"
#include "ui/routes/locations_controller.h"
#include "ui_harness.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdio>

using namespace quorvi;
using devkit::testing::ServiceFixture;

// Builds the account, catalogue, tunnel and policy objects once, then gives each language, look
// and size a fresh window and walks it from the locations through the other two segments to the
// rules screen. A shot that cannot be saved is counted and the run goes on, while a failed
// registration or window load ends it at once with 1.
int main(int argc, char *argv[])
{
    // Qt chooses its platform plugin while the application object is constructed, so this has to
    // come first. The offscreen plugin renders without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    UserAgent::init();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    int failures = 0;

    devkitControl({ { u"reset"_qs, true } });
    ServiceFixture service;
    harness::Surroundings env;
    AccountProvider::Options accountOptions = env.options(service.baseUrl());
    accountOptions.policyHandOver = PolicyProvider::engineHandOver(QuorviBridge::instance());
    LocationChoice locationChoice(env.preferences);
    // The account and the location choice need each other: the account takes a reader of the
    // choice in its options, and the choice gets the finished account afterwards through
    // attachAccount. Declared first, the choice also outlives the account that reads it.
    accountOptions.locationChoice = locationChoice.reader();
    AccountProvider account(env.preferences, env.secure, accountOptions);
    locationChoice.attachAccount(&account);
    AccountApi accountApi(account);
    LocationCatalogue locationCatalogue(account);
    waitBlocking(account.load());
    if (!waitBlocking(account.registerAccount(u"shots@example.com"_qs, u"en"_qs, u"correct horse"_qs))) {
        std::fprintf(stderr, "cannot register at the development account service\n");
        return 1;
    }
    // The code is redeemed through the account registered just above, so this cannot move before
    // the registration. The sign-in that follows uses the same address and password.
    waitBlocking(accountApi.redeemPromo(u"DEV7"_qs));
    waitBlocking(account.login(u"shots@example.com"_qs, u"en"_qs, u"correct horse"_qs));

    MemoryPreferences preferences;
    MemorySecureStore secure;
    SplitTunnelProvider splitTunnel(preferences);
    // The tunnel is given the address of splitTunnel, which is therefore declared earlier and
    // destroyed later than the tunnel.
    const std::unique_ptr<TunnelProvider> tunnel
        = localTunnel(preferences, secure, std::chrono::seconds(1), { .splitTunnel = &splitTunnel });
    splitTunnel.addExcludedDomain(u"bank.example"_qs);
    // The account's servers listen on a free port, not on the product's default (a running client's).
    AccountTunnelLink link(
        account, *tunnel,
        AccountConfigBinder::Options { .listen = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort()) });
    // This provider works on the account's preferences in `env`, not on the separate `preferences`
    // that the tunnel and split tunnel share.
    PolicyProvider policy(env.preferences);
    policy.attachAccount(&account, &accountApi);
    // One rule for each of the actions tunnel, block and bypass, so the personal rules page shows
    // three different rows.
    waitBlocking(policy.addPersonalRule(u"video.example"_qs, u"tunnel"_qs));
    waitBlocking(policy.addPersonalRule(u"tracker.example"_qs, u"block"_qs));
    waitBlocking(policy.addPersonalRule(u"intranet.example"_qs, u"bypass"_qs));
    waitBlocking(policy.setCategoryEnabled(u"streaming"_qs, true));
    // Kept for the whole run: the first country is both the location chosen here and the row
    // expanded later in each window. The calls to first() need at least one country with a city
    // and a server in it.
    const QList<LocationCountry> countries = waitBlocking(locationCatalogue.ensureLocations());
    LocationSelection choice;
    choice.country = countries.first().code;
    choice.city = countries.first().cities.first().name;
    choice.server = countries.first().cities.first().servers.first().id;
    locationChoice.choose(choice);
    // Polls for at most 100 x 50 ms = 5 s until the tunnel has a server to connect to. qWait keeps
    // the event loop running, without which work queued by the choice could not proceed.
    for (int i = 0; i < 100 && tunnel->servers().count() == 0; ++i) {
        QTest::qWait(50);
    }
    // Connected once, ahead of the loop, and disconnected after it, so the variants share one
    // connection instead of each waiting for its own.
    waitBlocking(tunnel->connect());

    for (const ShotVariant &shot : shotVariants()) {
        // Three of the five languages pass, each in two looks and two sizes: 12 of the 20
        // variants.
        if (shot.language != u"en"_qs && shot.language != u"ru"_qs && shot.language != u"fa"_qs) {
            continue;
        }
        // A new store per variant, so the language set for one window is not carried into the next
        // through saved preferences.
        MemoryPreferences localePreferences;
        LocaleProvider locale(localePreferences, [] { return QStringList { u"en"_qs }; });
        locale.setLocale(shot.language);
        UiHarness ui;
        // The registry is one shared instance that receives pointers to objects of this loop pass.
        // They are provided before the window is loaded, and clear() at the end of the pass has to
        // run while they still exist.
        ModelRegistry &registry = ModelRegistry::instance();
        registry.provide(&locale);
        registry.provide(tunnel.get());
        registry.provide(&account);
        registry.provide(&accountApi);
        registry.provide(&locationCatalogue);
        registry.provide(&locationChoice);
        registry.provide(&splitTunnel);
        registry.provide(&policy);
        // The app lock, loaded and without a PIN, as the application root provides it.
        MemorySecureStore lockSecure;
        LockProvider lock(localePreferences, lockSecure, nullptr);
        waitBlocking(lock.load());
        registry.provide(&lock);
        ui.theme->setMode(shot.dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);

        QQuickWindow *window = ui.load(u"qrc:/Quorvi/Main.qml"_qs);
        if (!window) {
            std::fprintf(stderr, "cannot load the window\n");
            return 1;
        }
        window->resize(shot.size);
        for (int i = 0; i < 100 && !find(window, "mainScreen"); ++i) {
            QTest::qWait(50);
        }
        // Tab 1 is the routes tab. The wait after it, like those after later clicks, lets the page
        // change settle before the picture is taken.
        find<QObject>(window, "mainNav")->setProperty("currentTab", 1);
        QTest::qWait(300);
        // For Russian, dark and 420 wide with the default folder this gives
        // "shots/routes-ru-dark-narrow", to which each shot adds its own ending.
        const QString base = shot.stem(folder, QStringLiteral("routes"));
        if (auto *controller = find<LocationsController>(window, "locationsController")) {
            // Waits up to 5 s for the catalogue to leave its loading state, since the pings and
            // the expanded row below both work on the listed locations.
            for (int i = 0;
                 i < 100 && controller->catalogueState() == LocationsController::CatalogueState::Loading;
                 ++i) {
                QTest::qWait(50);
            }
            waitBlocking(controller->runPings());
            controller->toggleExpanded(countries.first().code);
        }
        QTest::qWait(400);
        failures += saveShot(window, base + u"-locations.png"_qs) ? 0 : 1;
        // The search: a part of Japan's name in the language, then a text that matches nothing.
        if (QObject *search = find(window, "locationsSearch")) {
            // left(3) keeps the first three characters, for example "Jap" from "Japan". Taking
            // them from the translated name lets the same step work in each language.
            search->setProperty("text", LocationCountryList::countryDisplayName(u"JP"_qs).left(3));
            QTest::qWait(400);
            failures += saveShot(window, base + u"-locations-search.png"_qs) ? 0 : 1;
            search->setProperty("text", u"atlantis"_qs);
            QTest::qWait(400);
            failures += saveShot(window, base + u"-locations-search-none.png"_qs) ? 0 : 1;
            // Empties the search again, so the text that matches nothing does not stay behind as
            // the filter.
            search->setProperty("text", QString());
        }

        QObject *segments = find(window, "routesSegments");
        // Arguments of an untyped QML function are QVariants, and invokeMethod matches by type, so
        // the index is passed as a QVariant and not as an int.
        QMetaObject::invokeMethod(segments, "select", Q_ARG(QVariant, 1));
        QTest::qWait(400);
        failures += saveShot(window, base + u"-policies.png"_qs) ? 0 : 1;

        QMetaObject::invokeMethod(find(window, "routesSegments"), "select", Q_ARG(QVariant, 2));
        QTest::qWait(400);
        failures += saveShot(window, base + u"-network.png"_qs) ? 0 : 1;
        if (QQuickItem *row = findItem(window->contentItem(), u"dnsRow"_qs)) {
            QMetaObject::invokeMethod(row, "clicked");
            QTest::qWait(500);
            failures += saveShot(window, base + u"-dns-sheet.png"_qs) ? 0 : 1;
            // Escape dismisses the sheet before the next segment is chosen. Otherwise it could
            // still lie over the following pictures.
            QTest::keyClick(window, Qt::Key_Escape);
            QTest::qWait(300);
        }

        // Returns from the network segment to the policies, and the wait lets them appear before
        // the button that opens the rules screen is looked up.
        QMetaObject::invokeMethod(find(window, "routesSegments"), "select", Q_ARG(QVariant, 1));
        QTest::qWait(300);
        QMetaObject::invokeMethod(findItem(window->contentItem(), u"expertButton"_qs), "clicked");
        QTest::qWait(700);
        failures += saveShot(window, base + u"-rules-categories.png"_qs) ? 0 : 1;
        QMetaObject::invokeMethod(find(window, "policyTabs"), "select", Q_ARG(QVariant, 1));
        QTest::qWait(400);
        failures += saveShot(window, base + u"-rules-personal.png"_qs) ? 0 : 1;
        // The rule action's drop-down list open over the page.
        if (QQuickItem *box = findItem(window->contentItem(), u"personalActionBox"_qs)) {
            // The drop-down is an object of its own, held in the box's `popup` property, so it is
            // fetched from there and opened directly.
            QMetaObject::invokeMethod(box->property("popup").value<QObject *>(), "open");
            QTest::qWait(400);
            failures += saveShot(window, base + u"-rules-personal-actions.png"_qs) ? 0 : 1;
            QTest::keyClick(window, Qt::Key_Escape);
            QTest::qWait(300);
        }
        // Drops the registered pointers before the locale, the lock and the other objects of this
        // pass are destroyed.
        registry.clear();
    }
    waitBlocking(tunnel->disconnect());
    return failures == 0 ? 0 : 1;
}
