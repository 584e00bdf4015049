/*
 * Turns account operations into HTTP calls and their replies into records or exceptions. Methods
 * build a JSON body or an encoded path, send it through request(), and then usually check the
 * reply in a fixed order: statuses with a name of their own, ensureOk() for the rest, objectOf()
 * and a record's decoder last. ensureOk() has to come after the named statuses, because it turns
 * whatever is left outside 200 to 299 into a generic ApiException. Access and refresh tokens are
 * passed in by the caller for each call and are not stored here. The methods are coroutines, so
 * they resume after the reply and still use the service object then.
 */
#include "account/account_service.h"

#include "account/account_errors.h"
#include "account/host_platform.h"
#include "core/errors.h"
#include "core/json_fields.h"

#include <QJsonDocument>
#include <QNetworkRequest>

#include <algorithm>
#include <initializer_list>

namespace quorvi {

namespace {

// One row of a call's status table: a reply with this status is reported under this code. The
// tables are written per call because one status means different things to different calls: 409 is
// "email_taken" when attaching an email and "last_auth_method" when detaching it.
struct MappedStatus
{
    int status;
    // Becomes the exception's text through fromLatin1(), so it has to stay within Latin-1.
    const char *code;
};

// One value as a query component or a single path segment: everything but the unreserved
// characters percent-encoded, so that "/", "?", "&", "+" and "#" keep no meaning of their own.
QString encoded(const QString &value)
{
    // The text is encoded as UTF-8 first, so "a b/é" becomes "a%20b%2F%C3%A9". The result is pure
    // ASCII, which makes fromLatin1() lossless.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// An error reply's body as quoted in exception texts (and so in the log): its first bytes only.
QString quotedBody(const QByteArray &body)
{
    // A body of exactly maxQuotedBody bytes is still quoted whole, without the ellipsis. Past this
    // check the body is longer than the limit, so reading the byte at index `end` below stays in
    // range.
    if (body.size() <= ApiException::maxQuotedBody) {
        return QString::fromUtf8(body);
    }
    // Cut on a character boundary: drop a trailing partial UTF-8 sequence.
    qsizetype end = ApiException::maxQuotedBody;
    // Looks at the first byte that would be cut off: while it is a continuation byte (10xxxxxx),
    // the cut would split a character, so it moves back. If "é" (C3 A9) has its A9 right at the
    // limit, `end` steps back once onto C3, and first(end) leaves out the whole character.
    while (end > 0 && (quint8(body.at(end)) & 0xC0) == 0x80) {
        --end;
    }
    return QString::fromUtf8(body.first(end)) + QChar(0x2026);
}

// Being [[noreturn]], it can end a coroutine that has a result, as in qrPoll(), without a
// co_return after it. The status travels both in the text and as a value of its own, so callers
// need not parse the text.
[[noreturn]] void raiseHttpStatus(const HttpResponse &response)
{
    throw ApiException(QStringLiteral("HTTP %1: %2").arg(response.status).arg(quotedBody(response.body)),
                       response.status);
}

// The service's answer to too many sign-in attempts: 429, with the seconds to wait in
// Retry-After when it names them.
void rejectTooManyAttempts(const HttpResponse &response)
{
    // Other statuses return normally, so that the caller's later checks decide about them.
    if (response.status != 429) {
        return;
    }
    // -1 stands for "no wait known": the header is missing, is not a whole number (an HTTP date,
    // for example) or is negative. "30" gives 30, and "0" is kept as 0, a wait that was named.
    bool ok = false;
    const int seconds = response.header("Retry-After").trimmed().toInt(&ok);
    throw AuthException(QStringLiteral("too_many_attempts"), 429, ok && seconds >= 0 ? seconds : -1);
}

// Redirects and 304 count as failures here as well, so a call that gives such a status a meaning
// has to handle it beforehand, as getConfig() does.
void ensureOk(const HttpResponse &response)
{
    if (response.status < 200 || response.status > 299) {
        raiseHttpStatus(response);
    }
}

// Throws for the first row whose status matches and returns normally when none does, so ensureOk()
// still has to follow. The exception's text is the bare code, without the reply's body. It serves
// the sign-in calls and refresh(), whose callers get an AuthException to tell from other failures.
void mapToAuth(const HttpResponse &response, std::initializer_list<MappedStatus> mapped)
{
    for (const MappedStatus &m : mapped) {
        if (response.status == m.status) {
            throw AuthException(QString::fromLatin1(m.code), response.status);
        }
    }
}

// The same lookup as mapToAuth(), but raising ApiException. A caller can tell a mapped failure
// from a generic one by its text: a bare code here, "HTTP 409: ..." from raiseHttpStatus().
void mapToApi(const HttpResponse &response, std::initializer_list<MappedStatus> mapped)
{
    for (const MappedStatus &m : mapped) {
        if (response.status == m.status) {
            throw ApiException(QString::fromLatin1(m.code), response.status);
        }
    }
}

// An empty body fails too, since it is not valid JSON, and so does a top-level array. It is
// therefore called only where a reply object is needed; calls without a result stop at ensureOk()
// and accept a bodiless success.
QJsonObject objectOf(const HttpResponse &response)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        throw FormatError(QStringLiteral("the reply is not a JSON object"));
    }
    return document.object();
}

// Lower ranks are preferred by getSubscription(). The rank is the position in the list, so
// reordering the list changes which subscription is shown.
int subscriptionRank(const QString &status)
{
    static const QStringList order { QStringLiteral("active"), QStringLiteral("trialing"),
                                     QStringLiteral("past_due"), QStringLiteral("cancelled"),
                                     QStringLiteral("expired") };
    const qsizetype rank = order.indexOf(status);
    // A status not in the list, including the record's default "unknown", sorts behind "expired"
    // (rank 4).
    return rank < 0 ? 99 : int(rank);
}

} // namespace

