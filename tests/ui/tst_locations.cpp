// The locations view's logic against a catalogue served over HTTP and an engine whose server tests
// finish when the test says: pings in at most six at a time, landing on their server after the
// catalogue changed under them; time-outs and failures; the choice, its plan gating and its notice.

#include "account/location_catalogue.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "provider_harness.h"
#include "ui/routes/locations_controller.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using namespace harness;
using namespace std::chrono_literals;
using Catalogue = LocationsController::CatalogueState;

namespace {

QJsonObject server(const QString &id, const QString &host, const QString &hostname = {},
                   const QString &jurisdiction = {}, int score = 80)
{
    return { { u"id"_qs, id },
             { u"host"_qs, host },
             { u"hostname"_qs, hostname },
             { u"score"_qs, score },
             { u"jurisdiction"_qs, jurisdiction } };
}

QJsonObject country(const QString &code, int bestScore, const QList<std::pair<QString, QJsonArray>> &cities)
{
    QJsonArray list;
    int nodes = 0;
    for (const auto &[name, servers] : cities) {
        list.append(QJsonObject { { u"name"_qs, name }, { u"servers"_qs, servers } });
        nodes += int(servers.size());
    }
    return { { u"code"_qs, code },
             { u"node_count"_qs, nodes },
             { u"best_score"_qs, bestScore },
             { u"cities"_qs, list } };
}

CannedReply catalogue(const QJsonArray &countries)
{
    return CannedReply::json(200, { { u"countries"_qs, countries } });
}

CannedReply profile(const QString &plan)
{
    return CannedReply::json(200, { { u"account_id"_qs, u"acc-1"_qs }, { u"plan"_qs, plan } });
}

// Eight servers in five countries, every one with its own address and latency.
QJsonArray firstCatalogue()
{
    return {
        country(u"DE"_qs, 92,
                { { u"Frankfurt"_qs,
                    { server(u"de-1"_qs, u"10.0.0.1:443"_qs, u"de-1.test"_qs),
                      server(u"de-2"_qs, u"10.0.0.2:443"_qs, u"de-2.test"_qs) } },
                  { u"Berlin"_qs, { server(u"de-3"_qs, u"10.0.0.3:443"_qs, {}, u"nl"_qs) } } }),
        country(
            u"NL"_qs, 80,
            { { u"Amsterdam"_qs, { server(u"nl-1"_qs, u"10.0.1.1:443"_qs, u"nl-1.test"_qs, u"nl"_qs) } } }),
        country(u"JP"_qs, 70,
                { { u"Tokyo"_qs,
                    { server(u"jp-1"_qs, u"10.0.2.1:443"_qs), server(u"jp-2"_qs, u"10.0.2.2:443"_qs) } } }),
        country(u"US"_qs, 60, { { u"New York"_qs, { server(u"us-1"_qs, u"10.0.3.1:443"_qs) } } }),
        country(u"xx"_qs, 10, { { u"Nowhere"_qs, { server(u"xx-1"_qs, u"10.0.4.1:443"_qs) } } }),
    };
}

struct Fixture
{
    Surroundings env;
    ScriptedService service;
    MemoryPreferences localePreferences;
    LocaleProvider locale { localePreferences, [] { return QStringList { u"en-US"_qs }; } };
    std::unique_ptr<AccountProvider> account;
    std::unique_ptr<LocationCatalogue> locationCatalogue;
    FakeEngineBridge engine;

    explicit Fixture(const QString &plan, QList<CannedReply> locations = { catalogue(firstCatalogue()) })
    {
        service.script("GET /v1/me", { profile(plan) });
        service.script("GET /v1/locations", locations);
        account
            = std::make_unique<AccountProvider>(env.preferences, env.secure, env.options(service.baseUrl()));
        LocationCatalogue::Options retries;
        retries.retryMin = 1h;
        retries.retryMax = 1h;
        locationCatalogue = std::make_unique<LocationCatalogue>(*account, retries);
        waitBlocking(account->load());
        waitBlocking(account->adoptSession(env.session(u"a1"_qs, u"r1"_qs)));
        if (!QTest::qWaitFor([&] { return account->me().has_value(); })) {
            qFatal("the profile fetch after sign-in did not end");
        }
    }

