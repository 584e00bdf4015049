/*
 * Answers the account service's HTTP requests from a route table that the constructor fills.
 * handle() is the way in: it wraps dispatch(), which matches path and method, authenticates where
 * the route asks for it, parses the JSON body and calls the handler with a Call. A handler reads
 * its fields through the typed readers, calls the store and unwraps the result with take(); both
 * throw a Refusal on failure, which handle() turns into the error reply, so handlers have no error
 * branches of their own for it. Two maps of recent moments outlive a request, both timed by the
 * store's clock: m_recent for the QR rate limits and m_failures for sign-in lockouts.
 */
#include "account_api.h"

#include "account_store_p.h"
#include "node_listeners.h"
#include "service_log.h"
#include "usage_report.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QUrl>

#include <exception>

namespace quorvi::devkit {

namespace {
// The hand-off target of a checkout code (never a page of the web account).
const QString kCheckoutPath = QStringLiteral("/app/billing/checkout");

// The readers compare these limits with QString::size(), so they count UTF-16 units, not bytes. A
// text of exactly the limit passes.
constexpr int kMaxSubjectLength = 200;
constexpr int kMaxMessageLength = 20000;
constexpr int kMaxLogsLength = 2 * 1024 * 1024;
// The limit of the text readers when the caller names none.
constexpr int kMaxShortText = 256;

// Thrown by the request readers below and turned into the reply by dispatch().
struct Refusal
{
    // Reaches the client through toReply() in handle(), where the catch stands.
    ApiError error;
};

// Being noreturn, it can end a branch of a function that returns a value. The field names the
// member at fault and stays empty when the refusal concerns the request as a whole, as with a rate
// limit.
[[noreturn]] void refuse(int status, const QString &code, const QString &field = {})
{
    throw Refusal { ApiError { status, code, field } };
}

// Unwraps a store result, or abandons the handler with the store's own status and code. Handlers
// also call it and drop the value, just for the throw: without it a failed store call would be
// answered as a success.
template <typename T> T take(Outcome<T> outcome)
{
    // The outcome is a by-value parameter, so its value can be moved out below without touching
    // anything the caller still holds.
    if (!outcome)
        throw Refusal { outcome.error() };
    return std::move(outcome.value());
}

// Typed reads of a request body: absent or null members take the default; a member of another
// type is refused.
QString optionalText(const QJsonObject &body, const QString &key, int maxLength = kMaxShortText,
                     const QString &fallback = {})
{
    // value() gives Undefined for a missing key and Null for an explicit null. Both count as
    // absent here.
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    // The type has to be settled before the length: toString() gives an empty string for a number
    // or an object, which would pass as a short text.
    if (!value.isString())
        refuse(400, QStringLiteral("invalid_type"), key);
    if (value.toString().size() > maxLength)
        refuse(400, QStringLiteral("too_long"), key);
    return value.toString();
}

// Refuses absence, not emptiness: "" is returned like another text. Handlers that need content
// test for it themselves, as createTicket() does.
QString requiredText(const QJsonObject &body, const QString &key, int maxLength = kMaxShortText)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        refuse(400, QStringLiteral("missing_field"), key);
    // Goes through optionalText() so that type and length errors have the same codes for required
    // and optional members.
    return optionalText(body, key, maxLength);
}

// Nothing is converted: 0, 1 or "true" is refused as invalid_type instead of being read as a flag.
bool optionalBool(const QJsonObject &body, const QString &key, bool fallback)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isBool())
        refuse(400, QStringLiteral("invalid_type"), key);
    return value.toBool();
}

// An absent member and an empty object both come back as {}, so the caller cannot tell them apart.
QJsonObject optionalObject(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isObject())
        refuse(400, QStringLiteral("invalid_type"), key);
    return value.toObject();
}

// Gives the token of a Bearer header, or an empty array for a missing header or another scheme.
// dispatch() hands the empty token on to authenticate(), which decides what to answer.
QByteArray bearerToken(const QByteArray &authorization)
{
    const QByteArray value = authorization.trimmed();
    // "bearer " is 7 bytes and the scheme is compared without regard to case. "BEARER  abc" passes
    // and yields "abc", since the extra blank is trimmed below; "Bearer" alone has 6 bytes and
    // yields nothing.
    if (value.size() < 7 || value.left(7).toLower() != "bearer ")
        return {};
    return value.mid(7).trimmed();
}

// A query value, decoded the way forms encode it: "+" stands for a blank ("New+York"), a literal
// plus sign arrives as "%2B".
QString queryValue(const ApiRequest &request, const char *key)
{
    // The value is fetched still encoded so that "+" and "%2B" can be told apart, and the blanks
    // are put in before decoding. "a+b%2Bc" becomes "a%20b%2Bc" and then "a b+c"; decoding first
    // would turn both into the same sign. A missing key gives an empty string.
    QString encoded = request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyEncoded);
    encoded.replace(QLatin1Char('+'), QStringLiteral("%20"));
    return QUrl::fromPercentEncoding(encoded.toUtf8());
}

// Compares an If-None-Match header, which may list several tags, with the tag of the reply just
// built.
bool etagMatches(const QByteArray &ifNoneMatch, const QByteArray &etag)
{
    // Splitting at commas is enough because the tags made by config() are quoted hex digits and
    // hold no comma.
    for (QByteArray candidate : ifNoneMatch.split(',')) {
        candidate = candidate.trimmed();
        // The weak marker is dropped: a tag that came back as W/"ab" still matches "ab".
        if (candidate.startsWith("W/"))
            candidate = candidate.mid(2);
        // "*" stands for whatever the current version is, so it matches without a comparison.
        if (candidate == "*" || candidate == etag)
            return true;
    }
    return false;
}

// A path inside the web account: absolute, on this origin, without control characters.
bool isLocalPath(const QString &path)
{
    // A browser reads "//host/x" as an address on another host, and treats a backslash like a
    // slash, so both are turned away although they begin with a slash.
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QStringLiteral("//"))
        || path.contains(QLatin1Char('\\')) || path.size() > 200)
        return false;
    for (const QChar c : path) {
        // Browsers drop tabs and line breaks from addresses, so "/", a tab and "/host" could
        // become "//host" after the check above.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

} // namespace