// The switch has no default label, so that compilers can warn when an enumerator is added without
// a text. A value outside the enumerators yields a null string.
QString qrPollStatusText(QrPollStatus status)
{
    switch (status) {
    case QrPollStatus::Pending:
        return QStringLiteral("QrPollStatus.pending");
    case QrPollStatus::Approved:
        return QStringLiteral("QrPollStatus.approved");
    case QrPollStatus::Expired:
        return QStringLiteral("QrPollStatus.expired");
    case QrPollStatus::Rejected:
        return QStringLiteral("QrPollStatus.rejected");
    }
    return {};
}

// A null client is replaced by a UserAgentClient of the service's own, so m_client is set from
// here on. The clock is what session expiry is counted from, which lets a caller supply its own
// time.
AccountService::AccountService(QString baseUrl, std::unique_ptr<UserAgentClient> client, const Clock &clock)
    : m_baseUrl(std::move(baseUrl))
    , m_client(client ? std::move(client) : std::make_unique<UserAgentClient>())
    , m_clock(clock)
{
}

AccountService::~AccountService() = default;

// The parameters are taken by value because the coroutine can suspend: its frame then owns them,
// whereas references to a caller's temporaries could dangle. The reply is handed back whatever its
// status; judging it is left to the caller. An exception from fetch() passes through to whoever
// awaits the call.
QCoro::Task<HttpResponse> AccountService::request(QByteArray method, QString pathAndQuery,
                                                  QString accessToken, QByteArray body, Headers headers,
                                                  QList<std::pair<QByteArray, QByteArray>> extraHeaders)
{
    // The path is simply appended to the base URL, so it has to begin with "/" and have its
    // variable parts already passed through encoded().
    QNetworkRequest request(QUrl(m_baseUrl + pathAndQuery));
    if (headers == Headers::Json) {
        request.setRawHeader("Content-Type", "application/json");
    }
    // An empty token means an anonymous call, as in the sign-in methods: no Authorization header
    // is set at all.
    if (!accessToken.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + accessToken.toUtf8());
    }
    // Set last, so an extra header replaces one of the same name set above.
    for (const auto &[name, value] : extraHeaders) {
        request.setRawHeader(name, value);
    }
    co_return co_await m_client->fetch(std::move(request), std::move(method), std::move(body));
}

