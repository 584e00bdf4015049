#include "account/account_records.h"

#include "core/errors.h"
#include "core/json_fields.h"
#include "core/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvi {

namespace {

// Any JSON number, its fraction dropped; numbers beyond the 64-bit range are held at its ends.
qint64 integerFromNumber(const JsonFields &fields, QStringView key, qint64 fallback)
{
    // Returned here and not passed to number(), so the fallback never takes a detour through a
    // double.
    if (!fields.has(key)) {
        return fallback;
    }
    // Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2.
    const double value = std::trunc(fields.number(key, 0));
    // The literal is 2^63 as a double. The largest qint64, 2^63 - 1, has no double of its own, so
    // the test must be >=: converting 2^63 itself would already be undefined behaviour.
    if (value >= 9.2233720368547758e18) {
        return std::numeric_limits<qint64>::max();
    }
    if (value <= -9.2233720368547758e18) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(value);
}

// Shared by the required and the optional readers, so a text that is present but does not parse
// fails the decode in both. The key goes along only to name the member in the exception.
QDateTime dateTimeOf(QStringView key, const QString &text)
{
    const QDateTime moment = parseDateTime(text);
    if (!moment.isValid()) {
        throw FormatError(QStringLiteral("\"%1\" is not a date-time: \"%2\"").arg(key.toString(), text));
    }
    return moment;
}

QDateTime requiredDateTime(const JsonFields &fields, QStringView key)
{
    return dateTimeOf(key, fields.requiredText(key));
}

// None stands for a missing member only. A text that is there but malformed still throws, so
// callers can't mistake bad data for "never happened".
std::optional<QDateTime> optionalDateTime(const JsonFields &fields, QStringView key)
{
    const std::optional<QString> text = fields.optionalText(key);
    if (!text) {
        return std::nullopt;
    }
    return dateTimeOf(key, *text);
}

// A text member that is checked as a date-time only when it is not empty.
void checkDateTimeUnlessEmpty(const JsonFields &fields, QStringView key)
{
    const QString text = fields.text(key);
    if (!text.isEmpty()) {
        dateTimeOf(key, text);
    }
}

// Members that nothing reads: only their type is checked.
void checkText(const JsonFields &fields, QStringView key)
{
    fields.optionalText(key);
}

void checkNumber(const JsonFields &fields, QStringView key)
{
    fields.number(key, 0);
}

} // namespace

QDateTime parseDateTime(const QString &text)
{
    QDateTime moment = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    // Only texts with "Z" or an offset are converted: "2024-05-01T12:00:00+02:00" becomes 10:00
    // UTC. A text without either keeps its local time specification, and the invalid result of a
    // failed parse is returned as it is.
    if (moment.isValid() && moment.timeSpec() != Qt::LocalTime) {
        moment = moment.toUTC();
    }
    return moment;
}

Session Session::fromJson(const QJsonObject &json, const Clock &clock)
{
    const JsonFields fields(json);
    Session session;
    session.accessToken = fields.requiredText(u"access_token");
    session.refreshToken = fields.requiredText(u"refresh_token");
    // A lifetime that is missing or not a number counts as the usual 15 minutes.
    qint64 seconds = 900;
    // Read from the raw object because a number read through JsonFields fails on a wrong type,
    // while here a text such as "3600" has to fall back to 900 seconds.
    const QJsonValue expiresIn = json.value(u"expires_in");
    if (expiresIn.isDouble() && std::isfinite(expiresIn.toDouble())) {
        // Fractions are dropped, so 3599.9 counts as 3599. Negative values are kept and give an
        // expiry that has already passed.
        seconds = integerFromNumber(fields, u"expires_in", 900);
        // Held within a century, so the expiry stays a valid moment.
        seconds = std::clamp<qint64>(seconds, -3'155'760'000, 3'155'760'000);
    }
    session.expiresAt = clock.now().addSecs(seconds);
    return session;
}

