/*
 * Drives an AccountService against a RecordingServer and checks both directions of the exchange:
 * the request as it was written, and what the reply is turned into, be it a value or an exception.
 * Most tests are table driven: a _data slot fills rows, serviceFor builds a client aimed at the
 * server, and waitBlocking runs the coroutine to its end and passes on what it throws. Where rows
 * name an operation, run turns that name into a call. The reply has to be set before the request
 * that is to receive it. transportFailures uses a refusing port in place of the server.
 */
#include "account/account_errors.h"
#include "account/account_service.h"
#include "account/host_platform.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "core/errors.h"
#include "recording_server.h"
#include "support/free_port.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QTest>

using namespace quorvi;

namespace {

// The first three values return in withIdentity as device_id, platform and hw_id_kind, and the
// platform also yields the label "Windows" in the expected bodies. The two empty fields add no key
// to those bodies.
const DeviceIdentity identity { u"dev-1"_qs, u"windows"_qs, u"cookie"_qs, {}, {} };
// wireFormat and configRequest spell this out as "Bearer tok-1", so a change here has to be made
// there too.
const QString token = u"tok-1"_qs;

// JSON text written with single quotes, as the fixtures here are.
QByteArray q(const char *text)
{
    // Replaces every single quote, so a fixture written this way cannot contain an apostrophe as
    // data: {'a':'b'} becomes {"a":"b"}.
    return QByteArray(text).replace('\'', '"');
}

// One reply that every decoder accepts, so that each operation can be run against it.
const QByteArray universalReply
    = "{\"access_token\":\"a\",\"refresh_token\":\"r\",\"expires_in\":900,"
      "\"account_id\":\"acc\",\"account_number\":\"K7M3-XQYA\",\"passphrase\":\"p\","
      "\"nonce\":\"n\",\"expires_at\":1700000000,"
      "\"handoff_url\":\"https://example.invalid/web/handoff?code=c\",\"ttl_seconds\":60}";

// The service is given the base URL and not the server object, so the caller must keep the server
// alive for as long as it sends requests. Callers declare the server first, which makes it the
// last to be destroyed.
std::unique_ptr<AccountService> serviceFor(const RecordingServer &server)
{
    auto nam = std::make_unique<QNetworkAccessManager>();
    // A proxy configured on the machine could otherwise take the request before it reaches the
    // local server. It is set before the move below, after which nam is null.
    nam->setProxy(QNetworkProxy::NoProxy);
    return std::make_unique<AccountService>(server.baseUrl(),
                                            std::make_unique<UserAgentClient>(std::move(nam)));
}

// Runs an operation by name with fixed arguments; its result is dropped.
QCoro::Task<> run(AccountService *s, QString op)
{
    // Held in the coroutine frame, as is op, which is taken by value, so both outlive each
    // suspension. The service is a plain pointer and must be kept alive by the caller until the
    // task ends.
    const QString tok = token;
    // These names are the strings used in the op column of the tables below. The fixed arguments
    // reappear in the targets and bodies of wireFormat_data, so an argument and its row have to
    // change together.
    if (op == u"login") {
        co_await s->login(identity, u"a@b.c"_qs, u"en"_qs, u"pw"_qs);
    } else if (op == u"register") {
        co_await s->registerAccount(identity, u"a@b.c"_qs, u"en"_qs, u"pw"_qs);
    } else if (op == u"oauthGoogle") {
        co_await s->oauthGoogle(identity, u"gtok"_qs, u"en"_qs);
    } else if (op == u"passphraseSignup") {
        // The language differs from the "en" of the other sign-ins, so the matching row shows that
        // the argument itself reaches the body.
        co_await s->passphraseSignup(identity, u"ru"_qs);
    } else if (op == u"passphraseLogin") {
        // The language is a null string here, and the body is expected to carry it as an empty
        // one, 'language':'', not to drop the key.
        co_await s->passphraseLogin(u"K7M3-XQYA"_qs, identity, QString(), u"five words"_qs);
    } else if (op == u"refresh") {
        co_await s->refresh(u"rt"_qs);
    } else if (op == u"logout") {
        co_await s->logout(u"rt"_qs);
    } else if (op == u"qrStart") {
        co_await s->qrStart();
    } else if (op == u"qrPoll") {
        // Both + and / need escaping in a query value, since a bare + is often read as a space.
        // The expected query is nonce=n%2Bx%2F1.
        co_await s->qrPoll(u"n+x/1"_qs);
    } else if (op == u"getMe") {
        co_await s->getMe(tok);
    } else if (op == u"getConfig") {
        // A default ConfigRequest asks for no location and has no tag, so wireFormat expects
        // neither a query nor an If-None-Match header.
        co_await s->getConfig(tok, {});
    } else if (op == u"attachEmail") {
        co_await s->attachEmail(tok, u"a@b.c"_qs, u"pw"_qs);
    } else if (op == u"detachEmail") {
        co_await s->detachEmail(tok);
    } else if (op == u"attachPassphrase") {
        co_await s->attachPassphrase(tok);
    } else if (op == u"detachPassphrase") {
        co_await s->detachPassphrase(tok);
    } else if (op == u"qrApprove") {
        co_await s->qrApprove(tok, u"My PC"_qs, u"n1"_qs);
    } else if (op == u"createWebHandoff") {
        co_await s->createWebHandoff(tok);
    } else if (op == u"listDevices") {
        co_await s->listDevices(tok);
    } else if (op == u"deleteDevice") {
        // The id holds characters that would change the URL if sent as they are: / adds a segment,
        // ? starts a query and # a fragment. As one path segment it becomes
        // dev%2F1%20%3Fx%26y%23z.
        co_await s->deleteDevice(tok, u"dev/1 ?x&y#z"_qs);
    } else if (op == u"listSessions") {
        co_await s->listSessions(tok);
    } else if (op == u"revokeSession") {
        // Left unescaped, s/../me could be resolved to /v1/me/sessions/me, a different resource.
        // With the slashes escaped the dots are plain text inside one segment.
        co_await s->revokeSession(tok, u"s/../me"_qs);
    } else if (op == u"getReferrals") {
        co_await s->getReferrals(tok);
    } else if (op == u"getPolicy") {
        co_await s->getPolicy(tok);
    } else if (op == u"updatePolicy") {
        // The keys are listed as type, value, action, but QJsonObject keeps its keys sorted, which
        // is why the expected body has action, type, value.
        const QJsonArray overlay { QJsonObject { { u"type"_qs, u"domain_suffix"_qs },
                                                 { u"value"_qs, u"example.com"_qs },
                                                 { u"action"_qs, u"bypass"_qs } } };
        co_await s->updatePolicy(tok, true, overlay, u"strict"_qs);
    } else if (op == u"getUsage") {
        co_await s->getUsage(tok, u"7d"_qs);
    } else if (op == u"getUsageByNode") {
        co_await s->getUsageByNode(tok, u"30d"_qs);
    } else if (op == u"listPayments") {
        co_await s->listPayments(tok);
    } else if (op == u"getSubscription") {
        co_await s->getSubscription(tok);
    } else if (op == u"redeemPromo") {
        co_await s->redeemPromo(tok, u"WELCOME30"_qs);
    } else if (op == u"getLocations") {
        co_await s->getLocations();
    } else {
        // Ends the whole run, so that a misspelt name in a table cannot pass for an operation that
        // merely sent nothing.
        qFatal("unknown operation %s", qPrintable(op));
    }
}

// Takes an object left open and closes it after adding the identity keys. The added text starts
// with a comma, so the object must already hold a key: {'a':1 becomes {'a':1,'device_id':'dev-1',
// and so on. Bodies are compared byte for byte, which fixes these keys at the end.
QByteArray withIdentity(const QByteArray &bodyWithoutClosingBrace)
{
    return bodyWithoutClosingBrace + q(",'device_id':'dev-1','platform':'windows','hw_id_kind':'cookie'}");
}

} // namespace

