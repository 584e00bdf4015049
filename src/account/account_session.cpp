/*
 * Keeps one token pair alive across memory, the secure store and the account service. At start,
 * plain copies of the session and configuration are moved into the secure store and the session is
 * then taken into memory; later, token requests read that memory and renew through the service
 * when expiry is near. Overlapping renewals share one pending record, and an epoch counter tells a
 * renewal whether the session it began with is still held. The coroutines can outlive the object,
 * so members are touched after a suspension only once a QPointer has shown that it still exists.
 * Store failures are logged and turned into return values rather than thrown.
 */
#include "account/account_session.h"

#include "account/account_service.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/log.h"
#include "core/preferences.h"
#include "core/secure_store.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvi {

namespace {

const Log log(lcAccount, u"AccountProvider: ");
const Log accountLog(lcAccount, u"[account] ");

// withAccess() in the header spells out the same code as a literal, so a change here has to be
// made there too.
const QString notLoggedIn = QStringLiteral("not_logged_in");

// The stored form of an expiry: ISO 8601 of the local time, without zone.
QString expiryText(const QDateTime &moment)
{
    // The conversion to local time matters: Qt writes a UTC time with a trailing "Z", while local
    // time gets no suffix and is read back by storedExpiry() as local time.
    return moment.toLocalTime().toString(Qt::ISODateWithMs);
}

} // namespace

// The meeting point of one renewal and its callers. The callers and runRefresh() hold it through
// shared pointers, so it outlasts both the member that points to it and the AccountSession itself.
struct AccountSession::PendingRefresh
{
    SharedOperation operation;
    // Filled only when the renewal succeeded, and before the operation is finished. refresh()
    // dereferences it without a check, so this order has to stay.
    std::optional<Session> session;
};