// What a handler gets to know about one request. It lives on the stack of dispatch() and refers to
// the caller's request, so nothing may keep it beyond the handler's return.
struct AccountApi::Call
{
    const ApiRequest &request;
    // The decoded path segments that stood at the {} places of the pattern, in path order.
    QStringList params;
    // Filled for authorised routes; on an open route it stays as default-constructed and
    // identifies nobody.
    AuthContext auth;
    // Stays empty for methods other than POST and PUT, and for a blank body.
    QJsonObject body;

    // Gathers what the store is told about the calling device. It can refuse the request, so
    // handlers call it before the store does any work.
    ClientInfo client() const
    {
        ClientInfo info;
        info.deviceId = optionalText(body, QStringLiteral("device_id"));
        info.platform = optionalText(body, QStringLiteral("platform"));
        info.hwIdKind = optionalText(body, QStringLiteral("hw_id_kind"));
        info.deviceLabel = optionalText(body, QStringLiteral("device_label"));
        // The two attestation members are read for their checks alone: a wrong type or an
        // excessive length is refused, the values are dropped.
        optionalText(body, QStringLiteral("attestation_provider"));
        optionalText(body, QStringLiteral("attestation_token"), 8192);
        // Address and user agent come from the request, not from the JSON body, so a body member
        // cannot replace them.
        info.ipAddress = request.remoteAddress;
        info.userAgent = QString::fromUtf8(request.userAgent);
        return info;
    }
};

// Fills the route table once. dispatch() takes the first entry whose path and method both match,
// so a literal path that overlaps a {} pattern of the same length and method would have to be
// added before it.
AccountApi::AccountApi(AccountStore &store, NodeListeners &nodes)
    : m_store(store)
    , m_nodes(nodes)
{
    // Names for the flag in the third argument: an authorised route reaches its handler after
    // authenticate() has accepted the bearer token.
    constexpr bool open = false;
    constexpr bool authorised = true;

    addRoute("POST", "/v1/auth/login", open, &AccountApi::login);
    addRoute("POST", "/v1/auth/register", open, &AccountApi::registerAccount);
    // A fixed refusal still passes through dispatch(), so a malformed body is answered with
    // invalid_json before this 503.
    addRoute("POST", "/v1/auth/oauth/google", open, [](AccountApi *, Call &) {
        return ApiReply::error(503, QStringLiteral("google_signin_unavailable"));
    });
    addRoute("POST", "/v1/auth/passphrase/signup", open, &AccountApi::passphraseSignup);
    addRoute("POST", "/v1/auth/passphrase/login", open, &AccountApi::passphraseLogin);
    addRoute("POST", "/v1/auth/refresh", open, &AccountApi::refresh);
    addRoute("POST", "/v1/auth/logout", open, &AccountApi::logout);
    addRoute("POST", "/v1/auth/qr/start", open, &AccountApi::qrStart);
    addRoute("GET", "/v1/auth/qr/poll", open, &AccountApi::qrPoll);
    addRoute("POST", "/v1/auth/qr/approve", authorised, &AccountApi::qrApprove);
    addRoute("POST", "/v1/auth/web-handoff", authorised, &AccountApi::webHandoff);
    // The two web pages are open because a browser following a link or posting a form sends no
    // bearer token. The code in the query tells the account instead.
    addRoute("GET", "/web/handoff", open, &AccountApi::webHandoffPage);
    addRoute("POST", "/web/billing/checkout", open, &AccountApi::webCheckout);

    addRoute("GET", "/v1/me", authorised, &AccountApi::me);
    addRoute("GET", "/v1/me/config", authorised, &AccountApi::config);
    addRoute("POST", "/v1/me/auth/email", authorised, &AccountApi::attachEmail);
    addRoute("DELETE", "/v1/me/auth/email", authorised, &AccountApi::detachEmail);
    addRoute("POST", "/v1/me/auth/passphrase", authorised, &AccountApi::attachPassphrase);
    addRoute("DELETE", "/v1/me/auth/passphrase", authorised, &AccountApi::detachPassphrase);
    addRoute("GET", "/v1/me/devices", authorised, &AccountApi::devices);
    addRoute("DELETE", "/v1/me/devices/{}", authorised, &AccountApi::deleteDevice);
    addRoute("GET", "/v1/me/sessions", authorised, &AccountApi::sessions);
    addRoute("DELETE", "/v1/me/sessions/{}", authorised, &AccountApi::revokeSession);
    addRoute("GET", "/v1/me/referrals", authorised, &AccountApi::referrals);
    addRoute("GET", "/v1/me/policy", authorised, &AccountApi::policy);
    addRoute("PUT", "/v1/me/policy", authorised, &AccountApi::updatePolicy);
    addRoute("GET", "/v1/me/usage", authorised, &AccountApi::usage);
    addRoute("GET", "/v1/me/usage/by-node", authorised, &AccountApi::usageByNode);
    addRoute("POST", "/v1/devkit/usage", authorised, &AccountApi::recordUsage);
    addRoute("GET", "/v1/me/billing/payments", authorised, &AccountApi::payments);
    addRoute("GET", "/v1/me/billing/subscription", authorised, &AccountApi::subscription);
    addRoute("POST", "/v1/me/promo/redeem", authorised, &AccountApi::redeemPromo);

    addRoute("GET", "/v1/locations", open, &AccountApi::locations);
    addRoute("GET", "/v1/public/updates/{}", open, &AccountApi::updates);

    addRoute("POST", "/v1/support/tickets", authorised, &AccountApi::createTicket);
    addRoute("GET", "/v1/support/tickets", authorised, &AccountApi::listTickets);
    addRoute("GET", "/v1/support/tickets/{}", authorised, &AccountApi::getTicket);
    addRoute("POST", "/v1/support/tickets/{}/messages", authorised, &AccountApi::postTicketMessage);
    addRoute("POST", "/v1/support/client-errors", authorised, &AccountApi::clientError);
}