// Qt Test calls each private slot as a test, and pairs a slot with the one of the same name ending
// in _data, running it once per row. The tests build their own server and service, so no request
// log or reply carries over from one to the next.
class TestAccountServiceClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the user agent is set before any request
    // goes out. The version carries a +abc suffix that wireFormat expects to be missing from the
    // header.
    void initTestCase() { UserAgent::init(u"0.1.7+abc"_qs, u"windows"_qs); }

    // Method, path and query, headers and the body's keys, values and order of every operation.
    void wireFormat_data()
    {
        // Rows must stream their values in the order and with the types declared here, and QFETCH
        // looks the columns up by these names.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("authorised");

        // Converts the literals to the column types, since streaming a bare const char * would not
        // match a QByteArray column. The operation name doubles as the row name, so a failure says
        // which operation broke.
        const auto row = [](const char *op, const char *method, const char *target, const QByteArray &body,
                            bool authorised) {
            QTest::newRow(op) << QString::fromLatin1(op) << QByteArray(method) << QByteArray(target) << body
                              << authorised;
        };
        row("login", "POST", "/v1/auth/login",
            withIdentity(q("{'email':'a@b.c','password':'pw','device_label':'Windows','language':'en'")),
            false);
        // Unlike login, registration ends its own keys with referral_code, which is sent empty
        // when the caller gives none.
        row("register", "POST", "/v1/auth/register",
            withIdentity(q("{'email':'a@b.c','password':'pw','device_label':'Windows','language':'en','"
                           "referral_code':''")),
            false);
        row("oauthGoogle", "POST", "/v1/auth/oauth/google",
            withIdentity(q("{'id_token':'gtok','device_label':'Windows','language':'en','referral_code':''")),
            false);
        // Signup sends an empty passphrase; the one that counts comes back in the reply, as
        // decodedReplies checks.
        row("passphraseSignup", "POST", "/v1/auth/passphrase/signup",
            withIdentity(q("{'passphrase':'','device_label':'Windows','language':'ru','referral_code':''")),
            false);
        row("passphraseLogin", "POST", "/v1/auth/passphrase/login",
            withIdentity(q("{'account_number':'K7M3-XQYA','passphrase':'five "
                           "words','device_label':'Windows','language':''")),
            false);
        // Refresh and logout carry their token in the body and are expected to go out without an
        // Authorization header.
        row("refresh", "POST", "/v1/auth/refresh", q("{'refresh_token':'rt'}"), false);
        row("logout", "POST", "/v1/auth/logout", q("{'refresh_token':'rt'}"), false);
        // Started on this machine: the label of the platform this test runs on.
        row("qrStart", "POST", "/v1/auth/qr/start",
            "{\"device_label\":\"" + HostPlatform::instance().deviceLabel().toUtf8() + "\"}", false);
        row("qrPoll", "GET", "/v1/auth/qr/poll?nonce=n%2Bx%2F1", {}, false);
        row("getMe", "GET", "/v1/me", {}, true);
        row("getConfig", "GET", "/v1/me/config", {}, true);
        row("attachEmail", "POST", "/v1/me/auth/email", q("{'email':'a@b.c','password':'pw'}"), true);
        row("detachEmail", "DELETE", "/v1/me/auth/email", {}, true);
        row("attachPassphrase", "POST", "/v1/me/auth/passphrase", q("{'passphrase':''}"), true);
        row("detachPassphrase", "DELETE", "/v1/me/auth/passphrase", {}, true);
        row("qrApprove", "POST", "/v1/auth/qr/approve", q("{'nonce':'n1','device_label':'My PC'}"), true);
        // run passes nothing but the token, so the return path is supplied by the service itself.
        row("createWebHandoff", "POST", "/v1/auth/web-handoff", q("{'return_to':'/app/billing'}"), true);
        row("listDevices", "GET", "/v1/me/devices", {}, true);
        row("deleteDevice", "DELETE", "/v1/me/devices/dev%2F1%20%3Fx%26y%23z", {}, true);
        row("listSessions", "GET", "/v1/me/sessions", {}, true);
        row("revokeSession", "DELETE", "/v1/me/sessions/s%2F..%2Fme", {}, true);
        row("getReferrals", "GET", "/v1/me/referrals", {}, true);
        row("getPolicy", "GET", "/v1/me/policy", {}, true);
        // The outer keys are not in alphabetical order while those of the overlay entry are. The
        // comparison is on bytes, so code that builds the whole body as one QJsonObject would sort
        // the outer keys and fail this row.
        row("updatePolicy", "PUT", "/v1/me/policy",
            q("{'override_profile':'strict','disabled':true,'overlay':[{'action':'bypass','type':'domain_"
              "suffix','value':'example.com'}]}"),
            true);
        row("getUsage", "GET", "/v1/me/usage?period=7d", {}, true);
        row("getUsageByNode", "GET", "/v1/me/usage/by-node?period=30d", {}, true);
        row("listPayments", "GET", "/v1/me/billing/payments", {}, true);
        row("getSubscription", "GET", "/v1/me/billing/subscription", {}, true);
        row("redeemPromo", "POST", "/v1/me/promo/redeem", q("{'code':'WELCOME30'}"), true);
        row("getLocations", "GET", "/v1/locations", {}, false);
    }

    void wireFormat()
    {
        QFETCH(QString, op);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        QFETCH(bool, authorised);

        RecordingServer server;
        server.setReply({ 200, universalReply });
        auto service = serviceFor(server);
        waitBlocking(run(service.get(), op));

        // One operation must mean one request, with no retry or extra fetch. It also ensures that
        // last() below has a request to return.
        QCOMPARE(server.requests().size(), 1);
        const RecordedRequest &request = server.last();
        QCOMPARE(request.method, method);
        QCOMPARE(request.target, target);
        QCOMPARE(request.body, body);
        // The +abc part of the version given in initTestCase is cut off, leaving 0.1.7.
        QCOMPARE(request.header("User-Agent"), QByteArray("quorvi-windows/0.1.7"));
        // Checked in both directions: a sign-in that sent the header would fail just as an account
        // request that left it out.
        QCOMPARE(request.hasHeader("Authorization"), authorised);
        if (authorised) {
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
        }
        // The public catalogue request carries no headers of its own.
        const bool json = op != u"getLocations";
        // The JSON content type is expected on all the other operations, including GET and DELETE
        // requests whose body is empty.
        QCOMPARE(request.hasHeader("Content-Type"), json);
        if (json) {
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        }
        // No row here supplies a tag, so the header has to be absent; configRequest covers the
        // case where one is given.
        QVERIFY(!request.hasHeader("If-None-Match"));
    }

    // Every sign-in names the platform of the identity it carries (two Linux machines were both
    // listed as "Windows").
    void deviceLabelNamesThePlatform_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("label");
        QTest::newRow("windows") << u"windows"_qs << u"Windows"_qs;
        QTest::newRow("linux") << u"linux"_qs << u"Linux"_qs;
        QTest::newRow("macos") << u"macos"_qs << u"macOS"_qs;
    }

    void deviceLabelNamesThePlatform()
    {
        QFETCH(QString, platform);
        QFETCH(QString, label);
        RecordingServer server;
        server.setReply({ 200, universalReply });
        auto service = serviceFor(server);
        // Differs from the shared identity in its platform, which comes from the row. The label
        // must follow this value and not the machine the test runs on, so all three rows hold on
        // any host.
        const DeviceIdentity on { u"dev-2"_qs, platform, u"cookie"_qs, {}, {} };
        waitBlocking(service->login(on, u"a@b.c"_qs, u"en"_qs, u"pw"_qs));
        waitBlocking(service->registerAccount(on, u"a@b.c"_qs, u"en"_qs, u"pw"_qs));
        waitBlocking(service->oauthGoogle(on, u"gtok"_qs, u"en"_qs));
        waitBlocking(service->passphraseSignup(on, u"en"_qs));
        waitBlocking(service->passphraseLogin(u"K7M3-XQYA"_qs, on, QString(), u"five words"_qs));
        // Without this count the loop below would pass on an empty list of requests.
        QCOMPARE(server.requests().size(), 5);
        for (const RecordedRequest &request : server.requests()) {
            // Parsed instead of compared as bytes, because two keys matter here. A body that is
            // not an object yields an empty one, whose empty label then fails the comparison.
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            QCOMPARE(body.value(u"device_label"_qs).toString(), label);
            QCOMPARE(body.value(u"platform"_qs).toString(), platform);
        }
    }

    void configRequest_data()
    {
        QTest::addColumn<ConfigRequest>("config");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("ifNoneMatch"); // null: no header

        QTest::newRow("auto, first fetch") << ConfigRequest {} << QByteArray("/v1/me/config") << QByteArray();
        ConfigRequest server;
        server.serverId = u"de-fra-1"_qs;
        // Set, but to an empty string: the query must then hold server_id alone, with no city=
        // left in it.
        server.city = QString();
        QTest::newRow("server only, empty city left out")
            << server << QByteArray("/v1/me/config?server_id=de-fra-1") << QByteArray();
        // The values stand in the order of the query keys, from country to entry_server_id, with
        // the tag last. The tag goes into the header, not the query. Reserved characters are
        // escaped: a+b=c becomes a%2Bb%3Dc, and a space becomes %20, not +.
        ConfigRequest all { u"US"_qs,          u"New York"_qs, u"us-ny-1"_qs, u"NL"_qs,
                            u"Den Haag&Co"_qs, u"a+b=c"_qs,    u"\"abc\""_qs };
        QTest::newRow("every value, in order, with a tag")
            << all
            << QByteArray("/v1/me/config?country=US&city=New%20York&server_id=us-ny-1&entry_country=NL"
                          "&entry_city=Den%20Haag%26Co&entry_server_id=a%2Bb%3Dc")
            << QByteArray("\"abc\"");
        ConfigRequest tagOnly;
        // The W/ prefix and the quotes belong to the tag and have to be sent unchanged.
        tagOnly.etag = u"W/\"x\""_qs;
        QTest::newRow("tag only") << tagOnly << QByteArray("/v1/me/config") << QByteArray("W/\"x\"");
    }

    void configRequest()
    {
        QFETCH(ConfigRequest, config);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, ifNoneMatch);

        RecordingServer server;
        server.setReply(
            { 200, q("{'tunnel':{'user_id':'u','psk':'k'},'nodes':[]}"), { { "ETag", "\"v2\"" } } });
        auto service = serviceFor(server);
        const ClientConfigBlob blob = waitBlocking(service->getConfig(token, config));
        QCOMPARE(server.last().target, target);
        // A null column value means that no header is expected. The value comparison that follows
        // cannot show this alone, because a null and an empty QByteArray compare equal.
        QCOMPARE(server.last().hasHeader("If-None-Match"), !ifNoneMatch.isNull());
        QCOMPARE(server.last().header("If-None-Match"), ifNoneMatch);
        QCOMPARE(server.last().header("Authorization"), QByteArray("Bearer tok-1"));
        // QVERIFY leaves the test on failure, so the dereference on the next line is not reached
        // without an object.
        QVERIFY(blob.json);
        QCOMPARE(blob.json->value(u"tunnel"_qs).toObject().value(u"user_id"_qs).toString(), u"u"_qs);
        // This is the tag of the reply, whatever the request sent: the row that sends "abc" gets
        // "v2" back as well.
        QCOMPARE(blob.etag, u"\"v2\""_qs);
    }

    void configReplies()
    {
        RecordingServer server;
        // The same service and tagged request serve all the replies below; each setReply replaces
        // the reply before the next call.
        auto service = serviceFor(server);
        ConfigRequest conditional;
        conditional.etag = u"\"v1\""_qs;

        // Not modified: no object, and the tag that was sent.
        server.setReply({ 304, {}, { { "ETag", "\"other\"" } } });
        ClientConfigBlob blob = waitBlocking(service->getConfig(token, conditional));
        QVERIFY(!blob.json);
        QCOMPARE(blob.etag, u"\"v1\""_qs);

        // A reply without a tag has none.
        server.setReply({ 200, q("{'nodes':[]}") });
        blob = waitBlocking(service->getConfig(token, conditional));
        QVERIFY(blob.json);
        // The request did send "v1". Keeping that tag would pair it with a newer body, and a later
        // conditional fetch could then be answered 304 for content that the tag does not describe.
        QCOMPARE(blob.etag, std::nullopt);

        // Valid JSON whose top level is an array. The status and the tag are fine, yet the call
        // must throw instead of returning a blob.
        server.setReply({ 200, q("['not','an','object']"), { { "etag", "\"v3\"" } } });
        QVERIFY_THROWS_EXCEPTION(FormatError, waitBlocking(service->getConfig(token, conditional)));

        server.setReply({ 404, q("{'error':'unknown_location'}") });
        try {
            waitBlocking(service->getConfig(token, conditional));
            // Reached when nothing was thrown; without it a call that wrongly succeeded would
            // pass.
            QFAIL("no error");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode(), 404);
            // getConfig gives this status no code of its own, so the message is "HTTP 404: "
            // followed by the body as received, not the error value inside it.
            QCOMPARE(e.apiMessage(), u"HTTP 404: {\"error\":\"unknown_location\"}"_qs);
        }
    }

    // Statuses the callers tell apart, and what every other failing status becomes.
    void statusMapping_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind"); // "auth", "api" or "none"
        QTest::addColumn<QString>("code");

        const auto row = [](const char *op, int status, const QByteArray &body, const char *kind,
                            const QByteArray &code) {
            // The body is part of the row name because operation and status can repeat: register
            // appears twice with 400 and differs by body alone.
            QTest::addRow("%s %d %s", op, status, body.constData())
                << QString::fromLatin1(op) << status << body << QString::fromLatin1(kind)
                << QString::fromUtf8(code);
        };
        row("login", 401, "{}", "auth", "invalid_credentials");
        row("login", 403, "{}", "auth", "device_limit_reached");
        // The fallback form for a status without a code of its own is "HTTP <status>: <body>",
        // reported as an ApiException.
        row("login", 500, "boom", "api", "HTTP 500: boom");
        row("register", 409, "{}", "auth", "email_taken");
        // For 400 the error value in the body decides. Its letter case must not matter, as
        // Weak_PASSWORD has to give weak_password.
        row("register", 400, q("{'error':'Weak_PASSWORD'}"), "auth", "weak_password");
        row("register", 400, q("{'error':'invalid_email'}"), "auth", "invalid_input");
        row("register", 403, "{}", "auth", "device_limit_reached");
        // The mapping belongs to the operation, not to the status: 401 means invalid_credentials
        // for login but has no special meaning here.
        row("register", 401, "{}", "api", "HTTP 401: {}");
        row("oauthGoogle", 401, "{}", "auth", "invalid_credentials");
        row("oauthGoogle", 403, "{}", "auth", "device_limit_reached");
        row("oauthGoogle", 503, "{}", "auth", "google_signin_unavailable");
        row("passphraseSignup", 403, "{}", "auth", "device_limit_reached");
        row("passphraseSignup", 401, "no", "api", "HTTP 401: no");
        row("passphraseLogin", 401, "{}", "auth", "invalid_credentials");
        row("passphraseLogin", 403, "{}", "auth", "device_limit_reached");
        // A rejected token gets its own code, so callers can tell it from other failures such as
        // the 403 in the next row.
        row("refresh", 401, "{}", "auth", "refresh_rejected");
        row("refresh", 403, "{}", "api", "HTTP 403: {}");
        // Logout swallows failing statuses; kind "none" means that the call has to return
        // normally.
        row("logout", 500, "{}", "none", "");
        row("logout", 401, "{}", "none", "");
        // From here on the named codes arrive as the message of an ApiException, not as the code
        // of an AuthException.
        row("qrStart", 429, "{}", "api", "qr_start_rate_limited");
        row("qrStart", 404, "{}", "api", "qr_not_supported");
        row("getMe", 401, q("{'error':'token_expired'}"), "api", q("HTTP 401: {'error':'token_expired'}"));
        // A redirect status counts as a failure too. With an empty body the message still ends in
        // a colon and a space.
        row("getMe", 302, "", "api", "HTTP 302: ");
        row("attachEmail", 409, "{}", "api", "email_taken");
        row("detachEmail", 409, "{}", "api", "last_auth_method");
        row("attachPassphrase", 409, "x", "api", "HTTP 409: x");
        row("detachPassphrase", 409, "{}", "api", "last_auth_method");
        row("qrApprove", 409, "{}", "api", "qr_nonce_used");
        row("qrApprove", 410, "{}", "api", "qr_nonce_expired");
        row("qrApprove", 429, "{}", "api", "qr_approve_rate_limited");
        row("qrApprove", 404, "{}", "api", "HTTP 404: {}");
        row("deleteDevice", 404, "gone", "api", "HTTP 404: gone");
        row("revokeSession", 500, "{}", "api", "HTTP 500: {}");
        row("redeemPromo", 400, "{}", "api", "promo_invalid");
        row("redeemPromo", 404, "{}", "api", "promo_not_found");
        row("redeemPromo", 409, "{}", "api", "promo_already_used");
        row("redeemPromo", 410, "{}", "api", "promo_unavailable");
        row("getLocations", 503, "down", "api", "HTTP 503: down");
        // A body outside ASCII: the row decodes the expected text with fromUtf8, so the message
        // has to be decoded as UTF-8 as well.
        row("updatePolicy", 422, "\u00e9t\u00e9", "api", "HTTP 422: \u00e9t\u00e9");
    }

    void statusMapping()
    {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, code);

        RecordingServer server;
        server.setReply({ status, body });
        auto service = serviceFor(server);
        try {
            waitBlocking(run(service.get(), op));
            // Reached when nothing was thrown, so a row that expects "auth" or "api" fails here.
            // In the handlers the same check catches an exception of the wrong type.
            QCOMPARE(u"none"_qs, kind);
        } catch (const AuthException &e) {
            QCOMPARE(u"auth"_qs, kind);
            QCOMPARE(e.code(), code);
            QCOMPARE(e.statusCode(), status);
            QCOMPARE(e.message(), u"AuthException(%1, %2)"_qs.arg(code).arg(status));
        } catch (const ApiException &e) {
            QCOMPARE(u"api"_qs, kind);
            QCOMPARE(e.apiMessage(), code);
            QCOMPARE(e.statusCode(), status);
            // For passphraseSignup with 401 and body "no" this gives "ApiException(401): HTTP 401:
            // no".
            QCOMPARE(e.message(), u"ApiException(%1): %2"_qs.arg(status).arg(code));
        }
    }

    void qrPoll_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result"); // a poll status, or "error"

        QTest::newRow("approved") << 200 << universalReply << u"QrPollStatus.approved"_qs;
        // 200 is the one success status whose body is decoded. The rows for 201, 202, 204 and 299
        // all mean pending, and bodies such as "not read" or "x" would fail if they were parsed.
        QTest::newRow("created") << 201 << QByteArray("not read") << u"QrPollStatus.pending"_qs;
        QTest::newRow("accepted") << 202 << QByteArray(q("{'status':'pending'}"))
                                  << u"QrPollStatus.pending"_qs;
        QTest::newRow("no content") << 204 << QByteArray() << u"QrPollStatus.pending"_qs;
        QTest::newRow("299") << 299 << QByteArray("x") << u"QrPollStatus.pending"_qs;
        // 401 and 410 are outcomes of a poll and come back as a status; 404 and 500 are thrown.
        QTest::newRow("rejected") << 401 << QByteArray("{}") << u"QrPollStatus.rejected"_qs;
        QTest::newRow("expired") << 410 << QByteArray("{}") << u"QrPollStatus.expired"_qs;
        QTest::newRow("server error") << 500 << QByteArray("oops") << u"error"_qs;
        QTest::newRow("not found") << 404 << QByteArray("{}") << u"error"_qs;
    }

    void qrPoll()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);

        RecordingServer server;
        server.setReply({ status, body });
        auto service = serviceFor(server);
        try {
            const QrLoginPoll poll = waitBlocking(service->qrPoll(u"nonce 1"_qs));
            // A row that expects "error" fails here if the call returns, since no status text
            // equals that word.
            QCOMPARE(qrPollStatusText(poll.status), result);
            // Ties the two fields together in both directions: approved comes with a session, and
            // any other status comes without one.
            QCOMPARE(poll.session.has_value(), poll.status == QrPollStatus::Approved);
            if (poll.session) {
                QCOMPARE(poll.session->accessToken, u"a"_qs);
            }
        } catch (const ApiException &e) {
            QCOMPARE(u"error"_qs, result);
            QCOMPARE(e.statusCode(), status);
            QVERIFY(e.apiMessage().startsWith(u"HTTP %1: "_qs.arg(status)));
        }
        // Placed after the try block so that the target is checked for thrown results too. The
        // space in the nonce is sent as %20.
        QCOMPARE(server.last().target, QByteArray("/v1/auth/qr/poll?nonce=nonce%201"));
    }

    void subscriptionRanking_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("plan"); // of the chosen subscription; empty: none

        // The id and end_at are the same in each entry, so plan, status and start are all that can
        // tell two subscriptions apart.
        const auto sub = [](const char *plan, const char *status, const char *start) {
            return QByteArray(q("{'id':'s','plan_code':'")) + plan + q("','status':'") + status
                + q("','start_at':'") + start + q("','end_at':'2030-01-01T00:00:00Z'}");
        };
        // In these four rows nothing usable is present, and the result is no subscription instead
        // of a FormatError. This is more lenient than listDevices, which rejects a bad element.
        QTest::newRow("absent") << QByteArray("{}") << QString();
        QTest::newRow("not a list") << QByteArray(q("{'subscriptions':'x'}")) << QString();
        QTest::newRow("empty") << QByteArray(q("{'subscriptions':[]}")) << QString();
        QTest::newRow("no objects") << QByteArray(q("{'subscriptions':[1,'x',null]}")) << QString();
        // Status outranks start: the expired entry is listed first and began a year later, yet the
        // active one is chosen.
        QTest::newRow("active before expired")
            << "{\"subscriptions\":[" + sub("old", "expired", "2025-01-01T00:00:00Z") + ","
                + sub("pro", "active", "2024-01-01T00:00:00Z") + "]}"
            << u"pro"_qs;
        // With equal status the later start wins. It is listed second, so taking the first entry
        // would fail.
        QTest::newRow("later start first")
            << "{\"subscriptions\":[" + sub("early", "active", "2024-01-01T00:00:00Z") + ","
                + sub("late", "active", "2024-06-01T00:00:00Z") + "]}"
            << u"late"_qs;
        // An unknown status ranks below even a cancelled one, despite starting five years later.
        // The bare 7 between them must be skipped.
        QTest::newRow("known status before unknown")
            << "{\"subscriptions\":[" + sub("odd", "paused", "2025-01-01T00:00:00Z") + ",7,"
                + sub("gone", "cancelled", "2020-01-01T00:00:00Z") + "]}"
            << u"gone"_qs;
        QTest::newRow("trialing before past due")
            << "{\"subscriptions\":[" + sub("due", "past_due", "2025-01-01T00:00:00Z") + ","
                + sub("trial", "trialing", "2020-01-01T00:00:00Z") + "]}"
            << u"trial"_qs;
    }

    void subscriptionRanking()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, plan);
        RecordingServer server;
        server.setReply({ 200, body });
        auto service = serviceFor(server);
        const std::optional<SubscriptionInfo> chosen = waitBlocking(service->getSubscription(token));
        // An empty plan in the row means that no subscription may be chosen, so a real row needs a
        // non-empty plan code.
        QCOMPARE(chosen.has_value(), !plan.isEmpty());
        if (chosen) {
            QCOMPARE(chosen->planCode, plan);
        }
    }

    // A reply of the wrong shape fails the operation as a whole.
    void malformedReplies_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not json") << u"getMe"_qs << QByteArray("<html>");
        QTest::newRow("array") << u"getMe"_qs << QByteArray("[]");
        QTest::newRow("empty body") << u"getPolicy"_qs << QByteArray();
        QTest::newRow("session without tokens") << u"login"_qs << QByteArray(q("{'expires_in':900}"));
        // The tokens and the account number are there; the missing passphrase alone must fail the
        // signup, as the user would otherwise have an account without its secret.
        QTest::newRow("signup without passphrase")
            << u"passphraseSignup"_qs
            << QByteArray(q("{'access_token':'a','refresh_token':'r','account_number':'N'}"));
        QTest::newRow("device list element") << u"listDevices"_qs << QByteArray(q("{'devices':[1]}"));
        QTest::newRow("devices not a list") << u"listDevices"_qs << QByteArray(q("{'devices':{}}"));
        // The first country is well formed and the second has a number as its region. The call
        // must throw, not return the good entry alone.
        QTest::newRow("one bad country")
            << u"getLocations"_qs << QByteArray(q("{'countries':[{'code':'DE'},{'code':'NL','region':5}]}"));
        QTest::newRow("hand-off without ttl")
            << u"createWebHandoff"_qs << QByteArray("{\"handoff_url\":\"https://example.invalid/h\"}");
        // The hand-off address has to be absolute; a bare path is refused although it is a valid
        // string.
        QTest::newRow("relative hand-off")
            << u"createWebHandoff"_qs << QByteArray(q("{'handoff_url':'/web/handoff','ttl_seconds':60}"));
        QTest::newRow("qr start without nonce") << u"qrStart"_qs << QByteArray(q("{'expires_at':1}"));
        QTest::newRow("usage rows element") << u"getUsageByNode"_qs << QByteArray(q("{'rows':['x']}"));
        // A passphrase of the wrong type is an error, while decodedReplies expects a missing one
        // to give an empty string.
        QTest::newRow("numeric passphrase") << u"attachPassphrase"_qs << QByteArray(q("{'passphrase':5}"));
    }

    void malformedReplies()
    {
        QFETCH(QString, op);
        QFETCH(QByteArray, body);
        RecordingServer server;
        server.setReply({ 200, body });
        auto service = serviceFor(server);
        QVERIFY_THROWS_EXCEPTION(FormatError, waitBlocking(run(service.get(), op)));
    }

    void decodedReplies()
    {
        RecordingServer server;
        auto service = serviceFor(server);

        // One reply serves three operations here, each picking out its own keys and ignoring the
        // rest.
        server.setReply({ 200, universalReply });
        const PassphraseSignupResult signup = waitBlocking(service->passphraseSignup(identity, u"en"_qs));
        QCOMPARE(signup.session.refreshToken, u"r"_qs);
        QCOMPARE(signup.accountNumber, u"K7M3-XQYA"_qs);
        QCOMPARE(signup.passphrase, u"p"_qs);
        QCOMPARE(waitBlocking(service->createWebHandoff(token)).url,
                 QUrl(u"https://example.invalid/web/handoff?code=c"_qs));
        QCOMPARE(waitBlocking(service->attachPassphrase(token)), u"p"_qs);

        // Missing keys are not malformed for these calls: they give an empty string or an empty
        // list, whereas a key of the wrong type throws in malformedReplies.
        server.setReply({ 200, "{}" });
        QCOMPARE(waitBlocking(service->attachPassphrase(token)), QString());
        QVERIFY(waitBlocking(service->listDevices(token)).isEmpty());
        QVERIFY(waitBlocking(service->getLocations()).isEmpty());

        // The policy is handed back whole, so the unlisted key extra and its nested object must
        // survive.
        const QByteArray policy = q("{'override_profile':'','disabled':false,'overlay':[],'extra':{'k':1}}");
        server.setReply({ 200, policy });
        QCOMPARE(waitBlocking(service->getPolicy(token)), QJsonDocument::fromJson(policy).object());

        server.setReply({ 200, q("{'rows':[{'node_id':'n1','bytes_up':10.7},{'node_id':'n2'}]}") });
        const QList<UsageByNode> rows = waitBlocking(service->getUsageByNode(token, u"1d"_qs));
        QCOMPARE(rows.size(), 2);
        // The fraction is cut off, not rounded: 10.7 gives 10 where rounding would give 11. The
        // second row has no bytes_up and is still accepted.
        QCOMPARE(rows[0].bytesUp, 10);
        QCOMPARE(rows[1].nodeId, u"n2"_qs);
    }

    void transportFailures()
    {
        const RefusingPort closed;
        const quint16 port = closed.port();
        // Built from the base URL alone, without the client that serviceFor passes in. Nothing
        // answers on this port, so the failure comes from the connection and has no HTTP status.
        AccountService service(u"http://127.0.0.1:%1/api"_qs.arg(port));
        try {
            waitBlocking(service.getMe(token));
            QFAIL("no transport error");
        } catch (const TransportException &e) {
            // A connection that fails is reported as a TransportException carrying Qt's error
            // code, apart from the exceptions used for HTTP statuses.
            QCOMPARE(e.networkError(), QNetworkReply::ConnectionRefusedError);
        }
        // Signing out never fails.
        waitBlocking(service.logout(u"rt"_qs));
    }
};

// Creates a QCoreApplication without a GUI, which is enough for the event loop that the network
// classes need. The .moc include after it is required because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestAccountServiceClient)
#include "tst_account_service_client.moc"
