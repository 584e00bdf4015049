// The account model: keeping the session fresh, sign-in and sign-out, the configuration cache and
// its policy, and moving older plain copies of the session into the secure store, against a
// scripted account service (and once against the development one).

#include "account/user_agent.h"
#include "account_fixture.h"
#include "service_fixture.h"
#include "support/free_port.h"
#include "support/log_capture.h"
#include "support/memory_secure_store.h"
#include "tls_server.h"

#include <QFile>
#include <QHash>
#include <QSignalSpy>
#include <QTcpServer>

using namespace quorvi;
using namespace harness;
using devkit::testing::ServiceFixture;

namespace {

// A body that is missing or is not JSON gives an empty string here, so a wrong request shows up as
// a failed comparison and not as a crash.
QString refreshTokenOf(const RecordedRequest &request)
{
    return QJsonDocument::fromJson(request.body).object().value(u"refresh_token"_qs).toString();
}

// Used both to seed stored expiry times and to compare them as text, so the two sides have to
// share this format down to the millisecond.
QString expiryText(const QDateTime &moment)
{
    return moment.toString(Qt::ISODateWithMs);
}

// Three authorised requests started together.
QCoro::Task<int> threeRequests(AccountApi *api)
{
    // A QCoro task starts running when it is called, so all three requests are under way before
    // the first co_await. Awaiting each call directly would run them one after another, and the
    // test of the shared renewal would show nothing.
    auto devices = api->listDevices();
    auto sessions = api->listSessions();
    auto payments = api->listPayments();
    co_await devices;
    co_await sessions;
    co_await payments;
    co_return 3;
}

} // namespace

// A secure store that takes only the given number of further writes, then refuses, as a keychain
// that locks in the middle of a save would.
class FailingAfterStore final : public SecureStore
{
public:
    // Keeps a reference only, so the wrapped store has to outlive this one. Tests look into the
    // wrapped store directly to see what was really saved.
    explicit FailingAfterStore(MemorySecureStore &inner)
        : m_inner(inner)
    {
    }
    // High enough to count as unlimited until a test lowers it, so setting up a session is not
    // disturbed.
    int writesLeft = 1 << 30;
    QCoro::Task<std::optional<QString>> read(QString key) override { return m_inner.read(std::move(key)); }
    QCoro::Task<> write(QString key, QString value) override
    {
        // The value before the decrement decides. With 1 left the first write sees 1 and passes,
        // the next sees 0 and is refused. As this is not a coroutine, the exception leaves the
        // call itself and not the returned task.
        if (writesLeft-- <= 0) {
            throw StoreError(u"secure store write refused"_qs);
        }
        return m_inner.write(std::move(key), std::move(value));
    }
    // Removals are neither counted nor refused, so a failure in a test comes from a write.
    QCoro::Task<> remove(QString key) override { return m_inner.remove(std::move(key)); }

private:
    MemorySecureStore &m_inner;
};

// Counts the reads of each entry; the first `failReads` reads fail, as a keyring that is still
// starting may.
class ReadCountingStore final : public SecureStore
{
public:
    explicit ReadCountingStore(MemorySecureStore &inner)
        : m_inner(inner)
    {
    }
    // Counts down over reads of whatever entry comes first; it is not tied to a key.
    int failReads = 0;
    QHash<QString, int> reads;
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // Counted before the refusal, so a failed read is in the total: one failure and one
        // success give 2.
        ++reads[key];
        if (failReads > 0) {
            --failReads;
            throw StoreError(u"secure store read refused"_qs);
        }
        return m_inner.read(std::move(key));
    }
    // Writes pass straight through and leave the counts alone.
    QCoro::Task<> write(QString key, QString value) override
    {
        return m_inner.write(std::move(key), std::move(value));
    }
    QCoro::Task<> remove(QString key) override { return m_inner.remove(std::move(key)); }

private:
    MemorySecureStore &m_inner;
};

// Once `holdFrom` is written, holds that write and every write and removal after it until released,
// as a keychain that is slow to answer would; what it held then goes through in its order.
class HoldingStore final : public SecureStore
{
public:
    explicit HoldingStore(MemorySecureStore &inner)
        : m_inner(inner)
    {
    }
    // A test sets this after signing in, so that the writes of the sign-in itself go through.
    QString holdFrom;
    // The number of calls held at this moment. Tests poll it to learn that an operation has really
    // reached the store before they take the next step.
    int waiting = 0;
    // Opens the gate for good: hold() looks at the settled state, so later calls pass without
    // waiting.
    void release() { m_gate.settle(); }

    // Reads are not held, so a model can still load while its writes are stuck.
    QCoro::Task<std::optional<QString>> read(QString key) override { return m_inner.read(std::move(key)); }
    QCoro::Task<> write(QString key, QString value) override
    {
        // A latch: once the key has been seen it stays set, and calls for other keys are held too.
        // A removal does not set it, it is merely held once it is set.
        m_holding = m_holding || key == holdFrom;
        co_await hold();
        // The arguments were taken by value, so they are still alive here, after a suspension that
        // may have outlasted the caller's own copies.
        co_await m_inner.write(std::move(key), std::move(value));
    }
    QCoro::Task<> remove(QString key) override
    {
        co_await hold();
        co_await m_inner.remove(std::move(key));
    }

private:
    QCoro::Task<> hold()
    {
        // Checks the gate before waiting for its signal. A call that came after release() would
        // otherwise wait for a signal that has already been sent.
        if (m_holding && !m_gate.isSettled()) {
            ++waiting;
            co_await qCoro(&m_gate, &SettleNotifier::settled);
            --waiting;
        }
    }
    // What is held reaches this store after release(); until then a look into it shows the state
    // from before the held calls.
    MemorySecureStore &m_inner;
    SettleNotifier m_gate;
    bool m_holding = false;
};

using ReplyHeaders = QList<std::pair<QByteArray, QByteArray>>;

