/*
 * Checks how JSON replies about an account turn into typed records: which input decodes, which
 * makes fromJson throw FormatError, and what values come out for missing, null, fractional or huge
 * members. A slot ending in _data fills a table, and Qt Test then runs the slot of the same name
 * once per row. The broad pass or fail table goes through decoders(), which picks a record by name
 * and drops the result; the other slots call fromJson directly and compare fields. AccountConfig
 * is tested on two paths, fromJson, which throws, and fromText, which gives an empty optional for
 * the same bad input.
 */
#include "account/account_records.h"
#include "core/errors.h"
#include "support/manual_clock.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

using namespace quorvi;

namespace {

// Parses a fixture and aborts the whole run through qFatal if the text is not a JSON object.
// Without that, a typo in a fixture would become an empty object, and a row expecting FormatError
// could pass for the wrong reason.
QJsonObject object(const char *json)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    if (!document.isObject()) {
        qFatal("bad fixture: %s (%s)", json, qPrintable(error.errorString()));
    }
    return document.object();
}

// Every record by name, decoding and dropping the result.
const QHash<QString, std::function<void(const QJsonObject &)>> &decoders()
{
    // Built on the first call and shared after that. The fromJson functions return unrelated
    // types, so each lambda discards its result to give them one common signature. The keys must
    // match the record column of decoding_data exactly.
    static const QHash<QString, std::function<void(const QJsonObject &)>> table {
        { u"Session"_qs, [](const QJsonObject &o) { Session::fromJson(o); } },
        { u"MeResponse"_qs, [](const QJsonObject &o) { MeResponse::fromJson(o); } },
        { u"LocationCountry"_qs, [](const QJsonObject &o) { LocationCountry::fromJson(o); } },
        { u"TunnelDevice"_qs, [](const QJsonObject &o) { TunnelDevice::fromJson(o); } },
        { u"DeviceSession"_qs, [](const QJsonObject &o) { DeviceSession::fromJson(o); } },
        { u"UsageReport"_qs, [](const QJsonObject &o) { UsageReport::fromJson(o); } },
        { u"UsageByNode"_qs, [](const QJsonObject &o) { UsageByNode::fromJson(o); } },
        { u"PaymentRecord"_qs, [](const QJsonObject &o) { PaymentRecord::fromJson(o); } },
        { u"SubscriptionInfo"_qs, [](const QJsonObject &o) { SubscriptionInfo::fromJson(o); } },
        { u"PromoRedemption"_qs, [](const QJsonObject &o) { PromoRedemption::fromJson(o); } },
        { u"ReferralsInfo"_qs, [](const QJsonObject &o) { ReferralsInfo::fromJson(o); } },
        { u"QrLoginStart"_qs, [](const QJsonObject &o) { QrLoginStart::fromJson(o); } },
    };
    return table;
}

// Builds the expected moments in UTC, so comparisons do not depend on the time zone of the machine
// running the tests.
QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