// ---------------------------------------------------------------------------------------------
// Sign-in and session

QCoro::Task<Session> AccountService::login(DeviceIdentity identity, QString email, QString language,
                                           QString password)
{
    OrderedJsonObject body { { QStringLiteral("email"), email },
                             { QStringLiteral("password"), password },
                             { QStringLiteral("device_label"), deviceLabelFor(identity.platform) },
                             { QStringLiteral("language"), language } };
    body.append(identity.toJson());
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/auth/login"), {}, body.toJson());
    // Checked ahead of the table because a 429 also carries the wait, which a MappedStatus row has
    // no place for.
    rejectTooManyAttempts(response);
    mapToAuth(response, { { 401, "invalid_credentials" }, { 403, "device_limit_reached" } });
    ensureOk(response);
    // m_clock is read only after the reply has arrived, so "expires_in" counts from the moment of
    // decoding, and the service object has to live until then.
    co_return Session::fromJson(objectOf(response), m_clock);
}

QCoro::Task<Session> AccountService::registerAccount(DeviceIdentity identity, QString email, QString language,
                                                     QString password)
{
    OrderedJsonObject body { { QStringLiteral("email"), email },
                             { QStringLiteral("password"), password },
                             { QStringLiteral("device_label"), deviceLabelFor(identity.platform) },
                             { QStringLiteral("language"), language },
                             { QStringLiteral("referral_code"), QString() } };
    body.append(identity.toJson());
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/auth/register"), {}, body.toJson());
    rejectTooManyAttempts(response);
    // One status covers several input errors, so the reply's text decides: a body that mentions
    // "password" in any letter case gives "weak_password", any other, an empty one included,
    // "invalid_input". It has to run before ensureOk(), which would raise a generic error for 400.
    if (response.status == 400) {
        const bool aboutPassword = QString::fromUtf8(response.body).toLower().contains(u"password");
        throw AuthException(aboutPassword ? QStringLiteral("weak_password") : QStringLiteral("invalid_input"),
                            400);
    }
    mapToAuth(response, { { 409, "email_taken" }, { 403, "device_limit_reached" } });
    ensureOk(response);
    co_return Session::fromJson(objectOf(response), m_clock);
}

QCoro::Task<Session> AccountService::oauthGoogle(DeviceIdentity identity, QString idToken, QString language)
{
    OrderedJsonObject body { { QStringLiteral("id_token"), idToken },
                             { QStringLiteral("device_label"), deviceLabelFor(identity.platform) },
                             { QStringLiteral("language"), language },
                             { QStringLiteral("referral_code"), QString() } };
    body.append(identity.toJson());
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/auth/oauth/google"), {}, body.toJson());
    rejectTooManyAttempts(response);
    // Only this sign-in gives 503 a code of its own, which sets an unavailable Google sign-in
    // apart from rejected credentials.
    mapToAuth(response,
              { { 401, "invalid_credentials" },
                { 403, "device_limit_reached" },
                { 503, "google_signin_unavailable" } });
    ensureOk(response);
    co_return Session::fromJson(objectOf(response), m_clock);
}

// The account number and the passphrase are not the caller's: both come back in the reply, next to
// the session, and are handed on in the result.
QCoro::Task<PassphraseSignupResult> AccountService::passphraseSignup(DeviceIdentity identity,
                                                                     QString language)
{
    OrderedJsonObject body { { QStringLiteral("passphrase"), QString() },
                             { QStringLiteral("device_label"), deviceLabelFor(identity.platform) },
                             { QStringLiteral("language"), language },
                             { QStringLiteral("referral_code"), QString() } };
    body.append(identity.toJson());
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/auth/passphrase/signup"), {}, body.toJson());
    rejectTooManyAttempts(response);
    mapToAuth(response, { { 403, "device_limit_reached" } });
    ensureOk(response);
    const QJsonObject json = objectOf(response);
    const JsonFields fields(json);
    // All three parts are read from the same object. Braced initialisation runs left to right, so
    // a reply without a usable session fails on that first.
    PassphraseSignupResult result { Session::fromJson(json, m_clock), fields.requiredText(u"account_number"),
                                    fields.requiredText(u"passphrase") };
    co_return result;
}

