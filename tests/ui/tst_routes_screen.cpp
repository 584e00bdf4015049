// The routes tab through the client's own window, offscreen, against the development account
// service and engine: a country chosen while connected moves the tunnel to a node of that country
// (as the engine reports it); on a free plan a single server cannot be chosen and nothing changes;
// on a paid plan the tunnel goes to the chosen server. Then the policies segment and the routing
// rules screen: a category switch and a personal rule as the engine and the service see them, and
// the polling that ends with the screen; and the network segment's lock while connected. Apart from
// that, the locations view's search field as the user types into it.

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
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "theme/theme_palette.h"
#include "tunnel/split_tunnel_provider.h"
#include "tunnel/tunnel_provider.h"
#include "ui/routes/locations_controller.h"
#include "ui/routes/policy_controllers.h"
#include "ui/theme/ping_tone.h"
#include "ui_harness.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using devkit::testing::ServiceFixture;
using State = TunnelProvider::State;
using namespace std::chrono_literals;

namespace {

QString engineServer()
{
    return devkitControl().value(u"last_config"_qs).toObject().value(u"server"_qs).toString();
}

QStringList hostsOf(const LocationCountry &country)
{
    QStringList hosts;
    for (const LocationCity &city : country.cities) {
        for (const LocationServer &server : city.servers) {
            hosts.append(server.host);
        }
    }
    return hosts;
}

// The engine's own record of a category's user override (undefined when there is none).
QJsonValue engineOverride(const QString &code)
{
    const QJsonObject status
        = QJsonDocument::fromJson(QuorviBridge::instance().getPolicyStatus().toUtf8()).object();
    for (const QJsonValue &c : status.value(u"categories"_qs).toArray()) {
        if (c.toObject().value(u"code"_qs).toString() == code) {
            return c.toObject().value(u"user_override"_qs);
        }
    }
    return {};
}

// Every item named `name` in the visual tree below `root`.
QList<QQuickItem *> findItems(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    if (root->objectName() == name) {
        found.append(root);
    }
    for (QQuickItem *child : root->childItems()) {
        found.append(findItems(child, name));
    }
    return found;
}

void click(QQuickWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    QTest::mouseClick(window, Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// The codes of the country cards the locations list shows, sorted.
QStringList listedCountries(QQuickItem *list)
{
    QStringList codes;
    auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    for (QQuickItem *item : content ? content->childItems() : QList<QQuickItem *>()) {
        if (item->objectName().startsWith(u"country_"_qs) && item->isVisible()) {
            codes.append(item->objectName().mid(8));
        }
    }
    codes.sort();
    return codes;
}

} // namespace

class TestRoutesScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    // The direct-domain dialog's result, over a list that holds "example.com" and, written by an
    // earlier version, "Old.Example.NET.": what is kept is the form that was checked, a name already
    // there (in any spelling) is refused, an empty text is told, and an edit may keep its own name.
    void directDomains_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("domains");
        QTest::addColumn<QString>("notice");

        const QStringList before { u"example.com"_qs, u"Old.Example.NET."_qs };
        QTest::newRow("normalised") << u" https://News.Example.org/path?q=1 "_qs << QString() << true
                                    << QStringList { before[0], before[1], u"news.example.org"_qs }
                                    << QString();
        QTest::newRow("trailing dot")
            << u"Video.Example."_qs << QString() << true
            << QStringList { before[0], before[1], u"video.example"_qs } << QString();
        QTest::newRow("one-label suffix") << u"local"_qs << QString() << true
                                          << QStringList { before[0], before[1], u"local"_qs } << QString();
        QTest::newRow("duplicate in another spelling")
            << u"EXAMPLE.com/"_qs << QString() << false << before << u"Domain already in the list"_qs;
        QTest::newRow("duplicate of an old entry")
            << u"old.example.net"_qs << QString() << false << before << u"Domain already in the list"_qs;
        QTest::newRow("empty") << u"  "_qs << QString() << false << before << u"Enter a domain"_qs;
        QTest::newRow("not a domain") << u"exa mple"_qs << QString() << false << before
                                      << u"Not a domain name. Enter one like example.com"_qs;
        QTest::newRow("edit keeps its own name")
            << u"Example.com"_qs << u"example.com"_qs << true << before << QString();
        QTest::newRow("edit renames") << u"example.org"_qs << u"example.com"_qs << true
                                      << QStringList { before[1], u"example.org"_qs } << QString();
        QTest::newRow("edit onto another") << u"old.example.net"_qs << u"example.com"_qs << false << before
                                           << u"Domain already in the list"_qs;
    }