// Only the account id is required. A profile without the other members still decodes, with "free"
// as its plan and zero devices.
MeResponse MeResponse::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    MeResponse me;
    me.accountId = fields.requiredText(u"account_id");
    me.accountNumber = fields.text(u"account_number");
    me.hasPassphrase = fields.boolean(u"has_passphrase", false);
    me.hasPassword = fields.boolean(u"has_password", false);
    me.oauthProvider = fields.text(u"oauth_provider");
    me.email = fields.text(u"email");
    me.plan = fields.text(u"plan", QStringLiteral("free"));
    me.emailVerified = fields.boolean(u"email_verified", false);
    me.deviceCount = fields.integer(u"device_count", 0);
    return me;
}

QString MeResponse::toCacheText() const
{
    const OrderedJsonObject cache { { QStringLiteral("account_id"), accountId },
                                    { QStringLiteral("email"), email },
                                    { QStringLiteral("plan"), plan },
                                    { QStringLiteral("email_verified"), emailVerified },
                                    { QStringLiteral("device_count"), deviceCount } };
    return QString::fromUtf8(cache.toJson());
}

std::optional<MeResponse> MeResponse::fromCacheText(const QString &text)
{
    const std::optional<QJsonObject> object = jsonObjectOf(text);
    if (!object) {
        return std::nullopt;
    }
    try {
        return fromJson(*object);
    } catch (...) {
        return std::nullopt;
    }
}

LocationServer LocationServer::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    LocationServer server;
    server.id = fields.text(u"id");
    server.host = fields.text(u"host");
    server.hostname = fields.text(u"hostname");
    server.score = integerFromNumber(fields, u"score", 0);
    server.jurisdiction = fields.text(u"jurisdiction");
    server.trafficLogEnabled = fields.boolean(u"traffic_log_enabled", false);
    checkNumber(fields, u"traffic_log_retention_days");
    return server;
}

LocationCity LocationCity::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    LocationCity city;
    city.name = fields.text(u"name");
    // One server that fails to decode fails its city, and through the country's list of cities the
    // whole catalogue.
    city.servers = decodeObjectList<LocationServer>(fields.object(), u"servers");
    checkNumber(fields, u"node_count");
    checkNumber(fields, u"best_score");
    checkText(fields, u"traffic_log_status");
    checkNumber(fields, u"traffic_log_max_retention_days");
    return city;
}

LocationCountry LocationCountry::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    LocationCountry country;
    country.code = fields.text(u"code");
    country.nodeCount = integerFromNumber(fields, u"node_count", 0);
    country.bestScore = integerFromNumber(fields, u"best_score", 0);
    country.cities = decodeObjectList<LocationCity>(fields.object(), u"cities");
    checkText(fields, u"region");
    checkText(fields, u"traffic_log_status");
    checkNumber(fields, u"traffic_log_max_retention_days");
    return country;
}

TunnelDevice TunnelDevice::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    TunnelDevice device;
    device.id = fields.requiredText(u"id");
    device.name = fields.text(u"name");
    device.lastSeen = requiredDateTime(fields, u"last_seen");
    // The value is dropped, but the call still matters: a device without a valid creation time
    // fails the whole list.
    requiredDateTime(fields, u"created_at");
    return device;
}

DeviceSession DeviceSession::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    DeviceSession session;
    session.id = fields.requiredText(u"id");
    session.deviceLabel = fields.text(u"device_label");
    session.ipAddress = fields.text(u"ip_address");
    session.userAgent = fields.text(u"user_agent");
    session.createdAt = requiredDateTime(fields, u"created_at");
    // Stays none for a session that has no such member, whereas the creation and expiry times are
    // required.
    session.lastUsedAt = optionalDateTime(fields, u"last_used_at");
    session.current = fields.boolean(u"current", false);
    requiredDateTime(fields, u"expires_at");
    return session;
}