QCoro::Task<Session> AccountService::passphraseLogin(QString accountNumber, DeviceIdentity identity,
                                                     QString language, QString passphrase)
{
    OrderedJsonObject body { { QStringLiteral("account_number"), accountNumber },
                             { QStringLiteral("passphrase"), passphrase },
                             { QStringLiteral("device_label"), deviceLabelFor(identity.platform) },
                             { QStringLiteral("language"), language } };
    body.append(identity.toJson());
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/auth/passphrase/login"), {}, body.toJson());
    rejectTooManyAttempts(response);
    mapToAuth(response, { { 401, "invalid_credentials" }, { 403, "device_limit_reached" } });
    ensureOk(response);
    co_return Session::fromJson(objectOf(response), m_clock);
}

QCoro::Task<Session> AccountService::refresh(QString refreshToken)
{
    const OrderedJsonObject body { { QStringLiteral("refresh_token"), refreshToken } };
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/auth/refresh"), {}, body.toJson());
    // 401 alone becomes "refresh_rejected", so a caller can tell a refused token from a passing
    // failure. Here 429 has no special handling: it ends in ensureOk() as a generic ApiException
    // without a wait.
    mapToAuth(response, { { 401, "refresh_rejected" } });
    ensureOk(response);
    co_return Session::fromJson(objectOf(response), m_clock);
}

// The reply's status is not looked at and exceptions are swallowed, so the task completes normally
// even when the service refuses the token or cannot be reached. A caller learns nothing about the
// outcome.
QCoro::Task<> AccountService::logout(QString refreshToken)
{
    try {
        const OrderedJsonObject body { { QStringLiteral("refresh_token"), refreshToken } };
        co_await request("POST", QStringLiteral("/v1/auth/logout"), {}, body.toJson());
    } catch (...) {
        // Signing out locally does not depend on the service hearing of it.
    }
}

// Starts the sign-in without an access token. The nonce in the answer is what qrPoll() is then
// called with, while a signed-in device passes it to qrApprove(). Failures are ApiException here,
// unlike in the other sign-in calls.
QCoro::Task<QrLoginStart> AccountService::qrStart()
{
    const OrderedJsonObject body { { QStringLiteral("device_label"),
                                     HostPlatform::instance().deviceLabel() } };
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/auth/qr/start"), {}, body.toJson());
    mapToApi(response, { { 429, "qr_start_rate_limited" }, { 404, "qr_not_supported" } });
    ensureOk(response);
    co_return QrLoginStart::fromJson(objectOf(response));
}

// Performs one poll and reports the foreseen outcomes as values instead of exceptions, so a
// polling loop can branch on them. Repeating the call while the result is pending is up to the
// caller.
QCoro::Task<QrLoginPoll> AccountService::qrPoll(QString nonce)
{
    const HttpResponse response
        = co_await request("GET", QStringLiteral("/v1/auth/qr/poll?nonce=") + encoded(nonce));
    // Only exactly 200 carries a session. Another success such as 202 means the approval is still
    // outstanding, and its body is not read.
    if (response.status == 200) {
        co_return QrLoginPoll::approved(Session::fromJson(objectOf(response), m_clock));
    }
    if (response.status > 200 && response.status <= 299) {
        co_return QrLoginPoll::pending();
    }
    // No access token was sent, so 401 is the answer about the nonce, not about an expired
    // session.
    if (response.status == 401) {
        co_return QrLoginPoll::rejected();
    }
    if (response.status == 410) {
        co_return QrLoginPoll::expired();
    }
    raiseHttpStatus(response);
}

// ---------------------------------------------------------------------------------------------
// Authorised operations

