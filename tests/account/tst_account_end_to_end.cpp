// The whole account path: an account registered at the development account service (in-process),
// its tunnel configuration fetched by the account model, handed by the binder to a real tunnel
// controller, and a connect through the development engine to one of the service's loopback nodes.

#include "account/account_config_binder.h"
#include "account/account_tunnel_link.h"
#include "account/location_catalogue.h"
#include "account/location_choice.h"
#include "account/user_agent.h"
#include "engine/quorvi_bridge.h"
#include "policy/policy_provider.h"
#include "provider_harness.h"
#include "service_fixture.h"
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"

#include <QSignalSpy>

using namespace quorvi;
using namespace harness;
using namespace std::chrono_literals;
using devkit::testing::ServiceFixture;
using State = TunnelProvider::State;

namespace {

// A tunnel model on the development engine with short periods and a network that is always there.
std::unique_ptr<TunnelProvider> makeTunnel(MemoryPreferences &preferences, MemorySecureStore &secure,
                                           Clock &clock)
{
    // The periods are short so that a test sees a state change quickly, but the first ping goes
    // the other way: at one hour it falls far beyond the length of a test.
    TunnelProvider::Timing timing;
    timing.startTimeout = 5s;
    timing.statsInterval = 20ms;
    timing.monitorInterval = 50ms;
    timing.firstPingDelay = 1h;
    // Answers true without suspending, so no test depends on a real name lookup.
    const auto resolver = []() -> QCoro::Task<bool> { co_return true; };
    // The clock goes in by address, so it must outlive the tunnel. The tests below pass the one in
    // their Surroundings and destroy the tunnel first.
    return std::make_unique<TunnelProvider>(
        preferences, secure,
        TunnelProvider::Options { .timing = timing, .resolver = resolver, .clock = &clock });
}

// Where the account's configurations listen here: a port of this test's own, never the product's
// default, which a running client (or another copy of the suite) may hold.
AccountConfigBinder::Options binderOptions()
{
    // Each call asks for a port anew, so a test that later compares the listen address has to keep
    // the options it got instead of calling again.
    return { .refreshInterval = AccountConfigBinder::defaultRefreshInterval,
             .listen = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort()) };
}

} // namespace