AccountSession::AccountSession(Preferences &preferences, SecureStore &secureStore, const Clock &clock,
                               QString legacyDirectory, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_secureStore(secureStore)
    , m_clock(clock)
    , m_legacyDirectory(std::move(legacyDirectory))
{
}

AccountSession::~AccountSession() = default;

QString AccountSession::legacySessionPath() const
{
    // Without this check QDir would take the empty text as the current directory, and a
    // session.json that happens to lie there would be read and later deleted.
    if (m_legacyDirectory.isEmpty()) {
        return {};
    }
    return QDir(m_legacyDirectory).filePath(accountkeys::legacySessionFile);
}

QDateTime AccountSession::storedExpiry(const std::optional<QString> &text) const
{
    // Missing and unparsable texts both end as an invalid QDateTime and get the assumed lifetime
    // counted from now: read at 12:00:00, such a session expires at 12:15:00 (900 s). The tokens
    // therefore stay usable even when their expiry is lost.
    const QDateTime expiresAt = text ? QDateTime::fromString(*text, Qt::ISODateWithMs) : QDateTime();
    return expiresAt.isValid() ? expiresAt : m_clock.now().addSecs(assumedLifetime.count());
}

// ---- load, take, clear --------------------------------------------------------------------------

QCoro::Task<> AccountSession::load()
{
    QPointer<AccountSession> self(this);
    const LegacyMove move = co_await moveLegacyCopies();
    if (!self) {
        co_return;
    }
    // The store was read while the older copies were moved. It is read again only when that read
    // failed, or when a moved session has been written to it since: every read is a round trip to
    // the keyring on the way to the first screen.
    std::optional<Session> stored = move.inStore.session;
    if (!stored && (move.inStore.failed || move.moved)) {
        stored = co_await readStored();
        if (!self) {
            co_return;
        }
    }
    // A moved session that the secure store refused still signs in for this run.
    m_session = stored ? stored : move.moved;
    // The epoch moves on even when no session was found, so an answer to a request made before
    // loading no longer counts as current.
    ++m_epoch;
}

QCoro::Task<bool> AccountSession::take(Session session)
{
    // Memory and epoch change before the first suspension, so code that runs during the store's
    // write already sees the new session, and a renewal still waiting for the service's answer to
    // the old one will be discarded.
    m_session = session;
    ++m_epoch;
    // The session in memory stays in force whether or not the store keeps it: a failed write only
    // means that the next start finds no session.
    const bool stored = co_await store(std::move(session));
    co_return stored;
}

QCoro::Task<> AccountSession::clear()
{
    // Forgetting comes before the deletions because a running renewal looks at this member: if it
    // is still waiting for the service it fails its isCurrent() check, and if it is already
    // writing it finds no session afterwards and deletes what it wrote.
    m_session.reset();
    ++m_epoch;
    removeLegacyCopies();
    co_await deleteStored();
}

QCoro::Task<AccountSession::LegacyMove> AccountSession::moveLegacyCopies()
{
    QPointer<AccountSession> self(this);
    // Covers the session and the configuration together: one failed write keeps all plain copies,
    // including those of the part that was written, and the next start tries again.
    bool everyWriteDone = true;
    LegacyMove result;

    result.inStore = co_await readStoredSession();
    if (!self) {
        co_return {};
    }
    // A session in the secure store wins over any plain copy. The plain ones are then not even
    // read, only removed at the end. Otherwise the preferences are tried before the file.
    if (!result.inStore.session) {
        result.moved = legacySessionFromPreferences();
        if (!result.moved) {
            result.moved = legacySessionFromFile();
        }
        if (result.moved) {
            const bool stored = co_await store(*result.moved);
            if (!self) {
                co_return {};
            }
            everyWriteDone = everyWriteDone && stored;
        }
    }

    // The secure store is asked about the configuration only when there is a plain copy to move.
    if (const std::optional<QString> plain = m_preferences.getString(accountkeys::configCache)) {
        std::optional<QString> secureConfig;
        try {
            secureConfig = co_await m_secureStore.read(accountkeys::configCache);
        } catch (...) {
            logWarning(log,
                       QStringLiteral("secure_storage read failed: ")
                           + describeException(std::current_exception()));
        }
        if (!self) {
            co_return {};
        }
        // A configuration already in the secure store is kept and the plain one is dropped without
        // being copied.
        if (!secureConfig) {
            try {
                co_await m_secureStore.write(accountkeys::configCache, *plain);
            } catch (...) {
                everyWriteDone = false;
                logWarning(accountLog,
                           QStringLiteral("secure storage write failed: ")
                               + describeException(std::current_exception()));
            }
            if (!self) {
                co_return {};
            }
        }
    }

    // The plain copies go only once the secure store holds what they held.
    if (everyWriteDone) {
        removeLegacyCopies();
    }
    co_return result;
}

// Both tokens must be present and non-empty, otherwise there is no session here and the caller
// goes on to the file. The expiry may be missing, since storedExpiry() fills it in.
std::optional<Session> AccountSession::legacySessionFromPreferences() const
{
    const std::optional<QString> access = m_preferences.getString(accountkeys::accessToken);
    const std::optional<QString> refresh = m_preferences.getString(accountkeys::refreshToken);
    if (!access || !refresh || access->isEmpty() || refresh->isEmpty()) {
        return std::nullopt;
    }
    return Session { *access, *refresh, storedExpiry(m_preferences.getString(accountkeys::accessExpiresAt)) };
}

std::optional<Session> AccountSession::legacySessionFromFile() const
{
    const QString path = legacySessionPath();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const std::optional<QJsonObject> object = jsonObjectOf(file.readAll());
    if (!object) {
        return std::nullopt;
    }
    const QJsonObject &json = *object;
    // The file uses shorter member names than the JSON text that store() writes, so the two
    // formats can't share one reader.
    const QJsonValue access = json.value(u"access");
    const QJsonValue refresh = json.value(u"refresh");
    if (!access.isString() || !refresh.isString() || access.toString().isEmpty()
        || refresh.toString().isEmpty()) {
        return std::nullopt;
    }
    const QJsonValue expires = json.value(u"expires");
    return Session { access.toString(), refresh.toString(),
                     storedExpiry(expires.isString() ? std::optional<QString>(expires.toString())
                                                     : std::nullopt) };
}

void storePreference(Preferences &preferences, const QString &key, const QString &value, const Log &logTo)
{
    try {
        preferences.setString(key, value);
    } catch (...) {
        // The two texts go into a single arg() call because it replaces both markers in one pass.
        // With chained calls, a "%2" inside the key would be taken for a marker.
        logWarning(logTo,
                   QStringLiteral("preferences write of %1 failed: %2")
                       .arg(key, describeException(std::current_exception())));
    }
}

void removePreference(Preferences &preferences, const QString &key, const Log &logTo)
{
    try {
        preferences.remove(key);
    } catch (...) {
        logWarning(logTo,
                   QStringLiteral("preferences removal of %1 failed: %2")
                       .arg(key, describeException(std::current_exception())));
    }
}

void AccountSession::removeLegacyCopies()
{
    // In the preferences the plain copies sit under the same key names as in the secure store.
    // Only the preferences are touched here; the secure entries are left to deleteStored().
    for (const QString &key : { accountkeys::accessToken, accountkeys::refreshToken,
                                accountkeys::accessExpiresAt, accountkeys::configCache }) {
        if (m_preferences.contains(key)) {
            removePreference(m_preferences, key, log);
        }
    }
    const QString path = legacySessionPath();
    if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path)) {
        logWarning(log, QStringLiteral("could not delete the old session file"));
    }
}

// ---- the secure store ---------------------------------------------------------------------------