    void directDomains()
    {
        QFETCH(QString, typed);
        QFETCH(QString, replace);
        QFETCH(bool, saved);
        QFETCH(QStringList, domains);
        QFETCH(QString, notice);
        MemoryPreferences preferences;
        LocaleProvider locale(preferences, [] { return QStringList { u"en-US"_qs }; });
        SplitTunnelProvider splitTunnel(preferences);
        splitTunnel.addExcludedDomain(u"example.com"_qs);
        splitTunnel.addExcludedDomain(u"Old.Example.NET."_qs);
        PoliciesController controller(nullptr, &splitTunnel, nullptr);
        QSignalSpy notices(&controller, &PoliciesController::notice);
        QCOMPARE(controller.saveDirectDomain(typed, replace), saved);
        QCOMPARE(splitTunnel.excludedDomains(), domains);
        QCOMPARE(notices.isEmpty() ? QString() : notices.first().first().toString(), notice);
        // What a new instance reads back.
        SplitTunnelProvider again(preferences);
        again.loadRules();
        QCOMPARE(again.excludedDomains(), domains);
    }

    void chooseLocationsWhileConnected()
    {
        devkitControl({ { u"reset"_qs, true } });
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider::Options accountOptions = env.options(service.baseUrl());
        accountOptions.policyHandOver = PolicyProvider::engineHandOver(QuorviBridge::instance());
        LocationChoice locationChoice(env.preferences);
        accountOptions.locationChoice = locationChoice.reader();
        AccountProvider account(env.preferences, env.secure, accountOptions);
        locationChoice.attachAccount(&account);
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        MemoryPreferences preferences;
        LocaleProvider locale(preferences, [] { return QStringList { u"en-US"_qs }; });
        MemorySecureStore tunnelSecure;
        SplitTunnelProvider splitTunnel(preferences);
        const std::unique_ptr<TunnelProvider> tunnel
            = localTunnel(preferences, tunnelSecure, 200ms, { .splitTunnel = &splitTunnel });
        // The account's servers listen on a port of this test's own, not on the product's default.
        AccountTunnelLink link(
            account, *tunnel,
            AccountConfigBinder::Options { .listen = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort()) });
        PolicyProvider policy(env.preferences);
        policy.attachAccount(&account, &accountApi);
        UiHarness ui;
        ModelRegistry::instance().provide(&locale);
        ModelRegistry::instance().provide(tunnel.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        ModelRegistry::instance().provide(&locationChoice);
        ModelRegistry::instance().provide(&splitTunnel);
        ModelRegistry::instance().provide(&policy);
        // The app lock, loaded and without a PIN, as the application root provides it.
        MemorySecureStore lockSecure;
        LockProvider lock(preferences, lockSecure, nullptr);
        waitBlocking(lock.load());
        ModelRegistry::instance().provide(&lock);

        waitBlocking(account.load());
        QVERIFY(
            waitBlocking(account.registerAccount(u"routes@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QCOMPARE(account.me()->plan, u"free"_qs);
        QQuickWindow *window = ui.load(u"qrc:/Quorvi/Main.qml"_qs);
        QVERIFY(window);
        window->resize(1100, 760);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY_WITH_TIMEOUT(find(window, "mainScreen"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(tunnel->servers().count() > 0, 15000);
        waitBlocking(tunnel->connect());
        QCOMPARE(tunnel->state(), State::Connected);

        find<QObject>(window, "mainNav")->setProperty("currentTab", 1);
        QTRY_VERIFY(find(window, "locationsView"));
        auto *controller = find<LocationsController>(window, "locationsController");
        QVERIFY(controller);
        QTRY_COMPARE(controller->catalogueState(), LocationsController::CatalogueState::Ready);
        QVERIFY(find<QObject>(window, "locationsHint")->property("text").toString().endsWith(u"(Pro)."_qs));

        // "Refresh pings": the button says pings are running, and the list keeps its margins.
        auto *list = find<QQuickItem>(window, "locationsList");
        QQuickItem *button = findItem(list, u"pingButton"_qs);
        QVERIFY(button);
        QTRY_VERIFY(!controller->pinging());
        const QString idleText = button->property("text").toString();
        const auto leftEdge = [list] {
            QQuickItem *card = nullptr;
            for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems()) {
                if (child->objectName().startsWith(u"country_"_qs)) {
                    card = child;
                    break;
                }
            }
            return card ? card->mapToItem(list, QPointF(0, 0)).x() : -1.0;
        };
        QTRY_VERIFY(leftEdge() > 0);
        const qreal edge = leftEdge();
        QCOMPARE(edge, 16.0);
        // What the button shows is read the moment pings start: on a busy machine a round against
        // loopback servers can end before a poll would see it.
        bool sawPinging = false;
        bool busyWhilePinging = false;
        QString textWhilePinging;
        const auto watch = connect(controller, &LocationsController::pingingChanged, this, [&] {
            if (controller->pinging() && !sawPinging) {
                sawPinging = true;
                busyWhilePinging = button->property("busy").toBool();
                textWhilePinging = button->property("text").toString();
            }
        });
        QMetaObject::invokeMethod(button, "clicked");
        QTRY_VERIFY(sawPinging);
        disconnect(watch);
        QVERIFY(textWhilePinging != idleText);
        QVERIFY(busyWhilePinging);
        QTRY_VERIFY_WITH_TIMEOUT(!controller->pinging(), 15000);
        QTest::qWait(100);
        QCOMPARE(leftEdge(), edge);
        QCOMPARE(button->property("busy").toBool(), false);
        // Each country's ping chip in the theme's colour of the shared ping rule (light look).
        int chips = 0;
        for (QQuickItem *chip : findItems(list, u"countryPing"_qs)) {
            if (!chip->isVisible()) {
                continue;
            }
            const int ms = chip->property("ms").toInt();
            const ThemePalette &palette = ThemePalette::light();
            const qml::Theme::Tone tone = qml::pingTone(ms);
            const QColor expected = tone == qml::Theme::Tone::Good ? palette.good
                : tone == qml::Theme::Tone::Warning                ? palette.warning
                                                                   : palette.bad;
            QCOMPARE(chip->property("tone").value<QColor>(), expected);
            ++chips;
        }
        QVERIFY(chips > 0);

        // A country other than the one in use, picked on its card: the tunnel moves there.
        const QList<LocationCountry> countries = *locationCatalogue.locations();
        const QString before = engineServer();
        const auto other = std::find_if(countries.begin(), countries.end(), [&](const LocationCountry &c) {
            return !hostsOf(c).contains(before) && hostsOf(c).size() > 1;
        });
        QVERIFY(other != countries.end());
        const int startsBefore = devkitControl().value(u"start_calls"_qs).toInt();
        QSignalSpy applied(controller, &LocationsController::applied);
        QMetaObject::invokeMethod(find(window, "locationsList"), "positionViewAtIndex",
                                  Q_ARG(int, controller->countries()->rowOf(other->code)), Q_ARG(int, 0));
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = findItem(window->contentItem(), u"country_"_qs + other->code)));
        click(window, card->childItems().value(0)->childItems().value(0)); // the card's header
        QTRY_COMPARE_WITH_TIMEOUT(applied.count(), 1, 20000);
        // The tunnel follows the new configuration by itself (the screen does not reconnect).
        QTRY_VERIFY2_WITH_TIMEOUT(hostsOf(*other).contains(engineServer()), qPrintable(engineServer()),
                                  20000);
        QTRY_COMPARE(tunnel->state(), State::Connected);
        QVERIFY(devkitControl().value(u"start_calls"_qs).toInt() > startsBefore);
        QCOMPARE(locationChoice.selection().countryText(), other->code);
        QCOMPARE(card->property("selected").toBool(), true);

        // A free plan: no expand arrow, and a single server is refused with its reason.
        QCOMPARE(findItem(card, u"expandButton"_qs)->isVisible(), false);
        QSignalSpy notices(controller, &LocationsController::notice);
        const LocationServer wanted = other->cities.last().servers.last();
        const QString atEngine = engineServer();
        controller->chooseServer(other->code, wanted.id);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), qtTrId("routesServerNeedsPro"));
        QTest::qWait(200);
        QCOMPARE(locationChoice.selection().serverText(), QString());
        QCOMPARE(engineServer(), atEngine);

        // A paid plan: the card expands and the tunnel goes to the server picked in it.
        // (the redemption fetches the profile again: no new sign-in is needed for the new plan)
        waitBlocking(accountApi.redeemPromo(u"DEV7"_qs));
        QTRY_VERIFY(controller->paid());
        QTRY_VERIFY(findItem(card, u"expandButton"_qs)->isVisible());
        QMetaObject::invokeMethod(findItem(card, u"expandButton"_qs), "clicked");
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = findItem(card, u"server_"_qs + wanted.id)));
        QTRY_VERIFY(tunnel->state() == State::Connected);
        QMetaObject::invokeMethod(row, "clicked");
        QTRY_COMPARE_WITH_TIMEOUT(applied.count(), 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(engineServer(), wanted.host, 20000);
        QTRY_COMPARE(tunnel->state(), State::Connected);
        QCOMPARE(locationChoice.selection().serverText(), wanted.id);

        // The network segment: the IPv6 switch is locked while connected.
        QMetaObject::invokeMethod(find(window, "routesSegments"), "select", Q_ARG(QVariant, 2));
        QTRY_VERIFY(findItem(window->contentItem(), u"ipv6Row"_qs));
        QCOMPARE(findItem(window->contentItem(), u"ipv6Row"_qs)->isEnabled(), false);

        // The policies segment: a category's switch reaches the engine.
        QMetaObject::invokeMethod(find(window, "routesSegments"), "select", Q_ARG(QVariant, 1));
        QTRY_VERIFY(findItem(window->contentItem(), u"policyRow_streaming"_qs));
        QQuickItem *streaming = findItem(window->contentItem(), u"policyRow_streaming"_qs);
        QQuickItem *toggle = findItem(streaming, u"policySwitch"_qs);
        QCOMPARE(toggle->property("checked").toBool(), false);
        QMetaObject::invokeMethod(toggle, "toggle");
        QMetaObject::invokeMethod(toggle, "toggled");
        QTRY_COMPARE(engineOverride(u"streaming"_qs), QJsonValue(true));
        QTRY_VERIFY(toggle->property("checked").toBool());

        // The routing-rules screen: polled while open, a personal rule to the service and engine.
        QVERIFY(policy.isPolling());
        policy.stopPolling();
        QMetaObject::invokeMethod(findItem(window->contentItem(), u"expertButton"_qs), "clicked");
        QTRY_VERIFY(find(window, "routingRulesScreen"));
        QTRY_VERIFY(policy.isPolling());
        QMetaObject::invokeMethod(find(window, "policyTabs"), "select", Q_ARG(QVariant, 1));
        auto *field = find<QObject>(window, "personalDomainField");
        field->setProperty("text", u" Video.Example "_qs);
        QMetaObject::invokeMethod(find(window, "personalAdd"), "clicked");
        QTRY_COMPARE(policy.personal().size(), 1);
        QTRY_COMPARE(field->property("text").toString(), QString());
        const QJsonObject document = *waitBlocking(accountApi.fetchPolicy());
        QCOMPARE(document.value(u"overlay"_qs).toArray().first().toObject().value(u"value"_qs).toString(),
                 u"video.example"_qs);
        QTRY_COMPARE(QJsonDocument::fromJson(QuorviBridge::instance().getPolicyStatus().toUtf8())
                         .object()
                         .value(u"overlay_rule_count"_qs)
                         .toInt(),
                     1);
        // The counter: the rules of the categories in force, and the personal rule once (the
        // engine's own total already holds it).
        qint64 categoryRules = 0;
        for (const PolicyCategory &category : policy.status().categories) {
            categoryRules += category.enabled() ? category.ruleCount : 0;
        }
        QVERIFY(categoryRules > 0);
        waitBlocking(policy.refresh());
        QTRY_COMPARE(policy.activeRuleCount(), categoryRules + 1);
        QTRY_COMPARE(find<QObject>(window, "ruleTotal")->property("text").toString(),
                     QString::number(categoryRules + 1));
        QMetaObject::invokeMethod(find(window, "routingRulesScreen"), "goBack");
        QTRY_VERIFY(!find(window, "routingRulesScreen"));
        QTRY_VERIFY(!policy.isPolling());

        waitBlocking(tunnel->disconnect());
        ModelRegistry::instance().clear();
    }

    // The search field typed into: the cards the list keeps, the note when nothing matches, the
    // choice kept while its country is hidden, and the names of the language the user switches to.
    void searchTheLocations()
    {
        devkitControl({ { u"reset"_qs, true } });
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider::Options accountOptions = env.options(service.baseUrl());
        accountOptions.policyHandOver = PolicyProvider::engineHandOver(QuorviBridge::instance());
        LocationChoice locationChoice(env.preferences);
        accountOptions.locationChoice = locationChoice.reader();
        AccountProvider account(env.preferences, env.secure, accountOptions);
        locationChoice.attachAccount(&account);
        LocationCatalogue locationCatalogue(account);
        MemoryPreferences preferences;
        LocaleProvider locale(preferences, [] { return QStringList { u"en-US"_qs }; });
        MemorySecureStore tunnelSecure;
        const std::unique_ptr<TunnelProvider> tunnel = localTunnel(preferences, tunnelSecure);
        UiHarness ui;
        ModelRegistry::instance().provide(&locale);
        ModelRegistry::instance().provide(tunnel.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&locationCatalogue);
        ModelRegistry::instance().provide(&locationChoice);
        MemorySecureStore lockSecure;
        LockProvider lock(preferences, lockSecure, nullptr);
        waitBlocking(lock.load());
        ModelRegistry::instance().provide(&lock);
        waitBlocking(account.load());
        QVERIFY(
            waitBlocking(account.registerAccount(u"search@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QQuickWindow *window = ui.load(u"qrc:/Quorvi/Main.qml"_qs);
        QVERIFY(window);
        window->resize(1100, 760);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY_WITH_TIMEOUT(find(window, "mainScreen"), 15000);
        find<QObject>(window, "mainNav")->setProperty("currentTab", 1);
        QTRY_VERIFY(find(window, "locationsView"));
        auto *controller = find<LocationsController>(window, "locationsController");
        QVERIFY(controller);
        QTRY_COMPARE(controller->catalogueState(), LocationsController::CatalogueState::Ready);
        auto *list = find(window, "locationsList");
        auto *field = find(window, "locationsSearch");
        QVERIFY(field && field->isVisible());
        QCOMPARE(field->property("label").toString(), u"Search countries, cities or servers"_qs);
        const QStringList all { u"DE"_qs, u"FI"_qs, u"JP"_qs, u"NL"_qs, u"US"_qs };
        QTRY_COMPARE(listedCountries(list), all);

        // Typed: a city.
        field->forceActiveFocus();
        for (const char key : { 'B', 'E', 'R', 'L' }) {
            QTest::keyClick(window, key);
        }
        QCOMPARE(controller->searchText(), u"BERL"_qs);
        QTRY_COMPARE(listedCountries(list), QStringList { u"DE"_qs });
        QCOMPARE(list->property("count").toInt(), 1);

        // Chosen while found, kept while hidden.
        QSignalSpy applied(controller, &LocationsController::applied);
        click(window, findItem(list, u"country_DE"_qs)->childItems().value(0)->childItems().value(0));
        QTRY_COMPARE(applied.count(), 1);
        QCOMPARE(locationChoice.selection().countryText(), u"DE"_qs);
        field->setProperty("text", u"osaka"_qs);
        QTRY_COMPARE(listedCountries(list), QStringList { u"JP"_qs });
        QCOMPARE(locationChoice.selection().countryText(), u"DE"_qs);
        QCOMPARE(find(window, "autoCard")->property("lit").toBool(), false);

        // Nothing: the note says what was searched, as typed.
        field->setProperty("text", u"<b>atlantis</b>"_qs);
        QTRY_COMPARE(listedCountries(list), QStringList());
        QQuickItem *note = findItem(window->contentItem(), u"locationsNoMatches"_qs);
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->property("text").toString(), u"Nothing matches “<b>atlantis</b>”"_qs);
        QCOMPARE(note->property("textFormat").toInt(), int(Qt::PlainText));

        // Cleared with its button: every country, the chosen one marked.
        QMetaObject::invokeMethod(findItem(field, u"locationsSearchClear"_qs), "clicked");
        QCOMPARE(field->property("text").toString(), QString());
        QTRY_COMPARE(listedCountries(list), all);
        QVERIFY(!note->isVisible());
        QCOMPARE(findItem(list, u"country_DE"_qs)->property("selected").toBool(), true);

        // In Russian: its label, and the countries by their Russian names.
        // (The application's root retranslates the window on a new language, as here.)
        QObject::connect(&locale, &LocaleProvider::languageChanged, &ui.engine, &QQmlEngine::retranslate);
        QVERIFY(locale.setLocale(u"ru"_qs));
        QTRY_COMPARE(field->property("label").toString(), u"Поиск страны, города или сервера"_qs);
        field->setProperty("text", u"нидер"_qs);
        QTRY_COMPARE(listedCountries(list), QStringList { u"NL"_qs });
        field->setProperty("text", u"netherl"_qs);
        QTRY_COMPARE(listedCountries(list), QStringList());
        ModelRegistry::instance().clear();
    }
};

QTEST_MAIN(TestRoutesScreen)
#include "tst_routes_screen.moc"
