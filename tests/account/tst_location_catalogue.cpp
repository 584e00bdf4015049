// The account service's location catalogue (LocationCatalogue) and the user's choice of location
// (LocationChoice), following the account model, against a scripted account service.

#include "account/user_agent.h"
#include "account_fixture.h"

using namespace quorvi;
using namespace harness;

namespace {

// Starts both calls before awaiting either, so the second meets a fetch in progress. The sum of
// both sizes shows that each caller got the full list: with three countries it is 3 + 3 = 6, while
// an empty answer to one of them would give 3.
QCoro::Task<int> twoCatalogueCalls(LocationCatalogue *catalogue)
{
    auto first = catalogue->ensureLocations();
    auto second = catalogue->ensureLocations();
    const QList<LocationCountry> a = co_await first;
    const QList<LocationCountry> b = co_await second;
    co_return int(a.size() + b.size());
}

} // namespace

// Each test runs between setUpModels() and tearDownModels(). It builds its provider with make() or
// signedIn(), and then reaches the catalogue and the choice that belong to it through catalogue()
// and choice().
class TestLocationCatalogue : public AccountModelTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    void init() { setUpModels(); }
    void cleanup() { tearDownModels(); }

    // ---- the catalogue -----------------------------------------------------------------------------

    void catalogueIsFetchedOnceAndSearchedByHost()
    {
        const auto server = [](const char *id, const char *host, const char *hostname) {
            return QJsonObject { { u"id"_qs, QLatin1String(id) },
                                 { u"host"_qs, QLatin1String(host) },
                                 { u"hostname"_qs, QLatin1String(hostname) } };
        };
        // Builds a country with exactly one city, which holds exactly one server, so a host leads
        // to a single path through the tree.
        const auto country = [](const char *code, const char *city, const QJsonObject &s) {
            return QJsonObject { { u"code"_qs, QLatin1String(code) },
                                 { u"cities"_qs,
                                   QJsonArray { QJsonObject { { u"name"_qs, QLatin1String(city) },
                                                              { u"servers"_qs, QJsonArray { s } } } } } };
        };
        // The entries overlap on purpose. The Dutch server's hostname equals the German server's
        // host, and the American server has that same host again, so a search on the wrong field
        // or one that kept the last match would show.
        m_service->script(
            "GET /v1/locations",
            { CannedReply::json(
                200,
                { { u"countries"_qs,
                    QJsonArray {
                        country("DE", "Frankfurt", server("de-1", "10.1.1.1:443", "de.example")),
                        country("NL", "Amsterdam", server("nl-1", "10.2.2.2:443", "10.1.1.1:443")),
                        country("US", "New York", server("us-1", "10.1.1.1:443", "us.example")) } } }) });
        AccountProvider &provider = make(m_service->baseUrl());
        waitBlocking(provider.load()); // signed out: no catalogue fetch of its own
        settle();
        QCOMPARE(m_service->count("GET /v1/locations"), 0);

        QCOMPARE(waitBlocking(twoCatalogueCalls(&catalogue())), 6);
        QCOMPARE(m_service->count("GET /v1/locations"), 1);
        QVERIFY(catalogue().hasLocations());
        // The argument forces a new fetch although a catalogue is already held, which takes the
        // count from 1 to 2.
        waitBlocking(catalogue().ensureLocations(true));
        QCOMPARE(m_service->count("GET /v1/locations"), 2);

        const std::optional<LocationPath> path = catalogue().lookupLocationPathByHost(u"10.1.1.1:443"_qs);
        QVERIFY(path);
        // Two servers have this host, de-1 and us-1, and the first in catalogue order wins. The
        // path carries the city along with the server.
        QCOMPARE(path->server.id, u"de-1"_qs);
        QCOMPARE(path->city.name, u"Frankfurt"_qs);
        // This text is the German server's hostname. The lookup compares the host field only, so
        // nothing is found.
        QCOMPARE(catalogue().lookupLocationPathByHost(u"de.example"_qs).has_value(), false);
    }

    // A failed catalogue fetch is tried again after a growing pause; a sign-out forgets the
    // catalogue and the next sign-in fetches it again; a screen can ask for it.
    void catalogueIsFetchedAgain()
    {
        int failures = 2;
        m_service->handler = [&failures](const RecordedRequest &request) -> std::optional<CannedReply> {
            // The route is tested first, so other requests don't use up the failures. The counter
            // reads 2 and then 1 for the two refused fetches and 0 for the third, which is let
            // through; this is why three requests are expected below.
            if (ScriptedService::routeOf(request) == "GET /v1/locations" && failures-- > 0) {
                return CannedReply { 503, "{}" };
            }
            return std::nullopt;
        };
        // Pauses this short let both retries finish well within the time that QTRY_VERIFY waits.
        m_catalogueOptions.retryMin = std::chrono::milliseconds(20);
        m_catalogueOptions.retryMax = std::chrono::milliseconds(40);
        AccountProvider &provider = make(m_service->baseUrl());
        waitBlocking(provider.load());
        QVERIFY(waitBlocking(provider.adoptSession(m_env->session(u"a1"_qs, u"r1"_qs, 900))));
        QTRY_VERIFY(catalogue().hasLocations());
        QCOMPARE(m_service->count("GET /v1/locations"), 3);

        waitBlocking(provider.logout());
        QVERIFY(!catalogue().hasLocations());
        // Earlier requests are still in the record, so the fetch after the new sign-in is counted
        // from here. The failure counter is below zero by now, so that fetch succeeds at once.
        const int before = m_service->count("GET /v1/locations");
        QVERIFY(waitBlocking(provider.adoptSession(m_env->session(u"a2"_qs, u"r2"_qs, 900))));
        QTRY_VERIFY(catalogue().hasLocations());
        QCOMPARE(m_service->count("GET /v1/locations"), before + 1);

        // Asked for while held: nothing is fetched.
        catalogue().ensureLocationsSoon();
        settle();
        QCOMPARE(m_service->count("GET /v1/locations"), before + 1);
    }

    // ---- the choice --------------------------------------------------------------------------------

    void newLocationSelectionDropsTheTag()
    {
        AccountProvider &provider = signedIn();
        // Makes sure a tag is there to begin with; otherwise the checks below that it is gone
        // would prove nothing.
        QCOMPARE(m_env->preferences.getString(accountkeys::configEtag), u"\"c1\""_qs);
        // Both logs start after the sign-in, so they hold only the signals that choose() causes.
        const SignalLog announced(&provider);
        const SignalLog chosen(&choice());

        LocationSelection exit;
        exit.country = u"DE"_qs;
        // The space and the slash are there to be escaped: the query must carry them as %20 and
        // %2F.
        exit.server = u"de fra/1"_qs;
        // The task is not awaited. The checks up to the stored JSON therefore describe what has
        // already happened when choose() returns, before the fetch has been answered.
        choice().choose(exit);

        // The choice, and the configuration group (its tag is gone).
        QCOMPARE(chosen.emitted(), QStringList { u"selectionChanged"_qs });
        QCOMPARE(announced.emitted(), QStringList { u"configChanged"_qs });
        QCOMPARE(choice().selection(), exit);
        QCOMPARE(provider.configEtag(), std::nullopt);
        QVERIFY(!m_env->preferences.contains(accountkeys::configEtag));
        // Only the fields that are set are stored; the empty entry fields leave no keys.
        QCOMPARE(
            QJsonDocument::fromJson(m_env->preferences.getString(accountkeys::locationSelection)->toUtf8())
                .object(),
            (QJsonObject { { u"country"_qs, u"DE"_qs }, { u"server"_qs, u"de fra/1"_qs } }));
        QTRY_COMPARE(m_service->count("GET /v1/me/config"), 1);
        const RecordedRequest fetch = m_service->requests("GET /v1/me/config").first();
        // The old tag belongs to the configuration of the former location. Sent along, it could
        // bring a 304 answer, and the client would stay with the wrong configuration.
        QVERIFY(!fetch.hasHeader("If-None-Match"));
        QCOMPARE(fetch.query(), QByteArray("country=DE&server_id=de%20fra%2F1"));
        // A new tag means that the fetch has been fully handled. Waiting for it keeps the next
        // choice from overlapping with this fetch.
        QTRY_VERIFY(provider.configEtag().has_value());

        // An empty selection removes the stored key instead of storing an empty object, and the
        // fetch that follows has no query at all.
        choice().choose({});
        QVERIFY(!m_env->preferences.contains(accountkeys::locationSelection));
        QTRY_COMPARE(m_service->count("GET /v1/me/config"), 2);
        QCOMPARE(m_service->requests("GET /v1/me/config").last().query(), QByteArray());
        QTRY_VERIFY(provider.configEtag().has_value());
    }

    // The choice stored by an earlier run is the one the first fetch of the next run is for; signed
    // out, a choice is kept and fetches nothing.
    void theStoredChoiceIsReadBack()
    {
        signedIn();
        LocationSelection entry;
        entry.country = u"NL"_qs;
        entry.entryCountry = u"SE"_qs;
        entry.entryServer = u"se-2"_qs;
        // Awaited this time: the task ends only after the fetch it causes has been sent, so the
        // count can be read at once.
        waitBlocking(choice().choose(entry));
        QCOMPARE(m_service->count("GET /v1/me/config"), 1);

        AccountProvider &restarted = make(m_service->baseUrl());
        // Checked before load(), so the choice is already read back when the models are built, and
        // no fetch can go out without it.
        QCOMPARE(choice().selection(), entry);
        m_service->clear();
        waitBlocking(restarted.load());
        QVERIFY(restarted.isSignedIn());
        waitBlocking(restarted.refreshConfig());
        // No exit server was chosen, so there is no server_id in the query, while the entry
        // country and server have keys of their own.
        QCOMPARE(m_service->requests("GET /v1/me/config").last().query(),
                 QByteArray("country=NL&entry_country=SE&entry_server_id=se-2"));

        waitBlocking(restarted.logout());
        // Signing out forgets the choice too, so the next user of this machine doesn't inherit it.
        QVERIFY(choice().selection().isEmpty());
        m_service->clear();
        waitBlocking(choice().choose(entry));
        QCOMPARE(choice().selection(), entry);
        QCOMPARE(m_service->count("GET /v1/me/config"), 0);
    }
};

QTEST_GUILESS_MAIN(TestLocationCatalogue)
#include "tst_location_catalogue.moc"