QCoro::Task<std::optional<Session>> AccountSession::readStored()
{
    const StoredRead read = co_await readStoredSession();
    co_return read.session;
}

QCoro::Task<AccountSession::StoredRead> AccountSession::readStoredSession()
{
    QPointer<AccountSession> self(this);
    std::optional<QString> whole;
    try {
        whole = co_await m_secureStore.read(accountkeys::session);
    } catch (...) {
        logWarning(log,
                   QStringLiteral("secure_storage read failed: ")
                       + describeException(std::current_exception()));
        // Flagged as failed so that load() knows to read again, unlike a store that answered and
        // simply holds no session.
        co_return StoredRead { std::nullopt, true };
    }
    if (!self) {
        co_return {};
    }
    if (whole) {
        // Malformed text gives an empty object, so broken JSON and a missing token both end at the
        // check below. The older entries are not consulted in that case.
        const QJsonObject json = QJsonDocument::fromJson(whole->toUtf8()).object();
        const QString access = json.value(QStringLiteral("access_token")).toString();
        const QString refresh = json.value(QStringLiteral("refresh_token")).toString();
        if (access.isEmpty() || refresh.isEmpty()) {
            logWarning(log, QStringLiteral("the stored session is not readable"));
            co_return {};
        }
        const QJsonValue expires = json.value(QStringLiteral("expires_at"));
        co_return StoredRead { Session {
            access, refresh,
            storedExpiry(expires.isString() ? std::optional<QString>(expires.toString()) : std::nullopt) } };
    }

    // The older form, one entry per member. Without its access token there is nothing to move, and
    // the other two reads (each a round trip to the keyring on a new user's way to the sign-in
    // screen) are skipped.
    const QString keys[]
        = { accountkeys::accessToken, accountkeys::refreshToken, accountkeys::accessExpiresAt };
    std::optional<QString> values[3];
    bool failed = false;
    try {
        for (int i = 0; i < 3; ++i) {
            values[i] = co_await m_secureStore.read(keys[i]);
            if (!self) {
                co_return {};
            }
            if (!values[0]) {
                break;
            }
        }
    } catch (...) {
        failed = true;
        logWarning(log,
                   QStringLiteral("secure_storage read failed: ")
                       + describeException(std::current_exception()));
    }
    // Only the two tokens are required. If the third read fails, the session still goes on, with
    // the assumed lifetime in place of its expiry.
    if (!self || !values[0] || !values[1]) {
        co_return StoredRead { std::nullopt, failed };
    }
    const Session older { *values[0], *values[1], storedExpiry(values[2]) };
    const bool moved = co_await store(older);
    if (!self) {
        co_return {};
    }
    // The three entries go only after the single value is written, so a refused write leaves them
    // for another attempt. If a removal fails, the leftovers do no harm to later reads, which look
    // at the single value first.
    if (moved) {
        try {
            for (const QString &key : keys) {
                co_await m_secureStore.remove(key);
                if (!self) {
                    co_return {};
                }
            }
        } catch (...) {
            logWarning(accountLog,
                       QStringLiteral("secure storage delete failed: ")
                           + describeException(std::current_exception()));
        }
    }
    co_return StoredRead { older };
}

QCoro::Task<bool> AccountSession::store(Session session)
{
    QPointer<AccountSession> self(this);
    // These member names and the expiry format are what readStoredSession() expects, so both
    // places must change together.
    const QJsonObject json { { QStringLiteral("access_token"), session.accessToken },
                             { QStringLiteral("refresh_token"), session.refreshToken },
                             { QStringLiteral("expires_at"), expiryText(session.expiresAt) } };
    const QString value = QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
    bool written = true;
    try {
        co_await m_secureStore.write(accountkeys::session, value);
        if (!self) {
            co_return false;
        }
    } catch (const StoreError &e) {
        written = false;
        logWarning(accountLog, QStringLiteral("secure storage write failed: ") + e.message());
    } catch (...) {
        written = false;
        logWarning(accountLog,
                   QStringLiteral("secure storage write failed (unexpected): ")
                       + describeException(std::current_exception()));
    }
    co_return written;
}

QCoro::Task<> AccountSession::deleteStored()
{
    QPointer<AccountSession> self(this);
    try {
        // All removals share one try block, so the first failure skips the rest. Within the older
        // form the access token goes first: once it is gone, readStoredSession() sees no session
        // there, even if the refresh token could not be removed.
        for (const QString &key : { accountkeys::session, accountkeys::accessToken, accountkeys::refreshToken,
                                    accountkeys::accessExpiresAt, accountkeys::configCache }) {
            co_await m_secureStore.remove(key);
            if (!self) {
                co_return;
            }
        }
    } catch (...) {
        logWarning(accountLog,
                   QStringLiteral("secure storage delete failed: ")
                       + describeException(std::current_exception()));
    }
}

