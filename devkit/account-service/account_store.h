#pragma once

#include "api_types.h"
#include "credentials.h"
#include "seed_data.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QSqlQuery;

namespace quorvi::devkit {

struct StoreOptions
{
    int accessTtlSeconds = 900;
    int deviceLimit = 5;
    int pbkdf2Iterations = credentials::kDefaultPbkdf2Iterations;
    // Unix seconds; the system clock when empty. Tests pass their own and move it forward.
    std::function<qint64()> clock;
    // A new database's catalogue: the built-in one when 0, else this many generated servers in
    // `catalogueCountries` countries (see generatedServers()).
    int catalogueServers = 0;
    int catalogueCountries = 0;
};

// Who is signing in and from where.
struct ClientInfo
{
    QString deviceId; // the client's stable device id; may be empty
    QString platform;
    QString hwIdKind;
    QString deviceLabel;
    QString ipAddress;
    QString userAgent;
};

struct IssuedSession
{
    QString sessionId;
    QString accessToken;
    QString refreshToken;
    qint64 expiresIn = 0;

    QJsonObject toJson() const;
};

struct AuthContext
{
    QString accountId;
    QString sessionId;
};

struct PassphraseSignup
{
    IssuedSession session;
    QString accountNumber; // as shown, with its hyphen
    QString passphrase;
};

struct QrStart
{
    QString nonce;
    qint64 expiresAt = 0; // Unix seconds
    int ttlSeconds = 0;
};

struct QrPoll
{
    enum class State { Pending, Approved, Expired, Rejected };
    State state = State::Pending;
    std::optional<IssuedSession> session;
};

struct CatalogueServer
{
    QString id;
    QString country;
    QString region;
    QString city;
    QString hostname;
    int score = 0;
    QString jurisdiction;
    bool trafficLogEnabled = false;
    int trafficLogRetentionDays = 0;
    quint16 lastPort = 0;
};

// Traffic of an account through one node, as counted at one time.
struct UsageRecord
{
    QString nodeId;
    qint64 at = 0; // seconds since the epoch
    qint64 bytesUp = 0;
    qint64 bytesDown = 0;
};

struct TunnelCredentials
{
    QString userId;
    QString psk;
    qint64 issuedAt = 0;
    qint64 expiresAt = 0;
};

struct NewTicket
{
    QString subject;
    QString category;
    QString body;
    bool anonymous = false;
    QJsonObject context;
    QString logs;
};

struct ClientErrorReport
{
    QString message;
    QString serverAddr;
    QString sni;
    QString clientVersion;
    QString platform;
};

// Everything the service keeps, in one SQLite file. Every statement is prepared with bound values.
// A new file is created with the current schema and seeded; an existing one keeps its accounts.
class AccountStore
{
public:
    static constexpr int kSchemaVersion = 3;
    static constexpr qint64 kRefreshLifetimeSeconds = 30 * 24 * 3600;
    static constexpr qint64 kTunnelCredentialLifetimeSeconds = 30 * 24 * 3600;
    static constexpr int kQrTtlSeconds = 120;
    static constexpr int kHandoffTtlSeconds = 120;

    explicit AccountStore(StoreOptions options = {});
    ~AccountStore();
    AccountStore(const AccountStore &) = delete;
    AccountStore &operator=(const AccountStore &) = delete;

    // Opens (creating and seeding when new) the database file. A new file and the folders made for it
    // are private to the owner. On failure, errorString() says why.
    bool open(const QString &path);
    QString errorString() const { return m_error; }
    const StoreOptions &options() const { return m_options; }
    qint64 now() const;

    // Sign-in and session
    Outcome<IssuedSession> registerAccount(const QString &email, const QString &password,
                                           const QString &language, const QString &referralCode,
                                           const ClientInfo &client);
    Outcome<IssuedSession> login(const QString &email, const QString &password, const ClientInfo &client);
    Outcome<PassphraseSignup> passphraseSignup(const QString &language, const QString &referralCode,
                                               const ClientInfo &client);
    Outcome<IssuedSession> passphraseLogin(const QString &accountNumber, const QString &passphrase,
                                           const ClientInfo &client);
    // Exchanges the refresh token for a new session token pair. A token that was already exchanged
    // is refused and ends its session, so the newer tokens stop working as well.
    Outcome<IssuedSession> refresh(const QString &refreshToken, const ClientInfo &client);
    void logout(const QString &refreshToken);
    Outcome<AuthContext> authenticate(const QString &accessToken);

    Outcome<QrStart> qrStart(const QString &deviceLabel);
    Outcome<QrPoll> qrPoll(const QString &nonce, const ClientInfo &client);
    Outcome<Done> qrApprove(const AuthContext &auth, const QString &nonce, const QString &approverLabel);