UsagePoint UsagePoint::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    UsagePoint point;
    point.bytes = integerFromNumber(fields, u"bytes", 0);
    point.at = requiredDateTime(fields, u"ts");
    return point;
}

UsageReport UsageReport::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    UsageReport report;
    report.period = fields.text(u"period", QStringLiteral("7d"));
    report.totalBytes = integerFromNumber(fields, u"total_bytes", 0);
    // The fallback differs from 0 on purpose: 0 is a quota that is used up, -1 is what a reply
    // without the member yields.
    report.quotaRemaining = integerFromNumber(fields, u"quota_remaining", -1);
    report.plan = fields.text(u"plan");
    report.series = decodeObjectList<UsagePoint>(fields.object(), u"series");
    return report;
}

UsageByNode UsageByNode::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    UsageByNode row;
    row.nodeId = fields.text(u"node_id");
    row.hostname = fields.text(u"hostname");
    row.region = fields.text(u"region");
    row.bytesUp = integerFromNumber(fields, u"bytes_up", 0);
    row.bytesDown = integerFromNumber(fields, u"bytes_down", 0);
    checkNumber(fields, u"connections");
    // An empty text passes here, unlike in the required date-times, but any other text has to
    // parse.
    checkDateTimeUnlessEmpty(fields, u"last_seen");
    return row;
}

PaymentRecord PaymentRecord::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    PaymentRecord payment;
    payment.provider = fields.text(u"provider");
    payment.amountCents = integerFromNumber(fields, u"amount_cents", 0);
    payment.currency = fields.text(u"currency");
    payment.status = fields.text(u"status");
    payment.createdAt = requiredDateTime(fields, u"created_at");
    // Required although the record has no place for it; a payment without an id is treated as a
    // malformed reply.
    fields.requiredText(u"id");
    checkText(fields, u"subscription_id");
    return payment;
}

SubscriptionInfo SubscriptionInfo::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    SubscriptionInfo subscription;
    subscription.planCode = fields.text(u"plan_code");
    // The fallback is not among the statuses that subscriptionRank() in the account service knows,
    // so a subscription without a status sorts behind those with a known one.
    subscription.status = fields.text(u"status", QStringLiteral("unknown"));
    subscription.startAt = requiredDateTime(fields, u"start_at");
    subscription.endAt = requiredDateTime(fields, u"end_at");
    subscription.autoRenew = fields.boolean(u"auto_renew", false);
    subscription.cycleMonths = integerFromNumber(fields, u"cycle_months", 1);
    subscription.cancelledAt = optionalDateTime(fields, u"cancelled_at");
    fields.requiredText(u"id");
    checkText(fields, u"provider");
    return subscription;
}

PromoRedemption PromoRedemption::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    PromoRedemption redemption;
    redemption.benefitDays = integerFromNumber(fields, u"benefit_days", 0);
    checkText(fields, u"plan");
    checkDateTimeUnlessEmpty(fields, u"benefit_expires_at");
    return redemption;
}

ReferredUser ReferredUser::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    ReferredUser user;
    user.email = fields.text(u"email");
    // More lenient than optionalDateTime(): a text that does not parse leaves the field none and
    // the rest of the user is kept. A member of the wrong JSON type still throws.
    if (const std::optional<QString> created = fields.optionalText(u"created_at")) {
        const QDateTime moment = parseDateTime(*created);
        if (moment.isValid()) {
            user.createdAt = moment;
        }
    }
    user.rewardStatus = fields.text(u"reward_status");
    user.rewardAmount = integerFromNumber(fields, u"reward_amount", 0);
    fields.boolean(u"email_verified", false);
    return user;
}

