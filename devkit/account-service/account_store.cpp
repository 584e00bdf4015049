#include "account_store.h"

#include "account_store_p.h"
#include "seed_data.h"
#include "service_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace quorvi::devkit {

using namespace store_detail;

namespace {

// Stands in for a missing label in devices, sessions and qr_logins, whose label columns are NOT
// NULL.
const QString kUnknownDevice = QStringLiteral("Unknown device");

// Refresh tokens a session has already exchanged: one of them coming back means that two parties
// hold the session's tokens, and the session ends.
QString spentRefreshTokensTable()
{
    // Used both for a new database and for the upgrade from version 1, so the two end up with the
    // same table. The rows go with their session through the cascade, which means a token of an
    // ended session is no longer recognised as spent.
    return QStringLiteral(R"(CREATE TABLE spent_refresh_tokens (
            digest TEXT PRIMARY KEY,
            session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
            spent_at INTEGER NOT NULL))");
}

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The execute bit is what lets the owner enter the folder; without it the database inside could
// not be opened.
constexpr QFileDevice::Permissions kOwnerFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Creates the folder and its missing parents, each for the owner only.
bool makePrivateFolder(const QString &folder)
{
    // Works upwards by recursion and creates folders on the way back. For /a/b/c where only /a
    // exists, the call for c asks for b, which asks for a, finds it, and then b and c are made in
    // that order. Folders that already exist keep their permissions, and an existing non-folder of
    // that name gives false.
    const QFileInfo info(folder);
    if (info.exists())
        return info.isDir();
    const QString parent = info.absolutePath();
    // At the root a path is its own parent, and this comparison ends the recursion there.
    if (parent != info.absoluteFilePath() && !makePrivateFolder(parent))
        return false;
    return QDir().mkdir(info.absoluteFilePath(), kOwnerFolder);
}

// The database holds password digests and tunnel keys: a new file is readable by its owner only,
// and an existing one that others could read is narrowed to that.
bool preparePrivateFile(const QString &path, QString *error)
{
    // An in-memory database has no file or folder to prepare.
    if (path.isEmpty() || path == QLatin1String(":memory:"))
        return true;
    const QFileInfo info(path);
    if (!makePrivateFolder(info.absolutePath())) {
        *error = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    QFile file(path);
    if (!info.exists()) {
        // The permissions are given at creation, so the file does not exist with wider ones even
        // briefly. NewOnly makes the open fail if something created the file after the check
        // above, instead of truncating it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile)) {
            *error = file.errorString();
            return false;
        }
        // The file is left empty on purpose: SQLite accepts a zero-byte file as a new database,
        // and open() then finds no schema_version table and builds the schema.
        file.close();
        return true;
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Only the group and other bits are cleared, and the owner's bits stay as they were: 0644
    // becomes 0600, while 0600 skips this block.
    if (file.permissions() & others) {
        if (file.setPermissions(file.permissions() & ~others))
            qCWarning(lcAccountService).noquote() << "narrowed the database file to its owner:" << path;
        else
            qCWarning(lcAccountService).noquote() << "the database file is readable by others:" << path;
    }
    return true;
}

// Version 3: traffic per account and node.
QString usageRecordsTable()
{
    // Shared by new databases and the upgrade from version 2. Rows are tied to the account only;
    // node_id has no foreign key, so usage outlives a node that leaves the servers table.
    return QStringLiteral(R"(CREATE TABLE IF NOT EXISTS usage_records (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            node_id TEXT NOT NULL,
            at INTEGER NOT NULL,
            bytes_up INTEGER NOT NULL,
            bytes_down INTEGER NOT NULL))");
}