AccountApi::~AccountApi() = default;

// Stores the pattern already cut into segments, the form in which dispatch() compares it:
// "/v1/me/devices/{}" becomes v1, me, devices, {}. Empty parts are skipped on both sides, so a
// trailing or doubled slash in a request makes no difference.
void AccountApi::addRoute(const char *method, const char *pattern, bool authorised, Handler handler)
{
    m_routes.append(Route { QByteArray(method),
                            QString::fromLatin1(pattern).split(QLatin1Char('/'), Qt::SkipEmptyParts),
                            authorised, std::move(handler) });
}

// Turns the outcome of dispatch() into a reply, including refusals and standard exceptions, and
// logs one line for it.
ApiReply AccountApi::handle(const ApiRequest &request)
{
    ApiReply reply;
    try {
        reply = dispatch(request);
    } catch (const Refusal &refusal) {
        // Refusal does not derive from std::exception, so it needs this catch of its own.
        reply = refusal.error.toReply();
    } catch (const std::exception &) {
        // The text of the exception is left out of the reply; the client gets the general internal
        // error.
        reply = internalError().toReply();
    }
    // The path only: queries can carry QR nonces and hand-off codes.
    qCInfo(lcAccountService).noquote() << request.method << request.path << "->" << reply.status;
    return reply;
}

// Finds the route, prepares the Call and runs the handler. Failures on the way leave as a Refusal,
// while an unmatched request is answered at the end with 405 or 404.
ApiReply AccountApi::dispatch(const ApiRequest &request)
{
    // The path is split before its segments are decoded, so an encoded slash stays inside its
    // segment: "/v1/me/devices/a%2Fb" has four segments and the last one reads "a/b".
    QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QString &segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    // Remembers that some route had this path, which separates "wrong method" from "no such path"
    // after the loop.
    bool pathKnown = false;
    for (const Route &route : std::as_const(m_routes)) {
        if (route.segments.size() != segments.size())
            continue;
        // Fresh for each candidate route, so that a pattern that matched halfway leaves no
        // parameters behind.
        QStringList params;
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i) {
            if (route.segments[i] == QLatin1String("{}"))
                params.append(segments[i]);
            else
                matches = route.segments[i] == segments[i];
        }
        if (!matches)
            continue;
        pathKnown = true;
        // The search goes on because the same path may be listed again with another method, as
        // /v1/me/policy is with GET and PUT.
        if (route.method != request.method)
            continue;

        Call call { request, params, {}, {} };
        // Authentication comes before the body is looked at, so a caller without a valid token
        // learns nothing about the body and costs no parsing.
        if (route.authorised)
            call.auth = take(m_store.authenticate(QString::fromUtf8(bearerToken(request.authorization))));
        // A blank body is not an error here: the handler sees an empty object, and a required
        // member is then reported as missing_field by name.
        if ((request.method == "POST" || request.method == "PUT") && !request.body.trimmed().isEmpty()) {
            QJsonParseError error {};
            const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
            // Valid JSON is not enough: an array at the top level is refused too, since the
            // readers work on an object.
            if (error.error != QJsonParseError::NoError || !document.isObject())
                refuse(400, QStringLiteral("invalid_json"));
            call.body = document.object();
        }
        return route.handler(this, call);
    }
    if (pathKnown)
        return ApiReply::error(405, QStringLiteral("method_not_allowed"));
    return ApiReply::error(404, QStringLiteral("not_found"));
}