    Outcome<QString> createWebHandoff(const AuthContext &auth, const QString &returnTo);
    // Spends a hand-off code: the account id and the path it was made for.
    Outcome<std::pair<QString, QString>> redeemWebHandoff(const QString &code);
    // A purchase of `plan` on the web billing page: one cycle added to the running subscription of
    // the plan (or a new one, renewing automatically) and a succeeded card payment of its price.
    // The subscription's "plan_code" and "end_at".
    Outcome<QJsonObject> buyPlan(const QString &accountId, const SeedPlan &plan);

    // Profile and sign-in methods
    Outcome<QJsonObject> me(const AuthContext &auth);
    Outcome<Done> attachEmail(const AuthContext &auth, const QString &email, const QString &password);
    Outcome<Done> detachEmail(const AuthContext &auth);
    Outcome<QJsonObject> attachPassphrase(const AuthContext &auth);
    Outcome<Done> detachPassphrase(const AuthContext &auth);

    // Devices and sessions
    Outcome<QJsonArray> devices(const AuthContext &auth);
    Outcome<Done> deleteDevice(const AuthContext &auth, const QString &deviceId);
    Outcome<QJsonArray> sessions(const AuthContext &auth);
    Outcome<Done> revokeSession(const AuthContext &auth, const QString &sessionId);

    Outcome<QJsonObject> referrals(const AuthContext &auth);

    // Traffic policy document: {"override_profile", "disabled", "overlay"}.
    Outcome<QJsonObject> policy(const AuthContext &auth);
    Outcome<QJsonObject> updatePolicy(const AuthContext &auth, const QJsonObject &changes);

    Outcome<TunnelCredentials> tunnelCredentials(const AuthContext &auth);
    Outcome<QString> plan(const AuthContext &auth);

    // Billing
    Outcome<QJsonArray> payments(const AuthContext &auth);
    Outcome<QJsonArray> subscriptions(const AuthContext &auth);
    Outcome<QJsonObject> redeemPromo(const AuthContext &auth, const QString &code);

    // Catalogue and update feed
    QList<CatalogueServer> catalogue() const;
    void rememberPort(const QString &serverId, quint16 port);
    // Many ports at once, in one transaction.
    void rememberPorts(const QHash<QString, quint16> &ports);
    std::optional<QJsonObject> updateFor(const QString &platform) const;
    void setUpdateVersion(const QString &version);

    // Support
    Outcome<QJsonObject> createTicket(const AuthContext &auth, const NewTicket &ticket);
    Outcome<QJsonArray> tickets(const AuthContext &auth, const QString &status);
    // A ticket and its thread. Reading it a minute or more after it was filed adds the support
    // team's first answer (once), which also puts an open ticket in progress ("pending").
    Outcome<QJsonObject> ticket(const AuthContext &auth, const QString &ticketId);
    Outcome<QJsonObject> addTicketMessage(const AuthContext &auth, const QString &ticketId,
                                          const QString &body);
    Outcome<Done> recordClientError(const AuthContext &auth, const ClientErrorReport &report);
    // Traffic of the account: what was recorded (a new account starts with a seeded history of the
    // 30 days before it), and a new record of traffic through a node of the catalogue (refused with
    // "unknown_node" for any other). Records in [from, to) seconds, oldest first.
    Outcome<Done> recordUsage(const AuthContext &auth, const UsageRecord &record);
    Outcome<QList<UsageRecord>> usageRecords(const AuthContext &auth, qint64 from, qint64 to);

private:
    QSqlQuery prepare(const QString &sql) const;
    bool exec(QSqlQuery &query) const;
    bool createSchema();
    bool seed();

    std::optional<QString> createAccount(const QString &language, const QString &referralCode);
    // Adds the support team's first answer to a ticket once it is due (see ticket()).
    Outcome<Done> answerTicket(const QString &ticketId);
    bool seedUsageHistory(const QString &accountId);
    Outcome<IssuedSession> signInWithSecret(QSqlQuery &lookup, const QString &secret,
                                            const ClientInfo &client);
    Outcome<QString> deviceFor(const QString &accountId, const ClientInfo &client);
    Outcome<IssuedSession> openSession(const QString &accountId, const QString &deviceId,
                                       const ClientInfo &client);
    std::optional<IssuedSession> issueAccessToken(const QString &sessionId, IssuedSession session);
    int countRows(const QString &sql, const QString &bind) const;
    bool hasEmail(const QString &accountId) const;
    bool hasPassphrase(const QString &accountId) const;
    void endReplayedSession(const QString &refreshToken);

    StoreOptions m_options;
    QString m_connectionName;
    QString m_error;
};

} // namespace quorvi::devkit