// The full schema at the current version, run in list order by createSchema(), so an index has to
// follow its table. A change here also needs a higher kSchemaVersion and an upgrade step in
// open(), or existing databases will not match. All times are whole seconds since the epoch, as
// now() returns them.
const QStringList &schemaStatements()
{
    // Several rules rest on how SQLite treats NULL in unique columns: NULLs do not clash, so many
    // accounts may lack an email or account_number, and one account may have several devices
    // without a client_digest. Deleting an account cascades to its devices and sessions, and from
    // sessions to their tokens, while accounts it referred only lose referred_by.
    // qr_logins.device_id has no foreign key, so it can name a device that is gone; qrPoll()
    // checks for that.
    static const QStringList statements = {
        QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
        // email is stored lower-cased; account_number normalised (8 base-32 characters).
        QStringLiteral(R"(CREATE TABLE accounts (
            id TEXT PRIMARY KEY,
            email TEXT UNIQUE,
            password_digest TEXT,
            account_number TEXT UNIQUE,
            passphrase_digest TEXT,
            referral_code TEXT NOT NULL UNIQUE,
            referred_by TEXT REFERENCES accounts(id) ON DELETE SET NULL,
            language TEXT NOT NULL DEFAULT '',
            tunnel_user_id TEXT NOT NULL,
            tunnel_psk TEXT NOT NULL,
            tunnel_issued_at INTEGER NOT NULL,
            policy TEXT,
            created_at INTEGER NOT NULL))"),
        // client_digest: SHA-256 of the device id the client sent, NULL when it sent none.
        QStringLiteral(R"(CREATE TABLE devices (
            id TEXT PRIMARY KEY,
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            client_digest TEXT,
            name TEXT NOT NULL,
            platform TEXT NOT NULL,
            hw_id_kind TEXT NOT NULL,
            created_at INTEGER NOT NULL,
            last_seen INTEGER NOT NULL))"),
        QStringLiteral("CREATE UNIQUE INDEX devices_by_client ON devices(account_id, client_digest)"),
        QStringLiteral(R"(CREATE TABLE sessions (
            id TEXT PRIMARY KEY,
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            device_id TEXT REFERENCES devices(id) ON DELETE CASCADE,
            device_label TEXT NOT NULL,
            ip_address TEXT NOT NULL,
            user_agent TEXT NOT NULL,
            refresh_digest TEXT NOT NULL UNIQUE,
            created_at INTEGER NOT NULL,
            last_used_at INTEGER,
            expires_at INTEGER NOT NULL))"),
        spentRefreshTokensTable(),
        QStringLiteral(R"(CREATE TABLE access_tokens (
            digest TEXT PRIMARY KEY,
            session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
            expires_at INTEGER NOT NULL))"),
        // status: pending -> approved -> consumed.
        QStringLiteral(R"(CREATE TABLE qr_logins (
            nonce_digest TEXT PRIMARY KEY,
            device_label TEXT NOT NULL,
            status TEXT NOT NULL,
            account_id TEXT REFERENCES accounts(id) ON DELETE CASCADE,
            device_id TEXT,
            approver_label TEXT,
            created_at INTEGER NOT NULL,
            expires_at INTEGER NOT NULL))"),
        QStringLiteral(R"(CREATE TABLE web_handoffs (
            code_digest TEXT PRIMARY KEY,
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            return_to TEXT NOT NULL,
            used INTEGER NOT NULL DEFAULT 0,
            expires_at INTEGER NOT NULL))"),
        QStringLiteral(R"(CREATE TABLE servers (
            id TEXT PRIMARY KEY,
            position INTEGER NOT NULL,
            country TEXT NOT NULL,
            region TEXT NOT NULL,
            city TEXT NOT NULL,
            hostname TEXT NOT NULL,
            score INTEGER NOT NULL,
            jurisdiction TEXT NOT NULL,
            traffic_log_enabled INTEGER NOT NULL DEFAULT 0,
            traffic_log_retention_days INTEGER NOT NULL DEFAULT 0,
            last_port INTEGER NOT NULL DEFAULT 0))"),
        QStringLiteral(R"(CREATE TABLE promo_codes (
            code TEXT PRIMARY KEY,
            benefit_days INTEGER NOT NULL,
            plan TEXT NOT NULL,
            valid_until INTEGER NOT NULL DEFAULT 0,
            max_redemptions INTEGER NOT NULL DEFAULT 0))"),
        QStringLiteral(R"(CREATE TABLE promo_redemptions (
            code TEXT NOT NULL REFERENCES promo_codes(code),
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            redeemed_at INTEGER NOT NULL,
            PRIMARY KEY (code, account_id)))"),
        QStringLiteral(R"(CREATE TABLE subscriptions (
            id TEXT PRIMARY KEY,
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            plan_code TEXT NOT NULL,
            status TEXT NOT NULL,
            provider TEXT NOT NULL,
            start_at INTEGER NOT NULL,
            end_at INTEGER NOT NULL,
            auto_renew INTEGER NOT NULL DEFAULT 0,
            cycle_months INTEGER NOT NULL DEFAULT 1,
            cancelled_at INTEGER))"),
        QStringLiteral(R"(CREATE TABLE payments (
            id TEXT PRIMARY KEY,
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            subscription_id TEXT,
            provider TEXT NOT NULL,
            amount_cents INTEGER NOT NULL,
            currency TEXT NOT NULL,
            status TEXT NOT NULL,
            created_at INTEGER NOT NULL))"),
        QStringLiteral(R"(CREATE TABLE update_feed (
            platform TEXT PRIMARY KEY,
            version TEXT NOT NULL,
            url TEXT NOT NULL,
            display_name TEXT NOT NULL))"),
        QStringLiteral(R"(CREATE TABLE tickets (
            id TEXT PRIMARY KEY,
            number INTEGER NOT NULL UNIQUE,
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            subject TEXT NOT NULL,
            category TEXT NOT NULL,
            status TEXT NOT NULL,
            anonymous INTEGER NOT NULL DEFAULT 0,
            context TEXT NOT NULL,
            logs TEXT,
            created_at INTEGER NOT NULL,
            updated_at INTEGER NOT NULL))"),
        QStringLiteral(R"(CREATE TABLE ticket_messages (
            id TEXT PRIMARY KEY,
            ticket_id TEXT NOT NULL REFERENCES tickets(id) ON DELETE CASCADE,
            seq INTEGER NOT NULL,
            author_type TEXT NOT NULL,
            body TEXT NOT NULL,
            created_at INTEGER NOT NULL))"),
        usageRecordsTable(),
        QStringLiteral(R"(CREATE TABLE client_errors (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
            message TEXT NOT NULL,
            server_addr TEXT NOT NULL,
            sni TEXT NOT NULL,
            client_version TEXT NOT NULL,
            platform TEXT NOT NULL,
            created_at INTEGER NOT NULL))"),
    };
    return statements;
}

// Shape checks shared by sign-up and attaching an e-mail.
std::optional<ApiError> checkEmail(const QString &email)
{
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    const bool shaped = email.size() <= 254 && at > 0 && at == email.lastIndexOf(QLatin1Char('@'))
        && email.indexOf(QLatin1Char('.'), at) > at + 1 && !email.endsWith(QLatin1Char('.'));
    bool clean = true;
    // Rejects white space and control characters anywhere in the address; outer spaces are already
    // gone when the caller has passed it through normalisedEmail().
    for (const QChar c : email)
        clean = clean && !c.isSpace() && c.unicode() > 0x1f;
    if (!shaped || !clean)
        return ApiError { 400, QStringLiteral("invalid_email") };
    return std::nullopt;
}

// Lengths are counted in UTF-16 units, as QString::size() does, so a character outside the basic
// plane counts as two. Both limits are inclusive, and the password is not trimmed, so outer spaces
// are part of it.
std::optional<ApiError> checkPassword(const QString &password)
{
    if (password.size() < kMinPasswordLength)
        return ApiError { 400, QStringLiteral("weak_password") };
    if (password.size() > kMaxPasswordLength)
        return ApiError { 400, QStringLiteral("password_too_long") };
    return std::nullopt;
}

} // namespace

namespace store_detail {

QString normalisedEmail(const QString &email)
{
    return email.trimmed().toLower();
}

// Expects an address that normalisedEmail() has already treated. The e-mail is checked first, so
// when both values are bad the caller hears about the e-mail.
std::optional<ApiError> checkCredentials(const QString &email, const QString &password)
{
    if (auto error = checkEmail(email))
        return error;
    return checkPassword(password);
}

// The result is in UTC with a trailing Z: 0 gives 1970-01-01T00:00:00Z.
QString isoTime(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).toString(Qt::ISODate);
}

// Meant for nullable time columns such as last_used_at or cancelled_at. Only SQL NULL becomes JSON
// null; a stored 0 is a real time and comes out as 1970.
QJsonValue isoTimeOrNull(const QVariant &secs)
{
    if (secs.isNull())
        return QJsonValue::Null;
    return isoTime(secs.toLongLong());
}

// Starts a transaction that the destructor rolls back unless commit() was reached, which is what
// lets the methods below return early on any error without cleaning up. SQLite does not nest
// transactions, so helpers such as createAccount(), deviceFor() and openSession() do not start
// their own and count on the caller's.
Transaction::Transaction(const QString &connectionName)
    : m_connectionName(connectionName)
{
    m_active = QSqlDatabase::database(m_connectionName).transaction();
}

Transaction::~Transaction()
{
    if (m_active)
        QSqlDatabase::database(m_connectionName).rollback();
}

