// The locations view's logic against a catalogue served over HTTP and an engine whose server tests
// finish when the test says: pings in at most six at a time, landing on their server after the
// catalogue changed under them; time-outs and failures; the choice, its plan gating and its notice;
// the search that narrows the listed countries in each language, keeping the choice and the pings;
// a name in each language for every country the development service lists.

#include "account/location_catalogue.h"
#include "account/location_choice.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "provider_harness.h"
#include "seed_data.h"
#include "support/memory_preferences.h"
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

// Countries whose names, cities and servers tell the matching rules apart: accents (Zürich,
// São Paulo, Орёл; but Йошкар-Ола keeps its й), the Persian and Arabic forms of one letter (کرج, شیراز),
// Kazakh letters (Өскемен), Chinese (上海), and a country without a name of its own (CN: shown as its code).
QJsonArray searchCatalogue()
{
    return {
        country(u"DE"_qs, 92,
                { { u"Frankfurt"_qs, { server(u"de-fra-1"_qs, u"10.1.0.1:443"_qs, u"de-fra-1.test"_qs) } } }),
        country(u"NL"_qs, 90,
                { { u"Amsterdam"_qs, { server(u"nl-ams-1"_qs, u"10.1.0.2:443"_qs, u"nl-ams-1.test"_qs) } } }),
        country(u"CH"_qs, 88,
                { { u"Zürich"_qs, { server(u"ch-zrh-1"_qs, u"10.1.0.3:443"_qs, u"ch-zrh-1.test"_qs) } } }),
        country(u"BR"_qs, 86, { { u"São Paulo"_qs, { server(u"br-sao-1"_qs, u"10.1.0.4:443"_qs) } } }),
        country(u"RU"_qs, 84,
                { { u"Москва"_qs, { server(u"ru-mow-1"_qs, u"10.1.0.5:443"_qs, u"ru-mow-1.test"_qs) } },
                  { u"Орёл"_qs, { server(u"ru-oel-1"_qs, u"10.1.0.6:443"_qs, u"ru-oel-1.test"_qs) } },
                  { u"Йошкар-Ола"_qs, { server(u"ru-jok-1"_qs, u"10.1.0.11:443"_qs) } } }),
        country(u"IR"_qs, 82,
                { { u"کرج"_qs, { server(u"ir-krj-1"_qs, u"10.1.0.7:443"_qs) } },
                  { u"شیراز"_qs, { server(u"ir-syz-1"_qs, u"10.1.0.8:443"_qs) } } }),
        country(u"KZ"_qs, 80, { { u"Өскемен"_qs, { server(u"kz-ukk-1"_qs, u"10.1.0.9:443"_qs) } } }),
        country(u"CN"_qs, 78, { { u"上海"_qs, { server(u"cn-sha-1"_qs, u"10.1.0.10:443"_qs) } } }),
    };
}

// The codes of the countries the view lists.
QStringList shown(LocationsController &c)
{
    QStringList codes;
    for (int row = 0; row < c.shownCountries()->rowCount(); ++row) {
        codes.append(c.shownCountries()->index(row, 0).data(LocationCountryList::CodeRole).toString());
    }
    return codes;
}

struct Fixture
{
    Surroundings env;
    ScriptedService service;
    MemoryPreferences localePreferences;
    LocaleProvider locale { localePreferences, [] { return QStringList { u"en-US"_qs }; } };
    std::unique_ptr<LocationChoice> locationChoice; // read by the account, following it
    std::unique_ptr<AccountProvider> account;
    std::unique_ptr<LocationCatalogue> locationCatalogue;
    FakeEngineBridge engine;

