// The account service's operations the pages run (AccountApi): their contract signed out, renewed,
// refused and unanswered, and without a session or a service.

#include "account/user_agent.h"
#include "account_fixture.h"

#include <QHash>

using namespace quorvi;
using namespace harness;

namespace {

// ---- the pass-through operations, for the table of their contract ---------------------------------

// One pass-through operation: the route it calls, a reply that succeeds, and how to run it with its
// result written out ("3 items", "true", "none", ...).
struct Operation
{
    QByteArray route;
    QJsonObject success;
    std::function<QCoro::Task<QString>(AccountApi &)> run;
};

QString items(qsizetype n)
{
    return u"%1 items"_qs.arg(n);
}

const QHash<QString, Operation> &operations()
{
    static const QString moment = u"2026-03-01T10:00:00Z"_qs;
    static const QHash<QString, Operation> table {
        { u"attachEmail"_qs,
          { "POST /v1/me/auth/email",
            {},
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_await p.attachEmail(u"a@example.com"_qs, u"pw"_qs);
                co_return u"done"_qs;
            } } },
        { u"detachEmail"_qs,
          { "DELETE /v1/me/auth/email",
            {},
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_await p.detachEmail();
                co_return u"done"_qs;
            } } },
        { u"attachPassphrase"_qs,
          { "POST /v1/me/auth/passphrase",
            { { u"passphrase"_qs, u"five fresh words"_qs } },
            [](AccountApi &p) -> QCoro::Task<QString> { co_return co_await p.attachPassphrase(); } } },
        { u"detachPassphrase"_qs,
          { "DELETE /v1/me/auth/passphrase",
            {},
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_await p.detachPassphrase();
                co_return u"done"_qs;
            } } },
        { u"listDevices"_qs,
          { "GET /v1/me/devices",
            { { u"devices"_qs,
                QJsonArray { QJsonObject {
                    { u"id"_qs, u"d1"_qs }, { u"last_seen"_qs, moment }, { u"created_at"_qs, moment } } } } },
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_return items((co_await p.listDevices()).size());
            } } },
        { u"deleteDevice"_qs,
          { "DELETE /v1/me/devices/d1",
            {},
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_return (co_await p.deleteDevice(u"d1"_qs)) ? u"true"_qs : u"false"_qs;
            } } },
        { u"listSessions"_qs,
          { "GET /v1/me/sessions",
            { { u"sessions"_qs,
                QJsonArray { QJsonObject { { u"id"_qs, u"s1"_qs },
                                           { u"created_at"_qs, moment },
                                           { u"expires_at"_qs, moment } } } } },
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_return items((co_await p.listSessions()).size());
            } } },
        { u"revokeSession"_qs,
          { "DELETE /v1/me/sessions/s1",
            {},
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_return (co_await p.revokeSession(u"s1"_qs)) ? u"true"_qs : u"false"_qs;
            } } },
        { u"approveQrLogin"_qs,
          { "POST /v1/auth/qr/approve",
            {},
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_return (co_await p.approveQrLogin(u"PC"_qs, u"n1"_qs)) ? u"true"_qs : u"false"_qs;
            } } },
        { u"getReferrals"_qs,
          { "GET /v1/me/referrals",
            { { u"referral_code"_qs, u"R7"_qs } },
            [](AccountApi &p) -> QCoro::Task<QString> {
                const std::optional<ReferralsInfo> info = co_await p.getReferrals();
                co_return info ? u"code "_qs + info->referralCode : u"none"_qs;
            } } },
        { u"fetchUsage"_qs,
          { "GET /v1/me/usage",
            { { u"period"_qs, u"30d"_qs }, { u"total_bytes"_qs, 5 }, { u"plan"_qs, u"pro"_qs } },
            [](AccountApi &p) -> QCoro::Task<QString> {
                const UsageReport r = co_await p.fetchUsage(u"30d"_qs);
                co_return u"%1 total %2 quota %3 plan '%4'"_qs.arg(r.period)
                    .arg(r.totalBytes)
                    .arg(r.quotaRemaining)
                    .arg(r.plan);
            } } },
        { u"fetchUsageByNode"_qs,
          { "GET /v1/me/usage/by-node",
            { { u"rows"_qs, QJsonArray { QJsonObject {} } } },
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_return items((co_await p.fetchUsageByNode(u"7d"_qs)).size());
            } } },
        { u"listPayments"_qs,
          { "GET /v1/me/billing/payments",
            { { u"payments"_qs,
                QJsonArray { QJsonObject { { u"id"_qs, u"p1"_qs }, { u"created_at"_qs, moment } } } } },
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_return items((co_await p.listPayments()).size());
            } } },
        { u"getSubscription"_qs,
          { "GET /v1/me/billing/subscription",
            { { u"subscriptions"_qs,
                QJsonArray { QJsonObject { { u"id"_qs, u"s1"_qs },
                                           { u"status"_qs, u"active"_qs },
                                           { u"start_at"_qs, moment },
                                           { u"end_at"_qs, moment } } } } },
            [](AccountApi &p) -> QCoro::Task<QString> {
                const std::optional<SubscriptionInfo> info = co_await p.getSubscription();
                co_return info ? info->status : u"none"_qs;
            } } },
        { u"createWebHandoff"_qs,
          { "POST /v1/auth/web-handoff",
            { { u"handoff_url"_qs, u"https://example.net/h/1"_qs }, { u"ttl_seconds"_qs, 60 } },
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_return (co_await p.createWebHandoff()).url.toString();
            } } },
        { u"redeemPromo"_qs,
          { "POST /v1/me/promo/redeem",
            { { u"benefit_days"_qs, 7 } },
            [](AccountApi &p) -> QCoro::Task<QString> {
                co_return u"%1 days"_qs.arg((co_await p.redeemPromo(u"DEV7"_qs)).benefitDays);
            } } },
    };
    return table;
}

