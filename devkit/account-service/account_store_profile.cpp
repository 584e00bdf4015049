// The signed-in account's own records: profile, sign-in methods, devices, sessions, referrals,
// traffic policy, tunnel credentials, billing and promo codes; and the shared catalogue and
// update feed.

#include "account_store.h"
#include "account_store_p.h"
#include "service_log.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlQuery>

namespace quorvi::devkit {

using namespace store_detail;

namespace {

// A list of exactly 1000 rules is accepted and 1001 is refused. updatePolicy() writes the whole
// document back into the account row on each change, so this also bounds how large the overlay in
// that row can grow.
constexpr int kMaxOverlayItems = 1000;
// Reported by referrals() as the reward of each invitee, whether it is still pending or already
// granted. The code here only reports the figure; it adds no days to a subscription.
constexpr int kReferralRewardDays = 7;

// The base that policy() lays stored values over. A key added here therefore shows up, with its
// default, in the documents of accounts whose policy was saved before the key existed.
QJsonObject defaultPolicy()
{
    return QJsonObject { { QStringLiteral("override_profile"), QStringLiteral("default") },
                         { QStringLiteral("disabled"), false },
                         { QStringLiteral("overlay"), QJsonArray() } };
}

// The match is exact and case-sensitive: "tunnel" passes, "Tunnel" does not. A value that is not a
// string reads as an empty string and fails.
bool isAction(const QJsonValue &value)
{
    const QString action = value.toString();
    return value.isString()
        && (action == QLatin1String("bypass") || action == QLatin1String("tunnel")
            || action == QLatin1String("block"));
}

// A domain suffix: no blanks, no slashes, at most 253 characters.
bool isDomainSuffix(const QJsonValue &value)
{
    // Static, so the pattern is built once and reused for every rule of a list.
    static const QRegularExpression shape(QStringLiteral("^[^\\s/\\\\]{1,253}$"));
    return value.isString() && shape.match(value.toString()).hasMatch();
}

// Returns nothing when the overlay is acceptable. The first bad rule refuses the whole list, so a
// caller never has to deal with a partly valid one.
std::optional<ApiError> checkOverlay(const QJsonValue &overlay)
{
    if (!overlay.isArray())
        return ApiError { 400, QStringLiteral("invalid_request"), QStringLiteral("overlay") };
    const QJsonArray items = overlay.toArray();
    // The size is checked before the loop, so an oversized list is refused without matching a
    // pattern against each entry.
    if (items.size() > kMaxOverlayItems)
        return ApiError { 400, QStringLiteral("too_many_rules"), QStringLiteral("overlay") };
    for (const QJsonValue &item : items) {
        // toObject() gives an empty object for an item of another type, so reading it before the
        // isObject() test below does no harm. Keys other than type, value and action are not
        // looked at and stay in the stored rule.
        const QJsonObject rule = item.toObject();
        if (!item.isObject()
            || rule.value(QStringLiteral("type")).toString() != QLatin1String("domain_suffix")
            || !isDomainSuffix(rule.value(QStringLiteral("value")))
            || !isAction(rule.value(QStringLiteral("action"))))
            return ApiError { 400, QStringLiteral("invalid_rule"), QStringLiteral("overlay") };
    }
    return std::nullopt;
}

QString maskedEmail(const QString &email)
{
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    // Covers an empty address, as for an invitee who signed up with a passphrase alone, where
    // indexOf() gives -1. It also covers text that starts with "@" and has no first character to
    // show.
    if (at <= 0)
        return {};
    return email.left(1) + QStringLiteral("***") + email.mid(at);
}

} // namespace

// Joins the account row with the plan that plan() works out from the subscriptions. The values are
// read by position, so a change to the order of the selected columns has to be carried through to
// every query.value() below.
Outcome<QJsonObject> AccountStore::me(const AuthContext &auth)
{
    QSqlQuery query = prepare(QStringLiteral(
        "SELECT email, password_digest IS NOT NULL, account_number, passphrase_digest IS NOT "
        "NULL, referral_code, created_at, (SELECT COUNT(*) FROM devices d WHERE d.account_id = "
        "a.id) FROM accounts a WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), auth.accountId);
    if (!exec(query))
        return internalError();
    // No row means the account behind this sign-in is gone, so the answer is 401 rather than an
    // internal error.
    if (!query.next())
        return ApiError { 401, QStringLiteral("unauthorized") };
    const auto currentPlan = plan(auth);
    if (!currentPlan)
        return currentPlan.error();
    // An account without an email has SQL NULL in this column, which reads as an empty string. The
    // profile then carries an empty email, and has_password below is false.
    const QString email = query.value(0).toString();
    return QJsonObject {
        { QStringLiteral("account_id"), auth.accountId },
        { QStringLiteral("account_number"), credentials::displayedAccountNumber(query.value(2).toString()) },
        { QStringLiteral("has_passphrase"), query.value(3).toBool() },
        { QStringLiteral("has_password"), !email.isEmpty() && query.value(1).toBool() },
        { QStringLiteral("oauth_provider"), QString() },
        { QStringLiteral("email"), email },
        { QStringLiteral("plan"), currentPlan.value() },
        { QStringLiteral("email_verified"), false },
        { QStringLiteral("device_count"), query.value(6).toInt() },
        { QStringLiteral("referral_code"), query.value(4).toString() },
        { QStringLiteral("created_at"), isoTime(query.value(5).toLongLong()) },
    };
}

// Sets the email and password together, and also replaces those already there. An account that
// passes its own current address gets past the owner check, so this serves as a password change
// too.
Outcome<Done> AccountStore::attachEmail(const AuthContext &auth, const QString &email,
                                        const QString &password)
{
    // The lookup and the update both use the normalised form. Storing the text as typed would let
    // two spellings of one address pass as different.
    const QString normalised = normalisedEmail(email);
    if (auto error = checkCredentials(normalised, password))
        return *error;
    QSqlQuery owner = prepare(QStringLiteral("SELECT id FROM accounts WHERE email = :email"));
    owner.bindValue(QStringLiteral(":email"), normalised);
    if (!exec(owner))
        return internalError();
    // A match on the caller's own row is not a conflict. The check runs before the password is
    // hashed, so a taken address costs no key derivation.
    if (owner.next() && owner.value(0).toString() != auth.accountId)
        return ApiError { 409, QStringLiteral("email_taken") };

    QSqlQuery update = prepare(
        QStringLiteral("UPDATE accounts SET email = :email, password_digest = :digest WHERE id = :id"));
    update.bindValue(QStringLiteral(":email"), normalised);
    update.bindValue(QStringLiteral(":digest"),
                     credentials::hashSecret(password, m_options.pbkdf2Iterations));
    update.bindValue(QStringLiteral(":id"), auth.accountId);
    // Runs the statement directly instead of through exec(), because a failure here is answered
    // with the same 409 as the lookup above, not with an internal error. That covers an address
    // claimed after the lookup.
    if (!update.exec())
        return ApiError { 409, QStringLiteral("email_taken") };
    return Done {};
}

// An account must keep at least one way to sign in, so the email can go only while a passphrase is
// attached. detachPassphrase() holds the same rule from the other side. A missing email is
// reported first, as 404, before the 409 for the last method.
Outcome<Done> AccountStore::detachEmail(const AuthContext &auth)
{
    if (!hasEmail(auth.accountId))
        return ApiError { 404, QStringLiteral("email_not_attached") };
    if (!hasPassphrase(auth.accountId))
        return ApiError { 409, QStringLiteral("last_auth_method") };
    // Both columns are cleared in one statement, so no password digest is left behind without its
    // address.
    QSqlQuery update
        = prepare(QStringLiteral("UPDATE accounts SET email = NULL, password_digest = NULL WHERE id = :id"));
    update.bindValue(QStringLiteral(":id"), auth.accountId);
    if (!exec(update))
        return internalError();
    return Done {};
}

// Creates a passphrase, or replaces the present one, in which case the old passphrase stops
// matching. An account number that already exists is kept. The returned passphrase cannot be read
// again later, since the account row holds only its digest.
Outcome<QJsonObject> AccountStore::attachPassphrase(const AuthContext &auth)
{
    QSqlQuery current = prepare(QStringLiteral("SELECT account_number FROM accounts WHERE id = :id"));
    current.bindValue(QStringLiteral(":id"), auth.accountId);
    if (!exec(current) || !current.next())
        return internalError();
    QString number = current.value(0).toString();

    const QString passphrase = credentials::newPassphrase();
    // The digest is taken from the normalised passphrase, so whatever checks a typed one must
    // normalise it in the same way first. It is computed once, outside the loop, because the key
    // derivation is slow by design and does not depend on the number.
    const QString digest
        = credentials::hashSecret(credentials::normalisedPassphrase(passphrase), m_options.pbkdf2Iterations);
    bool stored = false;
    // A freshly drawn number may already belong to another account, and then the update can fail.
    // Each further try draws a new one, up to eight in all. An account that has a number uses that
    // same number on every try.
    for (int attempt = 0; attempt < 8 && !stored; ++attempt) {
        const QString candidate = number.isEmpty()
            ? credentials::normalisedAccountNumber(credentials::newAccountNumber())
            : number;
        QSqlQuery update = prepare(QStringLiteral(
            "UPDATE accounts SET account_number = :number, passphrase_digest = :digest WHERE id = "
            ":id"));
        update.bindValue(QStringLiteral(":number"), candidate);
        update.bindValue(QStringLiteral(":digest"), digest);
        update.bindValue(QStringLiteral(":id"), auth.accountId);
        stored = update.exec();
        // The answer must show the number that was actually stored, which for a new one is known
        // only after the update succeeds.
        if (stored)
            number = candidate;
    }
    if (!stored)
        return internalError();
    return QJsonObject { { QStringLiteral("passphrase"), passphrase },
                         { QStringLiteral("account_number"), credentials::displayedAccountNumber(number) } };
}

// The counterpart of detachEmail(): refused with 409 when no email is attached, as the account
// could not be signed in to afterwards. A later attachPassphrase() finds no number and draws a new
// one.
Outcome<Done> AccountStore::detachPassphrase(const AuthContext &auth)
{
    if (!hasPassphrase(auth.accountId))
        return ApiError { 404, QStringLiteral("passphrase_not_attached") };
    if (!hasEmail(auth.accountId))
        return ApiError { 409, QStringLiteral("last_auth_method") };
    // Without its passphrase the account number signs nobody in; it goes too.
    QSqlQuery update = prepare(
        QStringLiteral("UPDATE accounts SET account_number = NULL, passphrase_digest = NULL WHERE id = :id"));
    update.bindValue(QStringLiteral(":id"), auth.accountId);
    if (!exec(update))
        return internalError();
    return Done {};
}

// Lists the most recently seen device first; devices seen at the same second are ordered by
// creation, newest first.
Outcome<QJsonArray> AccountStore::devices(const AuthContext &auth)
{
    QSqlQuery query = prepare(
        QStringLiteral("SELECT id, name, platform, created_at, last_seen FROM devices WHERE account_id = "
                       ":account ORDER BY last_seen DESC, created_at DESC"));
    query.bindValue(QStringLiteral(":account"), auth.accountId);
    if (!exec(query))
        return internalError();
    QJsonArray list;
    while (query.next()) {
        list.append(QJsonObject { { QStringLiteral("id"), query.value(0).toString() },
                                  { QStringLiteral("name"), query.value(1).toString() },
                                  { QStringLiteral("platform"), query.value(2).toString() },
                                  { QStringLiteral("created_at"), isoTime(query.value(3).toLongLong()) },
                                  { QStringLiteral("last_seen"), isoTime(query.value(4).toLongLong()) } });
    }
    return list;
}

Outcome<Done> AccountStore::deleteDevice(const AuthContext &auth, const QString &deviceId)
{
    // Its sessions and their access tokens go with it (foreign keys cascade).
    QSqlQuery remove
        = prepare(QStringLiteral("DELETE FROM devices WHERE id = :id AND account_id = :account"));
    remove.bindValue(QStringLiteral(":id"), deviceId);
    remove.bindValue(QStringLiteral(":account"), auth.accountId);
    if (!exec(remove))
        return internalError();
    // The account is part of the condition, so another account's device matches no row. It gets
    // the same 404 as an id that does not exist, and the answer does not tell the two apart.
    if (remove.numRowsAffected() == 0)
        return ApiError { 404, QStringLiteral("device_not_found") };
    return Done {};
}

// Sessions past their end are left out by the query, not deleted here. One whose expires_at equals
// the present second already counts as ended.
Outcome<QJsonArray> AccountStore::sessions(const AuthContext &auth)
{
    QSqlQuery query = prepare(QStringLiteral(
        "SELECT id, device_label, ip_address, user_agent, created_at, last_used_at, expires_at "
        "FROM sessions WHERE account_id = :account AND expires_at > :now ORDER BY created_at "
        "DESC"));
    query.bindValue(QStringLiteral(":account"), auth.accountId);
    query.bindValue(QStringLiteral(":now"), now());
    if (!exec(query))
        return internalError();
    QJsonArray list;
    while (query.next()) {
        const QString id = query.value(0).toString();
        list.append(QJsonObject {
            { QStringLiteral("id"), id },
            { QStringLiteral("device_label"), query.value(1).toString() },
            { QStringLiteral("ip_address"), query.value(2).toString() },
            { QStringLiteral("user_agent"), query.value(3).toString() },
            { QStringLiteral("created_at"), isoTime(query.value(4).toLongLong()) },
            { QStringLiteral("last_used_at"), isoTimeOrNull(query.value(5)) },
            { QStringLiteral("expires_at"), isoTime(query.value(6).toLongLong()) },
            { QStringLiteral("current"), id == auth.sessionId },
        });
    }
    return list;
}

// Accepts the caller's own session as well, which ends the sign-in the request came with. As in
// deleteDevice(), a session of another account is answered as not found.
Outcome<Done> AccountStore::revokeSession(const AuthContext &auth, const QString &sessionId)
{
    QSqlQuery remove
        = prepare(QStringLiteral("DELETE FROM sessions WHERE id = :id AND account_id = :account"));
    remove.bindValue(QStringLiteral(":id"), sessionId);
    remove.bindValue(QStringLiteral(":account"), auth.accountId);
    if (!exec(remove))
        return internalError();
    if (remove.numRowsAffected() == 0)
        return ApiError { 404, QStringLiteral("session_not_found") };
    return Done {};
}

// The reward status is worked out on each call from the invitees' subscriptions; nothing is
// stored. The query looks at neither status nor end date, so a reward once shown as granted stays
// so after the subscription has run out.
Outcome<QJsonObject> AccountStore::referrals(const AuthContext &auth)
{
    QSqlQuery code = prepare(QStringLiteral("SELECT referral_code FROM accounts WHERE id = :id"));
    code.bindValue(QStringLiteral(":id"), auth.accountId);
    if (!exec(code) || !code.next())
        return internalError();

    // An invitee earns the referrer a reward once it holds any subscription.
    QSqlQuery invited = prepare(QStringLiteral(
        "SELECT a.email, a.created_at, EXISTS (SELECT 1 FROM subscriptions s WHERE "
        "s.account_id = a.id) FROM accounts a WHERE a.referred_by = :id ORDER BY a.created_at"));
    invited.bindValue(QStringLiteral(":id"), auth.accountId);
    if (!exec(invited))
        return internalError();
    QJsonArray list;
    int pending = 0;
    int granted = 0;
    while (invited.next()) {
        // Each invitee adds to exactly one of the two counters, so pending_rewards and
        // granted_rewards together equal invited_count. Two invitees with a subscription and one
        // without give 2 granted, 1 pending and 3 invited.
        const bool rewarded = invited.value(2).toBool();
        (rewarded ? granted : pending) += 1;
        list.append(QJsonObject {
            { QStringLiteral("email"), maskedEmail(invited.value(0).toString()) },
            { QStringLiteral("created_at"), isoTime(invited.value(1).toLongLong()) },
            { QStringLiteral("reward_status"),
              rewarded ? QStringLiteral("granted") : QStringLiteral("pending") },
            { QStringLiteral("reward_amount"), kReferralRewardDays },
            { QStringLiteral("email_verified"), false },
        });
    }
    return QJsonObject { { QStringLiteral("referral_code"), code.value(0).toString() },
                         { QStringLiteral("invited"), list },
                         { QStringLiteral("invited_count"), list.size() },
                         { QStringLiteral("pending_rewards"), pending },
                         { QStringLiteral("granted_rewards"), granted } };
}

// Builds the full document from the defaults and the stored JSON, so callers can rely on the three
// default keys being present. updatePolicy() starts from the same result.
Outcome<QJsonObject> AccountStore::policy(const AuthContext &auth)
{
    QSqlQuery query = prepare(QStringLiteral("SELECT policy FROM accounts WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), auth.accountId);
    if (!exec(query) || !query.next())
        return internalError();
    if (query.value(0).isNull())
        return defaultPolicy();
    // Text that does not parse yields an empty object, and the account then gets the plain
    // defaults.
    QJsonObject stored = QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
    QJsonObject document = defaultPolicy();
    // Stored values win over the defaults. A stored {"disabled": true} comes back with disabled
    // true, override_profile "default" and an empty overlay.
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        document.insert(it.key(), it.value());
    return document;
}

// A partial update: a key that is missing or null keeps its present value, and keys other than the
// three known ones are ignored. All three are checked before anything is read or written, so one
// bad value leaves the whole policy as it was.
Outcome<QJsonObject> AccountStore::updatePolicy(const AuthContext &auth, const QJsonObject &changes)
{
    const QJsonValue profile = changes.value(QStringLiteral("override_profile"));
    if (!profile.isUndefined() && !profile.isNull()
        && (!profile.isString() || profile.toString().size() > 64))
        return ApiError { 400, QStringLiteral("invalid_request"), QStringLiteral("override_profile") };
    const QJsonValue disabled = changes.value(QStringLiteral("disabled"));
    if (!disabled.isUndefined() && !disabled.isNull() && !disabled.isBool())
        return ApiError { 400, QStringLiteral("invalid_request"), QStringLiteral("disabled") };
    const QJsonValue overlay = changes.value(QStringLiteral("overlay"));
    if (!overlay.isUndefined() && !overlay.isNull()) {
        if (auto error = checkOverlay(overlay))
            return *error;
    }

    auto document = policy(auth);
    if (!document)
        return document.error();
    // A null or missing value passed the checks above but is not a string, so it falls through
    // here and the old value stays. The two tests below work the same way.
    if (profile.isString())
        document->insert(QStringLiteral("override_profile"), profile);
    if (disabled.isBool())
        document->insert(QStringLiteral("disabled"), disabled);
    // The new list replaces the old one as a whole; rules are not merged. An empty array is how a
    // client removes all its rules.
    if (overlay.isArray())
        document->insert(QStringLiteral("overlay"), overlay);

    // The complete document is stored, defaults included. After the first update the account keeps
    // the default values of that time, even if defaultPolicy() changes later.
    QSqlQuery update = prepare(QStringLiteral("UPDATE accounts SET policy = :policy WHERE id = :id"));
    update.bindValue(QStringLiteral(":policy"),
                     QString::fromUtf8(QJsonDocument(document.value()).toJson(QJsonDocument::Compact)));
    update.bindValue(QStringLiteral(":id"), auth.accountId);
    if (!exec(update))
        return internalError();
    return document;
}

// Returns the account's credentials and renews the key on the first request after they run out, so
// no background job is needed. The user id stays the same through a renewal; only the key and its
// issue time change.
Outcome<TunnelCredentials> AccountStore::tunnelCredentials(const AuthContext &auth)
{
    QSqlQuery query = prepare(
        QStringLiteral("SELECT tunnel_user_id, tunnel_psk, tunnel_issued_at FROM accounts WHERE id = :id"));
    query.bindValue(QStringLiteral(":id"), auth.accountId);
    if (!exec(query) || !query.next())
        return internalError();
    TunnelCredentials result { query.value(0).toString(), query.value(1).toString(),
                               query.value(2).toLongLong(), 0 };
    // Credentials are replaced once they have run out; until then every request sees the same
    // ones, so the configuration (and its entity tag) stays stable.
    if (result.issuedAt + kTunnelCredentialLifetimeSeconds <= now()) {
        result.psk = credentials::newToken();
        result.issuedAt = now();
        QSqlQuery rotate = prepare(
            QStringLiteral("UPDATE accounts SET tunnel_psk = :psk, tunnel_issued_at = :now WHERE id = :id"));
        rotate.bindValue(QStringLiteral(":psk"), result.psk);
        rotate.bindValue(QStringLiteral(":now"), result.issuedAt);
        rotate.bindValue(QStringLiteral(":id"), auth.accountId);
        // The new key is handed out only once it is stored. Otherwise the client would hold a key
        // that the next request no longer knows.
        if (!exec(rotate))
            return internalError();
    }
    // Filled in last, because a renewal moves issuedAt. The lifetime is 2,592,000 seconds:
    // credentials issued at 1,000,000 expire at 3,592,000, and a request in that very second
    // already gets new ones.
    result.expiresAt = result.issuedAt + kTunnelCredentialLifetimeSeconds;
    return result;
}

// When several subscriptions run at once, the one that ends last decides the plan. The start
// counts as inside the period and the end as outside. The dates must be tested along with the
// status, since subscriptions() shows that a row can still say "active" after its end.
Outcome<QString> AccountStore::plan(const AuthContext &auth)
{
    QSqlQuery query = prepare(
        QStringLiteral("SELECT plan_code FROM subscriptions WHERE account_id = :account AND status IN "
                       "('active', 'trialing') AND start_at <= :now AND end_at > :now ORDER BY end_at DESC "
                       "LIMIT 1"));
    query.bindValue(QStringLiteral(":account"), auth.accountId);
    query.bindValue(QStringLiteral(":now"), now());
    if (!exec(query))
        return internalError();
    // No running subscription is a normal state and not an error: the account is on "free".
    return query.next() ? query.value(0).toString() : QStringLiteral("free");
}

// Amounts stay in whole cents, read as 64-bit integers, so no rounding enters on the way to the
// JSON number.
Outcome<QJsonArray> AccountStore::payments(const AuthContext &auth)
{
    QSqlQuery query = prepare(QStringLiteral(
        "SELECT id, subscription_id, provider, amount_cents, currency, status, created_at FROM "
        "payments WHERE account_id = :account ORDER BY created_at DESC"));
    query.bindValue(QStringLiteral(":account"), auth.accountId);
    if (!exec(query))
        return internalError();
    QJsonArray list;
    while (query.next()) {
        list.append(QJsonObject {
            { QStringLiteral("id"), query.value(0).toString() },
            { QStringLiteral("subscription_id"), query.value(1).toString() },
            { QStringLiteral("provider"), query.value(2).toString() },
            { QStringLiteral("amount_cents"), query.value(3).toLongLong() },
            { QStringLiteral("currency"), query.value(4).toString() },
            { QStringLiteral("status"), query.value(5).toString() },
            { QStringLiteral("created_at"), isoTime(query.value(6).toLongLong()) },
        });
    }
    return list;
}

// Unlike plan(), this lists past and future subscriptions as well, latest start first.
Outcome<QJsonArray> AccountStore::subscriptions(const AuthContext &auth)
{
    QSqlQuery query = prepare(
        QStringLiteral("SELECT id, plan_code, status, provider, start_at, end_at, auto_renew, cycle_months, "
                       "cancelled_at FROM subscriptions WHERE account_id = :account ORDER BY start_at DESC"));
    query.bindValue(QStringLiteral(":account"), auth.accountId);
    if (!exec(query))
        return internalError();
    QJsonArray list;
    while (query.next()) {
        QString status = query.value(2).toString();
        // The row keeps its status when its time runs out, so "expired" is derived here for the
        // answer only and is not written back. Any other stored status is passed on unchanged,
        // whatever the end date.
        if (query.value(5).toLongLong() <= now()
            && (status == QLatin1String("active") || status == QLatin1String("trialing")))
            status = QStringLiteral("expired");
        list.append(QJsonObject {
            { QStringLiteral("id"), query.value(0).toString() },
            { QStringLiteral("plan_code"), query.value(1).toString() },
            { QStringLiteral("status"), status },
            { QStringLiteral("provider"), query.value(3).toString() },
            { QStringLiteral("start_at"), isoTime(query.value(4).toLongLong()) },
            { QStringLiteral("end_at"), isoTime(query.value(5).toLongLong()) },
            { QStringLiteral("auto_renew"), query.value(6).toBool() },
            { QStringLiteral("cycle_months"), query.value(7).toInt() },
            { QStringLiteral("cancelled_at"), isoTimeOrNull(query.value(8)) },
        });
    }
    return list;
}

// Checks the code, records the redemption and grants the days in one transaction. An account can
// use a code once, and the number of redemptions is counted from the rows in promo_redemptions,
// not kept in a separate counter.
Outcome<QJsonObject> AccountStore::redeemPromo(const AuthContext &auth, const QString &code)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Z0-9][A-Z0-9-]{2,31}$"));
    // Codes are compared trimmed and in capitals: " spring-7 " is looked up as "SPRING-7". The
    // shape allows 3 to 32 characters and no hyphen at the start.
    const QString normalised = code.trimmed().toUpper();
    if (!shape.match(normalised).hasMatch())
        return ApiError { 400, QStringLiteral("promo_invalid") };

    // Every early return below rolls back through the destructor. Without that, a failure while
    // granting the days would leave the code marked as used with nothing given for it.
    Transaction transaction(m_connectionName);
    QSqlQuery promo = prepare(QStringLiteral(
        "SELECT benefit_days, plan, valid_until, max_redemptions, (SELECT COUNT(*) FROM "
        "promo_redemptions r WHERE r.code = p.code), EXISTS (SELECT 1 FROM promo_redemptions r "
        "WHERE r.code = p.code AND r.account_id = :account) FROM promo_codes p WHERE code = "
        ":code"));
    promo.bindValue(QStringLiteral(":code"), normalised);
    promo.bindValue(QStringLiteral(":account"), auth.accountId);
    if (!exec(promo))
        return internalError();
    if (!promo.next())
        return ApiError { 404, QStringLiteral("promo_not_found") };
    const int days = promo.value(0).toInt();
    const QString planCode = promo.value(1).toString();
    const qint64 validUntil = promo.value(2).toLongLong();
    const int maxRedemptions = promo.value(3).toInt();
    // Tested before the limits, so an account that has used the code hears that, even when the
    // code has since expired or been used up.
    if (promo.value(5).toBool())
        return ApiError { 409, QStringLiteral("promo_already_used") };
    // Zero means no limit in both columns. With a maximum of 100, the account that finds 99
    // redemptions still gets through and the next one is refused. A code whose valid_until is the
    // present second is already over.
    if ((validUntil != 0 && validUntil <= now())
        || (maxRedemptions > 0 && promo.value(4).toInt() >= maxRedemptions))
        return ApiError { 410, QStringLiteral("promo_unavailable") };

    QSqlQuery redeem = prepare(QStringLiteral(
        "INSERT INTO promo_redemptions (code, account_id, redeemed_at) VALUES (:code, :account, "
        ":now)"));
    redeem.bindValue(QStringLiteral(":code"), normalised);
    redeem.bindValue(QStringLiteral(":account"), auth.accountId);
    redeem.bindValue(QStringLiteral(":now"), now());
    if (!exec(redeem))
        return internalError();

    // The benefit extends a running subscription of the same plan, or starts one.
    const qint64 benefit = qint64(days) * 24 * 3600;
    // Only an "active" row of the same plan is extended. A trial of that plan does not match, so
    // the promo then starts a subscription of its own beside it.
    QSqlQuery running = prepare(QStringLiteral(
        "SELECT id, end_at FROM subscriptions WHERE account_id = :account AND plan_code = :plan "
        "AND status = 'active' AND end_at > :now ORDER BY end_at DESC LIMIT 1"));
    running.bindValue(QStringLiteral(":account"), auth.accountId);
    running.bindValue(QStringLiteral(":plan"), planCode);
    running.bindValue(QStringLiteral(":now"), now());
    if (!exec(running))
        return internalError();
    // This is the end for a new subscription. A running one is instead extended from its own end,
    // so the time left is not lost: 10 days left and a 7-day code end 17 days from now.
    qint64 endAt = now() + benefit;
    if (running.next()) {
        endAt = running.value(1).toLongLong() + benefit;
        QSqlQuery extend = prepare(QStringLiteral("UPDATE subscriptions SET end_at = :end WHERE id = :id"));
        extend.bindValue(QStringLiteral(":end"), endAt);
        extend.bindValue(QStringLiteral(":id"), running.value(0));
        if (!exec(extend))
            return internalError();
    } else {
        // A subscription started by a code does not renew itself. buyPlan() switches renewal on if
        // the account later pays for the same plan while it runs.
        QSqlQuery start = prepare(QStringLiteral(
            "INSERT INTO subscriptions (id, account_id, plan_code, status, provider, start_at, "
            "end_at, auto_renew, cycle_months) VALUES (:id, :account, :plan, 'active', 'promo', "
            ":now, :end, 0, 1)"));
        start.bindValue(QStringLiteral(":id"), credentials::newId());
        start.bindValue(QStringLiteral(":account"), auth.accountId);
        start.bindValue(QStringLiteral(":plan"), planCode);
        start.bindValue(QStringLiteral(":now"), now());
        start.bindValue(QStringLiteral(":end"), endAt);
        if (!exec(start))
            return internalError();
    }
    // The success answer is built only after the commit, so a reported benefit is one that was
    // stored.
    if (!transaction.commit())
        return internalError();
    return QJsonObject { { QStringLiteral("benefit_days"), days },
                         { QStringLiteral("plan"), planCode },
                         { QStringLiteral("benefit_expires_at"), isoTime(endAt) } };
}

// Works like the granting part of redeemPromo(), with a payment added. The account comes as a bare
// id, so the caller must have established who is buying. Inside this method `plan` is the
// parameter and hides the plan() method.
Outcome<QJsonObject> AccountStore::buyPlan(const QString &accountId, const SeedPlan &plan)
{
    Transaction transaction(m_connectionName);
    // One cycle, counted in days so that every month is the same length here.
    const qint64 cycle = qint64(plan.cycleMonths) * 30 * 24 * 3600;
    QSqlQuery running = prepare(QStringLiteral(
        "SELECT id, end_at FROM subscriptions WHERE account_id = :account AND plan_code = :plan "
        "AND status = 'active' AND end_at > :now ORDER BY end_at DESC LIMIT 1"));
    running.bindValue(QStringLiteral(":account"), accountId);
    running.bindValue(QStringLiteral(":plan"), plan.code);
    running.bindValue(QStringLiteral(":now"), now());
    if (!exec(running))
        return internalError();
    QString subscriptionId;
    // The end for a new subscription. Buying again before the end adds the cycle to the old end:
    // with 5 days left, a one-month plan then runs for 35 days.
    qint64 endAt = now() + cycle;
    if (running.next()) {
        subscriptionId = running.value(0).toString();
        endAt = running.value(1).toLongLong() + cycle;
        // Sets auto_renew as well, since the row may have been started by a promo code with
        // renewal off. The provider and cycle_months of the row stay as they were.
        QSqlQuery extend = prepare(
            QStringLiteral("UPDATE subscriptions SET end_at = :end, auto_renew = 1 WHERE id = :id"));
        extend.bindValue(QStringLiteral(":end"), endAt);
        extend.bindValue(QStringLiteral(":id"), subscriptionId);
        if (!exec(extend))
            return internalError();
    } else {
        subscriptionId = credentials::newId();
        QSqlQuery start = prepare(QStringLiteral(
            "INSERT INTO subscriptions (id, account_id, plan_code, status, provider, start_at, "
            "end_at, auto_renew, cycle_months) VALUES (:id, :account, :plan, 'active', 'card', "
            ":now, :end, 1, :cycle)"));
        start.bindValue(QStringLiteral(":id"), subscriptionId);
        start.bindValue(QStringLiteral(":account"), accountId);
        start.bindValue(QStringLiteral(":plan"), plan.code);
        start.bindValue(QStringLiteral(":now"), now());
        start.bindValue(QStringLiteral(":end"), endAt);
        start.bindValue(QStringLiteral(":cycle"), plan.cycleMonths);
        if (!exec(start))
            return internalError();
    }
    // Both branches above have set subscriptionId, so the payment points at the extended or the
    // new subscription alike.
    QSqlQuery pay = prepare(QStringLiteral(
        "INSERT INTO payments (id, account_id, subscription_id, provider, amount_cents, currency, "
        "status, created_at) VALUES (:id, :account, :subscription, 'card', :amount, :currency, "
        "'succeeded', :now)"));
    pay.bindValue(QStringLiteral(":id"), credentials::newId());
    pay.bindValue(QStringLiteral(":account"), accountId);
    pay.bindValue(QStringLiteral(":subscription"), subscriptionId);
    pay.bindValue(QStringLiteral(":amount"), plan.priceCents);
    pay.bindValue(QStringLiteral(":currency"), plan.currency);
    pay.bindValue(QStringLiteral(":now"), now());
    // The commit is tried only when the payment was inserted. If either fails, the transaction
    // rolls back and the added time goes with it, so neither exists without the other.
    if (!exec(pay) || !transaction.commit())
        return internalError();
    return QJsonObject { { QStringLiteral("plan_code"), plan.code },
                         { QStringLiteral("end_at"), isoTime(endAt) } };
}

// Returns the servers in the order of their position column. A failed query gives an empty list,
// the same as an empty table.
QList<CatalogueServer> AccountStore::catalogue() const
{
    QSqlQuery query = prepare(QStringLiteral(
        "SELECT id, country, region, city, hostname, score, jurisdiction, traffic_log_enabled, "
        "traffic_log_retention_days, last_port FROM servers ORDER BY position"));
    QList<CatalogueServer> servers;
    if (!exec(query))
        return servers;
    while (query.next()) {
        // The values fill CatalogueServer by position, so the selected columns, these arguments
        // and the fields of the struct must keep the same order. The cast on the last one is
        // needed because braces do not allow a narrowing conversion.
        servers.append(CatalogueServer { query.value(0).toString(), query.value(1).toString(),
                                         query.value(2).toString(), query.value(3).toString(),
                                         query.value(4).toString(), query.value(5).toInt(),
                                         query.value(6).toString(), query.value(7).toBool(),
                                         query.value(8).toInt(), quint16(query.value(9).toUInt()) });
    }
    return servers;
}

// The result is not reported to the caller. An unknown server id matches no row and changes
// nothing. It opens no transaction of its own, which lets rememberPorts() call it inside one.
void AccountStore::rememberPort(const QString &serverId, quint16 port)
{
    QSqlQuery update = prepare(QStringLiteral("UPDATE servers SET last_port = :port WHERE id = :id"));
    update.bindValue(QStringLiteral(":port"), port);
    update.bindValue(QStringLiteral(":id"), serverId);
    exec(update);
}

void AccountStore::rememberPorts(const QHash<QString, quint16> &ports)
{
    // Without a surrounding transaction SQLite commits each update separately, which is slow for a
    // long list.
    Transaction transaction(m_connectionName);
    for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
        rememberPort(it.key(), it.value());
    }
    // Needed for any of the ports to be kept: leaving the scope without it would roll all of them
    // back.
    transaction.commit();
}

// Gives nothing both when the platform has no entry and when the query fails, so a caller sees
// either case as no update on offer.
std::optional<QJsonObject> AccountStore::updateFor(const QString &platform) const
{
    QSqlQuery query = prepare(
        QStringLiteral("SELECT version, url, display_name FROM update_feed WHERE platform = :platform"));
    query.bindValue(QStringLiteral(":platform"), platform);
    if (!exec(query) || !query.next())
        return std::nullopt;
    return QJsonObject { { QStringLiteral("platform"), platform },
                         { QStringLiteral("version"), query.value(0).toString() },
                         { QStringLiteral("url"), query.value(1).toString() },
                         { QStringLiteral("display_name"), query.value(2).toString() } };
}

// There is no condition on the platform: every entry of the feed gets the same version, while the
// URLs and display names stay as they are.
void AccountStore::setUpdateVersion(const QString &version)
{
    QSqlQuery update = prepare(QStringLiteral("UPDATE update_feed SET version = :version"));
    update.bindValue(QStringLiteral(":version"), version);
    exec(update);
}

} // namespace quorvi::devkit