// A sliding window of 60 seconds per key: true if the call may go on, and then it is counted.
// Refused calls are not recorded, so repeated tries do not prolong the wait. With a limit of 2,
// calls at 100 and 130 pass, one at 150 is refused, and one at 160 passes because 100 has just
// left the window.
bool AccountApi::allow(const QString &key, int perMinute)
{
    const qint64 now = m_store.now();
    // operator[] creates the empty list for a key seen for the first time.
    std::deque<qint64> &recent = m_recent[key];
    // Moments are appended in time order, so the expired ones are at the front and the loop can
    // stop at the first that still counts.
    while (!recent.empty() && recent.front() <= now - 60)
        recent.pop_front();
    if (int(recent.size()) >= perMinute)
        return false;
    recent.push_back(now);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sign-in and session

qint64 AccountApi::lockedOutFor(const QString &key, int limit)
{
    // Gives the seconds until the key may try again, 0 if it may now. It looks up with find() so
    // that asking about an unknown account or address does not leave an entry behind.
    const auto found = m_failures.find(key);
    if (found == m_failures.end())
        return 0;
    std::deque<qint64> &moments = found.value();
    const qint64 now = m_store.now();
    const qint64 window = m_signInLimits.windowSeconds;
    while (!moments.empty() && moments.front() <= now - window)
        moments.pop_front();
    // An emptied list is removed together with its key, which keeps the map to keys with failures.
    // The iterator is invalid afterwards, hence the return.
    if (moments.empty()) {
        m_failures.erase(found);
        return 0;
    }
    if (int(moments.size()) < limit)
        return 0;
    // Free again when the oldest failure that still counts leaves the window.
    const std::size_t counted = moments.size() - std::size_t(limit);
    // With a limit of 3, a window of 900 and failures at 100, 200, 300 and 400, the index is 4 - 3
    // = 1. At 500 the wait is 200 + 900 - 500 = 600; by then 100 and 200 have expired and two
    // failures remain, below the limit. The pruning above already makes the sum at least 1, and
    // max() states that a lockout is not reported as 0.
    return std::max<qint64>(1, moments[counted] + window - now);
}

// Drops the keys whose failures have all expired. lockedOutFor() prunes just the key it is asked
// about, so a key that is not tried again would otherwise stay in the map.
void AccountApi::forgetOldFailures()
{
    const qint64 oldest = m_store.now() - m_signInLimits.windowSeconds;
    for (auto it = m_failures.begin(); it != m_failures.end();) {
        // The newest failure is at the back; once it is out of the window, so are those before it.
        if (it->empty() || it->back() <= oldest)
            it = m_failures.erase(it);
        else
            ++it;
    }
}

// Runs a sign-in under two limits at once, one per account and one per address. The limits are
// checked before the attempt, so during a lockout even the right password does not reach the
// store, and such tries are not counted as failures.
ApiReply AccountApi::limitedSignIn(const Call &call, const QString &accountKey,
                                   const std::function<Outcome<IssuedSession>()> &attempt)
{
    // The prefixes keep the kinds of key apart in the shared map: "address|" here, "email|" and
    // "number|" from the callers.
    const QString addressKey = QStringLiteral("address|") + call.request.remoteAddress;
    // The longer wait is the one to report, since both limits must have cleared before a try goes
    // through.
    const qint64 wait = std::max(lockedOutFor(accountKey, m_signInLimits.perAccount),
                                 lockedOutFor(addressKey, m_signInLimits.perAddress));
    if (wait > 0) {
        // Built by hand because a Refusal carries a status, a code and a field but no header, and
        // the client needs Retry-After.
        ApiReply reply = ApiReply::error(429, QStringLiteral("too_many_attempts"));
        reply.headers.append({ "Retry-After", QByteArray::number(wait) });
        return reply;
    }

    Outcome<IssuedSession> outcome = attempt();
    // Status 401 is what counts as a wrong guess. A failure with another status changes neither
    // count.
    if (!outcome && outcome.error().status == 401) {
        // The sweep walks the whole map, so it is put off until more than 10000 keys have
        // gathered.
        if (m_failures.size() > 10000)
            forgetOldFailures();
        const qint64 now = m_store.now();
        m_failures[accountKey].push_back(now);
        m_failures[addressKey].push_back(now);
    } else if (outcome) {
        // The owner got in: their own account is not under attack from them. The address keeps
        // its count, so that signing in to an account of one's own does not reset the guessing.
        m_failures.remove(accountKey);
    }
    // A failed outcome is thrown from here, after it has been counted above.
    return ApiReply::ok(take(std::move(outcome)).toJson());
}

// The fields and the client data are read before limitedSignIn() is called, so a malformed request
// is refused without counting as an attempt.
ApiReply AccountApi::login(Call &call)
{
    const QString email = requiredText(call.body, QStringLiteral("email"));
    const QString password = requiredText(call.body, QStringLiteral("password"), 4096);
    const ClientInfo client = call.client();
    // The key uses the normalised address, so that different spellings of one address share a
    // count. The lambda may capture by reference because it runs before limitedSignIn() returns.
    return limitedSignIn(call, QStringLiteral("email|") + store_detail::normalisedEmail(email),
                         [&] { return m_store.login(email, password, client); });
}

ApiReply AccountApi::registerAccount(Call &call)
{
    const QString email = requiredText(call.body, QStringLiteral("email"));
    const QString password = requiredText(call.body, QStringLiteral("password"), 4096);
    const QString language = optionalText(call.body, QStringLiteral("language"));
    const QString referral = optionalText(call.body, QStringLiteral("referral_code"));
    // call.client() is evaluated before the store is entered, so a bad device field is refused
    // with no account created.
    return ApiReply::ok(
        take(m_store.registerAccount(email, password, language, referral, call.client())).toJson());
}

ApiReply AccountApi::passphraseSignup(Call &call)
{
    // Any passphrase the client proposes is ignored: the service always generates it.
    optionalText(call.body, QStringLiteral("passphrase"));
    const QString language = optionalText(call.body, QStringLiteral("language"));
    const QString referral = optionalText(call.body, QStringLiteral("referral_code"));
    const PassphraseSignup signup = take(m_store.passphraseSignup(language, referral, call.client()));
    // The reply is the usual session object with two more members, the account number and the
    // generated passphrase that a later passphraseLogin() asks for.
    QJsonObject reply = signup.session.toJson();
    reply.insert(QStringLiteral("account_number"), signup.accountNumber);
    reply.insert(QStringLiteral("passphrase"), signup.passphrase);
    return ApiReply::ok(reply);
}

// The same course as login(), with the account number in place of the address; its normalised form
// keys the count of failures.
ApiReply AccountApi::passphraseLogin(Call &call)
{
    const QString number = requiredText(call.body, QStringLiteral("account_number"));
    const QString passphrase = requiredText(call.body, QStringLiteral("passphrase"), 1024);
    const ClientInfo client = call.client();
    return limitedSignIn(call, QStringLiteral("number|") + credentials::normalisedAccountNumber(number),
                         [&] { return m_store.passphraseLogin(number, passphrase, client); });
}

// The refresh token in the body is the credential here, so the route works without a bearer token.
ApiReply AccountApi::refresh(Call &call)
{
    const QString token = requiredText(call.body, QStringLiteral("refresh_token"));
    return ApiReply::ok(take(m_store.refresh(token, call.client())).toJson());
}

// A missing token is refused, but no result of the store is looked at: the reply does not tell
// whether the token belonged to a session.
ApiReply AccountApi::logout(Call &call)
{
    m_store.logout(requiredText(call.body, QStringLiteral("refresh_token")));
    return ApiReply::ok();
}

ApiReply AccountApi::qrStart(Call &call)
{
    const QString label = optionalText(call.body, QStringLiteral("device_label"));
    // The label is read first, so a malformed request does not use up the allowance. The caller is
    // not signed in yet, which leaves the remote address as the key.
    if (!allow(QStringLiteral("qr-start|") + call.request.remoteAddress, m_qrRateLimit))
        refuse(429, QStringLiteral("qr_start_rate_limited"));
    const QrStart start = take(m_store.qrStart(label));
    return ApiReply::ok(QJsonObject { { QStringLiteral("nonce"), start.nonce },
                                      { QStringLiteral("expires_at"), start.expiresAt },
                                      { QStringLiteral("ttl_seconds"), start.ttlSeconds } });
}

// Asked repeatedly by the device that wants to sign in. Being a GET, it has no parsed body, so
// client() yields the address and user agent and leaves the device fields empty.
ApiReply AccountApi::qrPoll(Call &call)
{
    const QString nonce = queryValue(call.request, "nonce");
    if (nonce.isEmpty())
        refuse(400, QStringLiteral("missing_field"), QStringLiteral("nonce"));
    const QrPoll poll = take(m_store.qrPoll(nonce, call.client()));
    // Waiting is answered with 202 and expiry with 410, so the poller can tell by the status
    // whether to go on, start again or give up.
    switch (poll.state) {
    case QrPoll::State::Pending:
        return ApiReply::json(202, QJsonObject { { QStringLiteral("status"), QStringLiteral("pending") } });
    case QrPoll::State::Approved:
        return ApiReply::ok(poll.session->toJson());
    case QrPoll::State::Expired:
        return ApiReply::error(410, QStringLiteral("qr_expired"));
    // Leaves the switch for the common 401 below, which also gives the function a return on the
    // path after the switch.
    case QrPoll::State::Rejected:
        break;
    }
    return ApiReply::error(401, QStringLiteral("qr_rejected"));
}

ApiReply AccountApi::qrApprove(Call &call)
{
    const QString nonce = requiredText(call.body, QStringLiteral("nonce"));
    const QString label = optionalText(call.body, QStringLiteral("device_label"));
    // The approving side is signed in, so the limit follows the account and not the address.
    if (!allow(QStringLiteral("qr-approve|") + call.auth.accountId, m_qrRateLimit))
        refuse(429, QStringLiteral("qr_approve_rate_limited"));
    take(m_store.qrApprove(call.auth, nonce, label));
    return ApiReply::ok();
}

// Makes a link that carries a signed-in user over to the web account. The target path is kept in
// the store with the code, so the link itself holds just the code.
ApiReply AccountApi::webHandoff(Call &call)
{
    const QString returnTo
        = optionalText(call.body, QStringLiteral("return_to"), kMaxShortText, QStringLiteral("/"));
    // Checked on the way in, because webHandoffPage() uses the path as the store returns it.
    if (!isLocalPath(returnTo))
        refuse(400, QStringLiteral("invalid_return_to"), QStringLiteral("return_to"));
    const QString code = take(m_store.createWebHandoff(call.auth, returnTo));
    QUrl url(m_publicBaseUrl + QStringLiteral("/web/handoff"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("code"), code);
    url.setQuery(query);
    return ApiReply::ok(QJsonObject { { QStringLiteral("handoff_url"), url.toString(QUrl::FullyEncoded) },
                                      { QStringLiteral("ttl_seconds"), AccountStore::kHandoffTtlSeconds } });
}

// Opens the link made by webHandoff(). The code is redeemed before the page is built, so a refused
// code shows no page.
ApiReply AccountApi::webHandoffPage(Call &call)
{
    const QString code = queryValue(call.request, "code");
    if (code.isEmpty())
        refuse(400, QStringLiteral("missing_field"), QStringLiteral("code"));
    const auto [accountId, returnTo] = take(m_store.redeemWebHandoff(code));
    ApiReply reply;
    reply.contentType = "text/html; charset=utf-8";
    // The path was chosen by a client and isLocalPath() lets "<" and quotes through, so it is
    // escaped before it goes into the page.
    QString page = QStringLiteral("<!doctype html><title>Quorvi</title><p>Development account "
                                  "service: signed in to the web account. The web page %1 would "
                                  "open here.</p>")
                       .arg(returnTo.toHtmlEscaped());
    if (returnTo.startsWith(QLatin1String("/app/billing"))) {
        // The billing page sells the seeded plan: its form carries a one-time checkout code of
        // this account (a hand-off of its own, so that the code is single use and expires).
        const QString checkout = take(m_store.createWebHandoff(AuthContext { accountId, {} }, kCheckoutPath));
        const SeedPlan &plan = seedPlan();
        // The code travels in the action's query because webCheckout() reads it from there.
        QUrl action(m_publicBaseUrl + QStringLiteral("/web/billing/checkout"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("code"), checkout);
        action.setQuery(query);
        // The button has no name, so the form posts an empty body; dispatch() would refuse
        // form-encoded fields as invalid_json. The price is split into whole units and two padded
        // digits: 1205 cents are 1205 / 100 = 12 and 1205 % 100 = 5, shown as 12.05.
        page += QStringLiteral("<form method=\"post\" action=\"%1\"><p>%2: %3.%4 %5 a month</p>"
                               "<button type=\"submit\">Buy</button></form>")
                    .arg(action.toString(QUrl::FullyEncoded).toHtmlEscaped(), plan.code.toHtmlEscaped())
                    .arg(plan.priceCents / 100)
                    .arg(plan.priceCents % 100, 2, 10, QLatin1Char('0'))
                    .arg(plan.currency.toUpper());
    }
    reply.body = page.toUtf8();
    return reply;
}

ApiReply AccountApi::webCheckout(Call &call)
{
    const QString code = queryValue(call.request, "code");
    if (code.isEmpty())
        refuse(400, QStringLiteral("missing_field"), QStringLiteral("code"));
    const auto [accountId, returnTo] = take(m_store.redeemWebHandoff(code));
    // The path stored with the code tells a checkout code from a hand-off to another page. The
    // code has already been redeemed by the time this is tested.
    if (returnTo != kCheckoutPath)
        refuse(400, QStringLiteral("invalid_checkout"));
    // The plan and its price come from seedPlan(), not from the request, so nothing posted with
    // the form can change them.
    const QJsonObject bought = take(m_store.buyPlan(accountId, seedPlan()));
    ApiReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = QStringLiteral("<!doctype html><title>Quorvi</title><p>Paid: %1 until %2.</p>")
                     .arg(bought.value(u"plan_code").toString().toHtmlEscaped(),
                          bought.value(u"end_at").toString().toHtmlEscaped())
                     .toUtf8();
    return reply;
}

// ---------------------------------------------------------------------------------------------
// The account

ApiReply AccountApi::me(Call &call)
{
    return ApiReply::ok(take(m_store.me(call.auth)));
}

// The catalogue without the servers that have no listener, which portFor() reports as port 0.
// Catalogue order is kept, and both config() and locations() build on it.
QList<CatalogueServer> AccountApi::liveCatalogue() const
{
    QList<CatalogueServer> live;
    for (const CatalogueServer &server : m_store.catalogue()) {
        if (m_nodes.portFor(server.id) != 0)
            live.append(server);
    }
    return live;
}

// Builds the tunnel configuration: picks the exit nodes from the query, then an optional entry
// node, and joins them with credentials and policy. The finished body is hashed so that an
// unchanged configuration can be answered with 304.
ApiReply AccountApi::config(Call &call)
{
    // Trimmed, so a parameter of blanks counts as not given.
    const auto param = [&call](const char *key) { return queryValue(call.request, key).trimmed(); };
    const QList<CatalogueServer> servers = liveCatalogue();
    // An empty filter lets every server through and the given ones must all hold. Country and city
    // ignore case, the id has to match exactly.
    const auto select = [&servers](const QString &country, const QString &city, const QString &serverId) {
        QList<CatalogueServer> chosen;
        for (const CatalogueServer &server : servers) {
            if ((country.isEmpty() || server.country.compare(country, Qt::CaseInsensitive) == 0)
                && (city.isEmpty() || server.city.compare(city, Qt::CaseInsensitive) == 0)
                && (serverId.isEmpty() || server.id == serverId))
                chosen.append(server);
        }
        // Best score first. The stable sort leaves equal scores in catalogue order, so the same
        // catalogue gives the same node order and with it the same ETag.
        std::stable_sort(
            chosen.begin(), chosen.end(),
            [](const CatalogueServer &a, const CatalogueServer &b) { return a.score > b.score; });
        return chosen;
    };

    const QString country = param("country");
    const QString city = param("city");
    const QString serverId = param("server_id");
    QList<CatalogueServer> exits;
    if (country.isEmpty() && city.isEmpty() && serverId.isEmpty()) {
        // Auto: the best server of every country, best first.
        QStringList seen;
        // The list is sorted by score, so the first server met in a country is its best. Scores DE
        // 90, NL 85, DE 80 give DE 90 and NL 85, and the second DE is passed over.
        for (const CatalogueServer &server : select({}, {}, {})) {
            if (!seen.contains(server.country)) {
                seen.append(server.country);
                exits.append(server);
            }
        }
    } else {
        // With a filter, all matching servers are sent, not one per country.
        exits = select(country, city, serverId);
        if (exits.isEmpty())
            refuse(404, QStringLiteral("unknown_location"));
    }

    // Stays empty when no entry parameter is given, which means direct routes.
    std::optional<CatalogueServer> entry;
    const QString entryCountry = param("entry_country");
    const QString entryCity = param("entry_city");
    const QString entryServer = param("entry_server_id");
    if (!entryCountry.isEmpty() || !entryCity.isEmpty() || !entryServer.isEmpty()) {
        const QList<CatalogueServer> entries = select(entryCountry, entryCity, entryServer);
        if (entries.isEmpty())
            refuse(404, QStringLiteral("unknown_entry_location"));
        // The first is the best by score, as select() sorts.
        entry = entries.first();
    }

    // "host" is what the client dials: the entry node of a two-hop route, otherwise the exit
    // node itself. "address" and "listen_addr" name the exit node.
    QJsonArray nodes;
    for (const CatalogueServer &exit : std::as_const(exits)) {
        const QString exitHost = m_nodes.hostFor(exit.id);
        // An exit that is itself the chosen entry is reached directly; otherwise the route would
        // enter and leave at the same node.
        const bool twoHop = entry && entry->id != exit.id;
        // The host and hostname change together, as both describe the node being dialled. Id,
        // country and city remain those of the exit.
        nodes.append(QJsonObject {
            { QStringLiteral("id"), exit.id },
            { QStringLiteral("host"), twoHop ? m_nodes.hostFor(entry->id) : exitHost },
            { QStringLiteral("address"), exitHost },
            { QStringLiteral("listen_addr"), exitHost },
            { QStringLiteral("hostname"), twoHop ? entry->hostname : exit.hostname },
            { QStringLiteral("country"), exit.country },
            { QStringLiteral("city"), exit.city },
        });
    }

    // Asked for after the locations are settled, so a request for an unknown place ends before
    // credentials are fetched.
    const TunnelCredentials tunnel = take(m_store.tunnelCredentials(call.auth));
    const QJsonObject policy = take(m_store.policy(call.auth));
    // A policy without these members reads as not disabled with an empty overlay, since toBool()
    // and toArray() fall back to false and [].
    const QJsonObject document {
        { QStringLiteral("tunnel"),
          QJsonObject { { QStringLiteral("user_id"), tunnel.userId },
                        { QStringLiteral("psk"), tunnel.psk } } },
        { QStringLiteral("nodes"), nodes },
        { QStringLiteral("issued_at"), store_detail::isoTime(tunnel.issuedAt) },
        { QStringLiteral("expires_at"), store_detail::isoTime(tunnel.expiresAt) },
        { QStringLiteral("policy_disabled"), policy.value(QStringLiteral("disabled")).toBool() },
        { QStringLiteral("policy_overlay"), policy.value(QStringLiteral("overlay")).toArray() },
    };

    ApiReply reply = ApiReply::ok(document);
    // The tag is the first 32 hex digits (16 bytes) of the body's SHA-256, in the quotes that the
    // header syntax requires. The body includes the issue and expiry times, so a change of those
    // changes the tag too.
    reply.etag
        = '"' + QCryptographicHash::hash(reply.body, QCryptographicHash::Sha256).toHex().left(32) + '"';
    // The whole reply is built either way; a match spares the transfer. The tag stays on the 304
    // while the body goes.
    if (!call.request.ifNoneMatch.isEmpty() && etagMatches(call.request.ifNoneMatch, reply.etag)) {
        reply.status = 304;
        reply.body.clear();
    }
    return reply;
}

ApiReply AccountApi::attachEmail(Call &call)
{
    const QString email = requiredText(call.body, QStringLiteral("email"));
    const QString password = requiredText(call.body, QStringLiteral("password"), 4096);
    // take() is here for its throw; the value itself is not needed for the reply.
    take(m_store.attachEmail(call.auth, email, password));
    return ApiReply::ok();
}

ApiReply AccountApi::detachEmail(Call &call)
{
    take(m_store.detachEmail(call.auth));
    return ApiReply::ok();
}

ApiReply AccountApi::attachPassphrase(Call &call)
{
    // Read for its type and length alone. The store is given no passphrase and returns what the
    // reply contains.
    optionalText(call.body, QStringLiteral("passphrase"));
    return ApiReply::ok(take(m_store.attachPassphrase(call.auth)));
}

ApiReply AccountApi::detachPassphrase(Call &call)
{
    take(m_store.detachPassphrase(call.auth));
    return ApiReply::ok();
}

ApiReply AccountApi::devices(Call &call)
{
    return ApiReply::ok(QJsonObject { { QStringLiteral("devices"), take(m_store.devices(call.auth)) } });
}

ApiReply AccountApi::deleteDevice(Call &call)
{
    // The route has one {} place, so the device id is parameter 0.
    take(m_store.deleteDevice(call.auth, call.params.value(0)));
    return ApiReply::ok();
}

ApiReply AccountApi::sessions(Call &call)
{
    return ApiReply::ok(QJsonObject { { QStringLiteral("sessions"), take(m_store.sessions(call.auth)) } });
}

ApiReply AccountApi::revokeSession(Call &call)
{
    take(m_store.revokeSession(call.auth, call.params.value(0)));
    return ApiReply::ok();
}

ApiReply AccountApi::referrals(Call &call)
{
    return ApiReply::ok(take(m_store.referrals(call.auth)));
}

ApiReply AccountApi::policy(Call &call)
{
    return ApiReply::ok(take(m_store.policy(call.auth)));
}

ApiReply AccountApi::updatePolicy(Call &call)
{
    // The body is passed on as parsed, without typed reads, so which members are accepted is up to
    // the store.
    return ApiReply::ok(take(m_store.updatePolicy(call.auth, call.body)));
}

ApiReply AccountApi::usage(Call &call)
{
    QString period = queryValue(call.request, "period");
    if (period.isEmpty())
        period = QStringLiteral("7d");
    // An unknown period is refused before usagePeriodStart() is asked to compute with it.
    if (!usagePeriodDays(period))
        refuse(400, QStringLiteral("invalid_period"), QStringLiteral("period"));
    const QString plan = take(m_store.plan(call.auth));
    const qint64 now = m_store.now();
    // The end is now + 1 so that a record stamped with the current second is covered even where
    // the end is exclusive.
    const QList<UsageRecord> records
        = take(m_store.usageRecords(call.auth, usagePeriodStart(period, now), now + 1));
    return ApiReply::ok(usageReport(period, plan, records, now));
}

ApiReply AccountApi::usageByNode(Call &call)
{
    QString period = queryValue(call.request, "period");
    if (period.isEmpty())
        period = QStringLiteral("7d");
    if (!usagePeriodDays(period))
        refuse(400, QStringLiteral("invalid_period"), QStringLiteral("period"));
    const qint64 now = m_store.now();
    const QList<UsageRecord> records
        = take(m_store.usageRecords(call.auth, usagePeriodStart(period, now), now + 1));
    // The qualification is needed: inside the class, the bare name would find this member function
    // and not the free one.
    return ApiReply::ok(devkit::usageByNode(records, m_store.catalogue()));
}

// Development service only (the client never calls it): traffic of the signed-in account through a
// node, {"node_id", "bytes_up", "bytes_down", "at" (optional, seconds)}, as a tunnel would report it.
ApiReply AccountApi::recordUsage(Call &call)
{
    UsageRecord record;
    record.nodeId = requiredText(call.body, QStringLiteral("node_id"), 64);
    // An absent or non-integer count becomes -1, which the store can tell from a real count of 0.
    record.bytesUp = call.body.value(QStringLiteral("bytes_up")).toInteger(-1);
    record.bytesDown = call.body.value(QStringLiteral("bytes_down")).toInteger(-1);
    // 0 stands for "not given".
    record.at = call.body.value(QStringLiteral("at")).toInteger(0);
    take(m_store.recordUsage(call.auth, record));
    return ApiReply::json(202, QJsonObject {});
}

ApiReply AccountApi::payments(Call &call)
{
    return ApiReply::ok(QJsonObject { { QStringLiteral("payments"), take(m_store.payments(call.auth)) } });
}

ApiReply AccountApi::subscription(Call &call)
{
    return ApiReply::ok(
        QJsonObject { { QStringLiteral("subscriptions"), take(m_store.subscriptions(call.auth)) } });
}

ApiReply AccountApi::redeemPromo(Call &call)
{
    const QString code = requiredText(call.body, QStringLiteral("code"));
    return ApiReply::ok(take(m_store.redeemPromo(call.auth, code)));
}

// ---------------------------------------------------------------------------------------------
// Public

ApiReply AccountApi::locations(Call &)
{
    // Groups the live servers by country and city in a first pass and writes the nested JSON in a
    // second. QHash has no dependable order, so the string lists keep countries and cities in the
    // order they first appear.
    QJsonArray countries;
    QStringList countryOrder;
    QHash<QString, QStringList> cityOrder;
    QHash<QString, QList<CatalogueServer>> byCity; // key: country + "|" + city
    QHash<QString, QString> regions;
    for (const CatalogueServer &server : liveCatalogue()) {
        if (!countryOrder.contains(server.country))
            countryOrder.append(server.country);
        QStringList &cities = cityOrder[server.country];
        if (!cities.contains(server.city))
            cities.append(server.city);
        // The country is part of the key, so two cities of the same name in different countries
        // stay apart.
        byCity[server.country + QLatin1Char('|') + server.city].append(server);
        // Written again for each server, so a country takes the region of its last listed server.
        regions.insert(server.country, server.region);
    }

    for (const QString &country : std::as_const(countryOrder)) {
        QJsonArray cities;
        int countryNodes = 0;
        // Starts at 0, so a best score is not reported below 0.
        int countryBest = 0;
        for (const QString &city : cityOrder.value(country)) {
            QJsonArray servers;
            int cityBest = 0;
            const QList<CatalogueServer> list = byCity.value(country + QLatin1Char('|') + city);
            for (const CatalogueServer &server : list) {
                cityBest = std::max(cityBest, server.score);
                servers.append(QJsonObject {
                    { QStringLiteral("id"), server.id },
                    { QStringLiteral("host"), m_nodes.hostFor(server.id) },
                    { QStringLiteral("hostname"), server.hostname },
                    { QStringLiteral("score"), server.score },
                    { QStringLiteral("jurisdiction"), server.jurisdiction },
                    { QStringLiteral("traffic_log_enabled"), server.trafficLogEnabled },
                    { QStringLiteral("traffic_log_retention_days"), server.trafficLogRetentionDays },
                });
            }
            // Totals grow city by city: cities with 2 and 3 servers give the country 5 nodes, and
            // best scores of 70 and 90 give it 90.
            countryNodes += int(list.size());
            countryBest = std::max(countryBest, cityBest);
            cities.append(QJsonObject { { QStringLiteral("name"), city },
                                        { QStringLiteral("node_count"), int(list.size()) },
                                        { QStringLiteral("best_score"), cityBest },
                                        { QStringLiteral("traffic_log_status"), QStringLiteral("none") },
                                        { QStringLiteral("traffic_log_max_retention_days"), 0 },
                                        { QStringLiteral("servers"), servers } });
        }
        countries.append(QJsonObject { { QStringLiteral("code"), country },
                                       { QStringLiteral("region"), regions.value(country) },
                                       { QStringLiteral("node_count"), countryNodes },
                                       { QStringLiteral("best_score"), countryBest },
                                       { QStringLiteral("traffic_log_status"), QStringLiteral("none") },
                                       { QStringLiteral("traffic_log_max_retention_days"), 0 },
                                       { QStringLiteral("cities"), cities } });
    }
    return ApiReply::ok(QJsonObject { { QStringLiteral("countries"), countries } });
}

ApiReply AccountApi::updates(Call &call)
{
    // The result is empty for a platform the store does not know, which is answered with 404 and
    // not with an empty document.
    const auto update = m_store.updateFor(call.params.value(0));
    if (!update)
        refuse(404, QStringLiteral("unknown_platform"));
    return ApiReply::ok(*update);
}

// ---------------------------------------------------------------------------------------------
// Support

ApiReply AccountApi::createTicket(Call &call)
{
    NewTicket ticket;
    // The length is checked before trimming, so surrounding blanks count towards the limit of 200.
    ticket.subject = requiredText(call.body, QStringLiteral("subject"), kMaxSubjectLength).trimmed();
    ticket.category = requiredText(call.body, QStringLiteral("category"));
    ticket.body = requiredText(call.body, QStringLiteral("body"), kMaxMessageLength);
    ticket.anonymous = optionalBool(call.body, QStringLiteral("anonymous"), false);
    ticket.context = optionalObject(call.body, QStringLiteral("context"));
    ticket.logs = optionalText(call.body, QStringLiteral("logs"), kMaxLogsLength);
    // requiredText() accepts "", and trimming may have left nothing, so emptiness is tested
    // separately but reported like a missing member.
    if (ticket.subject.isEmpty())
        refuse(400, QStringLiteral("missing_field"), QStringLiteral("subject"));
    // Trimmed for the test alone; the message is stored with its blanks and line breaks as sent.
    if (ticket.body.trimmed().isEmpty())
        refuse(400, QStringLiteral("missing_field"), QStringLiteral("body"));
    static const QStringList categories
        = { QStringLiteral("connection"), QStringLiteral("billing"), QStringLiteral("other") };
    // Exact comparison: "Billing" is refused.
    if (!categories.contains(ticket.category))
        refuse(400, QStringLiteral("invalid_category"), QStringLiteral("category"));
    return ApiReply::json(201, take(m_store.createTicket(call.auth, ticket)));
}

ApiReply AccountApi::listTickets(Call &call)
{
    QString status = queryValue(call.request, "status");
    if (status.isEmpty())
        status = QStringLiteral("all");
    static const QStringList known
        = { QStringLiteral("all"), QStringLiteral("open"), QStringLiteral("pending"),
            QStringLiteral("resolved"), QStringLiteral("closed") };
    // Checked here so that a misspelt filter is reported and not mistaken for an empty list of
    // tickets.
    if (!known.contains(status))
        refuse(400, QStringLiteral("invalid_status"), QStringLiteral("status"));
    return ApiReply::ok(
        QJsonObject { { QStringLiteral("tickets"), take(m_store.tickets(call.auth, status)) } });
}

ApiReply AccountApi::getTicket(Call &call)
{
    return ApiReply::ok(take(m_store.ticket(call.auth, call.params.value(0))));
}

ApiReply AccountApi::postTicketMessage(Call &call)
{
    const QString body = requiredText(call.body, QStringLiteral("body"), kMaxMessageLength);
    // The same rule as for the first message of a ticket: text of blanks alone counts as missing.
    if (body.trimmed().isEmpty())
        refuse(400, QStringLiteral("missing_field"), QStringLiteral("body"));
    return ApiReply::json(201, take(m_store.addTicketMessage(call.auth, call.params.value(0), body)));
}

// Only the message is required; the other details stay empty when the client leaves them out.
ApiReply AccountApi::clientError(Call &call)
{
    ClientErrorReport report;
    report.message = requiredText(call.body, QStringLiteral("message"), kMaxMessageLength);
    report.serverAddr = optionalText(call.body, QStringLiteral("server_addr"));
    report.sni = optionalText(call.body, QStringLiteral("sni"));
    report.clientVersion = optionalText(call.body, QStringLiteral("client_version"));
    report.platform = optionalText(call.body, QStringLiteral("platform"));
    take(m_store.recordClientError(call.auth, report));
    return ApiReply::json(202, QJsonObject {});
}

} // namespace quorvi::devkit