// The tests share one engine bridge and one development control state for the whole process, while
// each builds its own service, stores and models. A test therefore has to leave the tunnel
// stopped, and takes its models down from the dependent ones to the account.
class TestAccountEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        UserAgent::init();
        // With an argument devkitControl() sends a command; without one, as further down, it is
        // used to read back what the engine was last started with.
        devkitControl({ { u"reset"_qs, true } });
    }

    void cleanupTestCase()
    {
        // A failed check returns from its test at once and skips the disconnect at that test's
        // end, so the shared bridge is stopped here before the reset.
        waitBlocking(QuorviBridge::instance().stopTunnel());
        devkitControl({ { u"reset"_qs, true } });
    }

    void registerFetchHandOverAndConnect()
    {
        ServiceFixture service;
        Surroundings env;
        AccountProvider::Options options = env.options(service.baseUrl());
        // The development engine itself takes the policy here.
        options.policyHandOver = PolicyProvider::engineHandOver(QuorviBridge::instance());
        LocationChoice locationChoice(env.preferences);
        // The choice and the account need each other. The account gets a reader of the choice in
        // its options first, and the choice is attached to the finished account two lines on.
        options.locationChoice = locationChoice.reader();
        auto account = std::make_unique<AccountProvider>(env.preferences, env.secure, options);
        locationChoice.attachAccount(account.get());
        LocationCatalogue catalogue(*account);
        waitBlocking(account->load());
        QVERIFY(!account->isSignedIn());

        QVERIFY(waitBlocking(account->registerAccount(u"e2e@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QVERIFY(account->config().has_value());
        // The node count is taken from the raw reply, so that the comparison with the tunnel's
        // server list below does not lean on the account model's own decoding.
        const QJsonArray nodes = account->config()->json.value(u"nodes"_qs).toArray();
        QVERIFY(!nodes.isEmpty());

        MemoryPreferences tunnelPreferences;
        MemorySecureStore tunnelSecure;
        auto tunnel = makeTunnel(tunnelPreferences, tunnelSecure, env.clock);
        waitBlocking(tunnel->loadConfig());

        const AccountConfigBinder::Options binding = binderOptions();
        auto binder = std::make_unique<AccountConfigBinder>(*account, *tunnel, binding);
        // The spy has to exist before start(), or the first hand-over could pass uncounted and the
        // counts 1 and 2 below would not hold.
        QSignalSpy handedOver(binder.get(), &AccountConfigBinder::handedOver);
        binder->start();
        QTRY_COMPARE(handedOver.count(), 1);
        QCOMPARE(tunnel->servers().count(), int(nodes.size()));
        for (const TunnelConfig &c : tunnel->servers().configs()) {
            QVERIFY(tunnel->servers().isManaged(c.server));
        }

        // Choose one seeded server: the configuration is fetched for it and handed over again.
        const QList<LocationCountry> countries = waitBlocking(catalogue.ensureLocations());
        // Both references point into `countries`, which has to stay unchanged until the last
        // comparison with `server` below.
        const LocationCountry &country = countries.last();
        const LocationServer &server = country.cities.first().servers.first();
        LocationSelection choice;
        // Country, city and server together narrow the configuration to a single node, hence the
        // count of 1 below. The last test sets the country alone and accepts whichever of its
        // hosts comes.
        choice.country = country.code;
        choice.city = country.cities.first().name;
        choice.server = server.id;
        // The task is not waited for here. The second hand-over, one for start() and one for this
        // choice, is the sign that the fetch came through.
        locationChoice.choose(choice);
        QTRY_COMPARE(handedOver.count(), 2);
        QCOMPARE(tunnel->servers().count(), 1);
        const TunnelConfig active = *tunnel->servers().activeConfig();
        // The address to dial and the name sent in the TLS handshake come from two different
        // catalogue fields, so both are compared.
        QCOMPARE(active.server, server.host);
        QCOMPARE(active.sni, server.hostname);

        waitBlocking(tunnel->connect());
        QCOMPARE(tunnel->state(), State::Connected);
        // Asks the engine what it was started with instead of the model. The three values have
        // separate origins: the chosen server, the account's credentials and the binder's options.
        const QJsonObject started = devkitControl().value(u"last_config"_qs).toObject();
        QCOMPARE(started.value(u"server"_qs).toString(), server.host);
        QCOMPARE(started.value(u"user_id"_qs).toString(), account->config()->tunnel->userId);
        QCOMPARE(started.value(u"listen"_qs).toString(), binding.listen);
        QCOMPARE(QuorviBridge::instance().getConnectionState(), u"connected"_qs);

        waitBlocking(tunnel->disconnect());
        QCOMPARE(tunnel->state(), State::Disconnected);

        // The binder was built on both the account and the tunnel, so it goes first. settle() runs
        // while the service and the stores still exist.
        binder.reset();
        tunnel.reset();
        account.reset();
        settle();
    }

    // Signing out while connected stops the tunnel and leaves none of the account's servers (with
    // their credentials) in the stored list.
    void signOutStopsTheTunnelAndRemovesTheAccountsServers()
    {
        ServiceFixture service;
        Surroundings env;
        AccountProvider::Options options = env.options(service.baseUrl());
        options.policyHandOver = PolicyProvider::engineHandOver(QuorviBridge::instance());
        auto account = std::make_unique<AccountProvider>(env.preferences, env.secure, options);
        waitBlocking(account->load());

        MemoryPreferences tunnelPreferences;
        MemorySecureStore tunnelSecure;
        auto tunnel = makeTunnel(tunnelPreferences, tunnelSecure, env.clock);
        waitBlocking(tunnel->loadConfig());
        AccountConfigBinder::Options binding = binderOptions();
        // An hour keeps the periodic refresh out of the test, so what reaches the tunnel comes
        // from the account's own changes.
        binding.refreshInterval = 1h;
        // The link is in place before the registration and needs no start() from the test: signing
        // up has to be enough to fill the server list.
        auto link = std::make_unique<AccountTunnelLink>(*account, *tunnel, binding);
        QSignalSpy cleared(link.get(), &AccountTunnelLink::accountStateCleared);

        QVERIFY(
            waitBlocking(account->registerAccount(u"signout@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QTRY_VERIFY(tunnel->servers().count() > 0);
        // Copied now because the sign-out drops the configuration it is read from.
        const QString userId = account->config()->tunnel->userId;
        waitBlocking(tunnel->connect());
        QCOMPARE(tunnel->state(), State::Connected);

        waitBlocking(account->logout());
        // The clearing may end after logout() has returned, so the checks below wait for its
        // signal.
        QTRY_COMPARE(cleared.count(), 1);
        QCOMPARE(tunnel->state(), State::Disconnected);
        QCOMPARE(QuorviBridge::instance().getConnectionState(), u"disconnected"_qs);
        QCOMPARE(tunnel->servers().count(), 0);
        // Looks through every stored value and not just the expected entry, so credentials left
        // under another key are found too.
        for (const QString &value : tunnelSecure.values()) {
            QVERIFY(!value.contains(userId));
        }

        link.reset();
        tunnel.reset();
        account.reset();
        settle();
    }

    // A location chosen on the location choice alone, as any path but the locations view would choose it
    // (no screen reconnects here): a running tunnel ends up at a node of the new choice, as the
    // engine reports it.
    void locationChosenWhileConnectedMovesTheTunnel()
    {
        ServiceFixture service;
        Surroundings env;
        AccountProvider::Options options = env.options(service.baseUrl());
        options.policyHandOver = PolicyProvider::engineHandOver(QuorviBridge::instance());
        LocationChoice locationChoice(env.preferences);
        options.locationChoice = locationChoice.reader();
        auto account = std::make_unique<AccountProvider>(env.preferences, env.secure, options);
        locationChoice.attachAccount(account.get());
        // Held by pointer, unlike in the first test, so that it can be destroyed between the
        // tunnel and the account.
        auto catalogue = std::make_unique<LocationCatalogue>(*account);
        waitBlocking(account->load());
        MemoryPreferences tunnelPreferences;
        MemorySecureStore tunnelSecure;
        auto tunnel = makeTunnel(tunnelPreferences, tunnelSecure, env.clock);
        waitBlocking(tunnel->loadConfig());
        AccountConfigBinder::Options binding = binderOptions();
        // With the periodic refresh an hour away, a move of the tunnel can be put down to the
        // choice.
        binding.refreshInterval = 1h;
        auto link = std::make_unique<AccountTunnelLink>(*account, *tunnel, binding);

        QVERIFY(
            waitBlocking(account->registerAccount(u"move@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QTRY_VERIFY(tunnel->servers().count() > 0);
        waitBlocking(tunnel->connect());
        QCOMPARE(tunnel->state(), State::Connected);
        // Asks the engine anew at each call, which the polling check further down relies on.
        const auto engineServer = [] {
            return devkitControl().value(u"last_config"_qs).toObject().value(u"server"_qs).toString();
        };
        const QString before = engineServer();

        const QList<LocationCountry> countries = waitBlocking(catalogue->ensureLocations());
        const auto hostsOf = [](const LocationCountry &country) {
            QStringList hosts;
            for (const LocationCity &city : country.cities) {
                for (const LocationServer &server : city.servers) {
                    hosts.append(server.host);
                }
            }
            return hosts;
        };
        // Looks for a country that does not contain the present host. Otherwise the final check
        // could hold although the tunnel had not moved.
        const auto other = std::find_if(countries.begin(), countries.end(), [&](const LocationCountry &c) {
            return !hostsOf(c).contains(before);
        });
        QVERIFY(other != countries.end());
        LocationSelection choice;
        choice.country = other->code;
        waitBlocking(locationChoice.choose(choice));
        // Waits longer than the usual 5 s of the QTRY macros: the move takes a fetch, a hand-over
        // and a new start, and makeTunnel() allows 5 s for the start alone.
        QTRY_VERIFY2_WITH_TIMEOUT(hostsOf(*other).contains(engineServer()), qPrintable(engineServer()),
                                  15000);
        // The engine can name the new server before the model has returned to Connected, so this
        // is polled as well.
        QTRY_COMPARE(tunnel->state(), State::Connected);
        QCOMPARE(QuorviBridge::instance().getConnectionState(), u"connected"_qs);

        waitBlocking(tunnel->disconnect());
        link.reset();
        tunnel.reset();
        catalogue.reset();
        account.reset();
        settle();
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestAccountEndToEnd)
#include "tst_account_end_to_end.moc"