    std::unique_ptr<LocationsController> controller(LocationsController::Options options = {})
    {
        auto c = std::make_unique<LocationsController>(account.get(), locationCatalogue.get(), nullptr,
                                                       engine, options);
        if (!QTest::qWaitFor([&] { return c->catalogueState() != Catalogue::Loading; })) {
            qFatal("the catalogue did not load");
        }
        return c;
    }
};

QModelIndex rowOf(LocationsController &c, const QString &code)
{
    const int row = c.countries()->rowOf(code);
    return row < 0 ? QModelIndex() : c.countries()->index(row);
}

QVariantMap serverRow(LocationsController &c, const QString &code, const QString &id)
{
    for (const QVariant &s : rowOf(c, code).data(LocationCountryList::ServersRole).toList()) {
        if (s.toMap().value(u"id"_qs) == id) {
            return s.toMap();
        }
    }
    return {};
}

QStringList order(LocationsController &c)
{
    QStringList codes;
    for (int row = 0; row < c.countries()->rowCount(); ++row) {
        codes.append(c.countries()->index(row).data(LocationCountryList::CodeRole).toString());
    }
    return codes;
}

} // namespace

class TestLocations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    // Six tests at most at a time; the catalogue fetched again (reordered, a server gone, a country
    // new) while they run; every result lands on its server by id.
    void pingsLandOnTheirServerAfterARefresh()
    {
        Fixture f(u"pro"_qs);
        f.engine.holdTests = true;
        auto c = f.controller();
        QAbstractItemModelTester tester(c->countries(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(order(*c), (QStringList { u"DE"_qs, u"NL"_qs, u"JP"_qs, u"US"_qs, u"XX"_qs }));

        auto run = c->runPings();
        QVERIFY(c->pinging());
        QCOMPARE(f.engine.heldServers().size(), 6);
        c->refreshPings(); // already running: nothing more starts
        QCOMPARE(f.engine.testedServers.size(), 6);

        // The catalogue changes meanwhile: NL first, de-2 gone, FR new.
        f.service.script(
            "GET /v1/locations",
            { catalogue(
                { country(
                      u"NL"_qs, 99,
                      { { u"Amsterdam"_qs, { server(u"nl-1"_qs, u"10.0.1.1:443"_qs, u"nl-1.test"_qs) } } }),
                  country(u"FR"_qs, 85, { { u"Paris"_qs, { server(u"fr-1"_qs, u"10.0.5.1:443"_qs) } } }),
                  country(u"DE"_qs, 50,
                          { { u"Frankfurt"_qs, { server(u"de-1"_qs, u"10.0.0.1:443"_qs, u"de-1.test"_qs) } },
                            { u"Berlin"_qs, { server(u"de-3"_qs, u"10.0.0.3:443"_qs) } } }),
                  country(u"JP"_qs, 40,
                          { { u"Tokyo"_qs,
                              { server(u"jp-1"_qs, u"10.0.2.1:443"_qs),
                                server(u"jp-2"_qs, u"10.0.2.2:443"_qs) } } }) }) });
        waitBlocking(c->load(true));
        QCOMPARE(order(*c), (QStringList { u"NL"_qs, u"FR"_qs, u"DE"_qs, u"JP"_qs }));

        f.engine.completeTest(u"10.0.0.2:443"_qs, 5); // de-2, gone from the list
        f.engine.completeTest(u"10.0.0.1:443"_qs, 40);
        f.engine.completeTest(u"10.0.0.3:443"_qs, 170);
        f.engine.completeTest(u"10.0.1.1:443"_qs, 120);
        f.engine.completeTest(u"10.0.2.1:443"_qs, -1);
        f.engine.completeTest(u"10.0.2.2:443"_qs, -1);
        // The last two of the first list start as places free up.
        QTRY_COMPARE(f.engine.heldServers().size(), 2);
        f.engine.completeTest(u"10.0.3.1:443"_qs, 60);
        f.engine.completeTest(u"10.0.4.1:443"_qs, 61);
        waitBlocking(std::move(run));
        QVERIFY(!c->pinging());
        QCOMPARE(f.engine.testedServers.size(), 8); // each server once

        QCOMPARE(rowOf(*c, u"DE"_qs).data(LocationCountryList::BestPingRole).toInt(), 40);
        QCOMPARE(rowOf(*c, u"NL"_qs).data(LocationCountryList::BestPingRole).toInt(), 120);
        QCOMPARE(rowOf(*c, u"FR"_qs).data(LocationCountryList::BestPingRole).toInt(), -1); // not measured
        QCOMPARE(serverRow(*c, u"DE"_qs, u"de-3"_qs).value(u"ping"_qs).toInt(), 170);
        QCOMPARE(serverRow(*c, u"FR"_qs, u"fr-1"_qs).value(u"hasPing"_qs).toBool(), false);
        // Every server of JP failed: no chip on the country, "n/a" on the servers.
        QCOMPARE(rowOf(*c, u"JP"_qs).data(LocationCountryList::BestPingRole).toInt(), -1);
        QCOMPARE(serverRow(*c, u"JP"_qs, u"jp-2"_qs).value(u"hasPing"_qs).toBool(), true);
        QCOMPARE(serverRow(*c, u"JP"_qs, u"jp-2"_qs).value(u"ping"_qs).toInt(), -1);
        // Pings never reorder the countries.
        QCOMPARE(order(*c), (QStringList { u"NL"_qs, u"FR"_qs, u"DE"_qs, u"JP"_qs }));
    }

    // A test that does not finish in time counts as failed; its late answer changes nothing.
    void slowTestsTimeOut()
    {
        Fixture f(u"pro"_qs,
                  { catalogue({ country(u"DE"_qs, 90,
                                        { { u"Frankfurt"_qs,
                                            { server(u"de-1"_qs, u"10.0.0.1:443"_qs),
                                              server(u"de-2"_qs, u"10.0.0.2:443"_qs) } } }) }) });
        f.engine.holdTests = true;
        LocationsController::Options options;
        options.pingTimeout = 50ms;
        auto c = f.controller(options);
        auto run = c->runPings();
        f.engine.completeTest(u"10.0.0.2:443"_qs, 33);
        waitBlocking(std::move(run));
        QCOMPARE(serverRow(*c, u"DE"_qs, u"de-1"_qs).value(u"ping"_qs).toInt(), -1);
        QCOMPARE(rowOf(*c, u"DE"_qs).data(LocationCountryList::BestPingRole).toInt(), 33);
        f.engine.completeTest(u"10.0.0.1:443"_qs, 12);
        QTest::qWait(20);
        QCOMPARE(serverRow(*c, u"DE"_qs, u"de-1"_qs).value(u"ping"_qs).toInt(), -1);
    }

    // A controller that goes while its pings run: the workers stop without touching it.
    void closedWhilePinging()
    {
        Fixture f(u"pro"_qs);
        f.engine.holdTests = true;
        auto c = f.controller();
        c->refreshPings();
        QCOMPARE(f.engine.heldServers().size(), 6);
        c.reset();
        for (const QString &host : f.engine.heldServers()) {
            f.engine.completeTest(host, 10);
        }
        QTest::qWait(20);
        QCOMPARE(f.engine.testedServers.size(), 6);
    }

    void rowsShowPlanAndChoice()
    {
        Fixture f(u"free"_qs);
        auto c = f.controller();
        QSignalSpy notices(c.get(), &LocationsController::notice);
        // The choice's "applies on connect" is a brief notice.
        QSignalSpy brief(c.get(), &LocationsController::briefNotice);
        QVERIFY(!c->paid());
        QVERIFY(c->autoSelected());
        QCOMPARE(rowOf(*c, u"DE"_qs).data(LocationCountryList::NameRole).toString(), u"Germany"_qs);
        QCOMPARE(rowOf(*c, u"XX"_qs).data(LocationCountryList::NameRole).toString(), u"XX"_qs);
        QCOMPARE(rowOf(*c, u"DE"_qs).data(LocationCountryList::ExpandableRole).toBool(), false);
        // The law line: only where it differs from the country, whatever the letter case.
        QCOMPARE(serverRow(*c, u"DE"_qs, u"de-3"_qs).value(u"place"_qs).toString(), u"Berlin · law NL"_qs);
        QCOMPARE(serverRow(*c, u"NL"_qs, u"nl-1"_qs).value(u"place"_qs).toString(), u"Amsterdam"_qs);
        QCOMPARE(serverRow(*c, u"DE"_qs, u"de-3"_qs).value(u"label"_qs).toString(), u"10.0.0.3"_qs);

        // A free plan cannot pick one server: told why, nothing changes.
        c->chooseServer(u"DE"_qs, u"de-1"_qs);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.takeFirst().at(0).toString(), qtTrId("routesServerNeedsPro"));
        QVERIFY(f.account->locationSelection().isEmpty());

        // A country: chosen, announced for the next connect.
        waitBlocking(c->apply(
            [] {
                LocationSelection s;
                s.country = u"DE"_qs;
                return s;
            }(),
            u"DE"_qs));
        QCOMPARE(brief.takeFirst().at(0).toString(), u"DE — applies on connect"_qs);
        QCOMPARE(notices.count(), 0);
        QVERIFY(!c->autoSelected());
        QCOMPARE(rowOf(*c, u"DE"_qs).data(LocationCountryList::SelectedRole).toBool(), true);
        QCOMPARE(rowOf(*c, u"NL"_qs).data(LocationCountryList::HighlightedRole).toBool(), false);

        // A paid plan: countries with more than one server expand; one server is chosen by id.
        f.service.script("GET /v1/me", { profile(u"pro"_qs) });
        waitBlocking(f.account->adoptSession(f.env.session(u"a2"_qs, u"r2"_qs)));
        QTRY_VERIFY(c->paid());
        QCOMPARE(rowOf(*c, u"DE"_qs).data(LocationCountryList::ExpandableRole).toBool(), true);
        QCOMPARE(rowOf(*c, u"NL"_qs).data(LocationCountryList::ExpandableRole).toBool(), false);
        QSignalSpy applied(c.get(), &LocationsController::applied);
        c->chooseServer(u"DE"_qs, u"de-3"_qs);
        QTRY_COMPARE(applied.count(), 1);
        QCOMPARE(f.account->locationSelection().serverText(), u"de-3"_qs);
        QCOMPARE(f.account->locationSelection().cityText(), u"Berlin"_qs);
        // Without a host name the whole address is announced.
        QCOMPARE(brief.takeLast().at(0).toString(), u"10.0.0.3:443 — applies on connect"_qs);
        QCOMPARE(rowOf(*c, u"DE"_qs).data(LocationCountryList::SelectedRole).toBool(), false);
        QCOMPARE(rowOf(*c, u"DE"_qs).data(LocationCountryList::HighlightedRole).toBool(), true);
        QCOMPARE(serverRow(*c, u"DE"_qs, u"de-3"_qs).value(u"selected"_qs).toBool(), true);
        QCOMPARE(serverRow(*c, u"DE"_qs, u"de-1"_qs).value(u"selected"_qs).toBool(), false);
    }

    // Which plans may pick one server: each paid plan, and the plans around them that are not.
    void paidPlans_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<bool>("paid");
        QTest::newRow("free") << u"free"_qs << false;
        QTest::newRow("pro") << u"pro"_qs << true;
        QTest::newRow("dedicated") << u"dedicated"_qs << true;
        QTest::newRow("no plan given") << QString() << false;
        QTest::newRow("another code") << u"trial"_qs << false;
        QTest::newRow("letter case of a paid one") << u"Pro"_qs << false;
    }

    void paidPlans()
    {
        QFETCH(QString, plan);
        QFETCH(bool, paid);
        Fixture f(plan);
        auto c = f.controller();
        QCOMPARE(c->paid(), paid);
        QCOMPARE(rowOf(*c, u"DE"_qs).data(LocationCountryList::ExpandableRole).toBool(), paid);
        QSignalSpy notices(c.get(), &LocationsController::notice);
        QSignalSpy applied(c.get(), &LocationsController::applied);
        c->chooseServer(u"DE"_qs, u"de-2"_qs);
        if (paid) {
            QTRY_COMPARE(applied.count(), 1);
            QCOMPARE(f.account->locationSelection().serverText(), u"de-2"_qs);
        } else {
            QCOMPARE(notices.count(), 1);
            QCOMPARE(notices.first().at(0).toString(), qtTrId("routesServerNeedsPro"));
            QVERIFY(f.account->locationSelection().isEmpty());
        }
    }

    void catalogueStates()
    {
        Fixture f(u"free"_qs, { CannedReply::json(500, {}) });
        auto c = f.controller();
        QCOMPARE(c->catalogueState(), Catalogue::Failed);
        f.service.script("GET /v1/locations", { catalogue({}) });
        waitBlocking(c->load(true));
        QCOMPARE(c->catalogueState(), Catalogue::Empty);
        f.service.script("GET /v1/locations", { catalogue(firstCatalogue()) });
        waitBlocking(c->load(true));
        QCOMPARE(c->catalogueState(), Catalogue::Ready);
        QCOMPARE(c->countries()->count(), 5);
        // A failed pull keeps the list.
        f.service.script("GET /v1/locations", { CannedReply::json(500, {}) });
        waitBlocking(c->load(true));
        QCOMPARE(c->catalogueState(), Catalogue::Ready);
        QCOMPARE(c->countries()->count(), 5);
        QVERIFY(!c->refreshing());
    }
};

QTEST_MAIN(TestLocations)
#include "tst_locations.moc"
