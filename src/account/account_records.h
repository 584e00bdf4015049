#pragma once

#include "core/clock.h"
#include "core/errors.h"
#include "core/json_fields.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The records the account service answers with. Each is decoded from one JSON object by fromJson(),
// which throws FormatError when a required member is missing (absent or null) or any member has
// the wrong JSON type, so that the whole reply fails. "Integer from number" members take any JSON
// number and drop its fraction; date-time members are ISO 8601 texts, a moment in UTC when they
// carry "Z" or an offset and a local time otherwise. Members that nothing uses are still
// type-checked (and parsed, for date-times).

namespace quorvi {

// The token pair of a signed-in account.
struct Session
{
    QString accessToken;
    QString refreshToken;
    // The decoding moment plus the whole seconds of "expires_in" (900 when it is missing or not a
    // number).
    QDateTime expiresAt;

    static Session fromJson(const QJsonObject &json, const Clock &clock = Clock::system());
};

// The account profile.
struct MeResponse
{
    QString accountId;
    QString accountNumber;
    bool hasPassphrase = false;
    bool hasPassword = false;
    QString oauthProvider;
    QString email;
    QString plan = QStringLiteral("free");
    bool emailVerified = false;
    qint64 deviceCount = 0;

    static MeResponse fromJson(const QJsonObject &json);
    // The copy kept between runs: "account_id", "email", "plan", "email_verified" and
    // "device_count", in this order, as compact JSON.
    QString toCacheText() const;
    // A kept copy; none when it does not decode.
    static std::optional<MeResponse> fromCacheText(const QString &text);
};

struct LocationServer
{
    QString id;
    QString host; // address with port, what a tunnel configuration names as its server
    QString hostname; // name for TLS
    qint64 score = 0;
    QString jurisdiction;
    bool trafficLogEnabled = false;

    static LocationServer fromJson(const QJsonObject &json);
};

struct LocationCity
{
    QString name;
    QList<LocationServer> servers;

    static LocationCity fromJson(const QJsonObject &json);
};

// One country of the location catalogue.
struct LocationCountry
{
    QString code;
    qint64 nodeCount = 0;
    qint64 bestScore = 0;
    QList<LocationCity> cities;

    static LocationCountry fromJson(const QJsonObject &json);
};

// A device that has connected through the tunnel.
struct TunnelDevice
{
    QString id;
    QString name;
    QDateTime lastSeen;

    static TunnelDevice fromJson(const QJsonObject &json);
};

// One sign-in of the account.
struct DeviceSession
{
    QString id;
    QString deviceLabel;
    QString ipAddress;
    QString userAgent;
    QDateTime createdAt;
    std::optional<QDateTime> lastUsedAt;
    bool current = false; // "current": the session of the client that asked (false when missing)

    static DeviceSession fromJson(const QJsonObject &json);
};

struct UsagePoint
{
    qint64 bytes = 0;
    QDateTime at; // the start of the point's day (or hour)

    static UsagePoint fromJson(const QJsonObject &json);
};

// Traffic of the account over a period.
struct UsageReport
{
    QString period = QStringLiteral("7d");
    qint64 totalBytes = 0;
    qint64 quotaRemaining = -1; // -1: no quota
    QString plan;
    QList<UsagePoint> series; // oldest first

    static UsageReport fromJson(const QJsonObject &json);
};

// Traffic of the account through one node.
struct UsageByNode
{
    QString nodeId;
    QString hostname;
    QString region;
    qint64 bytesUp = 0;
    qint64 bytesDown = 0;

    static UsageByNode fromJson(const QJsonObject &json);
};

struct PaymentRecord
{
    QString provider;
    qint64 amountCents = 0;
    QString currency;
    QString status;
    QDateTime createdAt;