QCoro::Task<MeResponse> AccountService::getMe(QString accessToken)
{
    const HttpResponse response = co_await request("GET", QStringLiteral("/v1/me"), accessToken);
    ensureOk(response);
    co_return MeResponse::fromJson(objectOf(response));
}

// Asks for the configuration, optionally narrowed by location and made conditional by an entity
// tag. The result either holds the reply object or, when the known configuration still stands, no
// object and the tag that was sent.
QCoro::Task<ClientConfigBlob> AccountService::getConfig(QString accessToken, ConfigRequest config)
{
    // Holds pointers into `config`, which lives in the coroutine's frame, so they stay valid for
    // the loop below.
    const std::pair<const char *, const std::optional<QString> *> parameters[] = {
        { "country", &config.country },      { "city", &config.city },
        { "server_id", &config.serverId },   { "entry_country", &config.entryCountry },
        { "entry_city", &config.entryCity }, { "entry_server_id", &config.entryServerId },
    };
    QStringList query;
    for (const auto &[name, value] : parameters) {
        // An unset choice and an empty one are treated alike: the parameter is left out. With
        // country "DE" and city "Bad Homburg" the path ends in "?country=DE&city=Bad%20Homburg";
        // with no choice there is no "?" either.
        if (*value && !(*value)->isEmpty()) {
            query.append(QString::fromLatin1(name) + u'=' + encoded(**value));
        }
    }
    QString path = QStringLiteral("/v1/me/config");
    if (!query.isEmpty()) {
        path += u'?' + query.join(u'&');
    }
    QList<std::pair<QByteArray, QByteArray>> extra;
    if (config.etag) {
        extra.append({ QByteArrayLiteral("If-None-Match"), config.etag->toUtf8() });
    }
    const HttpResponse response = co_await request("GET", path, accessToken, {}, Headers::Json, extra);
    // Has to precede ensureOk(), which would raise an error for 304. There is no new object to
    // decode, so the caller goes on with the one it holds under the same tag.
    if (response.status == 304) {
        co_return ClientConfigBlob { std::nullopt, config.etag };
    }
    ensureOk(response);
    ClientConfigBlob blob { objectOf(response), std::nullopt };
    const QByteArray etag = response.header("etag");
    // Tests for null rather than empty, so a header that is present but blank still yields a tag,
    // while without one the tag stays unset.
    if (!etag.isNull()) {
        blob.etag = QString::fromUtf8(etag);
    }
    co_return blob;
}

QCoro::Task<> AccountService::attachEmail(QString accessToken, QString email, QString password)
{
    const OrderedJsonObject body { { QStringLiteral("email"), email },
                                   { QStringLiteral("password"), password } };
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/me/auth/email"), accessToken, body.toJson());
    mapToApi(response, { { 409, "email_taken" } });
    ensureOk(response);
}

QCoro::Task<> AccountService::detachEmail(QString accessToken)
{
    const HttpResponse response
        = co_await request("DELETE", QStringLiteral("/v1/me/auth/email"), accessToken);
    mapToApi(response, { { 409, "last_auth_method" } });
    ensureOk(response);
}

// The request does not choose a passphrase; the text returned is the one named in the reply.
QCoro::Task<QString> AccountService::attachPassphrase(QString accessToken)
{
    const OrderedJsonObject body { { QStringLiteral("passphrase"), QString() } };
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/me/auth/passphrase"), accessToken, body.toJson());
    ensureOk(response);
    co_return JsonFields(objectOf(response)).text(u"passphrase");
}

QCoro::Task<> AccountService::detachPassphrase(QString accessToken)
{
    const HttpResponse response
        = co_await request("DELETE", QStringLiteral("/v1/me/auth/passphrase"), accessToken);
    mapToApi(response, { { 409, "last_auth_method" } });
    ensureOk(response);
}

