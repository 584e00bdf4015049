// The account service client against the development account service, started in-process: the
// records and the wire format agree with a real service, not only with the recorded fixtures.

#include "account/account_errors.h"
#include "account/account_service.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "service_fixture.h"

#include <QNetworkProxy>
#include <QTest>

using namespace quorvi;
using devkit::testing::ServiceFixture;

namespace {

std::unique_ptr<quorvi::AccountService> clientFor(ServiceFixture &fixture)
{
    // The fixture listens locally, so a configured proxy must not be put in between.
    auto nam = std::make_unique<QNetworkAccessManager>();
    nam->setProxy(QNetworkProxy::NoProxy);
    return std::make_unique<quorvi::AccountService>(fixture.baseUrl(),
                                                    std::make_unique<UserAgentClient>(std::move(nam)));
}

// Registration and signup use this same identity, so the tests can expect one device and one
// session after the first sign-in.
const DeviceIdentity identity { u"smoke-device"_qs, u"windows"_qs, u"cookie"_qs, {}, {} };
const QString password = u"correct horse battery"_qs;

} // namespace

// Each test starts its own service fixture and walks through one account's life in order, with
// later calls using tokens, ids and tags from earlier replies. The steps cannot be rearranged
// freely. An unexpected exception from any call fails the test, so calls without a check still
// prove that their reply decodes.
class TestAccountServiceDevkit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sets the user agent before any request; everyReplyDecodes() later finds the same value in
    // the session list of the service.
    void initTestCase() { UserAgent::init(); }

    void registerProfileAndConfig()
    {
        ServiceFixture fixture;
        auto client = clientFor(fixture);

        const Session session
            = waitBlocking(client->registerAccount(identity, u"smoke@example.com"_qs, u"en"_qs, password));
        QVERIFY(!session.accessToken.isEmpty());
        // The expiry is held as a point in time and not as a number of seconds, so it can be
        // compared with the clock directly.
        QVERIFY(session.expiresAt > QDateTime::currentDateTime());

        const MeResponse me = waitBlocking(client->getMe(session.accessToken));
        QVERIFY(!me.accountId.isEmpty());
        QCOMPARE(me.email, u"smoke@example.com"_qs);
        QVERIFY(me.hasPassword);
        QCOMPARE(me.deviceCount, 1);

        const ClientConfigBlob first = waitBlocking(client->getConfig(session.accessToken, {}));
        QVERIFY(first.json);
        QVERIFY(first.json->value(u"tunnel"_qs).isObject());
        QVERIFY(!first.json->value(u"nodes"_qs).toArray().isEmpty());
        // The tag is needed for the second fetch, so it is checked for presence and for content.
        QVERIFY(first.etag && !first.etag->isEmpty());

        ConfigRequest unchanged;
        // Sending back the tag just received must give a reply without an object and with the same
        // tag, which tells the caller to keep its copy.
        unchanged.etag = first.etag;
        const ClientConfigBlob second = waitBlocking(client->getConfig(session.accessToken, unchanged));
        QVERIFY(!second.json);
        QCOMPARE(second.etag, first.etag);

        try {
            // Same address as above, so the service must refuse it. QFAIL leaves the test if the
            // call succeeds after all.
            waitBlocking(client->registerAccount(identity, u"smoke@example.com"_qs, u"en"_qs, password));
            QFAIL("registered twice");
        } catch (const AuthException &e) {
            QCOMPARE(e.code(), u"email_taken"_qs);
        }
        try {
            waitBlocking(client->login(identity, u"smoke@example.com"_qs, u"en"_qs, u"wrong password"_qs));
            QFAIL("signed in with a wrong password");
        } catch (const AuthException &e) {
            QCOMPARE(e.code(), u"invalid_credentials"_qs);
        }
    }

    // Every reply the client reads decodes, with the location choice and the ids the service gave.
    void everyReplyDecodes()
    {
        ServiceFixture fixture;
        auto client = clientFor(fixture);
        const PassphraseSignupResult signup = waitBlocking(client->passphraseSignup(identity, u"ru"_qs));
        QVERIFY(!signup.accountNumber.isEmpty());
        const QString token = signup.session.accessToken;

        const QList<LocationCountry> countries = waitBlocking(client->getLocations());
        QVERIFY(!countries.isEmpty());
        // These are references into the list above, which has to stay alive until the host is
        // compared below.
        const LocationCountry &country = countries.first();
        const LocationCity &city = country.cities.first();
        ConfigRequest chosen;
        chosen.country = country.code;
        chosen.city = city.name;
        // Country, city and server all come from the same branch of the catalogue, so the choice
        // is consistent and narrows the config to a single node.
        chosen.serverId = city.servers.first().id;
        const ClientConfigBlob config = waitBlocking(client->getConfig(token, chosen));
        QVERIFY(config.json);
        const QJsonArray nodes = config.json->value(u"nodes"_qs).toArray();
        QCOMPARE(nodes.size(), 1);
        QCOMPARE(nodes.first().toObject().value(u"host"_qs).toString(), city.servers.first().host);

        const QList<TunnelDevice> devices = waitBlocking(client->listDevices(token));
        QCOMPARE(devices.size(), 1);
        const QList<DeviceSession> sessions = waitBlocking(client->listSessions(token));
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions.first().deviceLabel, u"Windows"_qs);
        QCOMPARE(sessions.first().userAgent, UserAgent::value());

        QCOMPARE(waitBlocking(client->getUsage(token, u"30d"_qs)).period, u"30d"_qs);
        // The results are dropped on purpose: a reply that does not decode would throw and end the
        // test.
        waitBlocking(client->getUsageByNode(token, u"7d"_qs));
        waitBlocking(client->listPayments(token));
        waitBlocking(client->getReferrals(token));
        const QJsonObject policy = waitBlocking(client->getPolicy(token));
        // The overlay just read is sent back, and the policy is then fetched again to show that
        // the service stored the disabled flag.
        waitBlocking(client->updatePolicy(token, true, policy.value(u"overlay"_qs).toArray(), QString()));
        QVERIFY(waitBlocking(client->getPolicy(token)).value(u"disabled"_qs).toBool());

        const PromoRedemption promo = waitBlocking(client->redeemPromo(token, u"WELCOME30"_qs));
        QCOMPARE(promo.benefitDays, 30);
        const std::optional<SubscriptionInfo> subscription = waitBlocking(client->getSubscription(token));
        QVERIFY(subscription);
        QCOMPARE(subscription->status, u"active"_qs);

        // The order matters: the nonce from the start is polled while still pending, then approved
        // with the token of the signed-in account, and the next poll brings the session.
        const QrLoginStart start = waitBlocking(client->qrStart());
        QCOMPARE(waitBlocking(client->qrPoll(start.nonce)).status, QrPollStatus::Pending);
        waitBlocking(client->qrApprove(token, u"Approver"_qs, start.nonce));
        const QrLoginPoll approved = waitBlocking(client->qrPoll(start.nonce));
        QCOMPARE(approved.status, QrPollStatus::Approved);

        const WebHandoff handoff = waitBlocking(client->createWebHandoff(token));
        QVERIFY(handoff.url.isValid());

        const Session renewed = waitBlocking(client->refresh(signup.session.refreshToken));
        // Refreshing hands out a new refresh token, so the steps below go on with the renewed
        // session and not with the one from signup.
        QVERIFY(renewed.refreshToken != signup.session.refreshToken);
        // The QR sign-in made a second session; ending one leaves the other.
        const QList<DeviceSession> both = waitBlocking(client->listSessions(renewed.accessToken));
        QCOMPARE(both.size(), 2);
        const QString other = waitBlocking(client->getMe(approved.session->accessToken)).accountId;
        QCOMPARE(other, waitBlocking(client->getMe(renewed.accessToken)).accountId);
        // Either of the two sessions may be last in the list, so the loop below counts the
        // survivors instead of naming one.
        waitBlocking(client->revokeSession(renewed.accessToken, both.last().id));
        int stillSignedIn = 0;
        for (const QString &access : { renewed.accessToken, approved.session->accessToken }) {
            try {
                // The session that is left must see just itself in the list.
                QCOMPARE(waitBlocking(client->listSessions(access)).size(), 1);
                ++stillSignedIn;
            } catch (const ApiException &e) {
                // An ended session shows up as a plain API error with status 401; listing sessions
                // has no authentication code of its own.
                QCOMPARE(e.statusCode(), 401);
            }
        }
        QCOMPARE(stillSignedIn, 1);
        // If the session ended above was this one, the call still returns, because sign-out drops
        // failures. The refresh that follows must be rejected in both cases.
        waitBlocking(client->logout(renewed.refreshToken));
        try {
            waitBlocking(client->refresh(renewed.refreshToken));
            QFAIL("refresh after sign-out");
        } catch (const AuthException &e) {
            QCOMPARE(e.code(), u"refresh_rejected"_qs);
        }
    }
};

QTEST_GUILESS_MAIN(TestAccountServiceDevkit)
#include "tst_account_service_devkit.moc"