class TestAccountProvider : public AccountModelTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    // Qt Test calls this before each data row as well as before each plain test, so rows do not
    // see one another's state.
    void init() { setUpModels(); }
    void cleanup() { tearDownModels(); }
    // ---- keeping the session fresh -------------------------------------------------------------

    void refreshMargin_data()
    {
        // The rows show that 30 s left leads to a renewal and 120 s does not. The exact margin
        // lies between them and is not pinned down here.
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("expires in 30 s") << 30 << true;
        QTest::newRow("expires in 2 min") << 120 << false;
        QTest::newRow("already expired") << -5 << true;
    }

    void refreshMargin()
    {
        QFETCH(int, secondsLeft);
        QFETCH(bool, refreshed);
        AccountProvider &provider = signedIn();
        // The session lasts 900 s, so the clock moves to where the wanted time is left: 870 s for
        // 30 left, 905 s for 5 s past the end.
        m_env->clock.advanceSecs(900 - secondsLeft);
        // Started after the sign-in, whose own signals would otherwise be in the list.
        const SignalLog announced(&provider);

        // The call is only a vehicle: an authorised request is what makes the provider look at the
        // remaining time.
        waitBlocking(api().listDevices());

        // The renewal comes before the request, so the service does not have to answer 401 first.
        const QList<QByteArray> expected = refreshed
            ? QList<QByteArray> { "POST /v1/auth/refresh", "GET /v1/me/devices" }
            : QList<QByteArray> { "GET /v1/me/devices" };
        QCOMPARE(m_service->routes(), expected);
        QCOMPARE(bearerOf(m_service->requests("GET /v1/me/devices").first()),
                 refreshed ? QByteArray("Bearer a2") : QByteArray("Bearer a1"));
        if (refreshed) {
            // Both tokens rotate: r1 is spent on the renewal, and r2 has to replace it in memory
            // and in the store, or the next renewal would present a used token.
            QCOMPARE(refreshTokenOf(m_service->requests("POST /v1/auth/refresh").first()), u"r1"_qs);
            QCOMPARE(provider.session()->refreshToken, u"r2"_qs);
            QCOMPARE(storedSession(u"access_token"_qs), u"a2"_qs);
            QCOMPARE(storedSession(u"refresh_token"_qs), u"r2"_qs);
            // The new expiry counts from the moment of the renewal. The comparison is exact to the
            // millisecond and relies on the test clock standing still since then.
            QCOMPARE(storedSession(u"expires_at"_qs), expiryText(m_env->clock.now().addSecs(900)));
        }
        // A refresh is not something a screen shows.
        QCOMPARE(announced.emitted(), QStringList());
    }

    void nearExpiryRequestsShareOneRefresh()
    {
        signedIn();
        m_env->clock.advanceSecs(900 - 30);

        // Each of the three requests finds 30 s left and would renew by itself. Unshared, the
        // later ones would present r1 again after it had been rotated.
        QCOMPARE(waitBlocking(threeRequests(&api())), 3);

        QCOMPARE(m_service->count("POST /v1/auth/refresh"), 1);
        for (const QByteArray route :
             { "GET /v1/me/devices", "GET /v1/me/sessions", "GET /v1/me/billing/payments" }) {
            // value(0) gives an empty request if the route was not called, so the comparison fails
            // cleanly where an index would run off the list.
            QCOMPARE(bearerOf(m_service->requests(route).value(0)), QByteArray("Bearer a2"));
        }
    }

    void unauthorizedRequestIsRepeatedOnce_data()
    {
        // The first answer is 401 in both rows; the column is the status of the repeated request.
        QTest::addColumn<int>("secondStatus");
        QTest::newRow("accepted after the refresh") << 200;
        QTest::newRow("refused again") << 401;
    }

    void unauthorizedRequestIsRepeatedOnce()
    {
        QFETCH(int, secondStatus);
        signedIn();
        // By the client's clock the token still has its full 900 s, so the 401 alone causes the
        // renewal. The scripted replies are used up in order.
        m_service->script("GET /v1/me/devices",
                          { { 401, "{\"error\":\"token_expired\"}" }, { secondStatus, "{\"devices\":[]}" } });

        // Stays empty if nothing is thrown, so one comparison at the end covers both rows.
        std::optional<int> failure;
        try {
            waitBlocking(api().listDevices());
        } catch (const ApiException &e) {
            failure = e.statusCode();
        }

        // Exactly three requests, also in the row where the second attempt is refused: a second
        // 401 must not start another round of renewal and repeat.
        QCOMPARE(m_service->routes(),
                 (QList<QByteArray> { "GET /v1/me/devices", "POST /v1/auth/refresh", "GET /v1/me/devices" }));
        const QList<RecordedRequest> attempts = m_service->requests("GET /v1/me/devices");
        QCOMPARE(bearerOf(attempts[0]), QByteArray("Bearer a1"));
        QCOMPARE(bearerOf(attempts[1]), QByteArray("Bearer a2"));
        // The second refusal reaches the caller as an ApiException with its status.
        QCOMPARE(failure, secondStatus == 401 ? std::optional<int>(401) : std::nullopt);
    }

    // The service refused the refresh token held in memory; the secure store may hold a newer one
    // (another run of the client renewed the session).
    void rejectedRefreshIsRetriedWithTheStoredToken_data()
    {
        QTest::addColumn<bool>("storedDiffers");
        QTest::newRow("stored token differs") << true;
        QTest::newRow("stored token is the rejected one") << false;
    }

    void rejectedRefreshIsRetriedWithTheStoredToken()
    {
        QFETCH(bool, storedDiffers);
        AccountProvider &provider = signedIn();
        // Leaves 30 s, so the renewal comes first and its refusal is met before any device request
        // has been sent.
        m_env->clock.advanceSecs(900 - 30);
        if (storedDiffers) {
            // Takes the stored session, changes its refresh token only and writes it back behind
            // the provider, which still holds r1 in memory.
            QJsonObject newer = QJsonDocument::fromJson(secure(accountkeys::session).toUtf8()).object();
            newer.insert(u"refresh_token"_qs, u"r-newer"_qs);
            waitBlocking(
                m_env->secure.write(accountkeys::session, QString::fromUtf8(QJsonDocument(newer).toJson())));
        }
        // Decides by the token presented instead of by a list of replies. Returning nothing leaves
        // the other routes to the fixture's usual answers.
        m_service->handler = [](const RecordedRequest &request) -> std::optional<CannedReply> {
            if (ScriptedService::routeOf(request) != "POST /v1/auth/refresh") {
                return std::nullopt;
            }
            if (refreshTokenOf(request) == u"r-newer") {
                return sessionReply(u"a9"_qs, u"r9"_qs);
            }
            return CannedReply { 401, "{\"error\":\"refresh_rejected\"}" };
        };

        std::optional<QString> failure;
        try {
            waitBlocking(api().listDevices());
        } catch (const AuthException &e) {
            failure = e.code();
        }

        // Gathers the tokens in the order in which they were sent, which shows both how many
        // renewals were tried and with what.
        QList<QString> refreshed;
        for (const RecordedRequest &request : m_service->requests("POST /v1/auth/refresh")) {
            refreshed.append(refreshTokenOf(request));
        }
        if (storedDiffers) {
            // The token in memory goes first, and the stored one is tried after the refusal. Its
            // replacement r9 is then what the store holds.
            QCOMPARE(refreshed, (QList<QString> { u"r1"_qs, u"r-newer"_qs }));
            QCOMPARE(failure, std::nullopt);
            QCOMPARE(bearerOf(m_service->requests("GET /v1/me/devices").value(0)), QByteArray("Bearer a9"));
            QCOMPARE(storedSession(u"refresh_token"_qs), u"r9"_qs);
        } else {
            // The store holds the token that was just refused, so there is no second try; it could
            // only be refused again. The error text of the reply becomes the code of the
            // exception.
            QCOMPARE(refreshed, QList<QString> { u"r1"_qs });
            QCOMPARE(failure, u"refresh_rejected"_qs);
            QCOMPARE(m_service->count("GET /v1/me/devices"), 0);
            // The caller hears of it; the session itself is only dropped by the background fetches.
            QVERIFY(provider.isSignedIn());
        }
    }

    // A rejected session while the tunnel is re-establishing itself is not trusted.
    void rejectionDropsTheSessionUnlessReconnecting_data()
    {
        // One column is what the engine reports, the next makes the question itself fail. Only a
        // definite "reconnecting" keeps the session; an engine that cannot be asked counts as not
        // reconnecting.
        QTest::addColumn<QString>("engineState");
        QTest::addColumn<bool>("engineFails");
        QTest::addColumn<bool>("kept");
        QTest::newRow("reconnecting") << u"reconnecting"_qs << false << true;
        QTest::newRow("connected") << u"connected"_qs << false << false;
        QTest::newRow("engine unavailable") << QString() << true << false;
    }

    void rejectionDropsTheSessionUnlessReconnecting()
    {
        QFETCH(QString, engineState);
        QFETCH(bool, engineFails);
        QFETCH(bool, kept);
        AccountProvider &provider = signedIn();
        m_env->engine.connectionState = engineState;
        m_env->engine.connectionStateFails = engineFails;
        // Both refusals are needed: a 401 on the configuration alone would be cured by the renewal
        // that follows it.
        m_service->script("GET /v1/me/config", { { 401, "{}" } });
        m_service->script("POST /v1/auth/refresh", { { 401, "{}" } });
        const SignalLog announced(&provider);
        // The catalogue has its own signals, so forgetting it does not show in the provider's log.
        const SignalLog forgotten(&catalogue());

        // Returns normally in all three rows. The refusal is not thrown at the caller, so the
        // outcome has to be read from the state.
        waitBlocking(provider.refreshConfig());

        // The session goes or stays as a whole: the state in memory, the two entries in the secure
        // store and the profile cached in the preferences must agree.
        QCOMPARE(provider.isSignedIn(), kept);
        QCOMPARE(provider.config().has_value(), kept);
        QCOMPARE(m_env->secure.values().contains(accountkeys::session), kept);
        QCOMPARE(m_env->secure.values().contains(accountkeys::configCache), kept);
        QCOMPARE(m_env->preferences.contains(accountkeys::meCache), kept);
        if (kept) {
            QCOMPARE(announced.emitted(), QStringList()); // attempted already
        } else {
            // Each group that was cleared is announced once; the gate shows the sign-in screen.
            QCOMPARE(announced.emitted(),
                     (QStringList { u"configChanged"_qs, u"meChanged"_qs, u"signedInChanged"_qs,
                                    u"signedOutReasonChanged"_qs }));
            QCOMPARE(forgotten.emitted(), QStringList { u"locationsChanged"_qs }); // the catalogue
            QVERIFY(!provider.configAttempted());
            // The sign-in screen says why.
            QCOMPARE(provider.signedOutReason(), AccountProvider::SignedOutReason::SessionExpired);
        }
    }

    // ---- what each change announces -----------------------------------------------------------------

    void eachChangeAnnouncesItsOwnGroup_data()
    {
        // The first column names the action, and the test body picks it by comparing text. A new
        // row needs a branch of its own there, or it will test nothing.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("profile fetched again") << u"profile"_qs << QStringList { u"meChanged"_qs };
        QTest::newRow("new configuration") << u"configuration"_qs << QStringList { u"configChanged"_qs };
        QTest::newRow("configuration not modified") << u"not modified"_qs << QStringList();
        QTest::newRow("catalogue fetched") << u"catalogue"_qs << QStringList { u"locationsChanged"_qs };
        QTest::newRow("no error to clear") << u"clear error"_qs << QStringList();
        // Nothing chosen before, nothing chosen now: only the tag goes (the fetch it starts follows).
        QTest::newRow("same location again") << u"same location"_qs << QStringList { u"configChanged"_qs };
    }

    void eachChangeAnnouncesItsOwnGroup()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, announced);
        AccountProvider &provider = signedIn();
        // An empty selection, equal to what is chosen after a fresh sign-in.
        const LocationSelection none;
        // The catalogue announces its own changes.
        const SignalLog log(change == u"catalogue" ? static_cast<QObject *>(&catalogue()) : &provider);

        if (change == u"profile") {
            // Stands for any change of the account after which the profile is read again.
            waitBlocking(api().detachEmail());
        } else if (change == u"configuration") {
            // The new tag matters as much as the new node: with the old tag the request would be
            // answered "not modified" and the body would not be looked at.
            m_service->config = tunnelConfig({ node(u"127.0.0.1:4009"_qs) });
            m_service->configTag = "\"c9\"";
            waitBlocking(provider.refreshConfig());
        } else if (change == u"not modified") {
            // Nothing has changed at the service, so the tag still matches, and a fetch was
            // already attempted during the sign-in. No visible state is left to change.
            waitBlocking(provider.refreshConfig());
        } else if (change == u"catalogue") {
            waitBlocking(catalogue().ensureLocations(true));
        } else if (change == u"clear error") {
            provider.clearLoginError();
        } else if (change == u"same location") {
            // Not waited for, on purpose: the list is compared at once, before the fetch that the
            // choice starts can add a signal of its own.
            choice().choose(none);
        }

        QCOMPARE(log.emitted(), announced);
    }

    // A sign-in announces the session, the profile and the configuration once each, and busy twice.
    void signInAnnouncesEachGroupOnce()
    {
        m_service->script("POST /v1/auth/login", { sessionReply(u"a1"_qs, u"r1"_qs) });
        AccountProvider &provider = make(m_service->baseUrl());
        waitBlocking(provider.load());
        // Lets the catalogue fetch finish before the log begins, so that the sign-in is looked at
        // by itself.
        waitBlocking(catalogue().ensureLocations());
        const SignalLog log(&provider);
        QSignalSpy signedInChanged(&provider, &AccountProvider::signedInChanged);
        // Starts as true, so that the check at the end also fails if signedInChanged is not sent
        // at all.
        bool hadProfileWhenSignedIn = true;
        // Looks at the profile in the moment of the signal; after login() has returned it would be
        // too late to tell which came first.
        connect(&provider, &AccountProvider::signedInChanged, this,
                [&] { hadProfileWhenSignedIn = provider.me().has_value(); });

        QVERIFY(waitBlocking(provider.login(u"user@example.com"_qs, u"en"_qs, u"pw"_qs)));

        // The names stand in alphabetical order, not in the order of sending: signedInChanged is
        // last here although it is sent before the profile arrives. A new signal has to be put in
        // by name.
        QCOMPARE(log.emitted(),
                 (QStringList { u"busyChanged"_qs, u"busyChanged"_qs, u"configChanged"_qs, u"meChanged"_qs,
                                u"signedInChanged"_qs }));
        // The gate switches before the profile and the configuration arrive; they follow.
        QVERIFY(!hadProfileWhenSignedIn);
    }

    // ---- a sign-out while the session is being renewed -----------------------------------------------

    void signOutDuringRenewalIsNotUndone()
    {
        AccountProvider &provider = signedIn();
        m_env->clock.advanceSecs(900 - 30);
        // The reply is a valid 200 with its body held back, so the renewal is stuck half-way. The
        // "late-" prefix makes any trace of these tokens easy to find afterwards.
        m_service->script("POST /v1/auth/refresh",
                          { CannedReply { 200,
                                          json(QJsonObject { { u"access_token"_qs, u"late-access"_qs },
                                                             { u"refresh_token"_qs, u"late-refresh"_qs },
                                                             { u"expires_in"_qs, 900 } }),
                                          {},
                                          CannedReply::Hold::body } });
        auto devices = api().listDevices();
        // Waits until the renewal has reached the service. Otherwise the sign-out might come
        // before it began, and the test would miss the case it is for.
        QTRY_COMPARE(m_service->count("POST /v1/auth/refresh"), 1);

        waitBlocking(provider.logout());
        // Released after the sign-out is complete, so the new tokens arrive for a session that no
        // longer exists.
        m_service->server().releaseBodies();

        try {
            waitBlocking(std::move(devices));
            QFAIL("the request ran for a session that was signed out");
        } catch (const AuthException &e) {
            // The waiting request ends with the same code as one made while signed out, and it
            // must not be sent with the late token.
            QCOMPARE(e.code(), u"not_logged_in"_qs);
        }
        // Gives the late reply time to have an effect. The checks below look for things that must
        // not happen and would prove little if made at once.
        settle();
        QVERIFY(!provider.isSignedIn());
        QCOMPARE(m_service->count("GET /v1/me/devices"), 0);
        for (const QString &value : m_env->secure.values()) {
            QVERIFY(!value.contains(u"late-"_qs));
        }
        QVERIFY(!m_env->secure.values().contains(accountkeys::session));
    }

    // ---- configuration replies of the wrong shape ------------------------------------------------------

    void malformedConfigurationReplies_data()
    {
        // Taking the configuration and handing over its policy are separate outcomes: the row with
        // a bad overlay has the first without the second.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("policyHandedOver");
        // Each bad reply is a sound configuration with one part spoiled, so a row fails for that
        // part alone. The last row, with nothing spoiled, is the control.
        QJsonObject nodeNotObject = tunnelConfig({ node(u"127.0.0.1:4009"_qs) });
        nodeNotObject.insert(u"nodes"_qs, QJsonArray { u"127.0.0.1:4009"_qs });
        QJsonObject hostNumber = tunnelConfig({ QJsonObject { { u"host"_qs, 4009 } } });
        QJsonObject tunnelText = tunnelConfig({ node(u"127.0.0.1:4009"_qs) });
        tunnelText.insert(u"tunnel"_qs, u"user-1:psk"_qs);
        QJsonObject policyText = tunnelConfig({ node(u"127.0.0.1:4009"_qs) });
        policyText.insert(u"policy_overlay"_qs, u"bank.example"_qs);
        QTest::newRow("a node that is not an object") << nodeNotObject << false << false;
        QTest::newRow("a host that is a number") << hostNumber << false << false;
        QTest::newRow("tunnel credentials as text") << tunnelText << false << false;
        // The tunnel part is sound: it is taken, and the engine keeps the rules it has.
        QTest::newRow("an overlay that is not an array") << policyText << true << false;
        QTest::newRow("sound") << tunnelConfig({ node(u"127.0.0.1:4009"_qs) }) << true << true;
    }

    // A reply that does not decode counts as a failed fetch: what was held stays, also in the
    // store, and its tag stays with it.
    void malformedConfigurationReplies()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, taken);
        QFETCH(bool, policyHandedOver);
        AccountProvider &provider = signedIn();
        const QJsonObject before = provider.config()->json;
        const QString cachedBefore = secure(accountkeys::configCache);
        // The sign-in may have handed over a policy already, so the test counts the difference and
        // not the total.
        const qsizetype policiesBefore = m_env->policies.size();
        m_service->config = reply;
        // A tag of its own for each reply under test, so that it is sent in full and its
        // acceptance can be told from the tag kept.
        m_service->configTag = "\"c9\"";

        waitBlocking(provider.refreshConfig());

        // A failed fetch still counts as an attempt, and it does not end the session.
        QVERIFY(provider.configAttempted());
        QVERIFY(provider.isSignedIn());
        QCOMPARE(provider.config()->json, taken ? reply : before);
        // The tag must belong to the configuration held. If "c9" were kept with the old one, the
        // next fetch would be answered "not modified" and the old configuration would stay in use.
        QCOMPARE(provider.configEtag(), taken ? u"\"c9\""_qs : u"\"c1\""_qs);
        QCOMPARE(m_env->preferences.getString(accountkeys::configEtag), provider.configEtag());
        if (taken) {
            QCOMPARE(QJsonDocument::fromJson(secure(accountkeys::configCache).toUtf8()).object(), reply);
        } else {
            QCOMPARE(secure(accountkeys::configCache), cachedBefore);
        }
        // One more policy at most. A bad overlay adds none, even though the nodes that came with
        // it are taken.
        QCOMPARE(m_env->policies.size(), policiesBefore + (policyHandedOver ? 1 : 0));
    }

    // ---- configuration --------------------------------------------------------------------------

    void configIsRefreshedConditionally()
    {
        const QJsonObject cached = tunnelConfig({ node(u"127.0.0.1:4001"_qs) });
        // Seeds the older form with separate entries and no expiry, which is enough for load() to
        // sign in.
        waitBlocking(m_env->secure.write(accountkeys::accessToken, u"a1"_qs));
        waitBlocking(m_env->secure.write(accountkeys::refreshToken, u"r1"_qs));
        waitBlocking(m_env->secure.write(accountkeys::configCache, QString::fromUtf8(json(cached))));
        m_env->preferences.setString(accountkeys::configEtag, u"\"c1\""_qs);
        AccountProvider &provider = make(m_service->baseUrl());
        waitBlocking(provider.load());
        // The configuration comes from the store, but configAttempted() stays false because that
        // flag tells of a fetch and not of a cached copy.
        QCOMPARE(provider.config()->json, cached);
        QVERIFY(!provider.configAttempted());
        QTRY_VERIFY(provider.me().has_value() && catalogue().hasLocations()); // fetched in the background

        SignalLog announced(&provider);
        // The stored tag goes out as If-None-Match, and the service answers without a
        // configuration since it still has the same tag.
        waitBlocking(provider.refreshConfig());
        QCOMPARE(m_service->requests("GET /v1/me/config").last().header("If-None-Match"),
                 QByteArray("\"c1\""));
        QCOMPARE(provider.config()->json, cached);
        QVERIFY(provider.configAttempted());
        // The configuration is the same as before; what is announced is that a fetch has now been
        // attempted. This is why the signal comes once and not at the second fetch.
        QCOMPARE(announced.emitted(), QStringList { u"configChanged"_qs });
        // Neither loading from the cache nor a "not modified" answer hands a policy to the engine.
        QVERIFY(m_env->policies.isEmpty());
        // Attempted already: another "not modified" announces nothing.
        announced.clear();
        waitBlocking(provider.refreshConfig());
        QCOMPARE(announced.emitted(), QStringList());

        QJsonObject fresh = tunnelConfig({ node(u"127.0.0.1:4002"_qs) });
        const QJsonArray overlay { QJsonObject { { u"type"_qs, u"domain_suffix"_qs },
                                                 { u"value"_qs, u"bank.example"_qs },
                                                 { u"action"_qs, u"bypass"_qs } } };
        // The switch and the rules travel in the same reply and are expected as one pair at the
        // end of the test.
        fresh.insert(u"policy_disabled"_qs, true);
        fresh.insert(u"policy_overlay"_qs, overlay);
        m_service->config = fresh;
        m_service->configTag = "\"c2\"";
        waitBlocking(provider.refreshConfig());
        QCOMPARE(provider.config()->json, fresh);
        // The tag is kept in the preferences and the configuration, which carries credentials, in
        // the secure store. Both have to move on together, or the next conditional fetch would
        // rest on a mismatched pair.
        QCOMPARE(provider.configEtag(), u"\"c2\""_qs);
        QCOMPARE(m_env->preferences.getString(accountkeys::configEtag), u"\"c2\""_qs);
        QCOMPARE(QJsonDocument::fromJson(secure(accountkeys::configCache).toUtf8()).object(), fresh);
        // The whole list is compared, so this also shows that the policy was handed over exactly
        // once during the test.
        QCOMPARE(m_env->policies, (QList<std::pair<bool, QJsonArray>> { { true, overlay } }));
    }

    // Stored state that does not decode is dropped; a tag whose configuration is gone is dropped
    // too, so that the next fetch cannot be answered "not modified".
    void undecodableStoredStateIsDropped_data()
    {
        // The rows fail at different depths: the text does not parse, it parses to something that
        // is not an object, or the object has fields of the wrong type.
        QTest::addColumn<QString>("cachedConfig");
        QTest::newRow("not an object") << u"[1,2]"_qs;
        QTest::newRow("not JSON") << u"{\"tunnel\":"_qs;
        QTest::newRow("nodes of the wrong shape") << u"{\"nodes\":[1]}"_qs;
        QTest::newRow("credentials of the wrong type") << u"{\"tunnel\":{\"user_id\":7,\"psk\":\"k\"}}"_qs;
    }

    void undecodableStoredStateIsDropped()
    {
        QFETCH(QString, cachedConfig);
        waitBlocking(m_env->secure.write(accountkeys::accessToken, u"a1"_qs));
        waitBlocking(m_env->secure.write(accountkeys::refreshToken, u"r1"_qs));
        // An unreadable expiry does not cost the session: it is taken to last 900 s from now, as
        // checked below.
        waitBlocking(m_env->secure.write(accountkeys::accessExpiresAt, u"not a date"_qs));
        waitBlocking(m_env->secure.write(accountkeys::configCache, cachedConfig));
        m_env->preferences.setString(accountkeys::configEtag, u"\"c1\""_qs);
        m_env->preferences.setString(accountkeys::meCache, u"{\"email\":\"x@example.com\"}"_qs);
        // The country is a number, so the whole selection is dropped and nothing counts as chosen.
        m_env->preferences.setString(accountkeys::locationSelection, u"{\"country\":5}"_qs);
        AccountProvider &provider = make(m_service->baseUrl());

        waitBlocking(provider.load());

        QVERIFY(provider.loaded());
        QVERIFY(provider.isSignedIn());
        QCOMPARE(provider.session()->expiresAt, m_env->clock.now().addSecs(900));
        QCOMPARE(provider.config(), std::nullopt);
        // The tag goes with its configuration. Sent alone it could bring "not modified" and leave
        // the client with no configuration at all.
        QCOMPARE(provider.configEtag(), std::nullopt);
        QVERIFY(choice().selection().isEmpty());
        QTRY_VERIFY(provider.me().has_value()); // fetched again in the background
        // Forgets the requests made in the background, so that first() below is the fetch of this
        // test.
        m_service->clear();
        waitBlocking(provider.refreshConfig());
        QVERIFY(!m_service->requests("GET /v1/me/config").first().hasHeader("If-None-Match"));
        QVERIFY(provider.config().has_value());
    }

    // ---- sign-in and sign-out ---------------------------------------------------------------------

    void signInFailures_data()
    {
        // `kind` says how the failure is produced. Status and body are used by the "reply" rows
        // alone; the others fail before any usable answer arrives.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<AccountProvider::LoginError>("error");
        using E = AccountProvider::LoginError;
        // The body is an empty object, so here the code follows from the status: 401 gives
        // invalid_credentials, 403 gives device_limit_reached. A 200 that is not JSON counts as a
        // server error like a 500.
        QTest::newRow("wrong password")
            << u"reply"_qs << 401 << QByteArray("{}") << u"invalid_credentials"_qs << E::InvalidCredentials;
        QTest::newRow("device limit")
            << u"reply"_qs << 403 << QByteArray("{}") << u"device_limit_reached"_qs << E::DeviceLimitReached;
        QTest::newRow("server failure")
            << u"reply"_qs << 500 << QByteArray("oops") << u"server_error"_qs << E::ServerError;
        QTest::newRow("not JSON") << u"reply"_qs << 200 << QByteArray("<html>") << u"server_error"_qs
                                  << E::ServerError;
        QTest::newRow("connection refused")
            << u"refused"_qs << 0 << QByteArray() << u"network_error"_qs << E::NetworkError;
        QTest::newRow("no answer in time")
            << u"silent"_qs << 0 << QByteArray() << u"network_error"_qs << E::NetworkError;
        QTest::newRow("certificate refused")
            << u"untrusted"_qs << 0 << QByteArray() << u"certificate_refused"_qs << E::CertificateRefused;
        QTest::newRow("no service") << u"none"_qs << 0 << QByteArray() << u"server_url_missing"_qs
                                    << E::ServerUrlMissing;
    }

    void signInFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(AccountProvider::LoginError, error);
        QString baseUrl = m_service->baseUrl();
        // Both helpers exist in every row, and the base URL may point at one of them, so they have
        // to live until the test ends.
        const RefusingPort refusing;
        const TlsServer untrusted;
        if (kind == u"untrusted") {
            // The URL uses https with a server whose certificate the client refuses, which must be
            // told apart from a plain network failure.
            baseUrl = u"https://localhost:%1/api"_qs.arg(untrusted.port());
        } else if (kind == u"refused") {
            QVERIFY(refusing.port() != 0);
            baseUrl = u"http://127.0.0.1:%1/api"_qs.arg(refusing.port());
        } else if (kind == u"none") {
            baseUrl.clear();
        } else if (kind == u"silent") {
            // Not even the head of the reply is sent, so the request timeout set below is what
            // ends this sign-in.
            m_service->script("POST /v1/auth/login",
                              { CannedReply { 200, "{}", {}, CannedReply::Hold::head } });
        } else {
            m_service->script("POST /v1/auth/login", { CannedReply { status, body } });
        }
        AccountProvider::Options options = m_env->options(baseUrl);
        // Short because the silent row has to wait it out. It holds for every row, so the other
        // replies have to arrive within 100 ms.
        options.requestTimeout = std::chrono::milliseconds(100);
        AccountProvider &provider = make(baseUrl, nullptr, options);
        waitBlocking(provider.load());
        // The catalogue goes to the same base URL and fails too where the service cannot be
        // reached. Its result does not matter here, but it should be over before the signals are
        // logged.
        try {
            waitBlocking(catalogue().ensureLocations()); // the catalogue fetch that load started
        } catch (...) {
        }
        const SignalLog announced(&provider);
        QSignalSpy errorChanged(&provider, &AccountProvider::loginErrorChanged);
        // Starts with the idle state, so the list reads as the whole course of busy() and not just
        // its changes.
        QList<bool> busy { false };
        connect(&provider, &AccountProvider::busyChanged, this, [&] { busy.append(provider.busy()); });

        QVERIFY(!waitBlocking(provider.login(u"user@example.com"_qs, u"en"_qs, u"pw"_qs)));

        QCOMPARE(provider.loginError(), error);
        QCOMPARE(provider.loginErrorDetails(), code);
        QVERIFY(provider.loginError() != AccountProvider::LoginError::None);
        // The code reported by the failed sign-in must map back to the same kind through the
        // static function, so the two cannot drift apart.
        QCOMPARE(AccountProvider::loginErrorFor(code), error);
        // A failed sign-in touches nothing but busy and the error.
        for (const QString &name : announced.emitted()) {
            QVERIFY2(name == u"busyChanged" || name == u"loginErrorChanged", qPrintable(name));
        }
        QVERIFY(!provider.busy());
        QVERIFY(!provider.isSignedIn());
        // Without a service address the sign-in fails before any request, so busy() does not
        // change. In the other rows it goes up once and comes down again.
        QCOMPARE(busy, kind == u"none" ? QList<bool> { false } : (QList<bool> { false, true, false }));
        QVERIFY(m_env->secure.values().isEmpty());

        provider.clearLoginError();
        QCOMPARE(provider.loginError(), AccountProvider::LoginError::None);
        QCOMPARE(provider.loginErrorDetails(), QString());
        // A second clear finds nothing to remove and must not announce a change.
        const int notified = int(errorChanged.count());
        provider.clearLoginError();
        QCOMPARE(errorChanged.count(), notified);
    }

    // The service's answer to too many sign-in attempts is a kind of its own, with the wait.
    void tooManyAttempts_data()
    {
        // The wait is passed on as text, and only when it is a plain number of seconds. The date
        // form that HTTP also allows leaves the details empty, while the kind of error stays the
        // same.
        QTest::addColumn<ReplyHeaders>("headers");
        QTest::addColumn<QString>("details");
        QTest::newRow("with Retry-After") << ReplyHeaders { { "Retry-After", "30" } } << u"30"_qs;
        QTest::newRow("without") << ReplyHeaders {} << QString();
        QTest::newRow("not a number")
            << ReplyHeaders { { "Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT" } } << QString();
    }

    void tooManyAttempts()
    {
        QFETCH(ReplyHeaders, headers);
        QFETCH(QString, details);
        // Any earlier refusals are not needed: the single 429 reply decides the kind of error.
        m_service->script("POST /v1/auth/login",
                          { CannedReply { 429, R"({"error":"too_many_attempts"})", headers } });
        AccountProvider &provider = make(m_service->baseUrl());
        waitBlocking(provider.load());

        QVERIFY(!waitBlocking(provider.login(u"user@example.com"_qs, u"en"_qs, u"pw"_qs)));
        QCOMPARE(provider.loginError(), AccountProvider::LoginError::TooManyAttempts);
        QCOMPARE(provider.loginErrorDetails(), details);
        QVERIFY(!provider.isSignedIn());
    }

    // An error reply's body is quoted only in part, however large it is.
    void largeErrorBodiesAreCut()
    {
        signedIn();
        // One mebibyte of filler with a marker at its very end. Finding the marker in the message
        // would mean that the body had been quoted whole.
        const QByteArray huge = QByteArray(1 << 20, 'x') + "TAIL";
        m_service->script("GET /v1/me/devices", { CannedReply { 500, huge } });
        QString text;
        try {
            waitBlocking(api().listDevices());
        } catch (const ApiException &e) {
            text = e.message();
        }
        QVERIFY(text.startsWith(u"ApiException(500): HTTP 500: xxx"_qs));
        // Twice the quoting limit leaves room for the text in front of the quote and still fails
        // by far if the body is not cut.
        QVERIFY2(text.size() < 2 * ApiException::maxQuotedBody, qPrintable(QString::number(text.size())));
        // U+2026, the ellipsis that shows the reader that the quote was shortened.
        QVERIFY(text.endsWith(QChar(0x2026)));
        QVERIFY(!text.contains(u"TAIL"_qs));
    }

    // Against the development account service: a whole account's life, with the service's own
    // token expiry, and nothing secret in the preferences store or the log.
    void lifecycleAgainstTheDevelopmentService()
    {
        ServiceFixture fixture(300);
        // Begins before the provider exists, so that the search at the end covers its log lines
        // from the first one on.
        LogCapture logs;
        AccountProvider &provider = make(fixture.baseUrl());
        waitBlocking(provider.load());
        QVERIFY(provider.loaded());
        QVERIFY(!provider.isSignedIn());
        // The four characters cut off are "/api", the end of the base URL.
        QCOMPARE(provider.webOrigin(), fixture.baseUrl().chopped(4));

        QVERIFY(
            waitBlocking(provider.registerAccount(u"life@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QVERIFY(provider.isSignedIn());
        QVERIFY(!provider.busy());
        QCOMPARE(provider.me()->email, u"life@example.com"_qs);
        QVERIFY(provider.config().has_value());
        QVERIFY(!provider.config()->nodes.isEmpty());
        QVERIFY(provider.configAttempted());
        QVERIFY(provider.configEtag().has_value());
        QCOMPARE(storedSession(u"access_token"_qs), provider.session()->accessToken);
        QVERIFY(m_env->secure.values().contains(accountkeys::configCache));
        const QJsonObject meCache
            = QJsonDocument::fromJson(m_env->preferences.getString(accountkeys::meCache)->toUtf8()).object();
        // The complete list of keys, which QJsonObject returns sorted. The cache lies in the plain
        // preferences store, so a field added to it must fail here and be considered.
        QCOMPARE(meCache.keys(),
                 (QStringList { u"account_id"_qs, u"device_count"_qs, u"email"_qs, u"email_verified"_qs,
                                u"plan"_qs }));

        // The service lets the access token lapse before the client expects it: 401, one refresh,
        // the request again.
        const QString firstRefresh = provider.session()->refreshToken;
        // Only the service's clock moves, and 400 is past the 300 given to the fixture. The
        // client's clock stands still, so the renewal cannot come from its own margin and has to
        // follow a 401.
        fixture.advance(400);
        // One session after the renewal: renewing continues the session and does not open a second
        // one.
        QCOMPARE(waitBlocking(api().listSessions()).size(), 1);
        QVERIFY(provider.session()->refreshToken != firstRefresh);

        const QList<LocationCountry> countries = waitBlocking(catalogue().ensureLocations());
        QVERIFY(!countries.isEmpty());
        const LocationServer &first = countries.first().cities.first().servers.first();
        // The way back from a host to its place in the catalogue must lead to the server that the
        // host was taken from.
        const std::optional<LocationPath> path = catalogue().lookupLocationPathByHost(first.host);
        QVERIFY(path);
        QCOMPARE(path->server.id, first.id);
        QCOMPARE(path->country.code, countries.first().code);

        // Copied before the sign-out drops them: the access token is used to ask whether the
        // service has ended the session, and all of them are searched for at the end.
        const Session last = *provider.session();
        const QString psk = provider.config()->tunnel->psk;
        waitBlocking(provider.logout());
        QVERIFY(!provider.isSignedIn());
        // The service ends the session once it hears of the sign-out.
        QTRY_COMPARE(fixture.call("GET", u"/v1/me"_qs, {}, last.accessToken).status, 401);

        // The same provider signs up a second account, this time without an e-mail address, which
        // shows that nothing left by the first one stands in the way.
        const std::optional<PassphraseSignupResult> anonymous
            = waitBlocking(provider.passphraseSignup(u"ru"_qs));
        QVERIFY(anonymous);
        QVERIFY(!anonymous->accountNumber.isEmpty());
        QCOMPARE(provider.me()->accountNumber, anonymous->accountNumber);

        // Covers tokens from before and after the renewal, the tunnel key and the secrets of the
        // second account, so a leak at any stage of the test is found at its end.
        for (const QString &secret : { last.accessToken, last.refreshToken, firstRefresh, psk,
                                       anonymous->passphrase, anonymous->session.refreshToken }) {
            for (const QVariant &value : m_env->preferences.values()) {
                QVERIFY2(!value.toString().contains(secret), "a secret reached the preferences store");
            }
            for (const QString &line : logs.lines()) {
                QVERIFY2(!line.contains(secret), qPrintable(u"a secret was logged: "_qs + line));
            }
        }
    }

    void signOutDoesNotWaitForTheService()
    {
        AccountProvider &provider = signedIn();
        LocationSelection netherlands;
        netherlands.country = u"NL"_qs;
        // Gives the sign-out a location choice to forget as well.
        choice().choose(netherlands);
        // The choice drops the tag at once and starts a fetch; the tag is back when that fetch is
        // done, so nothing is left running when the sign-out begins.
        QTRY_VERIFY(provider.configEtag().has_value());
        // The service will not answer, so the waitBlocking() below returns only if the sign-out
        // does not depend on the reply.
        m_service->script("POST /v1/auth/logout", { CannedReply { 200, "{}", {}, CannedReply::Hold::head } });
        const SignalLog announced(&provider);
        const SignalLog forgotten(&catalogue());
        const SignalLog unchosen(&choice());

        waitBlocking(provider.logout());

        QVERIFY(!provider.isSignedIn());
        // Each group is announced once for the whole sign-out, and the catalogue and the location
        // choice each report their own part.
        QCOMPARE(announced.emitted(),
                 (QStringList { u"configChanged"_qs, u"meChanged"_qs, u"signedInChanged"_qs,
                                u"signedOutReasonChanged"_qs }));
        QCOMPARE(forgotten.emitted(), QStringList { u"locationsChanged"_qs }); // the catalogue
        QCOMPARE(unchosen.emitted(), QStringList { u"selectionChanged"_qs }); // the location choice
        QCOMPARE(provider.signedOutReason(), AccountProvider::SignedOutReason::UserSignedOut);
        QCOMPARE(provider.me(), std::nullopt);
        QCOMPARE(provider.config(), std::nullopt);
        QVERIFY(choice().selection().isEmpty());
        QVERIFY(!provider.configAttempted());
        // Nothing at all may remain in the secure store, so an entry added later is covered
        // without being named here.
        QVERIFY(m_env->secure.values().isEmpty());
        for (const QString &key :
             { accountkeys::meCache, accountkeys::configEtag, accountkeys::locationSelection }) {
            QVERIFY2(!m_env->preferences.contains(key), qPrintable(key));
        }
        // The service is told, but never answers.
        QTRY_COMPARE(m_service->count("POST /v1/auth/logout"), 1);
        // The local copy is already gone when this request arrives, so the token to be ended has
        // to be taken before the state is cleared.
        QCOMPARE(refreshTokenOf(m_service->requests("POST /v1/auth/logout").first()), u"r1"_qs);
    }

    // A configuration that came in just before the sign-out and is still being stored when it
    // happens belongs to the session that ended: once the sign-out is done, it has changed nothing.
    void aConfigurationStoredAcrossASignOutChangesNothing()
    {
        HoldingStore store(m_env->secure);
        AccountProvider &provider = make(m_service->baseUrl(), &store);
        waitBlocking(provider.load());
        QVERIFY(waitBlocking(provider.adoptSession(m_env->session(u"a1"_qs, u"r1"_qs))));
        QTRY_VERIFY(catalogue().hasLocations());
        // Armed after the first configuration has been stored, so the write that gets held is the
        // one for the new location.
        store.holdFrom = accountkeys::configCache;
        LocationSelection netherlands;
        netherlands.country = u"NL"_qs;
        choice().choose(netherlands);
        // The configuration has arrived and its write is now stuck in the store. The tag is
        // already set in memory, as the next check shows.
        QTRY_COMPARE(store.waiting, 1);
        QVERIFY(provider.configEtag().has_value());
        m_service->script("POST /v1/auth/logout", { CannedReply { 200, "{}", {}, CannedReply::Hold::head } });
        const SignalLog announced(&provider);
        const SignalLog forgotten(&catalogue());
        const SignalLog unchosen(&choice());

        // Not waited for yet: the sign-out gets stuck in the same store, and waiting here would
        // block before release() is reached.
        QCoro::Task<> signingOut = provider.logout();
        // The second held call comes from the sign-out, so both operations are now in the store
        // with the configuration in front.
        QTRY_COMPARE(store.waiting, 2);
        // Lets the configuration's write through first and the sign-out's work after it, so the
        // old fetch resumes in the middle of the sign-out.
        store.release();
        waitBlocking(std::move(signingOut));

        // The same list as for a plain sign-out. A second configChanged would mean that the old
        // fetch had still brought its configuration in.
        QCOMPARE(announced.emitted(),
                 (QStringList { u"configChanged"_qs, u"meChanged"_qs, u"signedInChanged"_qs,
                                u"signedOutReasonChanged"_qs }));
        QCOMPARE(forgotten.emitted(), QStringList { u"locationsChanged"_qs }); // the catalogue
        QCOMPARE(unchosen.emitted(), QStringList { u"selectionChanged"_qs }); // the location choice
        QVERIFY(!provider.configAttempted());
        QCOMPARE(provider.config(), std::nullopt);
        // The held write did reach the store, so the sign-out has to have removed the entry
        // afterwards.
        QVERIFY(m_env->secure.values().isEmpty());
    }

    // Earlier installations kept the session in the preferences store or in session.json.
    void olderPlainCopiesAreMoved_data()
    {
        // Where the old copy lies and whether the secure store refuses are independent, which
        // gives four rows.
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("refusing");
        QTest::newRow("preferences") << u"preferences"_qs << false;
        QTest::newRow("session.json") << u"file"_qs << false;
        QTest::newRow("preferences, store refuses") << u"preferences"_qs << true;
        QTest::newRow("session.json, store refuses") << u"file"_qs << true;
    }

    void olderPlainCopiesAreMoved()
    {
        QFETCH(QString, source);
        QFETCH(bool, refusing);
        // Ten minutes is well clear of the renewal margin, so the old tokens are not replaced
        // before they are compared.
        const QDateTime expires = m_env->clock.now().addSecs(600);
        const QString sessionFile = m_env->supportDir.filePath(accountkeys::legacySessionFile);
        if (source == u"preferences") {
            m_env->preferences.setString(accountkeys::accessToken, u"old-access"_qs);
            m_env->preferences.setString(accountkeys::refreshToken, u"old-refresh"_qs);
            m_env->preferences.setString(accountkeys::accessExpiresAt, expiryText(expires));
        } else {
            QFile file(sessionFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file has shorter field names than the stored session, so the move has to
            // translate them and not just copy the text.
            file.write(json(QJsonObject { { u"access"_qs, u"old-access"_qs },
                                          { u"refresh"_qs, u"old-refresh"_qs },
                                          { u"expires"_qs, expiryText(expires) } }));
        }
        const QString plainConfig = QString::fromUtf8(json(tunnelConfig({ node(u"127.0.0.1:4001"_qs) })));
        // The plain configuration lies in the preferences in every row, also when the session
        // comes from the file.
        m_env->preferences.setString(accountkeys::configCache, plainConfig);
        RefusingSecureStore refusingStore;
        // The cast gives both branches of the conditional the same pointer type.
        SecureStore *store = refusing ? static_cast<SecureStore *>(&refusingStore) : &m_env->secure;

        waitBlocking(make(m_service->baseUrl(), store).load());

        QVERIFY(m_provider->isSignedIn());
        QCOMPARE(m_provider->session()->accessToken, u"old-access"_qs);
        QCOMPARE(m_provider->session()->refreshToken, u"old-refresh"_qs);
        QCOMPARE(m_provider->session()->expiresAt, expires);
        // Looks at both places at once. The row has filled just one of them, so true means that
        // its copy is still there.
        const bool plainLeft
            = m_env->preferences.contains(accountkeys::accessToken) || QFile::exists(sessionFile);
        if (refusing) {
            // Signed in for this run; the plain copies wait for a start that can move them.
            QVERIFY(plainLeft);
            QVERIFY(m_env->preferences.contains(accountkeys::configCache));
            m_provider.reset();
            settle();
            // A second start over the same refusing store finds the session again, which shows
            // that the first start did not delete what it could not move.
            waitBlocking(make(m_service->baseUrl(), store).load());
            QCOMPARE(m_provider->session()->refreshToken, u"old-refresh"_qs);
        } else {
            QVERIFY(!plainLeft);
            for (const QString &key :
                 { accountkeys::refreshToken, accountkeys::accessExpiresAt, accountkeys::configCache }) {
                QVERIFY2(!m_env->preferences.contains(key), qPrintable(key));
            }
            // The session is now one JSON value in the secure store, with the expiry unchanged to
            // the millisecond.
            QCOMPARE(storedSession(u"access_token"_qs), u"old-access"_qs);
            QCOMPARE(storedSession(u"refresh_token"_qs), u"old-refresh"_qs);
            QCOMPARE(storedSession(u"expires_at"_qs), expiryText(expires));
            QCOMPARE(secure(accountkeys::configCache), plainConfig);
            QVERIFY(m_provider->config().has_value());
        }
        // `refusingStore` is a local of this test, so the provider that uses it has to go before
        // it does.
        m_provider.reset();
        settle();
    }

    // A start asks the keyring once for each entry it needs: each read is a round trip on the way
    // to the first screen. A read that fails is asked again before the start concludes that there
    // is no session.
    void loadReadsEachStoredEntryOnce_data()
    {
        QTest::addColumn<bool>("stored");
        // The failure hits the first read of the start, whatever entry that is; the count expected
        // below also requires this to be the session.
        QTest::addColumn<int>("failReads");
        QTest::newRow("nothing stored") << false << 0;
        QTest::newRow("a stored session") << true << 0;
        QTest::newRow("a stored session, first read fails") << true << 1;
    }

    void loadReadsEachStoredEntryOnce()
    {
        QFETCH(bool, stored);
        QFETCH(int, failReads);
        if (stored) {
            const QJsonObject session { { u"access_token"_qs, u"a1"_qs },
                                        { u"refresh_token"_qs, u"r1"_qs },
                                        { u"expires_at"_qs, expiryText(m_env->clock.now().addSecs(600)) } };
            // Written to the wrapped store before the counting one is made, so that the seeding
            // leaves no trace in the counts.
            waitBlocking(m_env->secure.write(accountkeys::session, QString::fromUtf8(json(session))));
        }
        ReadCountingStore store(m_env->secure);
        store.failReads = failReads;

        waitBlocking(make(m_service->baseUrl(), &store).load());

        QCOMPARE(m_provider->isSignedIn(), stored);
        // One successful read plus the refused one, so 1 or 2 depending on the row.
        QCOMPARE(store.reads.value(accountkeys::session), 1 + failReads);
        // Goes over the entries that were really asked for, so a new entry is held to one read
        // without being listed here.
        for (auto it = store.reads.cbegin(); it != store.reads.cend(); ++it) {
            if (it.key() != accountkeys::session) {
                QVERIFY2(it.value() == 1, qPrintable(u"%1 read %2 times"_qs.arg(it.key()).arg(it.value())));
            }
        }
        // The provider reads through the local `store`, so it is destroyed first.
        m_provider.reset();
        settle();
    }

    // The older three-entry form is read once, kept as one value, and removed.
    void olderStoredFormIsMoved()
    {
        // Far enough ahead that no renewal comes in between and replaces the old tokens.
        const QDateTime expires = m_env->clock.now().addSecs(600);
        waitBlocking(m_env->secure.write(accountkeys::accessToken, u"old-a"_qs));
        waitBlocking(m_env->secure.write(accountkeys::refreshToken, u"old-r"_qs));
        waitBlocking(m_env->secure.write(accountkeys::accessExpiresAt, expiryText(expires)));
        AccountProvider &provider = make(m_service->baseUrl());
        waitBlocking(provider.load());

        QVERIFY(provider.isSignedIn());
        QCOMPARE(provider.session()->refreshToken, u"old-r"_qs);
        QCOMPARE(storedSession(u"access_token"_qs), u"old-a"_qs);
        QCOMPARE(storedSession(u"refresh_token"_qs), u"old-r"_qs);
        QCOMPARE(storedSession(u"expires_at"_qs), expiryText(expires));
        // The three old entries must be gone. Left behind, they could bring an outdated session
        // back at a later start.
        for (const QString &key :
             { accountkeys::accessToken, accountkeys::refreshToken, accountkeys::accessExpiresAt }) {
            QVERIFY2(!m_env->secure.values().contains(key), qPrintable(key));
        }
    }

    // A renewal whose save fails part-way leaves the previous session whole in the store: the next
    // start signs in with it (or renews it) instead of pairing a new access token with a rotated
    // refresh token.
    void failedSaveKeepsThePreviousSession()
    {
        FailingAfterStore store(m_env->secure);
        AccountProvider &provider = make(m_service->baseUrl(), &store);
        waitBlocking(provider.load());
        // Saved while the store still takes any number of writes, so a complete previous session
        // is there to fall back on.
        QVERIFY(waitBlocking(provider.adoptSession(m_env->session(u"a1"_qs, u"r1"_qs, 900))));
        // Waits for the background fetches, so that their writes do not use up the single one
        // allowed below.
        QTRY_VERIFY(catalogue().hasLocations());
        QCOMPARE(storedSession(u"refresh_token"_qs), u"r1"_qs);

        // The keychain takes one more write, then locks.
        store.writesLeft = 1;
        // Uses up the whole 900 s, so the next use of the session has to renew it.
        m_env->clock.advanceSecs(900);
        // Asks for access and does nothing with it. This brings about the renewal without a
        // further request that could fail for reasons of its own.
        waitBlocking(provider.withAccess<QString>([](QString) -> QCoro::Task<QString> { co_return {}; }));
        // In memory the session moves on to r2, whatever becomes of the save.
        QCOMPARE(provider.session()->refreshToken, u"r2"_qs);

        // Read from the wrapped store, not through the failing one. Tokens saved one entry at a
        // time would leave a2 beside r1 here, since one write passes and the next is refused; a
        // single value cannot be split like that.
        const QString access = storedSession(u"access_token"_qs);
        const QString refresh = storedSession(u"refresh_token"_qs);
        // Either the whole new session or the whole previous one, never a mix.
        QVERIFY2((access == u"a1" && refresh == u"r1") || (access == u"a2" && refresh == u"r2"),
                 qPrintable(access + u' ' + refresh));
    }

    void refusingSecureStoreKeepsTheSessionForTheRunOnly()
    {
        RefusingSecureStore store;
        // The "run-" prefix of both tokens lets one search of the preferences find either of them.
        m_service->script("POST /v1/auth/login", { sessionReply(u"run-access"_qs, u"run-refresh"_qs) });
        AccountProvider &provider = make(m_service->baseUrl(), &store);
        waitBlocking(provider.load());

        // Connected before the sign-in, because the warning is raised while the session is being
        // saved.
        QSignalSpy notRemembered(&provider, &AccountProvider::sessionNotRememberedChanged);
        QVERIFY(waitBlocking(provider.login(u"user@example.com"_qs, u"en"_qs, u"pw"_qs)));
        QVERIFY(provider.isSignedIn());
        QVERIFY(provider.config().has_value());
        // The user is told that the sign-in holds for this run only.
        QVERIFY(provider.sessionNotRemembered());
        QCOMPARE(notRemembered.count(), 1);
        // With the secure store refusing, the tokens must not be put into the plain store instead.
        for (const QVariant &value : m_env->preferences.values()) {
            QVERIFY(!value.toString().contains(u"run-"_qs));
        }

        m_provider.reset();
        settle();
        // A second start over the same store and preferences finds nothing to sign in with, which
        // confirms that the session lived in memory alone.
        AccountProvider &next = make(m_service->baseUrl(), &store);
        waitBlocking(next.load());
        QVERIFY(next.loaded());
        QVERIFY(!next.isSignedIn());
        m_provider.reset();
        settle();
    }

    void webOrigin_data()
    {
        // Only an address that ends exactly in "/api" is shortened. With a further path or a
        // trailing slash it is returned as it stands.
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("origin");
        QTest::newRow("ends in /api") << u"https://api.example.net/api"_qs << u"https://api.example.net"_qs;
        QTest::newRow("other path") << u"https://api.example.net/api/v2"_qs
                                    << u"https://api.example.net/api/v2"_qs;
        QTest::newRow("trailing slash")
            << u"https://api.example.net/api/"_qs << u"https://api.example.net/api/"_qs;
    }

    void webOrigin()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QString, origin);
        // Not loaded: nothing is sent to these addresses.
        QCOMPARE(make(baseUrl).webOrigin(), origin);
    }
};

// Needs no display, as in the other test program, and the moc output for the class above is
// included after it.
QTEST_GUILESS_MAIN(TestAccountProvider)
#include "tst_account_provider.moc"