QCoro::Task<> AccountService::qrApprove(QString accessToken, QString deviceLabel, QString nonce)
{
    const OrderedJsonObject body { { QStringLiteral("nonce"), nonce },
                                   { QStringLiteral("device_label"), deviceLabel } };
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/auth/qr/approve"), accessToken, body.toJson());
    // Separates a nonce that was already used (409) from one that ran out (410), so that the
    // approving device can say which.
    mapToApi(response,
             { { 409, "qr_nonce_used" }, { 410, "qr_nonce_expired" }, { 429, "qr_approve_rate_limited" } });
    ensureOk(response);
}

QCoro::Task<WebHandoff> AccountService::createWebHandoff(QString accessToken)
{
    const OrderedJsonObject body { { QStringLiteral("return_to"), QStringLiteral("/app/billing") } };
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/auth/web-handoff"), accessToken, body.toJson());
    ensureOk(response);
    const QJsonObject json = objectOf(response);
    const JsonFields fields(json);
    const QString text = fields.requiredText(u"handoff_url");
    // Checked by hand because number() takes a fallback, with which a missing member would pass
    // unnoticed.
    if (!fields.has(u"ttl_seconds")) {
        throw FormatError(QStringLiteral("\"ttl_seconds\" is required"));
    }
    // The value is discarded; the call is there for the type check, in line with the records,
    // which check members that nothing uses.
    fields.number(u"ttl_seconds", 0);
    // Strict mode rejects malformed text instead of repairing it. A text such as "/app/billing"
    // parses but has no scheme, so the isRelative() test turns it down: there would be nothing to
    // resolve it against.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) {
        throw FormatError(QStringLiteral("\"handoff_url\" is not an absolute URL"));
    }
    co_return WebHandoff { url };
}

QCoro::Task<QList<TunnelDevice>> AccountService::listDevices(QString accessToken)
{
    const HttpResponse response = co_await request("GET", QStringLiteral("/v1/me/devices"), accessToken);
    ensureOk(response);
    // Strict about the list: a single element that is not an object, or does not decode, fails the
    // whole call instead of shortening the result.
    co_return decodeObjectList<TunnelDevice>(objectOf(response), u"devices");
}

QCoro::Task<> AccountService::deleteDevice(QString accessToken, QString deviceId)
{
    // The id is a path segment of its own: encoded, an id "a/b" stays one segment, "a%2Fb", and
    // cannot address another path.
    const HttpResponse response
        = co_await request("DELETE", QStringLiteral("/v1/me/devices/") + encoded(deviceId), accessToken);
    ensureOk(response);
}

QCoro::Task<QList<DeviceSession>> AccountService::listSessions(QString accessToken)
{
    const HttpResponse response = co_await request("GET", QStringLiteral("/v1/me/sessions"), accessToken);
    ensureOk(response);
    co_return decodeObjectList<DeviceSession>(objectOf(response), u"sessions");
}

QCoro::Task<> AccountService::revokeSession(QString accessToken, QString sessionId)
{
    const HttpResponse response
        = co_await request("DELETE", QStringLiteral("/v1/me/sessions/") + encoded(sessionId), accessToken);
    ensureOk(response);
}

QCoro::Task<ReferralsInfo> AccountService::getReferrals(QString accessToken)
{
    const HttpResponse response = co_await request("GET", QStringLiteral("/v1/me/referrals"), accessToken);
    ensureOk(response);
    co_return ReferralsInfo::fromJson(objectOf(response));
}

// Returns the object undecoded, so checking its members is left to the caller.
QCoro::Task<QJsonObject> AccountService::getPolicy(QString accessToken)
{
    const HttpResponse response = co_await request("GET", QStringLiteral("/v1/me/policy"), accessToken);
    ensureOk(response);
    co_return objectOf(response);
}

// Sends all three members each time; there is no form that sends only the one that changed.
QCoro::Task<> AccountService::updatePolicy(QString accessToken, bool disabled, QJsonArray overlay,
                                           QString overrideProfile)
{
    const OrderedJsonObject body { { QStringLiteral("override_profile"), overrideProfile },
                                   { QStringLiteral("disabled"), disabled },
                                   { QStringLiteral("overlay"), overlay } };
    const HttpResponse response
        = co_await request("PUT", QStringLiteral("/v1/me/policy"), accessToken, body.toJson());
    ensureOk(response);
}