// What an operation gave, or what it threw.
QString outcomeOf(AccountApi &api, const QString &operation)
{
    try {
        return waitBlocking(operations().value(operation).run(api));
    } catch (const AuthException &e) {
        return u"AuthException "_qs + e.code();
    } catch (const ApiException &e) {
        return u"ApiException %1 %2"_qs.arg(e.statusCode()).arg(e.apiMessage());
    } catch (const AccountStateError &e) {
        return u"AccountStateError "_qs + e.message();
    } catch (const TransportException &) {
        return u"TransportException"_qs;
    }
}

} // namespace

class TestAccountApi : public AccountModelTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    void init() { setUpModels(); }
    void cleanup() { tearDownModels(); }

    // ---- the contract of the pass-through operations -----------------------------------------------

    // Every pass-through operation, signed out, refused once and renewed, with its session's renewal
    // refused, and without an answer: what the caller gets and what reaches the service.
    void passThroughContract_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QList<QByteArray>>("routes");

        const QString notLoggedIn = u"AuthException not_logged_in"_qs;
        const QString notAuthenticated = u"ApiException 401 not_authenticated"_qs;
        const QString rejected = u"AuthException refresh_rejected"_qs;
        const QString noAnswer = u"TransportException"_qs;
        struct Contract
        {
            QString operation;
            QString signedOut; // the outcome without a session
            QString success;
            std::optional<QString> neutral; // the outcome of a failure; none: the failure itself
            bool profileAfter; // the profile is fetched again after a success
        };
        const QList<Contract> contracts {
            { u"attachEmail"_qs, notLoggedIn, u"done"_qs, std::nullopt, true },
            { u"detachEmail"_qs, notLoggedIn, u"done"_qs, std::nullopt, true },
            { u"attachPassphrase"_qs, notLoggedIn, u"five fresh words"_qs, std::nullopt, true },
            { u"detachPassphrase"_qs, notLoggedIn, u"done"_qs, std::nullopt, true },
            { u"listDevices"_qs, items(0), items(1), std::nullopt, false },
            { u"deleteDevice"_qs, u"false"_qs, u"true"_qs, u"false"_qs, false },
            { u"listSessions"_qs, items(0), items(1), items(0), false },
            { u"revokeSession"_qs, u"false"_qs, u"true"_qs, u"false"_qs, false },
            { u"approveQrLogin"_qs, u"false"_qs, u"true"_qs, u"false"_qs, false },
            { u"getReferrals"_qs, u"none"_qs, u"code R7"_qs, u"none"_qs, false },
            { u"fetchUsage"_qs, notAuthenticated, u"30d total 5 quota -1 plan 'pro'"_qs, std::nullopt,
              false },
            { u"fetchUsageByNode"_qs, notAuthenticated, items(1), std::nullopt, false },
            { u"listPayments"_qs, items(0), items(1), items(0), false },
            { u"getSubscription"_qs, u"none"_qs, u"active"_qs, u"none"_qs, false },
            { u"createWebHandoff"_qs, notAuthenticated, u"https://example.net/h/1"_qs, std::nullopt, false },
            { u"redeemPromo"_qs, notAuthenticated, u"7 days"_qs, std::nullopt, true },
        };
        QCOMPARE(contracts.size(), operations().size());
        const QByteArray refresh = "POST /v1/auth/refresh";
        for (const Contract &c : contracts) {
            const QByteArray route = operations().value(c.operation).route;
            const QByteArray name = c.operation.toUtf8();
            QList<QByteArray> renewed { route, refresh, route };
            if (c.profileAfter) {
                renewed.append("GET /v1/me");
            }
            QTest::addRow("%s: signed out", name.constData())
                << c.operation << u"signed out"_qs << c.signedOut << QList<QByteArray>();
            QTest::addRow("%s: 401, renewed", name.constData())
                << c.operation << u"renewed"_qs << c.success << renewed;
            QTest::addRow("%s: renewal refused", name.constData())
                << c.operation << u"rejected"_qs << c.neutral.value_or(rejected)
                << QList<QByteArray> { route, refresh };
            QTest::addRow("%s: no answer", name.constData())
                << c.operation << u"silent"_qs << c.neutral.value_or(noAnswer) << QList<QByteArray> { route };
        }
    }

    void passThroughContract()
    {
        QFETCH(QString, operation);
        QFETCH(QString, situation);
        QFETCH(QString, outcome);
        QFETCH(QList<QByteArray>, routes);
        const Operation &op = operations().value(operation);
        AccountProvider::Options options = m_env->options(m_service->baseUrl());
        options.requestTimeout = std::chrono::milliseconds(150);
        if (situation == u"signed out") {
            waitBlocking(make(m_service->baseUrl(), nullptr, options).load());
            waitBlocking(m_catalogue->ensureLocations()); // the catalogue fetch that load started
            m_service->clear();
        } else {
            signedIn(900, options);
        }
        if (situation == u"renewed") {
            m_service->script(op.route, { { 401, "{}" }, CannedReply::json(200, op.success) });
        } else if (situation == u"rejected") {
            m_service->script(op.route, { { 401, "{}" } });
            m_service->script("POST /v1/auth/refresh", { { 401, "{}" } });
        } else if (situation == u"silent") {
            m_service->script(op.route, { CannedReply { 200, "{}", {}, CannedReply::Hold::head } });
        }

        QCOMPARE(outcomeOf(*m_api, operation), outcome);

        QCOMPARE(m_service->routes(), routes);
        if (situation == u"renewed") {
            QCOMPARE(bearerOf(m_service->requests(op.route).last()), QByteArray("Bearer a2"));
        }
        // An operation's failure never signs out.
        QCOMPARE(m_provider->isSignedIn(), situation != u"signed out");
    }

    void operationsWithoutASession()
    {
        AccountProvider &provider = make(m_service->baseUrl());
        waitBlocking(provider.load());
        m_service->clear();

        QVERIFY(waitBlocking(api().listDevices()).isEmpty());
        QVERIFY(!waitBlocking(api().deleteDevice(u"d1"_qs)));
        QVERIFY(waitBlocking(api().listSessions()).isEmpty());
        QVERIFY(!waitBlocking(api().approveQrLogin(u"PC"_qs, u"n1"_qs)));
        QCOMPARE(waitBlocking(api().getReferrals()).has_value(), false);
        QCOMPARE(waitBlocking(api().fetchPolicy()), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(ApiException, waitBlocking(api().createWebHandoff()));
        try {
            waitBlocking(api().redeemPromo(u"DEV7"_qs));
            QFAIL("redeemed without a session");
        } catch (const ApiException &e) {
            QCOMPARE(e.apiMessage(), u"not_authenticated"_qs);
            QCOMPARE(e.statusCode(), 401);
        }
        try {
            waitBlocking(api().attachEmail(u"a@example.com"_qs, u"pw"_qs));
            QFAIL("attached without a session");
        } catch (const AuthException &e) {
            QCOMPARE(e.code(), u"not_logged_in"_qs);
        }
        QCOMPARE(m_service->routes(), QList<QByteArray>());

        // Without a built-in base URL and none stored, there is no service at all.
        m_env->preferences.remove(accountkeys::serverUrl);
        AccountProvider &offline = make(QString());
        waitBlocking(offline.load());
        QVERIFY(!offline.hasService());
        try {
            waitBlocking(api().updatePolicy(false, {}, {}));
            QFAIL("saved without a service");
        } catch (const AccountStateError &e) {
            QCOMPARE(e.message(), u"server_url_missing"_qs);
        }
        QVERIFY(waitBlocking(catalogue().ensureLocations()).isEmpty());
    }

    void operationsWhenTheServiceFails()
    {
        AccountProvider &provider = signedIn();
        m_service->handler = [](const RecordedRequest &request) -> std::optional<CannedReply> {
            if (request.path().startsWith("/v1/me")) {
                return CannedReply { 500, "down" };
            }
            return std::nullopt;
        };

        QVERIFY(!waitBlocking(api().deleteDevice(u"d1"_qs)));
        QVERIFY(waitBlocking(api().listSessions()).isEmpty());
        try {
            waitBlocking(api().listDevices());
            QFAIL("the failure was swallowed");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode(), 500);
        }
        // Background fetches keep what they had.
        const QJsonObject config = provider.config()->json;
        waitBlocking(provider.refreshConfig());
        QCOMPARE(provider.config()->json, config);
        QVERIFY(provider.isSignedIn());
    }
};

QTEST_GUILESS_MAIN(TestAccountApi)
#include "tst_account_api.moc"
