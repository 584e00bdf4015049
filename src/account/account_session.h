#pragma once

#include "account/account_errors.h"
#include "account/account_records.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace quorvi {

class AccountService;
class Clock;
class Log;
class Preferences;
class SecureStore;

// Where the account model keeps its state. The session and the cached tunnel configuration (it
// carries the tunnel's credentials) live in the secure store, the rest in the preferences store.
namespace accountkeys {
// The session as one JSON text: "access_token", "refresh_token", "expires_at" (as below).
inline const QString session = QStringLiteral("quorvi.account.session"); // secure
// The older form: one entry per member, read once and then removed.
inline const QString accessToken = QStringLiteral("quorvi.account.access_token"); // secure
inline const QString refreshToken = QStringLiteral("quorvi.account.refresh_token"); // secure
// The expiry as an ISO 8601 text of the local time, without zone.
inline const QString accessExpiresAt = QStringLiteral("quorvi.account.access_expires_at"); // secure
inline const QString configCache = QStringLiteral("quorvi.account.config_cache"); // secure
inline const QString serverUrl = QStringLiteral("quorvi.account.server_url");
inline const QString meCache = QStringLiteral("quorvi.account.me_cache");
inline const QString configEtag = QStringLiteral("quorvi.account.config_etag");
inline const QString locationSelection = QStringLiteral("quorvi.account.location_selection");
// The file in the application's support folder where earlier installations kept the session.
inline const QString legacySessionFile = QStringLiteral("session.json");
} // namespace accountkeys

// Writes or removes one of these preferences. A store that refuses is logged through `logTo`, never
// thrown: the account goes on with what it holds in memory.
void storePreference(Preferences &preferences, const QString &key, const QString &value, const Log &logTo);
void removePreference(Preferences &preferences, const QString &key, const Log &logTo);

// The signed-in session of the account: the token pair in memory and in the secure store, the move
// of older plain copies (the preferences store and "session.json") into the secure store, renewal
// of the tokens (one renewal at a time, recovering a token that another run of the client renewed),
// and authorised requests that always carry a usable access token.
//
// Every change of the session (taken, dropped) moves its epoch on, so that the answer to a request
// made for an earlier session can be recognised and dropped. Renewals keep the epoch: they are the
// same session with fresh tokens. It announces nothing; its owner (AccountProvider) does.
class AccountSession : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds refreshMargin { 60 };
    // A stored session without an expiry is taken to last this long.
    static constexpr std::chrono::seconds assumedLifetime { 900 };

    template <typename T> using AccessCall = std::function<QCoro::Task<T>(QString accessToken)>;

    // `legacyDirectory`: where earlier installations kept "session.json"; empty: nowhere.
    AccountSession(Preferences &preferences, SecureStore &secureStore, const Clock &clock,
                   QString legacyDirectory, QObject *parent = nullptr);
    ~AccountSession() override;

    // The account service the session belongs to; none without a base URL.
    void setService(std::shared_ptr<AccountService> service) { m_service = std::move(service); }
    const std::shared_ptr<AccountService> &service() const { return m_service; }

    const std::optional<Session> &current() const { return m_session; }
    bool isActive() const { return m_session.has_value(); }
    quint64 epoch() const { return m_epoch; }
    // True when the session held when `epoch` was taken is still held.
    bool isCurrent(quint64 epoch) const { return m_session && m_epoch == epoch; }

    // Moves older plain copies into the secure store (the session, and the cached configuration
    // kept in the preferences store), then takes the stored session. A moved session that the
    // secure store refused is still taken for this run, and the plain copies then stay for the
    // next start. Never throws.
    QCoro::Task<> load();
    // Takes a new session and stores it; true when the secure store holds it. Never throws.
    QCoro::Task<bool> take(Session session);
    // Drops the session here: forgets it, deletes the stored tokens and the cached configuration
    // (in this order; a failing deletion ends the deletions) and any older plain copies. Never
    // throws.
    QCoro::Task<> clear();

    // Runs an authorised request with a valid access token: renews a token that expires within
    // refreshMargin first (a renewal that could not reach the service keeps the current token),
    // and after a 401 reply renews once and repeats the request. Throws AuthException
    // "not_logged_in" without a session or service and "refresh_rejected" when the session can no
    // longer be renewed; the request's own failures are passed on.
    template <typename T> QCoro::Task<T> withAccess(AccessCall<T> operation);

    // Renews the tokens; callers that overlap share one renewal. Stores the renewed session. A
    // renewal that ends after the session was dropped or replaced is not taken and fails with
    // "not_logged_in".
    QCoro::Task<Session> refresh();

    // The session in the secure store; none when a token is missing or the store fails (logged).
    // A session still kept in the older form (three entries) is written as one value and, once
    // that is done, the three entries are removed.
    QCoro::Task<std::optional<Session>> readStored();
    // Writes the session to the secure store as one value, so that a failed write leaves the
    // previous session whole; true when it was written. Failures are logged, never thrown.
    QCoro::Task<bool> store(Session session);

private:
    struct PendingRefresh;

    // The access token to use now (renewed first when it is about to expire).
    QCoro::Task<QString> accessToken();
    QCoro::Task<QString> renewedAccessToken();
    QCoro::Task<> runRefresh(std::shared_ptr<PendingRefresh> pending, std::shared_ptr<AccountService> service,
                             QString refreshToken);
    QCoro::Task<Session> refreshWithRecovery(std::shared_ptr<AccountService> service, QString refreshToken);
    QCoro::Task<> deleteStored();
    // A read of the stored session that tells a store that failed from one that holds none.
    struct StoredRead
    {
        std::optional<Session> session;
        bool failed = false;
    };
    QCoro::Task<StoredRead> readStoredSession();
    // What moving the older plain copies found: the session the secure store held before, and a
    // session moved into it from a plain copy.
    struct LegacyMove
    {
        StoredRead inStore;
        std::optional<Session> moved;
    };
    QCoro::Task<LegacyMove> moveLegacyCopies();
    std::optional<Session> legacySessionFromPreferences() const;
    std::optional<Session> legacySessionFromFile() const;
    void removeLegacyCopies();
    QString legacySessionPath() const;
    QDateTime storedExpiry(const std::optional<QString> &text) const;

    Preferences &m_preferences;
    SecureStore &m_secureStore;
    const Clock &m_clock;
    QString m_legacyDirectory;
    std::shared_ptr<AccountService> m_service;
    std::optional<Session> m_session;
    quint64 m_epoch = 0;
    std::shared_ptr<PendingRefresh> m_refreshInFlight;
};

template <typename T> QCoro::Task<T> AccountSession::withAccess(AccessCall<T> operation)
{
    QPointer<AccountSession> self(this);
    const QString token = co_await accessToken();
    try {
        if constexpr (std::is_void_v<T>) {
            co_await operation(token);
            co_return;
        } else {
            co_return co_await operation(token);
        }
    } catch (const ApiException &e) {
        if (e.statusCode() != 401) {
            throw;
        }
    }
    // Answered 401: the token was refused before its time; renew it once and repeat.
    if (!self) {
        throw AuthException(QStringLiteral("not_logged_in"), 401);
    }
    const QString renewed = co_await renewedAccessToken();
    if constexpr (std::is_void_v<T>) {
        co_await operation(renewed);
    } else {
        co_return co_await operation(renewed);
    }
}

} // namespace quorvi