QCoro::Task<UsageReport> AccountService::getUsage(QString accessToken, QString period)
{
    // The period is passed on as given, without a check against known values; the service's reply
    // decides whether it is valid.
    const HttpResponse response
        = co_await request("GET", QStringLiteral("/v1/me/usage?period=") + encoded(period), accessToken);
    ensureOk(response);
    co_return UsageReport::fromJson(objectOf(response));
}

QCoro::Task<QList<UsageByNode>> AccountService::getUsageByNode(QString accessToken, QString period)
{
    const HttpResponse response = co_await request(
        "GET", QStringLiteral("/v1/me/usage/by-node?period=") + encoded(period), accessToken);
    ensureOk(response);
    co_return decodeObjectList<UsageByNode>(objectOf(response), u"rows");
}

QCoro::Task<QList<PaymentRecord>> AccountService::listPayments(QString accessToken)
{
    const HttpResponse response
        = co_await request("GET", QStringLiteral("/v1/me/billing/payments"), accessToken);
    ensureOk(response);
    co_return decodeObjectList<PaymentRecord>(objectOf(response), u"payments");
}

// Picks the one subscription to show out of those the account has; none when the list is empty.
QCoro::Task<std::optional<SubscriptionInfo>> AccountService::getSubscription(QString accessToken)
{
    const HttpResponse response
        = co_await request("GET", QStringLiteral("/v1/me/billing/subscription"), accessToken);
    ensureOk(response);
    const QJsonValue list = objectOf(response).value(u"subscriptions");
    QList<SubscriptionInfo> subscriptions;
    // More lenient than decodeObjectList(): toArray() gives an empty array when the member is
    // missing or no array, and elements that are not objects are skipped. An object that does not
    // decode still fails the call.
    for (const QJsonValue &element : list.toArray()) {
        if (element.isObject()) {
            subscriptions.append(SubscriptionInfo::fromJson(element.toObject()));
        }
    }
    if (subscriptions.isEmpty()) {
        co_return std::nullopt;
    }
    // Orders by status first and by the later start within a status. An active subscription from
    // January (rank 0) thus beats a cancelled one from June (rank 3), while of two active ones the
    // June one wins. The stable sort keeps the service's order between full ties, so the choice is
    // repeatable.
    std::stable_sort(subscriptions.begin(), subscriptions.end(),
                     [](const SubscriptionInfo &a, const SubscriptionInfo &b) {
                         const int rankA = subscriptionRank(a.status);
                         const int rankB = subscriptionRank(b.status);
                         if (rankA != rankB) {
                             return rankA < rankB;
                         }
                         return a.startAt > b.startAt;
                     });
    // Safe to take because the empty list has already returned above.
    co_return subscriptions.first();
}

QCoro::Task<PromoRedemption> AccountService::redeemPromo(QString accessToken, QString code)
{
    const OrderedJsonObject body { { QStringLiteral("code"), code } };
    const HttpResponse response
        = co_await request("POST", QStringLiteral("/v1/me/promo/redeem"), accessToken, body.toJson());
    // Four refusals get codes of their own, so a caller can explain why the promo code failed;
    // other errors stay generic.
    mapToApi(response,
             { { 400, "promo_invalid" },
               { 404, "promo_not_found" },
               { 409, "promo_already_used" },
               { 410, "promo_unavailable" } });
    ensureOk(response);
    co_return PromoRedemption::fromJson(objectOf(response));
}

// ---------------------------------------------------------------------------------------------
// Public

QCoro::Task<QList<LocationCountry>> AccountService::getLocations()
{
    // The catalogue is asked for without a token and with Headers::None, so request() adds neither
    // Authorization nor Content-Type, and the call works before sign-in.
    const HttpResponse response
        = co_await request("GET", QStringLiteral("/v1/locations"), {}, {}, Headers::None);
    ensureOk(response);
    co_return decodeObjectList<LocationCountry>(objectOf(response), u"countries");
}

} // namespace quorvi