// Returns false when the transaction never started or was already committed, so callers have to
// check the result before they report success.
bool Transaction::commit()
{
    if (!m_active)
        return false;
    // Cleared before the commit so that the destructor does not roll back afterwards.
    m_active = false;
    return QSqlDatabase::database(m_connectionName).commit();
}

} // namespace store_detail

// The session id is left out, so a client sees only its tokens. expires_in is the lifetime of the
// access token in seconds, not that of the refresh token.
QJsonObject IssuedSession::toJson() const
{
    return QJsonObject { { QStringLiteral("access_token"), accessToken },
                         { QStringLiteral("refresh_token"), refreshToken },
                         { QStringLiteral("expires_in"), expiresIn },
                         { QStringLiteral("token_type"), QStringLiteral("Bearer") } };
}

AccountStore::AccountStore(StoreOptions options)
    : m_options(std::move(options))
{
    // Qt keeps connections in a process-wide registry by name. The counter gives each store its
    // own name, so two stores in one process do not replace each other's connection.
    static std::atomic<int> counter { 0 };
    m_connectionName = QStringLiteral("quorvi-account-store-%1").arg(++counter);
    // Raises a configured count that is too low to the minimum; a higher one is kept.
    m_options.pbkdf2Iterations = std::max(m_options.pbkdf2Iterations, credentials::kMinPbkdf2Iterations);
}