ReferralsInfo ReferralsInfo::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    ReferralsInfo info;
    info.referralCode = fields.text(u"referral_code");
    // Written out because decodeObjectList() would throw on an element that is not an object. An
    // element that is an object but fails to decode still fails the whole reply.
    for (const QJsonValue &element : fields.arrayValue(u"invited")) {
        if (element.isObject()) {
            info.invited.append(ReferredUser::fromJson(element.toObject()));
        }
    }
    // Taken from its own member and not from the list, so it can differ from the list's size, for
    // instance when elements were skipped.
    info.invitedCount = integerFromNumber(fields, u"invited_count", 0);
    info.pendingRewards = integerFromNumber(fields, u"pending_rewards", 0);
    info.grantedRewards = integerFromNumber(fields, u"granted_rewards", 0);
    return info;
}

QrLoginStart QrLoginStart::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    QrLoginStart start;
    start.nonce = fields.requiredText(u"nonce");
    // Checked beforehand because integerFromNumber() would hand back its fallback of 0 for a
    // missing member, which is a valid moment in 1970.
    if (!fields.has(u"expires_at")) {
        throw FormatError(QStringLiteral("\"expires_at\" is required"));
    }
    start.expiresAt = QDateTime::fromSecsSinceEpoch(integerFromNumber(fields, u"expires_at", 0), Qt::UTC);
    if (!start.expiresAt.isValid()) {
        throw FormatError(QStringLiteral("\"expires_at\" is not a moment"));
    }
    checkNumber(fields, u"ttl_seconds");
    if (fields.has(u"ttl_seconds")) {
        // A negative lifetime is treated like a missing one and leaves the field none; 0 is kept,
        // and 90.7 becomes 90. The type was checked just before, so a text has already thrown.
        const qint64 ttl = integerFromNumber(fields, u"ttl_seconds", -1);
        if (ttl >= 0) {
            start.ttlSeconds = ttl;
        }
    }
    return start;
}

AccountConfig AccountConfig::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    AccountConfig config;
    config.json = json;
    if (fields.has(u"tunnel")) {
        const JsonFields credentials(fields.objectValue(u"tunnel"));
        // Both texts are read before either is tested, so a wrong type in one throws even when the
        // other is missing. If just one is present, the credentials stay none and the
        // configuration still decodes.
        const std::optional<QString> userId = credentials.optionalText(u"user_id");
        const std::optional<QString> psk = credentials.optionalText(u"psk");
        if (userId && psk) {
            config.tunnel = Credentials { *userId, *psk };
        }
    }
    for (const QJsonValue &element : fields.arrayValue(u"nodes")) {
        if (!element.isObject()) {
            throw FormatError(QStringLiteral("\"nodes\" should hold only objects"));
        }
        const JsonFields node(element.toObject());
        config.nodes.append(Node { node.optionalText(u"host"), node.optionalText(u"address"),
                                   node.optionalText(u"listen_addr"), node.optionalText(u"hostname") });
    }
    config.issuedAt = json.value(u"issued_at");
    config.expiresAt = json.value(u"expires_at");

    const QJsonValue disabled = json.value(u"policy_disabled");
    const QJsonValue overlay = json.value(u"policy_overlay");
    // Missing and wrongly typed are kept apart. With both members missing the policy is set, to
    // false and an empty list; with "policy_disabled" given as the text "true" it stays none, even
    // if the overlay is a proper array.
    const bool disabledMissing = disabled.isUndefined() || disabled.isNull();
    const bool overlayMissing = overlay.isUndefined() || overlay.isNull();
    if ((disabledMissing || disabled.isBool()) && (overlayMissing || overlay.isArray())) {
        config.policy = Policy { disabled.toBool(false), overlay.toArray() };
    }
    return config;
}

std::optional<AccountConfig> AccountConfig::fromText(const QString &text)
{
    const std::optional<QJsonObject> object = jsonObjectOf(text);
    if (!object) {
        return std::nullopt;
    }
    try {
        return fromJson(*object);
    } catch (const FormatError &) {
        return std::nullopt;
    }
}

// Written from the kept object and not from the decoded fields, so members this class does not
// know survive storing. In turn, a change made to `nodes` or `tunnel` after decoding does not show
// up in the text.
QString AccountConfig::toText() const
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

} // namespace quorvi