    explicit Fixture(const QString &plan, QList<CannedReply> locations = { catalogue(firstCatalogue()) })
    {
        service.script("GET /v1/me", { profile(plan) });
        service.script("GET /v1/locations", locations);
        locationChoice = std::make_unique<LocationChoice>(env.preferences);
        AccountProvider::Options options = env.options(service.baseUrl());
        options.locationChoice = locationChoice->reader();
        account = std::make_unique<AccountProvider>(env.preferences, env.secure, options);
        locationChoice->attachAccount(account.get());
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
        auto c = std::make_unique<LocationsController>(account.get(), locationCatalogue.get(),
                                                       locationChoice.get(), nullptr, engine, options);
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
        QVERIFY(f.locationChoice->selection().isEmpty());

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
        QCOMPARE(f.locationChoice->selection().serverText(), u"de-3"_qs);
        QCOMPARE(f.locationChoice->selection().cityText(), u"Berlin"_qs);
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
            QCOMPARE(f.locationChoice->selection().serverText(), u"de-2"_qs);
        } else {
            QCOMPARE(notices.count(), 1);
            QCOMPARE(notices.first().at(0).toString(), qtTrId("routesServerNeedsPro"));
            QVERIFY(f.locationChoice->selection().isEmpty());
        }
    }

    // What a search keeps, in each language: the country's name in that language (not in another),
    // its code, a city or a server, whatever the letter case and accents. "@XX" stands for the name
    // of country XX in the language, as its translation gives it.
    void search_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const QStringList all {
            u"DE"_qs, u"NL"_qs, u"CH"_qs, u"BR"_qs, u"RU"_qs, u"IR"_qs, u"KZ"_qs, u"CN"_qs
        };
        QTest::newRow("en: nothing typed") << u"en"_qs << u""_qs << all;
        QTest::newRow("en: spaces only") << u"en"_qs << u"   "_qs << all;
        QTest::newRow("en: part of a name") << u"en"_qs << u"erman"_qs << QStringList { u"DE"_qs };
        QTest::newRow("en: name in capitals, padded")
            << u"en"_qs << u" NETHERLANDS "_qs << QStringList { u"NL"_qs };
        QTest::newRow("en: the code") << u"en"_qs << u"ch"_qs << QStringList { u"CH"_qs };
        QTest::newRow("en: the code of an unnamed country")
            << u"en"_qs << u"cn"_qs << QStringList { u"CN"_qs };
        QTest::newRow("en: a city without its accent")
            << u"en"_qs << u"zurich"_qs << QStringList { u"CH"_qs };
        QTest::newRow("en: a city in capitals with it")
            << u"en"_qs << u"ZÜRICH"_qs << QStringList { u"CH"_qs };
        QTest::newRow("en: a city of two words") << u"en"_qs << u"sao pa"_qs << QStringList { u"BR"_qs };
        QTest::newRow("en: a server's host name") << u"en"_qs << u"AMS-1.te"_qs << QStringList { u"NL"_qs };
        QTest::newRow("en: a server's id") << u"en"_qs << u"br-sao"_qs << QStringList { u"BR"_qs };
        QTest::newRow("en: in several countries")
            << u"en"_qs << u"-1.test"_qs << QStringList { u"DE"_qs, u"NL"_qs, u"CH"_qs, u"RU"_qs };
        QTest::newRow("en: nothing") << u"en"_qs << u"atlantis"_qs << QStringList();
        QTest::newRow("en: no match across a city and a server")
            << u"en"_qs << u"furt de"_qs << QStringList();
        QTest::newRow("ru: part of the Russian name") << u"ru"_qs << u"герм"_qs << QStringList { u"DE"_qs };
        QTest::newRow("ru: the Russian name in capitals")
            << u"ru"_qs << u"ШВЕЙЦАРИЯ"_qs << QStringList { u"CH"_qs };
        QTest::newRow("ru: the English name is not the user's") << u"ru"_qs << u"germany"_qs << QStringList();
        QTest::newRow("ru: the code still") << u"ru"_qs << u"DE"_qs << QStringList { u"DE"_qs };
        QTest::newRow("ru: ё typed as е") << u"ru"_qs << u"орел"_qs << QStringList { u"RU"_qs };
        QTest::newRow("ru: a Cyrillic city in capitals")
            << u"ru"_qs << u"МОСКВ"_qs << QStringList { u"RU"_qs };
        QTest::newRow("ru: й as typed") << u"ru"_qs << u"ЙОШКАР"_qs << QStringList { u"RU"_qs };
        QTest::newRow("ru: й is not и") << u"ru"_qs << u"иошкар"_qs << QStringList();
        QTest::newRow("fa: the name in Persian") << u"fa"_qs << u"@NL"_qs << QStringList { u"NL"_qs };
        QTest::newRow("fa: a city typed with the Arabic kaf")
            << u"fa"_qs << u"كرج"_qs << QStringList { u"IR"_qs };
        QTest::newRow("fa: a city typed with the Arabic yeh")
            << u"fa"_qs << u"شيراز"_qs << QStringList { u"IR"_qs };
        QTest::newRow("fa: with a zero-width non-joiner")
            << u"fa"_qs << u"شی‌راز"_qs << QStringList { u"IR"_qs };
        QTest::newRow("fa: a space for the non-joiner")
            << u"fa"_qs << u"شی راز"_qs << QStringList { u"IR"_qs };
        QTest::newRow("ru: a space for the hyphen")
            << u"ru"_qs << u"йошкар ола"_qs << QStringList { u"RU"_qs };
        QTest::newRow("ru: without the hyphen") << u"ru"_qs << u"ЙошкарОла"_qs << QStringList { u"RU"_qs };
        QTest::newRow("fa: Latin letters for a server") << u"fa"_qs << u"ZRH"_qs << QStringList { u"CH"_qs };
        QTest::newRow("kk: the name in Kazakh") << u"kk"_qs << u"@DE"_qs << QStringList { u"DE"_qs };
        QTest::newRow("kk: Kazakh letters in capitals")
            << u"kk"_qs << u"ӨСКЕМЕН"_qs << QStringList { u"KZ"_qs };
        QTest::newRow("zh: the name in Chinese") << u"zh"_qs << u"@CH"_qs << QStringList { u"CH"_qs };
        QTest::newRow("zh: a city in Chinese") << u"zh"_qs << u"上海"_qs << QStringList { u"CN"_qs };
    }

    void search()
    {
        QFETCH(QString, language);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        Fixture f(u"free"_qs, { catalogue(searchCatalogue()) });
        QVERIFY(f.locale.setLocale(language));
        if (query.startsWith(QLatin1Char('@'))) {
            query = LocationCountryList::countryDisplayName(query.mid(1));
        }
        auto c = f.controller();
        QAbstractItemModelTester tester(c->shownCountries(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy noMatches(c.get(), &LocationsController::noMatchesChanged);
        c->setSearchText(query);
        QCOMPARE(shown(*c), expected);
        QCOMPARE(c->noMatches(), expected.isEmpty());
        QCOMPARE(noMatches.count(), expected.isEmpty() ? 1 : 0);
        QCOMPARE(c->countries()->count(), 8); // the whole catalogue stays behind it
        c->setSearchText(QString());
        QCOMPARE(shown(*c).size(), 8);
        QVERIFY(!c->noMatches());
    }

    // Searching never changes the choice, the pings or what a plan may choose; a country hidden by
    // the search comes back chosen, and a catalogue fetched again is searched anew.
    void searchKeepsChoiceAndPings()
    {
        Fixture f(u"free"_qs, { catalogue(searchCatalogue()) });
        auto c = f.controller();
        QAbstractItemModelTester tester(c->shownCountries(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy selection(c.get(), &LocationsController::selectionChanged);
        c->chooseCountry(u"CH"_qs);
        QTRY_COMPARE(f.locationChoice->selection().countryText(), u"CH"_qs);
        const int changes = int(selection.count());

        c->setSearchText(u"moskva"_qs);
        QVERIFY(c->noMatches());
        c->setSearchText(u"москва"_qs);
        QCOMPARE(shown(*c), QStringList { u"RU"_qs });
        QCOMPARE(f.locationChoice->selection().countryText(), u"CH"_qs);
        QVERIFY(!c->autoSelected());
        QCOMPARE(selection.count(), changes);

        // Pings cover every server, listed or not, and land on the hidden ones too.
        f.engine.latencies.insert(u"10.1.0.3:443"_qs, 25);
        waitBlocking(c->runPings());
        QCOMPARE(f.engine.testedServers.size(), 11);
        QCOMPARE(rowOf(*c, u"CH"_qs).data(LocationCountryList::BestPingRole).toInt(), 25);
        QCOMPARE(shown(*c), QStringList { u"RU"_qs });

        // The plan's gate is the same while searching.
        QSignalSpy notices(c.get(), &LocationsController::notice);
        c->chooseServer(u"RU"_qs, u"ru-mow-1"_qs);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), qtTrId("routesServerNeedsPro"));
        QCOMPARE(f.locationChoice->selection().countryText(), u"CH"_qs);

        // A new catalogue (RU gone, Orel now in DE) under the same search text.
        f.service.script(
            "GET /v1/locations",
            { catalogue({ country(u"DE"_qs, 99,
                                  { { u"Москва-Сити"_qs, { server(u"de-x"_qs, u"10.2.0.1:443"_qs) } } }),
                          country(u"CH"_qs, 50,
                                  { { u"Zürich"_qs, { server(u"ch-zrh-1"_qs, u"10.1.0.3:443"_qs) } } }) }) });
        waitBlocking(c->load(true));
        QCOMPARE(shown(*c), QStringList { u"DE"_qs });

        c->setSearchText(QString());
        QCOMPARE(shown(*c), (QStringList { u"DE"_qs, u"CH"_qs }));
        QCOMPARE(rowOf(*c, u"CH"_qs).data(LocationCountryList::SelectedRole).toBool(), true);
        QCOMPARE(c->shownCountries()->index(1, 0).data(LocationCountryList::SelectedRole).toBool(), true);
    }

    // Every country the development service can list (its large generated catalogue) has a name in
    // each language, and a search for that name finds it: none is left showing its bare code.
    void everyListedCountryIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &code : LocaleProvider::supportedLanguages()) {
            QTest::newRow(qPrintable(code)) << code;
        }
    }
    void everyListedCountryIsNamed()
    {
        QFETCH(QString, language);
        const int countries = devkit::generatedCountryLimit();
        QMap<QString, QMap<QString, QJsonArray>> cities; // country -> city -> servers
        // 5,000 servers: with much fewer the smallest countries get none.
        for (const devkit::SeedServer &s : devkit::generatedServers(5000, countries)) {
            cities[s.country][s.city].append(server(s.id, u"10.9.0.1:443"_qs, s.hostname));
        }
        QCOMPARE(cities.size(), countries);
        QJsonArray list;
        for (auto it = cities.cbegin(); it != cities.cend(); ++it) {
            QList<std::pair<QString, QJsonArray>> places;
            for (auto city = it->cbegin(); city != it->cend(); ++city) {
                places.append({ city.key(), city.value() });
            }
            list.append(country(it.key(), 50, places));
        }
        Fixture f(u"free"_qs, { catalogue(list) });
        QVERIFY(f.locale.setLocale(language));
        auto c = f.controller();
        QCOMPARE(c->countries()->count(), countries);
        QStringList unnamed;
        QStringList notFound;
        for (const QString &code : cities.keys()) {
            const QString name = rowOf(*c, code).data(LocationCountryList::NameRole).toString();
            if (name.isEmpty() || name == code) {
                unnamed.append(code);
                continue;
            }
            c->setSearchText(name);
            if (!shown(*c).contains(code)) {
                notFound.append(code + u": "_qs + name);
            }
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_qs)));
        QVERIFY2(notFound.isEmpty(), qPrintable(notFound.join(u"\n"_qs)));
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