AccountStore::~AccountStore()
{
    {
        // The inner scope matters: the local handle must be destroyed before removeDatabase(), or
        // Qt warns that the connection is still in use. Passing false keeps this lookup from
        // opening a closed database. If open() never registered a connection, both this check and
        // the one below do nothing.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

// The one source of time for expiry and timestamps, in seconds. An injected clock therefore moves
// all lifetimes in this store together. Methods that call it more than once may see two different
// seconds with the system clock.
qint64 AccountStore::now() const
{
    return m_options.clock ? m_options.clock() : QDateTime::currentSecsSinceEpoch();
}

bool AccountStore::open(const QString &path)
{
    if (!preparePrivateFile(path, &m_error))
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    for (const char *pragma :
         { "PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL", "PRAGMA busy_timeout = 5000" }) {
        QSqlQuery query(db);
        if (!query.exec(QString::fromLatin1(pragma))) {
            m_error = query.lastError().text();
            return false;
        }
    }

    QSqlQuery probe
        = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :name"));
    probe.bindValue(QStringLiteral(":name"), QStringLiteral("schema_version"));
    if (!exec(probe)) {
        m_error = probe.lastError().text();
        return false;
    }
    // createSchema() makes all tables in one transaction, so a missing schema_version table means
    // that nothing has been created yet, not that creation stopped half-way.
    if (!probe.next())
        return createSchema();

    QSqlQuery version = prepare(QStringLiteral("SELECT version FROM schema_version"));
    if (!exec(version) || !version.next()) {
        m_error = QStringLiteral("the database has no schema version");
        return false;
    }
    // The upgrade steps run one after another, each in its own transaction and each moving found
    // on by one: a version 1 database passes through both blocks, a version 2 database only the
    // second. If the second step fails, the first stays committed and the next open() resumes at
    // version 2.
    int found = version.value(0).toInt();
    if (found == 1) {
        // Version 2 remembers exchanged refresh tokens.
        Transaction transaction(m_connectionName);
        QSqlQuery create = prepare(spentRefreshTokensTable());
        QSqlQuery bump = prepare(QStringLiteral("UPDATE schema_version SET version = 2"));
        // SQLite rolls back table creation like any other change, so the new table and the new
        // version number appear together or not at all.
        if (!exec(create) || !exec(bump) || !transaction.commit()) {
            m_error = QStringLiteral("could not upgrade the schema to version 2");
            return false;
        }
        found = 2;
    }
    if (found == 2) {
        Transaction transaction(m_connectionName);
        QSqlQuery create = prepare(usageRecordsTable());
        QSqlQuery bump = prepare(QStringLiteral("UPDATE schema_version SET version = 3"));
        if (!exec(create) || !exec(bump) || !transaction.commit()) {
            m_error = QStringLiteral("could not upgrade the schema to version 3");
            return false;
        }
        found = 3;
    }
    // Catches numbers that no step above handles, such as a database written by a newer service.
    // Such a file is refused rather than used with a schema this code does not know.
    if (found != kSchemaVersion) {
        m_error = QStringLiteral("unsupported schema version %1 (this service writes %2)")
                      .arg(found)
                      .arg(kSchemaVersion);
        return false;
    }
    return true;
}

// Called from open() for a database without tables. Tables, version number and seed rows share one
// transaction, so a failure anywhere leaves the database empty and the next open() starts afresh.
bool AccountStore::createSchema()
{
    Transaction transaction(m_connectionName);
    for (const QString &statement : schemaStatements()) {
        // Each statement is prepared only after the one before it has run, because SQLite compiles
        // against the tables that exist at that moment; the index on devices could not be prepared
        // before its table.
        QSqlQuery query = prepare(statement);
        if (!exec(query)) {
            m_error = query.lastError().text();
            return false;
        }
    }
    QSqlQuery version = prepare(QStringLiteral("INSERT INTO schema_version VALUES (:version)"));
    version.bindValue(QStringLiteral(":version"), kSchemaVersion);
    if (!exec(version) || !seed() || !transaction.commit()) {
        // Keeps a more specific message if one was set; a failing seed() only logs its error, so
        // the general text is used then.
        if (m_error.isEmpty())
            m_error = QStringLiteral("could not create the schema");
        return false;
    }
    return true;
}

// Runs once in the life of a database, inside the transaction of createSchema(). Changed seed data
// or catalogue options therefore have no effect on a database that already exists. The first
// failing insert ends the run, and the caller rolls everything back.
bool AccountStore::seed()
{
    int position = 0;
    const QList<SeedServer> servers = m_options.catalogueServers > 0
        ? generatedServers(m_options.catalogueServers, m_options.catalogueCountries)
        : seedServers();
    for (const SeedServer &server : servers) {
        QSqlQuery query = prepare(QStringLiteral(
            "INSERT INTO servers (id, position, country, region, city, hostname, score, "
            "jurisdiction) VALUES (:id, :position, :country, :region, :city, :hostname, :score, "
            ":jurisdiction)"));
        query.bindValue(QStringLiteral(":id"), server.id);
        // Numbers the servers from 0 in list order, so that order can be restored by sorting on
        // this column.
        query.bindValue(QStringLiteral(":position"), position++);
        query.bindValue(QStringLiteral(":country"), server.country);
        query.bindValue(QStringLiteral(":region"), server.region);
        query.bindValue(QStringLiteral(":city"), server.city);
        query.bindValue(QStringLiteral(":hostname"), server.hostname);
        query.bindValue(QStringLiteral(":score"), server.score);
        query.bindValue(QStringLiteral(":jurisdiction"), server.jurisdiction);
        if (!exec(query))
            return false;
    }
    for (const SeedPromo &promo : seedPromos()) {
        QSqlQuery query = prepare(
            QStringLiteral("INSERT INTO promo_codes (code, benefit_days, plan, valid_until, max_redemptions) "
                           "VALUES (:code, :days, :plan, :until, :max)"));
        query.bindValue(QStringLiteral(":code"), promo.code);
        query.bindValue(QStringLiteral(":days"), promo.benefitDays);
        query.bindValue(QStringLiteral(":plan"), promo.plan);
        query.bindValue(QStringLiteral(":until"), promo.validUntil);
        query.bindValue(QStringLiteral(":max"), promo.maxRedemptions);
        if (!exec(query))
            return false;
    }
    for (const SeedUpdate &update : seedUpdates()) {
        QSqlQuery query
            = prepare(QStringLiteral("INSERT INTO update_feed (platform, version, url, display_name) "
                                     "VALUES (:platform, :version, :url, :name)"));
        query.bindValue(QStringLiteral(":platform"), update.platform);
        query.bindValue(QStringLiteral(":version"), update.version);
        query.bindValue(QStringLiteral(":url"), orEmpty(update.url));
        query.bindValue(QStringLiteral(":name"), update.displayName);
        if (!exec(query))
            return false;
    }
    return true;
}

// A statement that cannot be compiled is logged here and still returned; callers notice through
// the result of exec(), not here.
QSqlQuery AccountStore::prepare(const QString &sql) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    if (!query.prepare(sql))
        qCWarning(lcAccountService) << "prepare failed:" << query.lastError().text();
    return query;
}

// Logs a failure and leaves the reaction to the caller. Clean-up and "last used" updates ignore
// the result on purpose of being best effort, while retry loops call QSqlQuery::exec() directly so
// that an expected collision is not logged.
bool AccountStore::exec(QSqlQuery &query) const
{
    if (query.exec())
        return true;
    qCWarning(lcAccountService) << "statement failed:" << query.lastError().text();
    return false;
}

// The statement must name its single parameter :id, whatever column it is compared with;
// registerAccount() passes an e-mail address this way. A failure gives -1, which callers must keep
// apart from 0, since 0 can mean "free to go on".
int AccountStore::countRows(const QString &sql, const QString &bind) const
{
    QSqlQuery query = prepare(sql);
    query.bindValue(QStringLiteral(":id"), bind);
    if (!exec(query) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Needs both the address and its password digest, since an address alone cannot be used to sign
// in. A failed query returns -1 from countRows() and so reads as false.
bool AccountStore::hasEmail(const QString &accountId) const
{
    return countRows(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE id = :id AND email IS "
                                    "NOT NULL AND password_digest IS NOT NULL"),
                     accountId)
        > 0;
}

bool AccountStore::hasPassphrase(const QString &accountId) const
{
    return countRows(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE id = :id AND "
                                    "passphrase_digest IS NOT NULL"),
                     accountId)
        > 0;
}

// ---------------------------------------------------------------------------------------------
// Accounts, devices and sessions

std::optional<QString> AccountStore::createAccount(const QString &language, const QString &referralCode)
{
    // Stays null, and is stored as NULL, when no code was given or the code matches no account: an
    // unknown referral code does not stop the sign-up. The lookup trims and upper-cases the input,
    // so it relies on stored codes being in upper case.
    QVariant referrer;
    if (!referralCode.trimmed().isEmpty()) {
        QSqlQuery lookup = prepare(QStringLiteral("SELECT id FROM accounts WHERE referral_code = :code"));
        lookup.bindValue(QStringLiteral(":code"), referralCode.trimmed().toUpper());
        if (!exec(lookup))
            return std::nullopt;
        if (lookup.next())
            referrer = lookup.value(0);
    }

    // The account id is drawn once and kept across the attempts below, while the referral code and
    // tunnel values are new each time. The row has no e-mail or account number yet; the caller
    // adds one in the same transaction.
    const QString id = credentials::newId();
    // A referral code that collides is drawn again; a handful of tries is plenty for 40 bits.
    for (int attempt = 0; attempt < 8; ++attempt) {
        QSqlQuery insert = prepare(QStringLiteral(
            "INSERT INTO accounts (id, referral_code, referred_by, language, tunnel_user_id, "
            "tunnel_psk, tunnel_issued_at, created_at) VALUES (:id, :code, :referrer, :language, "
            ":user, :psk, :now, :now)"));
        insert.bindValue(QStringLiteral(":id"), id);
        insert.bindValue(QStringLiteral(":code"), credentials::newReferralCode());
        insert.bindValue(QStringLiteral(":referrer"), referrer);
        insert.bindValue(QStringLiteral(":language"), orEmpty(language.left(8)));
        insert.bindValue(QStringLiteral(":user"), credentials::newId());
        insert.bindValue(QStringLiteral(":psk"), credentials::newToken());
        insert.bindValue(QStringLiteral(":now"), now());
        // Any failed insert leads to another attempt, not just a collision. SQLite undoes only the
        // failing statement, so the caller's transaction stays usable. Missing usage history is
        // logged and does not cost the user the account.
        if (insert.exec()) {
            if (!seedUsageHistory(id))
                qCWarning(lcAccountService) << "could not seed the usage history of a new account";
            return id;
        }
    }
    qCWarning(lcAccountService) << "could not create an account";
    return std::nullopt;
}

// Finds the client's device within this account or adds one, and must run in the caller's
// transaction. The same client signing in to two accounts has a row in each.
Outcome<QString> AccountStore::deviceFor(const QString &accountId, const ClientInfo &client)
{
    const QString label = client.deviceLabel.isEmpty() ? kUnknownDevice : client.deviceLabel.left(100);
    // A client that sends no id gets a null digest, which skips the search below. Each of its
    // sign-ins then adds another row and uses up one more place under the device limit.
    const QVariant clientDigest
        = client.deviceId.isEmpty() ? QVariant() : QVariant(credentials::tokenDigest(client.deviceId));

    if (!clientDigest.isNull()) {
        QSqlQuery known = prepare(
            QStringLiteral("SELECT id FROM devices WHERE account_id = :account AND client_digest = :digest"));
        known.bindValue(QStringLiteral(":account"), accountId);
        known.bindValue(QStringLiteral(":digest"), clientDigest);
        if (!exec(known))
            return internalError();
        // A known device returns before the limit is checked. With a limit of 5 and five devices,
        // any of those five can still sign in, and only a sixth is refused. Platform and hardware
        // id kind keep the values from the first sign-in.
        if (known.next()) {
            const QString id = known.value(0).toString();
            // A sign-in without a label keeps the name the device had.
            QSqlQuery touch = prepare(
                QStringLiteral("UPDATE devices SET last_seen = :now, name = COALESCE(:name, name) WHERE id = "
                               ":id"));
            touch.bindValue(QStringLiteral(":now"), now());
            touch.bindValue(QStringLiteral(":name"),
                            client.deviceLabel.isEmpty() ? QVariant() : QVariant(label));
            touch.bindValue(QStringLiteral(":id"), id);
            if (!exec(touch))
                return internalError();
            return id;
        }
    }

    const int count
        = countRows(QStringLiteral("SELECT COUNT(*) FROM devices WHERE account_id = :id"), accountId);
    // Without this check the -1 of a failed count would pass as being below the limit.
    if (count < 0)
        return internalError();
    if (count >= m_options.deviceLimit)
        return ApiError { 403, QStringLiteral("device_limit_reached") };

    const QString id = credentials::newId();
    QSqlQuery insert = prepare(QStringLiteral(
        "INSERT INTO devices (id, account_id, client_digest, name, platform, hw_id_kind, "
        "created_at, last_seen) VALUES (:id, :account, :digest, :name, :platform, :kind, :now, "
        ":now)"));
    insert.bindValue(QStringLiteral(":id"), id);
    insert.bindValue(QStringLiteral(":account"), accountId);
    insert.bindValue(QStringLiteral(":digest"), clientDigest);
    insert.bindValue(QStringLiteral(":name"), label);
    // The column is NOT NULL and Qt binds a null QString as SQL NULL, hence orEmpty() for optional
    // client values here and in the other inserts.
    insert.bindValue(QStringLiteral(":platform"), orEmpty(client.platform.left(32)));
    insert.bindValue(QStringLiteral(":kind"), orEmpty(client.hwIdKind.left(32)));
    insert.bindValue(QStringLiteral(":now"), now());
    if (!exec(insert))
        return internalError();
    return id;
}

Outcome<IssuedSession> AccountStore::openSession(const QString &accountId, const QString &deviceId,
                                                 const ClientInfo &client)
{
    IssuedSession session;
    session.sessionId = credentials::newId();
    session.refreshToken = credentials::newToken();

    QSqlQuery insert = prepare(QStringLiteral(
        "INSERT INTO sessions (id, account_id, device_id, device_label, ip_address, user_agent, "
        "refresh_digest, created_at, last_used_at, expires_at) VALUES (:id, :account, :device, "
        ":label, :ip, :agent, :refresh, :now, :now, :expires)"));
    insert.bindValue(QStringLiteral(":id"), session.sessionId);
    insert.bindValue(QStringLiteral(":account"), accountId);
    insert.bindValue(QStringLiteral(":device"), deviceId);
    insert.bindValue(QStringLiteral(":label"),
                     client.deviceLabel.isEmpty() ? kUnknownDevice : client.deviceLabel.left(100));
    insert.bindValue(QStringLiteral(":ip"), orEmpty(client.ipAddress));
    insert.bindValue(QStringLiteral(":agent"), orEmpty(client.userAgent.left(200)));
    // Only the digest is stored; the token itself leaves through the returned value and cannot be
    // read back later.
    insert.bindValue(QStringLiteral(":refresh"), credentials::tokenDigest(session.refreshToken));
    insert.bindValue(QStringLiteral(":now"), now());
    insert.bindValue(QStringLiteral(":expires"), now() + kRefreshLifetimeSeconds);
    if (!exec(insert))
        return internalError();

    auto issued = issueAccessToken(session.sessionId, session);
    if (!issued)
        return internalError();
    return *issued;
}

// Takes the session by value and returns it with the access token filled in, so openSession() and
// refresh() can both pass one that already holds a refresh token. Earlier access tokens of the
// session are left to run out by themselves.
std::optional<IssuedSession> AccountStore::issueAccessToken(const QString &sessionId, IssuedSession session)
{
    QSqlQuery purge = prepare(QStringLiteral("DELETE FROM access_tokens WHERE expires_at < :t"));
    // Expired tokens are kept for a day so that authenticate() can answer token_expired instead of
    // unauthorized. A token that expired at 1000 is removed by the first issue after 87400. A
    // failed purge does not stop the new token.
    purge.bindValue(QStringLiteral(":t"), now() - 24 * 3600);
    exec(purge);

    session.accessToken = credentials::newToken();
    session.expiresIn = m_options.accessTtlSeconds;
    QSqlQuery insert = prepare(QStringLiteral(
        "INSERT INTO access_tokens (digest, session_id, expires_at) VALUES (:digest, :session, "
        ":expires)"));
    insert.bindValue(QStringLiteral(":digest"), credentials::tokenDigest(session.accessToken));
    insert.bindValue(QStringLiteral(":session"), sessionId);
    insert.bindValue(QStringLiteral(":expires"), now() + m_options.accessTtlSeconds);
    if (!exec(insert))
        return std::nullopt;
    return session;
}

Outcome<IssuedSession> AccountStore::registerAccount(const QString &email, const QString &password,
                                                     const QString &language, const QString &referralCode,
                                                     const ClientInfo &client)
{
    // The normalised form is used for the checks, the search for duplicates and the stored value
    // alike; using the raw input in any of them would let two spellings of one address differ.
    const QString normalised = normalisedEmail(email);
    if (auto error = checkCredentials(normalised, password))
        return *error;
    const int taken
        = countRows(QStringLiteral("SELECT COUNT(*) FROM accounts WHERE email = :id"), normalised);
    if (taken < 0)
        return internalError();
    if (taken > 0)
        return ApiError { 409, QStringLiteral("email_taken") };

    // The slow key derivation happens after the cheap checks and before the transaction, so a
    // refused sign-up does not pay for it and no transaction is open meanwhile.
    const QString digest = credentials::hashSecret(password, m_options.pbkdf2Iterations);
    Transaction transaction(m_connectionName);
    const auto accountId = createAccount(language, referralCode);
    if (!accountId)
        return internalError();
    QSqlQuery update = prepare(
        QStringLiteral("UPDATE accounts SET email = :email, password_digest = :digest WHERE id = :id"));
    update.bindValue(QStringLiteral(":email"), normalised);
    update.bindValue(QStringLiteral(":digest"), digest);
    update.bindValue(QStringLiteral(":id"), *accountId);
    if (!update.exec()) // the UNIQUE constraint catches a registration that raced this one
        return ApiError { 409, QStringLiteral("email_taken") };

    // A failure from here on also removes the account created above, so the address is free for
    // another try.
    const auto device = deviceFor(*accountId, client);
    if (!device)
        return device.error();
    auto session = openSession(*accountId, device.value(), client);
    if (!session)
        return session.error();
    if (!transaction.commit())
        return internalError();
    return session;
}

// Checks `secret` against the digest found by `lookup` (id, digest), taking as long for an unknown
// account as for a wrong secret, and opens a session on the client's device.
Outcome<IssuedSession> AccountStore::signInWithSecret(QSqlQuery &lookup, const QString &secret,
                                                      const ClientInfo &client)
{
    // The caller prepares and binds the query but does not run it, and must select the id first
    // and the digest second, since both are read by position.
    if (!exec(lookup))
        return internalError();
    // A NULL digest means that the account exists but has no secret of this kind. It gets the same
    // answer and the same work as an unknown account, so the reply does not tell them apart.
    if (!lookup.next() || lookup.value(1).isNull()) {
        credentials::burnVerification(secret, m_options.pbkdf2Iterations);
        return ApiError { 401, QStringLiteral("invalid_credentials") };
    }
    const QString accountId = lookup.value(0).toString();
    if (!credentials::verifySecret(secret, lookup.value(1).toString()))
        return ApiError { 401, QStringLiteral("invalid_credentials") };

    // Opened only after the secret has been verified, so a wrong secret writes nothing.
    Transaction transaction(m_connectionName);
    const auto device = deviceFor(accountId, client);
    if (!device)
        return device.error();
    auto session = openSession(accountId, device.value(), client);
    if (!session)
        return session.error();
    if (!transaction.commit())
        return internalError();
    return session;
}

Outcome<IssuedSession> AccountStore::login(const QString &email, const QString &password,
                                           const ClientInfo &client)
{
    QSqlQuery lookup
        = prepare(QStringLiteral("SELECT id, password_digest FROM accounts WHERE email = :email"));
    // The address is normalised but not checked for shape; a malformed one finds no row and ends
    // as invalid_credentials.
    lookup.bindValue(QStringLiteral(":email"), normalisedEmail(email));
    return signInWithSecret(lookup, password, client);
}

Outcome<PassphraseSignup> AccountStore::passphraseSignup(const QString &language, const QString &referralCode,
                                                         const ClientInfo &client)
{
    PassphraseSignup result;
    result.passphrase = credentials::newPassphrase();
    // The digest is made from the normalised passphrase because passphraseLogin() normalises what
    // the user types; both sides must use the same function. The client gets the passphrase as
    // generated, and this result is its only plain copy.
    const QString digest = credentials::hashSecret(credentials::normalisedPassphrase(result.passphrase),
                                                   m_options.pbkdf2Iterations);

    Transaction transaction(m_connectionName);
    const auto accountId = createAccount(language, referralCode);
    if (!accountId)
        return internalError();
    bool stored = false;
    // Draws a new number when the UNIQUE column refuses one, up to 8 times. The table holds the
    // normalised number and the result the generated form, so a later lookup must normalise its
    // input first.
    for (int attempt = 0; attempt < 8 && !stored; ++attempt) {
        const QString number = credentials::newAccountNumber();
        QSqlQuery update = prepare(QStringLiteral(
            "UPDATE accounts SET account_number = :number, passphrase_digest = :digest WHERE id = "
            ":id"));
        update.bindValue(QStringLiteral(":number"), credentials::normalisedAccountNumber(number));
        update.bindValue(QStringLiteral(":digest"), digest);
        update.bindValue(QStringLiteral(":id"), *accountId);
        stored = update.exec();
        if (stored)
            result.accountNumber = number;
    }
    if (!stored)
        return internalError();

    const auto device = deviceFor(*accountId, client);
    if (!device)
        return device.error();
    auto session = openSession(*accountId, device.value(), client);
    if (!session)
        return session.error();
    if (!transaction.commit())
        return internalError();
    // Filled in only after the commit, so that a session reaches the caller only once its rows are
    // permanent.
    result.session = session.value();
    return result;
}

Outcome<IssuedSession> AccountStore::passphraseLogin(const QString &accountNumber, const QString &passphrase,
                                                     const ClientInfo &client)
{
    const QString normalisedPhrase = credentials::normalisedPassphrase(passphrase);
    QSqlQuery lookup = prepare(
        QStringLiteral("SELECT id, passphrase_digest FROM accounts WHERE account_number = :number"));
    lookup.bindValue(QStringLiteral(":number"), credentials::normalisedAccountNumber(accountNumber));
    return signInWithSecret(lookup, normalisedPhrase, client);
}

// Exchanges a refresh token for a new pair and works once per token. Say a session holds token A:
// refresh(A) stores the digest of B and records A as spent. If A arrives again, no session
// matches, A is found among the spent ones and the session is deleted, after which B is refused as
// well.
Outcome<IssuedSession> AccountStore::refresh(const QString &refreshToken, const ClientInfo &client)
{
    QSqlQuery lookup = prepare(
        QStringLiteral("SELECT id FROM sessions WHERE refresh_digest = :digest AND expires_at > :now"));
    lookup.bindValue(QStringLiteral(":digest"), credentials::tokenDigest(refreshToken));
    lookup.bindValue(QStringLiteral(":now"), now());
    if (!exec(lookup))
        return internalError();
    if (!lookup.next()) {
        // Has to happen before the transaction below is opened; inside it, the early return would
        // roll the deletion back. An expired session also arrives here, but its current token is
        // not among the spent ones, so nothing is deleted.
        endReplayedSession(refreshToken);
        return ApiError { 401, QStringLiteral("refresh_rejected") };
    }

    IssuedSession session;
    session.sessionId = lookup.value(0).toString();
    session.refreshToken = credentials::newToken();

    Transaction transaction(m_connectionName);
    // Comparing the old digest again decides between two refreshes that both passed the lookup:
    // the first changes the row, the second matches nothing. The lifetime starts anew with each
    // exchange, so a session in regular use does not run out.
    QSqlQuery rotate = prepare(QStringLiteral(
        "UPDATE sessions SET refresh_digest = :new, expires_at = :expires, last_used_at = :now, "
        "ip_address = :ip WHERE id = :id AND refresh_digest = :old"));
    rotate.bindValue(QStringLiteral(":new"), credentials::tokenDigest(session.refreshToken));
    rotate.bindValue(QStringLiteral(":expires"), now() + kRefreshLifetimeSeconds);
    rotate.bindValue(QStringLiteral(":now"), now());
    rotate.bindValue(QStringLiteral(":ip"), orEmpty(client.ipAddress));
    rotate.bindValue(QStringLiteral(":id"), session.sessionId);
    rotate.bindValue(QStringLiteral(":old"), credentials::tokenDigest(refreshToken));
    if (!exec(rotate))
        return internalError();
    // The loser of such a race is refused without ending the session, since the winner has just
    // received valid tokens.
    if (rotate.numRowsAffected() != 1)
        return ApiError { 401, QStringLiteral("refresh_rejected") };
    // Recorded in the same transaction as the exchange. Done separately, a failure in between
    // would leave a token that is neither current nor known as spent, and its return would go
    // unnoticed.
    QSqlQuery spend = prepare(QStringLiteral(
        "INSERT OR IGNORE INTO spent_refresh_tokens (digest, session_id, spent_at) VALUES (:digest, "
        ":id, :now)"));
    spend.bindValue(QStringLiteral(":digest"), credentials::tokenDigest(refreshToken));
    spend.bindValue(QStringLiteral(":id"), session.sessionId);
    spend.bindValue(QStringLiteral(":now"), now());
    if (!exec(spend))
        return internalError();
    auto issued = issueAccessToken(session.sessionId, session);
    if (!issued || !transaction.commit())
        return internalError();
    return *issued;
}

// Does nothing for a token that was never exchanged here, so a made-up value cannot end anyone's
// session.
void AccountStore::endReplayedSession(const QString &refreshToken)
{
    QSqlQuery spent
        = prepare(QStringLiteral("SELECT session_id FROM spent_refresh_tokens WHERE digest = :digest"));
    spent.bindValue(QStringLiteral(":digest"), credentials::tokenDigest(refreshToken));
    if (!exec(spent) || !spent.next())
        return;
    // Whoever holds the newer token may be the thief: the whole session goes, with its access
    // tokens. The owner signs in again.
    QSqlQuery remove = prepare(QStringLiteral("DELETE FROM sessions WHERE id = :id"));
    remove.bindValue(QStringLiteral(":id"), spent.value(0).toString());
    // The cascade removes the session's access tokens and its spent tokens too, so a further
    // return of the same token finds nothing and logs nothing.
    if (exec(remove) && remove.numRowsAffected() > 0)
        qCWarning(lcAccountService) << "an exchanged refresh token came back: its session was ended";
}

// Matches only the session's current refresh token; an exchanged or unknown one removes nothing,
// and the caller is not told. Access tokens go with the session, but the device row stays and
// still counts towards the limit.
void AccountStore::logout(const QString &refreshToken)
{
    QSqlQuery remove = prepare(QStringLiteral("DELETE FROM sessions WHERE refresh_digest = :d"));
    remove.bindValue(QStringLiteral(":d"), credentials::tokenDigest(refreshToken));
    exec(remove);
}

Outcome<AuthContext> AccountStore::authenticate(const QString &accessToken)
{
    if (accessToken.isEmpty())
        return ApiError { 401, QStringLiteral("unauthorized") };
    // The join yields both ids in one step and ties the token to a session that still exists.
    QSqlQuery lookup = prepare(
        QStringLiteral("SELECT s.account_id, s.id, t.expires_at FROM access_tokens t JOIN sessions s ON "
                       "s.id = t.session_id WHERE t.digest = :digest"));
    lookup.bindValue(QStringLiteral(":digest"), credentials::tokenDigest(accessToken));
    if (!exec(lookup))
        return internalError();
    if (!lookup.next())
        return ApiError { 401, QStringLiteral("unauthorized") };
    // The expiry second itself already counts as expired: a token with expires_at 1000 works at
    // 999 and is refused at 1000. The separate code tells a client to refresh instead of signing
    // in again.
    if (lookup.value(2).toLongLong() <= now())
        return ApiError { 401, QStringLiteral("token_expired") };

    // Filled by position, account id first and session id second; both are strings, so a swap
    // would compile.
    AuthContext auth { lookup.value(0).toString(), lookup.value(1).toString() };
    QSqlQuery touch = prepare(QStringLiteral("UPDATE sessions SET last_used_at = :now WHERE id = :id"));
    touch.bindValue(QStringLiteral(":now"), now());
    touch.bindValue(QStringLiteral(":id"), auth.sessionId);
    // The result is ignored so that a failed timestamp update does not refuse a valid request.
    exec(touch);
    return auth;
}

// ---------------------------------------------------------------------------------------------
// QR sign-in and web hand-off

Outcome<QrStart> AccountStore::qrStart(const QString &deviceLabel)
{
    // Expired rows stay for an hour so that a late poll still hears Expired. For a nonce that
    // expires at 5000, a start after 8600 removes the row, and from then on polls get Rejected
    // because the nonce is unknown.
    QSqlQuery purge = prepare(QStringLiteral("DELETE FROM qr_logins WHERE expires_at < :t"));
    purge.bindValue(QStringLiteral(":t"), now() - 3600);
    exec(purge);

    QrStart start;
    // The nonce is returned to the device that wants to sign in, and the row is found again by its
    // digest alone. The row starts without account or device; qrApprove() fills those in and
    // qrPoll() turns them into a session.
    start.nonce = credentials::newToken();
    start.ttlSeconds = kQrTtlSeconds;
    start.expiresAt = now() + kQrTtlSeconds;
    QSqlQuery insert = prepare(
        QStringLiteral("INSERT INTO qr_logins (nonce_digest, device_label, status, created_at, expires_at) "
                       "VALUES (:digest, :label, 'pending', :now, :expires)"));
    insert.bindValue(QStringLiteral(":digest"), credentials::tokenDigest(start.nonce));
    insert.bindValue(QStringLiteral(":label"),
                     deviceLabel.isEmpty() ? kUnknownDevice : deviceLabel.left(100));
    insert.bindValue(QStringLiteral(":now"), now());
    insert.bindValue(QStringLiteral(":expires"), start.expiresAt);
    if (!exec(insert))
        return internalError();
    return start;
}

Outcome<QrPoll> AccountStore::qrPoll(const QString &nonce, const ClientInfo &client)
{
    const QString digest = credentials::tokenDigest(nonce);
    QSqlQuery lookup = prepare(
        QStringLiteral("SELECT status, account_id, device_id, device_label, expires_at FROM qr_logins WHERE "
                       "nonce_digest = :digest"));
    lookup.bindValue(QStringLiteral(":digest"), digest);
    if (!exec(lookup))
        return internalError();
    // An unknown nonce is an ordinary poll state here, not an error, so a polling client can stop
    // cleanly.
    if (!lookup.next())
        return QrPoll { QrPoll::State::Rejected, std::nullopt };
    const QString status = lookup.value(0).toString();
    // The expiry is checked before the approval, so an approved sign-in that is not collected in
    // time is lost.
    if (status == QLatin1String("consumed") || lookup.value(4).toLongLong() <= now())
        return QrPoll { QrPoll::State::Expired, std::nullopt };
    if (status != QLatin1String("approved"))
        return QrPoll { QrPoll::State::Pending, std::nullopt };

    Transaction transaction(m_connectionName);
    // Only the poll that moves the nonce from approved to consumed receives the session.
    QSqlQuery consume = prepare(
        QStringLiteral("UPDATE qr_logins SET status = 'consumed' WHERE nonce_digest = :digest AND status = "
                       "'approved'"));
    consume.bindValue(QStringLiteral(":digest"), digest);
    if (!exec(consume))
        return internalError();
    // Another poll consumed the nonce between the lookup and this update, and that one gets the
    // session.
    if (consume.numRowsAffected() != 1)
        return QrPoll { QrPoll::State::Expired, std::nullopt };

    // The device made at approval may have been removed since; then there is nothing to sign in.
    const int deviceLeft = countRows(QStringLiteral("SELECT COUNT(*) FROM devices WHERE id = :id"),
                                     lookup.value(2).toString());
    if (deviceLeft < 0)
        return internalError();
    // Returning without a commit also undoes the change to consumed. The nonce stays approved, and
    // later polls get Rejected until its time runs out and they get Expired.
    if (deviceLeft == 0)
        return QrPoll { QrPoll::State::Rejected, std::nullopt };

    // Address and user agent come from the polling client, while the label is the one given to
    // qrStart(), so the session bears the name that was on record when the user approved it.
    ClientInfo newDevice = client;
    newDevice.deviceLabel = lookup.value(3).toString();
    auto session = openSession(lookup.value(1).toString(), lookup.value(2).toString(), newDevice);
    if (!session)
        return session.error();
    if (!transaction.commit())
        return internalError();
    return QrPoll { QrPoll::State::Approved, session.value() };
}

// Runs on behalf of the signed-in approver and only marks the sign-in as approved with a new
// device; no tokens are made here. The status is checked before the expiry, so a nonce that is
// both used and expired is reported as used.
Outcome<Done> AccountStore::qrApprove(const AuthContext &auth, const QString &nonce,
                                      const QString &approverLabel)
{
    const QString digest = credentials::tokenDigest(nonce);
    QSqlQuery lookup = prepare(QStringLiteral(
        "SELECT status, device_label, expires_at FROM qr_logins WHERE nonce_digest = :digest"));
    lookup.bindValue(QStringLiteral(":digest"), digest);
    if (!exec(lookup))
        return internalError();
    if (!lookup.next())
        return ApiError { 404, QStringLiteral("qr_nonce_unknown") };
    if (lookup.value(0).toString() != QLatin1String("pending"))
        return ApiError { 409, QStringLiteral("qr_nonce_used") };
    if (lookup.value(2).toLongLong() <= now())
        return ApiError { 410, QStringLiteral("qr_nonce_expired") };

    Transaction transaction(m_connectionName);
    // No device id is set, so deviceFor() adds a new row each time, under the approver's account
    // and its device limit. If the limit refuses it, the nonce stays pending and can be approved
    // once a device has been removed.
    ClientInfo newDevice;
    newDevice.deviceLabel = lookup.value(1).toString();
    newDevice.hwIdKind = QStringLiteral("qr");
    const auto device = deviceFor(auth.accountId, newDevice);
    if (!device)
        return device.error();
    QSqlQuery approve = prepare(QStringLiteral(
        "UPDATE qr_logins SET status = 'approved', account_id = :account, device_id = :device, "
        "approver_label = :approver WHERE nonce_digest = :digest AND status = 'pending'"));
    approve.bindValue(QStringLiteral(":account"), auth.accountId);
    approve.bindValue(QStringLiteral(":device"), device.value());
    approve.bindValue(QStringLiteral(":approver"), approverLabel.left(100));
    approve.bindValue(QStringLiteral(":digest"), digest);
    if (!exec(approve))
        return internalError();
    // A second approval that passed the check above at the same moment changes no row here; its
    // return rolls back the extra device it had just added.
    if (approve.numRowsAffected() != 1)
        return ApiError { 409, QStringLiteral("qr_nonce_used") };
    if (!transaction.commit())
        return internalError();
    return Done {};
}

// Gives a signed-in user a short-lived code that redeemWebHandoff() turns back into the account
// and the return path. It needs no transaction, as it makes a single insert.
Outcome<QString> AccountStore::createWebHandoff(const AuthContext &auth, const QString &returnTo)
{
    const QString code = credentials::newToken();
    QSqlQuery insert = prepare(
        QStringLiteral("INSERT INTO web_handoffs (code_digest, account_id, return_to, expires_at) VALUES "
                       "(:digest, :account, :path, :expires)"));
    insert.bindValue(QStringLiteral(":digest"), credentials::tokenDigest(code));
    insert.bindValue(QStringLiteral(":account"), auth.accountId);
    insert.bindValue(QStringLiteral(":path"), returnTo);
    insert.bindValue(QStringLiteral(":expires"), now() + kHandoffTtlSeconds);
    if (!exec(insert))
        return internalError();
    return code;
}

Outcome<std::pair<QString, QString>> AccountStore::redeemWebHandoff(const QString &code)
{
    const QString digest = credentials::tokenDigest(code);
    QSqlQuery lookup = prepare(
        QStringLiteral("SELECT account_id, return_to, used, expires_at FROM web_handoffs WHERE code_digest = "
                       ":digest"));
    lookup.bindValue(QStringLiteral(":digest"), digest);
    if (!exec(lookup))
        return internalError();
    if (!lookup.next())
        return ApiError { 404, QStringLiteral("handoff_unknown") };
    // Used and expired codes get the same answer; only a code that was never issued is reported as
    // unknown.
    if (lookup.value(2).toInt() != 0 || lookup.value(3).toLongLong() <= now())
        return ApiError { 410, QStringLiteral("handoff_expired") };
    // The condition used = 0 makes redemption single-use without a transaction: if two requests
    // both passed the check above, one update changes the row and the other changes none and is
    // refused.
    QSqlQuery spend = prepare(
        QStringLiteral("UPDATE web_handoffs SET used = 1 WHERE code_digest = :digest AND used = 0"));
    spend.bindValue(QStringLiteral(":digest"), digest);
    if (!exec(spend))
        return internalError();
    if (spend.numRowsAffected() != 1)
        return ApiError { 410, QStringLiteral("handoff_expired") };
    // The order is account id, then return path. Both come from the row read before the update,
    // which changed only the used flag.
    return std::pair { lookup.value(0).toString(), lookup.value(1).toString() };
}

} // namespace quorvi::devkit