// The class has no data members, so the slots do not depend on each other's results or order. The
// one process-wide thing a slot changes is the TZ variable, in qrStartExpiry.
class TestAccountRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which replies decode and which fail as a whole.
    void decoding_data()
    {
        // Column names and types must agree with the values streamed into each row and with the
        // QFETCH lines in decoding(); Qt Test checks both at run time, not at compile time.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");

        // The conversions are explicit because Qt Test stores a streamed const char pointer as a
        // QString, which would not match the QByteArray column.
        const auto row = [](const char *name, const char *record, const char *json, bool decodes) {
            QTest::newRow(name) << QString::fromLatin1(record) << QByteArray(json) << decodes;
        };
        // Both tokens are required and must be strings: a missing one, a null and a number each
        // fail the record.
        row("session", "Session", R"({"access_token":"a","refresh_token":"r"})", true);
        row("session without refresh token", "Session", R"({"access_token":"a"})", false);
        row("session null access token", "Session", R"({"access_token":null,"refresh_token":"r"})", false);
        row("session numeric token", "Session", R"({"access_token":5,"refresh_token":"r"})", false);

        // Only account_id is needed here, yet an optional member that is present must have the
        // right type. A device_count of 2.5 is refused, unlike the node counts in catalogueValues,
        // where a fraction is cut off.
        row("me minimal", "MeResponse", R"({"account_id":"x"})", true);
        row("me without id", "MeResponse", R"({"email":"a@b"})", false);
        row("me fractional device count", "MeResponse", R"({"account_id":"x","device_count":2.5})", false);
        row("me text device count", "MeResponse", R"({"account_id":"x","device_count":"2"})", false);
        row("me text flag", "MeResponse", R"({"account_id":"x","has_password":"yes"})", false);

        // An empty country decodes, so none of its members is required. The rows below show that
        // one wrong type at any depth, down to a server inside a city, fails the whole country.
        row("country empty", "LocationCountry", "{}", true);
        row("country full", "LocationCountry",
            R"({"code":"DE","node_count":3,"best_score":90.5,"region":"eu","traffic_log_status":"none",
                "traffic_log_max_retention_days":0,"cities":[{"name":"Berlin","node_count":1,"best_score":9,
                "traffic_log_status":"all","traffic_log_max_retention_days":7,"servers":[{"id":"s","host":"h:1",
                "hostname":"n","score":1,"jurisdiction":"de","traffic_log_enabled":true,
                "traffic_log_retention_days":7}]}]})",
            true);
        row("country numeric region", "LocationCountry", R"({"code":"DE","region":5})", false);
        row("country text node count", "LocationCountry", R"({"node_count":"3"})", false);
        row("city not an object", "LocationCountry", R"({"cities":["Berlin"]})", false);
        row("city numeric log status", "LocationCountry", R"({"cities":[{"traffic_log_status":1}]})", false);
        row("server text retention", "LocationCountry",
            R"({"cities":[{"servers":[{"traffic_log_retention_days":"7"}]}]})", false);
        row("server not an object", "LocationCountry", R"({"cities":[{"servers":[null]}]})", false);

        // The creation time is required and must parse; an unreadable date is an error, not an
        // empty value.
        row("device", "TunnelDevice",
            R"({"id":"d","last_seen":"2024-05-01T10:00:00Z","created_at":"2024-01-01T00:00:00Z"})", true);
        row("device without creation", "TunnelDevice", R"({"id":"d","last_seen":"2024-05-01T10:00:00Z"})",
            false);
        row("device unparsable creation", "TunnelDevice",
            R"({"id":"d","last_seen":"2024-05-01T10:00:00Z","created_at":"yesterday"})", false);

        // last_used_at may be left out, as in this row, but text that is no date fails the record
        // when it is present.
        row("session entry", "DeviceSession",
            R"({"id":"s","created_at":"2024-05-01T10:00:00Z","expires_at":"2024-06-01T10:00:00Z"})", true);
        row("session entry bad last use", "DeviceSession",
            R"({"id":"s","created_at":"2024-05-01T10:00:00Z","expires_at":"2024-06-01T10:00:00Z","last_used_at":"x"})",
            false);
        row("session entry without expiry", "DeviceSession",
            R"({"id":"s","created_at":"2024-05-01T10:00:00Z"})", false);

        // A fractional byte count is accepted, while each point of the series needs its ts.
        row("usage", "UsageReport", R"({"series":[{"ts":"2024-05-01T00:00:00Z","bytes":1.5}]})", true);
        row("usage point without moment", "UsageReport", R"({"series":[{"bytes":1}]})", false);
        row("usage series not an array", "UsageReport", R"({"series":{}})", false);

        // An empty last_seen counts as no date and decodes; other text that is not a date, such as
        // "never", fails.
        row("usage by node", "UsageByNode", R"({"node_id":"n","connections":3,"last_seen":""})", true);
        row("usage by node bad last seen", "UsageByNode", R"({"last_seen":"never"})", false);
        row("usage by node text connections", "UsageByNode", R"({"connections":"3"})", false);

        row("payment", "PaymentRecord", R"({"id":"p","created_at":"2024-05-01T10:00:00Z"})", true);
        row("payment without id", "PaymentRecord", R"({"created_at":"2024-05-01T10:00:00Z"})", false);
        row("payment numeric subscription", "PaymentRecord",
            R"({"id":"p","created_at":"2024-05-01T10:00:00Z","subscription_id":7})", false);

        // cancelled_at is optional, but a bad value in it is an error and is not read as "not
        // cancelled".
        row("subscription", "SubscriptionInfo",
            R"({"id":"s","start_at":"2024-05-01T10:00:00Z","end_at":"2024-06-01T10:00:00Z"})", true);
        row("subscription without end", "SubscriptionInfo", R"({"id":"s","start_at":"2024-05-01T10:00:00Z"})",
            false);
        row("subscription bad cancellation", "SubscriptionInfo",
            R"({"id":"s","start_at":"2024-05-01T10:00:00Z","end_at":"2024-06-01T10:00:00Z","cancelled_at":"no"})",
            false);

        // As with last_seen above, an empty benefit_expires_at is accepted and unreadable text is
        // refused.
        row("promo", "PromoRedemption", R"({"benefit_days":30,"plan":"pro","benefit_expires_at":""})", true);
        row("promo bad expiry", "PromoRedemption", R"({"benefit_expires_at":"later"})", false);
        row("promo numeric plan", "PromoRedemption", R"({"plan":1})", false);

        // Entries of invited that are not objects do not fail the reply, unlike cities and servers
        // above. An entry that is an object still has its member types checked, so a numeric email
        // or created_at fails.
        row("referrals", "ReferralsInfo", R"({"invited":[1,"x",null,{"email":"a@b"}]})", true);
        row("referrals invited not an array", "ReferralsInfo", R"({"invited":"none"})", false);
        row("referred user numeric email", "ReferralsInfo", R"({"invited":[{"email":5}]})", false);
        row("referred user numeric creation", "ReferralsInfo", R"({"invited":[{"created_at":5}]})", false);

        // expires_at is a required JSON number, and the same digits as text are refused.
        // ttl_seconds may be missing but must be a number when given.
        row("qr start", "QrLoginStart", R"({"nonce":"n","expires_at":1700000000,"ttl_seconds":120})", true);
        row("qr start without expiry", "QrLoginStart", R"({"nonce":"n"})", false);
        row("qr start text expiry", "QrLoginStart", R"({"nonce":"n","expires_at":"1700000000"})", false);
        row("qr start text ttl", "QrLoginStart", R"({"nonce":"n","expires_at":1,"ttl_seconds":"120"})",
            false);
    }

    void decoding()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        const auto decode = decoders().value(record);
        // A name missing from decoders() yields an empty std::function. Stopping here reports the
        // misspelt row, where calling it would throw std::bad_function_call.
        QVERIFY(decode);
        if (decodes) {
            // Nothing is compared: the row passes if no exception leaves the call.
            decode(object(json.constData()));
        } else {
            QVERIFY_THROWS_EXCEPTION(FormatError, decode(object(json.constData())));
        }
    }

    // Unlike the tokens, expires_in never fails the session in these rows. Missing, null or text
    // values give 900 seconds, and a fraction is cut off, so 60.9 gives 60.
    void sessionExpiry_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("seconds");
        // The LL suffix matters: the column is qint64, and a plain int literal would not match its
        // type.
        QTest::newRow("whole") << QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":3600})")
                               << 3600LL;
        QTest::newRow("fraction dropped")
            << QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":60.9})") << 60LL;
        QTest::newRow("missing") << QByteArray(R"({"access_token":"a","refresh_token":"r"})") << 900LL;
        QTest::newRow("null") << QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":null})")
                              << 900LL;
        QTest::newRow("not a number")
            << QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":"60"})") << 900LL;
    }

    void sessionExpiry()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, seconds);
        const QDateTime now(QDate(2024, 5, 1), QTime(12, 0));
        // The clock is pinned to now, so the expiry is exactly now plus the lifetime and the test
        // does not depend on how long it runs.
        const ManualClock clock(now);
        const Session session = Session::fromJson(object(json.constData()), clock);
        QCOMPARE(session.accessToken, u"a"_qs);
        QCOMPARE(session.refreshToken, u"r"_qs);
        QCOMPARE(now.secsTo(session.expiresAt), seconds);
    }

    void meDefaults()
    {
        const MeResponse me = MeResponse::fromJson(object(
            R"({"account_id":"acc","plan":null,"email":null,"device_count":2,"has_passphrase":true})"));
        QCOMPARE(me.accountId, u"acc"_qs);
        // A null plan falls back to "free", while a null email reads as empty text. The members
        // absent from the fixture, has_password and the account number, come out as false and
        // empty.
        QCOMPARE(me.plan, u"free"_qs);
        QCOMPARE(me.email, QString());
        QCOMPARE(me.deviceCount, 2);
        QVERIFY(me.hasPassphrase);
        QVERIFY(!me.hasPassword);
        QCOMPARE(me.accountNumber, QString());
    }

    void catalogueValues()
    {
        const LocationCountry country = LocationCountry::fromJson(object(
            R"({"code":"NL","node_count":2.9,"best_score":-3.5,"cities":[{"name":"Amsterdam","servers":[
                {"id":"nl-1","host":"127.0.0.1:4001","hostname":"nl1.example","score":77.7,
                 "jurisdiction":"nl","traffic_log_enabled":true}]}]})"));
        QCOMPARE(country.code, u"NL"_qs);
        // Catalogue numbers are cut toward zero: 2.9 gives 2, 77.7 gives 77 and -3.5 gives -3,
        // where rounding down would give -4.
        QCOMPARE(country.nodeCount, 2);
        QCOMPARE(country.bestScore, -3);
        // Must come before the indexing below; a failed QCOMPARE leaves the slot, so cities[0] is
        // not reached on an empty list.
        QCOMPARE(country.cities.size(), 1);
        const LocationServer &server = country.cities[0].servers.at(0);
        QCOMPARE(server.host, u"127.0.0.1:4001"_qs);
        QCOMPARE(server.score, 77);
        QVERIFY(server.trafficLogEnabled);
    }

    void otherDefaults()
    {
        const UsageReport usage = UsageReport::fromJson({});
        QCOMPARE(usage.period, u"7d"_qs);
        // A missing quota is -1, which keeps it distinct from a quota that is used up at 0.
        QCOMPARE(usage.quotaRemaining, -1);
        QVERIFY(usage.series.isEmpty());

        const SubscriptionInfo subscription = SubscriptionInfo::fromJson(
            object(R"({"id":"s","start_at":"2024-05-01T10:00:00Z","end_at":"2024-06-01T10:00:00Z"})"));
        QCOMPARE(subscription.status, u"unknown"_qs);
        QCOMPARE(subscription.cycleMonths, 1);
        QVERIFY(!subscription.cancelledAt);

        const UsageByNode row = UsageByNode::fromJson(object(R"({"bytes_up":1e15,"bytes_down":1e300})"));
        // 1e15 lies below 2^53, so the double holds it exactly and the integer must match to the
        // last digit.
        QCOMPARE(row.bytesUp, 1'000'000'000'000'000LL);
        // 1e300 is far beyond qint64 and must be clamped to the maximum, since converting such a
        // double directly is undefined behaviour in C++.
        QCOMPARE(row.bytesDown, std::numeric_limits<qint64>::max());
    }

    // With "Z" or an offset the moment is in UTC; without, it is a local time.
    void dateTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");
        QTest::newRow("utc") << u"2024-05-01T10:00:00Z"_qs << utc(2024, 5, 1, 10, 0, 0);
        QTest::newRow("offset") << u"2024-05-01T12:00:00+02:00"_qs << utc(2024, 5, 1, 10, 0, 0);
        // QDateTime keeps milliseconds, so the six digits 250000 become 250 ms.
        QTest::newRow("microseconds")
            << u"2024-05-01T10:00:00.250000Z"_qs << utc(2024, 5, 1, 10, 0, 0).addMSecs(250);
        QTest::newRow("local") << u"2024-05-01T10:00:00"_qs
                               << QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::LocalTime);
    }

    void dateTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        // The same text goes into expires_at only because the record does not decode without it.
        const DeviceSession session = DeviceSession::fromJson(
            QJsonObject { { u"id"_qs, u"s"_qs }, { u"created_at"_qs, text }, { u"expires_at"_qs, text } });
        QCOMPARE(session.createdAt, moment);
        // Comparing two QDateTime values compares moments only. On a machine set to UTC, a local
        // time and a UTC time would be equal, so the kind of time is checked separately.
        QCOMPARE(session.createdAt.timeSpec(), moment.timeSpec());
    }

    void referrals()
    {
        const ReferralsInfo info = ReferralsInfo::fromJson(object(
            R"({"referral_code":"R1","invited":[7,{"email":"a@b","created_at":"soon","reward_amount":3.2,
                "email_verified":true},{"email":"c@d","created_at":"2024-05-01T10:00:00Z"}],"invited_count":2})"));
        QCOMPARE(info.referralCode, u"R1"_qs);
        // Three entries go in and two come out: the bare 7 is skipped, so the indexes below refer
        // to the two objects.
        QCOMPARE(info.invited.size(), 2);
        QCOMPARE(info.invited[0].email, u"a@b"_qs);
        // Text that is no date leaves a referred user's creation time empty and keeps the user,
        // while a number there fails the whole reply, as the decoding rows show.
        QVERIFY(!info.invited[0].createdAt);
        QCOMPARE(info.invited[0].rewardAmount, 3);
        QCOMPARE(info.invited[1].createdAt, utc(2024, 5, 1, 10, 0, 0));
        QCOMPARE(info.invitedCount, 2);
    }

    // The account's tunnel configuration: which shapes decode, what a sound one holds, and the
    // stored text that gives none instead of failing.
    void accountConfig_data()
    {
        QTest::addColumn<QByteArray>("json");
        // When decodes is false, the credentials and policy columns are not compared, because
        // accountConfig() returns before reaching them.
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("credentials");
        QTest::addColumn<bool>("policy");
        // An object without policy members still gives a policy, while credentials stay empty
        // until a tunnel supplies them.
        QTest::newRow("empty object") << QByteArray("{}") << true << false << true;
        QTest::newRow("null members")
            << QByteArray(R"({"tunnel":null,"nodes":null,"policy_overlay":null})") << true << false << true;
        // A tunnel with only one of its two parts counts as no credentials and is not an error.
        // Members of the wrong type, in the rows below, are.
        QTest::newRow("psk missing") << QByteArray(R"({"tunnel":{"user_id":"u"}})") << true << false << true;
        QTest::newRow("tunnel is text") << QByteArray(R"({"tunnel":"u:k"})") << false << false << false;
        QTest::newRow("user id is a number")
            << QByteArray(R"({"tunnel":{"user_id":1,"psk":"k"}})") << false << false << false;
        QTest::newRow("nodes is an object")
            << QByteArray(R"({"nodes":{"host":"h:1"}})") << false << false << false;
        QTest::newRow("a node is text") << QByteArray(R"({"nodes":["h:1"]})") << false << false << false;
        QTest::newRow("hostname is a number")
            << QByteArray(R"({"nodes":[{"host":"h:1","hostname":5}]})") << false << false << false;
        QTest::newRow("listen address is an array")
            << QByteArray(R"({"nodes":[{"listen_addr":["h:1"]}]})") << false << false << false;
        // The policy members are the engine's business: of the wrong type they are left out only.
        QTest::newRow("switch is text")
            << QByteArray(R"({"policy_disabled":"yes"})") << true << false << false;
        // An overlay that is null keeps the policy, as in the "null members" row, but one that is
        // an object instead of an array drops it.
        QTest::newRow("overlay is an object")
            << QByteArray(R"({"policy_overlay":{}})") << true << false << false;
        QTest::newRow("sound") << QByteArray(R"({"tunnel":{"user_id":"u","psk":"k"},"nodes":[{"host":"h:1"}],
            "policy_disabled":true,"policy_overlay":[{"type":"domain_suffix","value":"a.b","action":"block"}]})")
                               << true << true << true;
    }

    void accountConfig()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(bool, credentials);
        QFETCH(bool, policy);
        const QJsonObject input = QJsonDocument::fromJson(json).object();
        // Both paths get the same JSON, so the one decodes column settles whether fromText gives a
        // value and whether fromJson throws.
        const std::optional<AccountConfig> stored = AccountConfig::fromText(QString::fromUtf8(json));
        QCOMPARE(stored.has_value(), decodes);
        if (!decodes) {
            QVERIFY_THROWS_EXCEPTION(FormatError, AccountConfig::fromJson(input));
            return;
        }
        const AccountConfig config = AccountConfig::fromJson(input);
        QCOMPARE(config.tunnel.has_value(), credentials);
        QCOMPARE(config.policy.has_value(), policy);
        // The stored form is the object as it came.
        QCOMPARE(QJsonDocument::fromJson(config.toText().toUtf8()).object(), input);
        // Objects are compared, not text, so key order and spacing do not matter, and members the
        // record does not model would still have to be kept.
        QCOMPARE(stored->json, input);
    }

    void accountConfigValues()
    {
        const AccountConfig config
            = AccountConfig::fromJson(object(R"({"tunnel":{"user_id":"u-1","psk":"k-1"},
            "nodes":[{"host":"","address":"a:2","hostname":"edge.example"},{"listen_addr":"l:3"}],
            "issued_at":1772366400,"expires_at":"2026-03-02T10:00:00Z","policy_disabled":true,
            "policy_overlay":[{"type":"domain_suffix","value":"bank.example","action":"bypass"}]})"));
        QCOMPARE(config.tunnel->userId, u"u-1"_qs);
        QCOMPARE(config.tunnel->psk, u"k-1"_qs);
        QCOMPARE(config.nodes.size(), 2);
        // An empty host stays an empty string and is not turned into "absent"; the second node,
        // which has no host at all, gives nullopt. Code choosing between host, address and
        // listenAddr can tell the two apart.
        QCOMPARE(config.nodes[0].host, u""_qs);
        QCOMPARE(config.nodes[0].address, u"a:2"_qs);
        QCOMPARE(config.nodes[0].listenAddr, std::nullopt);
        QCOMPARE(config.nodes[0].hostname, u"edge.example"_qs);
        QCOMPARE(config.nodes[1].host, std::nullopt);
        QCOMPARE(config.nodes[1].listenAddr, u"l:3"_qs);
        // The issue and expiry values are kept as raw JSON, number or text alike, without being
        // read as dates.
        QCOMPARE(config.issuedAt, QJsonValue(1772366400));
        QCOMPARE(config.expiresAt, QJsonValue(u"2026-03-02T10:00:00Z"_qs));
        QVERIFY(config.policy->disabled);
        QCOMPARE(config.policy->overlay.size(), 1);
        // Broken JSON, an array at the top level and empty text all give an empty optional, so a
        // caller reading stored text needs no exception handling for them.
        QVERIFY(!AccountConfig::fromText(u"not json"_qs));
        QVERIFY(!AccountConfig::fromText(u"[1,2]"_qs));
        QVERIFY(!AccountConfig::fromText(QString()));
    }

    // Unix seconds name the same moment in every time zone.
    void qrStartExpiry()
    {
        const qint64 t = 1'700'000'000;
        const QByteArray savedZone = qgetenv("TZ");
        // This zone is 14 hours ahead of UTC, so an expiry taken as local time would be far off
        // and could not pass by luck on a machine set to UTC.
        qputenv("TZ", "Pacific/Kiritimati");
        const QrLoginStart start = QrLoginStart::fromJson(QJsonObject {
            { u"nonce"_qs, u"n"_qs }, { u"expires_at"_qs, double(t) }, { u"ttl_seconds"_qs, 120 } });
        // Has to precede the comparisons: a failed QCOMPARE returns from the slot at once, and the
        // changed zone would stay in force for the rest of the process.
        qputenv("TZ", savedZone);
        QCOMPARE(start.nonce, u"n"_qs);
        QCOMPARE(start.expiresAt.timeSpec(), Qt::UTC);
        // 1,700,000,000 seconds are 19,675 whole days, which reach 14 November 2023, plus 80,000
        // seconds, which are 22 h 13 min 20 s.
        QCOMPARE(start.expiresAt, utc(2023, 11, 14, 22, 13, 20));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a source file, and it must follow the class definition.
QTEST_GUILESS_MAIN(TestAccountRecords)
#include "tst_account_records.moc"