    static PaymentRecord fromJson(const QJsonObject &json);
};

struct SubscriptionInfo
{
    QString planCode;
    QString status
        = QStringLiteral("unknown"); // "active", "trialing", "past_due", "cancelled", "expired", ...
    QDateTime startAt;
    QDateTime endAt;
    bool autoRenew = false;
    qint64 cycleMonths = 1;
    std::optional<QDateTime> cancelledAt;

    static SubscriptionInfo fromJson(const QJsonObject &json);
};

struct PromoRedemption
{
    qint64 benefitDays = 0;

    static PromoRedemption fromJson(const QJsonObject &json);
};

struct ReferredUser
{
    QString email;
    std::optional<QDateTime> createdAt; // none also when the text does not parse
    QString rewardStatus;
    qint64 rewardAmount = 0;

    static ReferredUser fromJson(const QJsonObject &json);
};

struct ReferralsInfo
{
    QString referralCode;
    QList<ReferredUser> invited; // elements of "invited" that are not objects are skipped
    qint64 invitedCount = 0;
    qint64 pendingRewards = 0;
    qint64 grantedRewards = 0;

    static ReferralsInfo fromJson(const QJsonObject &json);
};

// The answer to starting a QR sign-in.
struct QrLoginStart
{
    QString nonce;
    QDateTime expiresAt; // from Unix seconds, in UTC
    // How long the nonce lives from the answer on, when the service says; a countdown on this
    // device runs on it, so that a clock set differently from the service's does not end it early.
    std::optional<qint64> ttlSeconds;

    static QrLoginStart fromJson(const QJsonObject &json);
};

// The account's tunnel configuration ("GET /v1/me/config"): the tunnel credentials, the nodes, the
// moments it was issued and expires, and the account's traffic-policy switch and personal rules.
// The object as the service sent it is kept too: it is what the secure store caches.
struct AccountConfig
{
    struct Credentials
    {
        QString userId;
        QString psk;
    };

    // One node; each member is none when absent or null.
    struct Node
    {
        std::optional<QString> host;
        std::optional<QString> address;
        std::optional<QString> listenAddr;
        std::optional<QString> hostname; // name for TLS
    };

    // The account's traffic-policy switch and personal domain rules for the engine.
    struct Policy
    {
        bool disabled = false; // "policy_disabled", false when missing
        QJsonArray overlay; // "policy_overlay", empty when missing
    };

    // None when "tunnel" is missing or lacks "user_id" or "psk".
    std::optional<Credentials> tunnel;
    QList<Node> nodes;
    // Any JSON value (undefined when absent); compared by their text form.
    QJsonValue issuedAt;
    QJsonValue expiresAt;
    // None when "policy_disabled" or "policy_overlay" has the wrong type: the engine then keeps
    // the rules it has.
    std::optional<Policy> policy;
    // The object as it was decoded.
    QJsonObject json;

    // Throws FormatError when "tunnel" is not an object, "user_id" or "psk" is not a text, "nodes"
    // is not an array of objects, or a node's "host", "address", "listen_addr" or "hostname" is
    // not a text.
    static AccountConfig fromJson(const QJsonObject &json);
    // The stored form (the cached JSON text): none when it is not a JSON object or does not decode.
    static std::optional<AccountConfig> fromText(const QString &text);
    // The compact JSON text of `json`.
    QString toText() const;
};

// An ISO 8601 date-time text: with "Z" or an offset a moment in UTC, without one a local time.
// Invalid when the text does not parse.
QDateTime parseDateTime(const QString &text);

// The array under `key` (absent or null: empty), each element decoded with T::fromJson; an element
// that is not an object fails the whole decode.
template <typename T> QList<T> decodeObjectList(const QJsonObject &object, QStringView key)
{
    const QJsonArray array = JsonFields(object).arrayValue(key);
    QList<T> out;
    out.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isObject()) {
            throw FormatError(QStringLiteral("\"%1\" should hold only objects").arg(key.toString()));
        }
        out.append(T::fromJson(element.toObject()));
    }
    return out;
}

} // namespace quorvi