// ---- access and renewal -------------------------------------------------------------------------

QCoro::Task<QString> AccountSession::accessToken()
{
    QPointer<AccountSession> self(this);
    if (!m_session || !m_service) {
        throw AuthException(notLoggedIn, 401);
    }
    // With the margin of 60 s, at 12:00:00 a token that expires at 12:00:59 is renewed first,
    // while one that expires at 12:01:00 is used as it is.
    if (m_session->expiresAt < m_clock.now().addSecs(refreshMargin.count())) {
        try {
            co_await refresh();
        } catch (const AuthException &) {
            // A refusal by the service or a session dropped meanwhile is final, so it must not
            // fall into the handler below, which goes on with the current token.
            throw;
        } catch (...) {
            // The service could not be asked; the current token may still be accepted.
        }
        // The session may have been dropped while a renewal that then failed for another reason
        // was running, so it is checked again before being dereferenced.
        if (!self || !m_session) {
            throw AuthException(notLoggedIn, 401);
        }
    }
    co_return QString(m_session->accessToken);
}

// Used by withAccess() after a 401. It renews whatever the expiry says, and it passes every
// failure on, because the current token has just been refused.
QCoro::Task<QString> AccountSession::renewedAccessToken()
{
    const Session renewed = co_await refresh();
    co_return renewed.accessToken;
}

QCoro::Task<Session> AccountSession::refresh()
{
    std::shared_ptr<PendingRefresh> pending = m_refreshInFlight;
    if (!pending) {
        if (!m_session || !m_service) {
            throw AuthException(notLoggedIn, 401);
        }
        pending = std::make_shared<PendingRefresh>();
        // Set before runRefresh() is called, since a QCoro task runs at once up to its first
        // suspension and may even finish there. Set afterwards, a finished renewal would stay in
        // the member and be handed to later callers.
        m_refreshInFlight = pending;
        // The task is not awaited and runs on by itself; its result reaches the callers through
        // the pending record. No suspension lies between the check for a pending renewal and this
        // call, so two callers can't both start one.
        runRefresh(pending, m_service, m_session->refreshToken);
    }
    // The aliasing pointer points at the operation but owns the whole record, which keeps both
    // alive during the wait.
    co_await awaitShared(std::shared_ptr<SharedOperation>(pending, &pending->operation));
    co_return Session(*pending->session);
}

QCoro::Task<> AccountSession::runRefresh(std::shared_ptr<PendingRefresh> pending,
                                         std::shared_ptr<AccountService> service, QString refreshToken)
{
    QPointer<AccountSession> self(this);
    // Taken before the first suspension, so any take(), clear() or load() that completes during
    // the request makes isCurrent() false.
    const quint64 epoch = m_epoch;
    std::exception_ptr failure;
    try {
        const Session renewed = co_await refreshWithRecovery(service, refreshToken);
        if (!self || !isCurrent(epoch)) {
            // Signed out, or signed in anew, while the renewal ran: the renewed session is not
            // taken, so that a sign-out is never undone.
            throw AuthException(notLoggedIn, 401);
        }
        // The epoch is left alone, so answers to requests made with the previous token still count
        // as current. The result of the write below is ignored too: the renewed session is used
        // even if the store refused it.
        m_session = renewed;
        co_await store(renewed);
        if (self && !m_session) {
            // Signed out while the renewed session was being written.
            co_await deleteStored();
        }
        pending->session = renewed;
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before finish() wakes the waiting callers, so one that renews again starts a new
    // request instead of joining this finished one.
    if (self && m_refreshInFlight == pending) {
        m_refreshInFlight.reset();
    }
    // Runs on every path, also when the object is gone, because callers waiting on the operation
    // would otherwise never resume.
    pending->operation.finish(failure);
}

QCoro::Task<Session> AccountSession::refreshWithRecovery(std::shared_ptr<AccountService> service,
                                                         QString refreshToken)
{
    QPointer<AccountSession> self(this);
    std::exception_ptr rejection;
    try {
        co_return co_await service->refresh(refreshToken);
    } catch (const AuthException &) {
        // Kept for later because co_await is not allowed inside a catch handler. Other failures,
        // such as a transport error, leave at once without a look at the store.
        rejection = std::current_exception();
    }
    if (!self) {
        std::rethrow_exception(rejection);
    }
    // Another run of the client may have renewed the session and stored the new token.
    const std::optional<Session> stored = co_await readStored();
    // If this run sent R1 and the store now holds R2, R2 is tried once and its outcome is final.
    // If the store still holds R1, a repeat would send the same refused token, so the first
    // rejection is passed on.
    if (stored && stored->refreshToken != refreshToken) {
        co_return co_await service->refresh(stored->refreshToken);
    }
    std::rethrow_exception(rejection);
}

} // namespace quorvi
