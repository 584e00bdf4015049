#include "account/account_provider.h"

#include "account/device_id.h"
#include "account/user_agent_client.h"
#include "core/async.h"
#include "core/build_version.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/log.h"
#include "core/ordered_json.h"
#include "core/preferences.h"
#include "core/secure_store.h"
#include "engine/quorvi_bridge.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

namespace quorvi {

namespace {

const Log log(lcAccount, u"AccountProvider: ");
const Log accountLog(lcAccount, u"[account] ");

const QString notLoggedIn = QStringLiteral("not_logged_in");
const QString serverUrlMissing = QStringLiteral("server_url_missing");

// A session that carries no expiry is taken to last this long.
constexpr qint64 assumedLifetimeSeconds = 900;

// Fetches the catalogue ahead of the locations screen; a failure only means that it is fetched
// again when asked for.
QCoro::Task<> preloadLocations(AccountProvider *provider)
{
    try {
        co_await provider->ensureLocations();
    } catch (...) {
    }
}

QString compactJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString compactJson(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

std::optional<QJsonObject> parseObject(const QString &text)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

// The stored form of an expiry: ISO 8601 of the local time, without zone.
QString expiryText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(Qt::ISODateWithMs);
}

const Session &sessionOf(const Session &session)
{
    return session;
}

const Session &sessionOf(const PassphraseSignupResult &result)
{
    return result.session;
}

QVariantMap serverMap(const LocationServer &server)
{
    return { { QStringLiteral("id"), server.id },
             { QStringLiteral("host"), server.host },
             { QStringLiteral("hostname"), server.hostname },
             { QStringLiteral("score"), server.score },
             { QStringLiteral("jurisdiction"), server.jurisdiction },
             { QStringLiteral("trafficLogEnabled"), server.trafficLogEnabled } };
}

} // namespace

struct AccountProvider::PendingRefresh
{
    SharedOperation operation;
    std::optional<Session> session;
};

struct AccountProvider::PendingLocations
{
    SharedOperation operation;
    QList<LocationCountry> countries;
};

AccountProvider::AccountProvider(Preferences &preferences, SecureStore &secureStore, QObject *parent)
    : AccountProvider(preferences, secureStore, Options {}, parent)
{
}

AccountProvider::AccountProvider(Preferences &preferences, SecureStore &secureStore, Options options,
                                 QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_secureStore(secureStore)
    , m_options(std::move(options))
    , m_clock(m_options.clock ? *m_options.clock : Clock::system())
    , m_deviceIds(m_options.deviceIds ? *m_options.deviceIds : DeviceIdService::instance())
    , m_defaultBaseUrl(m_options.defaultBaseUrl.value_or(defaultApiBaseUrl()).trimmed())
{
    if (!m_options.clientFactory) {
        m_options.clientFactory = [](std::chrono::milliseconds headTimeout) {
            return std::make_unique<UserAgentClient>(nullptr, headTimeout);
        };
    }
    if (!m_options.connectionState) {
        m_options.connectionState = [] { return QuorviBridge::instance().getConnectionState(); };
    }
    if (!m_options.policyOverlay) {
        m_options.policyOverlay = [](bool disabled, const QString &overlayJson) {
            if (const QuorviBridge::Outcome refused
                = QuorviBridge::instance().setUserPolicyOverlay(disabled, overlayJson)) {
                log(QStringLiteral("the engine refused the policy overlay: ") + *refused);
            }
        };
    }
    if (!m_options.supportDirectory) {
        m_options.supportDirectory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
}

AccountProvider::~AccountProvider() = default;

std::shared_ptr<AccountService> AccountProvider::makeService(const QString &baseUrl) const
{
    return std::make_shared<AccountService>(baseUrl, m_options.clientFactory(m_options.requestTimeout),
                                            m_clock);
}

QString AccountProvider::legacySessionPath() const
{
    if (m_options.supportDirectory->isEmpty()) {
        return {};
    }
    return QDir(*m_options.supportDirectory).filePath(accountkeys::legacySessionFile);
}

QString AccountProvider::webOrigin() const
{
    QString origin = m_serverUrl.value_or(m_defaultBaseUrl);
    if (origin.endsWith(u"/api")) {
        origin.chop(4);
    }
    return origin;
}

void AccountProvider::_setPreference(const QString &key, const QString &value)
{
    try {
        m_preferences.setString(key, value);
    } catch (...) {
        log(QStringLiteral("preferences write of %1 failed: %2")
                .arg(key, describeException(std::current_exception())));
    }
}

void AccountProvider::_removePreference(const QString &key)
{
    try {
        m_preferences.remove(key);
    } catch (...) {
        log(QStringLiteral("preferences removal of %1 failed: %2")
                .arg(key, describeException(std::current_exception())));
    }
}

// ---- load ---------------------------------------------------------------------------------------

QCoro::Task<> AccountProvider::load()
{
    QPointer<AccountProvider> self(this);

    m_serverUrl = m_preferences.getString(accountkeys::serverUrl);
    if (!m_defaultBaseUrl.isEmpty() && m_serverUrl != m_defaultBaseUrl) {
        m_serverUrl = m_defaultBaseUrl;
        _setPreference(accountkeys::serverUrl, m_defaultBaseUrl);
    }
    if (m_serverUrl && !m_serverUrl->isEmpty()) {
        m_service = makeService(*m_serverUrl);
    }

    const std::optional<Session> moved = co_await _moveLegacyCopies();
    if (!self) {
        co_return;
    }
    const std::optional<Session> stored = co_await _readStoredSession();
    if (!self) {
        co_return;
    }
    // A moved session that the secure store refused still signs in for this run.
    m_session = stored ? stored : moved;
    ++m_sessionEpoch;

    if (const std::optional<QString> cached = m_preferences.getString(accountkeys::meCache)) {
        try {
            const std::optional<QJsonObject> json = parseObject(*cached);
            if (json) {
                m_me = MeResponse::fromJson(*json);
            }
        } catch (...) {
            m_me.reset();
        }
    }

    m_configEtag = m_preferences.getString(accountkeys::configEtag);
    std::optional<QString> cachedConfig;
    try {
        cachedConfig = co_await m_secureStore.read(accountkeys::configCache);
    } catch (...) {
        log(QStringLiteral("secure_storage read failed: ") + describeException(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    if (cachedConfig) {
        m_config = parseObject(*cachedConfig);
    }
    // A tag without the configuration it names would make the service answer "not modified" to a
    // client that has nothing: the next fetch must be unconditional.
    if (!m_config) {
        m_configEtag.reset();
    }

    if (const std::optional<QString> stored = m_preferences.getString(accountkeys::locationSelection)) {
        try {
            const std::optional<QJsonObject> json = parseObject(*stored);
            m_locationSelection = json ? LocationSelection::fromJson(*json) : LocationSelection {};
        } catch (...) {
            m_locationSelection = {};
        }
    }

    m_loaded = true;
    notify();
    _startBackgroundLoads();
}

void AccountProvider::_startBackgroundLoads()
{
    if (m_session && m_service) {
        _pullMe();
    }
    if (m_service) {
        preloadLocations(this);
    }
}

QCoro::Task<std::optional<Session>> AccountProvider::_moveLegacyCopies()
{
    QPointer<AccountProvider> self(this);
    bool everyWriteDone = true;
    std::optional<Session> moved;

    std::optional<QString> access;
    std::optional<QString> refresh;
    try {
        access = co_await m_secureStore.read(accountkeys::accessToken);
        if (!self) {
            co_return std::nullopt;
        }
        refresh = co_await m_secureStore.read(accountkeys::refreshToken);
    } catch (...) {
        log(QStringLiteral("secure_storage read failed: ") + describeException(std::current_exception()));
    }
    if (!self) {
        co_return std::nullopt;
    }
    if (!access || !refresh) {
        moved = _legacySessionFromPreferences();
        if (!moved) {
            moved = _legacySessionFromFile();
        }
        if (moved) {
            const bool stored = co_await _storeSession(*moved);
            if (!self) {
                co_return std::nullopt;
            }
            everyWriteDone = everyWriteDone && stored;
        }
    }

    std::optional<QString> secureConfig;
    try {
        secureConfig = co_await m_secureStore.read(accountkeys::configCache);
    } catch (...) {
        log(QStringLiteral("secure_storage read failed: ") + describeException(std::current_exception()));
    }
    if (!self) {
        co_return std::nullopt;
    }
    if (!secureConfig) {
        if (const std::optional<QString> plain = m_preferences.getString(accountkeys::configCache)) {
            try {
                co_await m_secureStore.write(accountkeys::configCache, *plain);
            } catch (...) {
                everyWriteDone = false;
                accountLog(QStringLiteral("secure storage write failed: ")
                           + describeException(std::current_exception()));
            }
            if (!self) {
                co_return std::nullopt;
            }
        }
    }

    // The plain copies go only once the secure store holds what they held.
    if (everyWriteDone) {
        _removeLegacyCopies();
    }
    co_return moved;
}

std::optional<Session> AccountProvider::_legacySessionFromPreferences() const
{
    const std::optional<QString> access = m_preferences.getString(accountkeys::accessToken);
    const std::optional<QString> refresh = m_preferences.getString(accountkeys::refreshToken);
    if (!access || !refresh || access->isEmpty() || refresh->isEmpty()) {
        return std::nullopt;
    }
    const std::optional<QString> expires = m_preferences.getString(accountkeys::accessExpiresAt);
    QDateTime expiresAt = expires ? QDateTime::fromString(*expires, Qt::ISODateWithMs) : QDateTime();
    if (!expiresAt.isValid()) {
        expiresAt = m_clock.now().addSecs(assumedLifetimeSeconds);
    }
    return Session { *access, *refresh, expiresAt };
}

std::optional<Session> AccountProvider::_legacySessionFromFile() const
{
    const QString path = legacySessionPath();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const std::optional<QJsonObject> json = parseObject(QString::fromUtf8(file.readAll()));
    if (!json) {
        return std::nullopt;
    }
    const QJsonValue access = json->value(u"access");
    const QJsonValue refresh = json->value(u"refresh");
    if (!access.isString() || !refresh.isString() || access.toString().isEmpty()
        || refresh.toString().isEmpty()) {
        return std::nullopt;
    }
    const QJsonValue expires = json->value(u"expires");
    QDateTime expiresAt
        = expires.isString() ? QDateTime::fromString(expires.toString(), Qt::ISODateWithMs) : QDateTime();
    if (!expiresAt.isValid()) {
        expiresAt = m_clock.now().addSecs(assumedLifetimeSeconds);
    }
    return Session { access.toString(), refresh.toString(), expiresAt };
}

void AccountProvider::_removeLegacyCopies()
{
    for (const QString &key : { accountkeys::accessToken, accountkeys::refreshToken,
                                accountkeys::accessExpiresAt, accountkeys::configCache }) {
        if (m_preferences.contains(key)) {
            _removePreference(key);
        }
    }
    const QString path = legacySessionPath();
    if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path)) {
        log(QStringLiteral("could not delete the old session file"));
    }
}

// ---- session storage ----------------------------------------------------------------------------

QCoro::Task<std::optional<Session>> AccountProvider::_readStoredSession()
{
    QPointer<AccountProvider> self(this);
    const QString keys[]
        = { accountkeys::accessToken, accountkeys::refreshToken, accountkeys::accessExpiresAt };
    std::optional<QString> values[3];
    try {
        for (int i = 0; i < 3; ++i) {
            values[i] = co_await m_secureStore.read(keys[i]);
            if (!self) {
                co_return std::nullopt;
            }
        }
    } catch (...) {
        log(QStringLiteral("secure_storage read failed: ") + describeException(std::current_exception()));
    }
    if (!self || !values[0] || !values[1]) {
        co_return std::nullopt;
    }
    QDateTime expiresAt = values[2] ? QDateTime::fromString(*values[2], Qt::ISODateWithMs) : QDateTime();
    if (!expiresAt.isValid()) {
        expiresAt = m_clock.now().addSecs(assumedLifetimeSeconds);
    }
    co_return Session { *values[0], *values[1], expiresAt };
}

QCoro::Task<bool> AccountProvider::_storeSession(Session session)
{
    QPointer<AccountProvider> self(this);
    const std::pair<QString, QString> entries[] = {
        { accountkeys::accessToken, session.accessToken },
        { accountkeys::refreshToken, session.refreshToken },
        { accountkeys::accessExpiresAt, expiryText(session.expiresAt) },
    };
    bool written = true;
    try {
        for (const auto &[key, value] : entries) {
            co_await m_secureStore.write(key, value);
            if (!self) {
                co_return false;
            }
        }
    } catch (const StoreError &e) {
        written = false;
        accountLog(QStringLiteral("secure storage write failed: ") + e.message());
    } catch (...) {
        written = false;
        accountLog(QStringLiteral("secure storage write failed (unexpected): ")
                   + describeException(std::current_exception()));
    }
    co_return written;
}

QCoro::Task<> AccountProvider::_deleteStoredSession()
{
    QPointer<AccountProvider> self(this);
    try {
        for (const QString &key : { accountkeys::accessToken, accountkeys::refreshToken,
                                    accountkeys::accessExpiresAt, accountkeys::configCache }) {
            co_await m_secureStore.remove(key);
            if (!self) {
                co_return;
            }
        }
    } catch (...) {
        accountLog(QStringLiteral("secure storage delete failed: ")
                   + describeException(std::current_exception()));
    }
}

// ---- sign-in ------------------------------------------------------------------------------------

template <typename R>
QCoro::Task<std::optional<R>> AccountProvider::_signInFlow(QString operation, SignInCall<R> call)
{
    QPointer<AccountProvider> self(this);
    if (!m_service) {
        m_loginError = serverUrlMissing;
        notify();
        co_return std::nullopt;
    }
    m_busy = true;
    m_loginError.reset();
    notify();

    std::optional<R> result;
    std::optional<QString> rejection;
    std::exception_ptr failure;
    try {
        const DeviceIdentity identity = co_await m_deviceIds.get();
        result.emplace(co_await call(identity));
    } catch (const AuthException &e) {
        rejection = e.code();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return std::nullopt;
    }
    if (!result) {
        m_loginError = rejection ? *rejection : _classifyTransportError(failure, operation);
        m_busy = false;
        notify();
        co_return std::nullopt;
    }

    co_await _takeSession(sessionOf(*result));
    if (!self) {
        co_return std::nullopt;
    }
    m_busy = false;
    notify();
    co_return result;
}

QCoro::Task<bool> AccountProvider::login(QString email, QString language, QString password)
{
    const std::shared_ptr<AccountService> service = m_service;
    const SignInCall<Session> call = [service, email, language, password](DeviceIdentity identity) {
        return service->login(identity, email, language, password);
    };
    const std::optional<Session> session = co_await _signInFlow(QStringLiteral("login"), call);
    co_return session.has_value();
}

QCoro::Task<bool> AccountProvider::registerAccount(QString email, QString language, QString password)
{
    const std::shared_ptr<AccountService> service = m_service;
    const SignInCall<Session> call = [service, email, language, password](DeviceIdentity identity) {
        return service->registerAccount(identity, email, language, password);
    };
    const std::optional<Session> session = co_await _signInFlow(QStringLiteral("register"), call);
    co_return session.has_value();
}

QCoro::Task<bool> AccountProvider::passphraseLogin(QString accountNumber, QString language,
                                                   QString passphrase)
{
    const std::shared_ptr<AccountService> service = m_service;
    const SignInCall<Session> call = [service, accountNumber, language, passphrase](DeviceIdentity identity) {
        return service->passphraseLogin(accountNumber, identity, language, passphrase);
    };
    const std::optional<Session> session = co_await _signInFlow(QStringLiteral("passphrase_login"), call);
    co_return session.has_value();
}

QCoro::Task<std::optional<PassphraseSignupResult>> AccountProvider::passphraseSignup(QString language)
{
    const std::shared_ptr<AccountService> service = m_service;
    const SignInCall<PassphraseSignupResult> call = [service, language](DeviceIdentity identity) {
        return service->passphraseSignup(identity, language);
    };
    std::optional<PassphraseSignupResult> result
        = co_await _signInFlow(QStringLiteral("passphrase_signup"), call);
    co_return result;
}

QCoro::Task<bool> AccountProvider::oauthGoogleLogin(QString idToken, QString language)
{
    const std::shared_ptr<AccountService> service = m_service;
    const SignInCall<Session> call = [service, idToken, language](DeviceIdentity identity) {
        return service->oauthGoogle(identity, idToken, language);
    };
    const std::optional<Session> session = co_await _signInFlow(QStringLiteral("oauth_google"), call);
    co_return session.has_value();
}

QCoro::Task<bool> AccountProvider::adoptSession(Session session)
{
    QPointer<AccountProvider> self(this);
    co_await _takeSession(session);
    if (self) {
        notify();
    }
    co_return true;
}

QCoro::Task<> AccountProvider::_takeSession(Session session)
{
    QPointer<AccountProvider> self(this);
    m_session = session;
    ++m_sessionEpoch;
    co_await _tryStoreSession(session);
    if (!self) {
        co_return;
    }
    co_await _resetConfigCache();
    if (!self) {
        co_return;
    }
    co_await _pullMe();
    if (!self) {
        co_return;
    }
    co_await refreshConfig();
}

QString AccountProvider::_classifyTransportError(std::exception_ptr failure, const QString &operation) const
{
    accountLog(operation + QStringLiteral(" failed: ") + describeException(failure));
    if (!failure) {
        return QStringLiteral("unexpected_error");
    }
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &) {
        return QStringLiteral("server_error");
    } catch (const TransportException &) {
        // No answer: no connection, TLS, or the response head did not come in time.
        return QStringLiteral("network_error");
    } catch (const FormatError &) {
        return QStringLiteral("server_error");
    } catch (...) {
    }
    return QStringLiteral("unexpected_error");
}

void AccountProvider::clearLoginError()
{
    if (m_loginError) {
        m_loginError.reset();
        notify();
    }
}

// ---- access and session refresh -----------------------------------------------------------------

QCoro::Task<QString> AccountProvider::_accessToken()
{
    QPointer<AccountProvider> self(this);
    if (!m_session || !m_service) {
        throw AuthException(notLoggedIn, 401);
    }
    if (m_session->expiresAt < m_clock.now().addSecs(refreshMargin.count())) {
        try {
            co_await _refreshSession();
        } catch (const AuthException &) {
            throw;
        } catch (...) {
            // The service could not be asked; the current token may still be accepted.
        }
        if (!self || !m_session) {
            throw AuthException(notLoggedIn, 401);
        }
    }
    co_return QString(m_session->accessToken);
}

QCoro::Task<QString> AccountProvider::_renewedAccessToken()
{
    const Session renewed = co_await _refreshSession();
    co_return renewed.accessToken;
}

QCoro::Task<Session> AccountProvider::_refreshSession()
{
    std::shared_ptr<PendingRefresh> pending = m_refreshInFlight;
    if (!pending) {
        if (!m_session || !m_service) {
            throw AuthException(notLoggedIn, 401);
        }
        pending = std::make_shared<PendingRefresh>();
        m_refreshInFlight = pending;
        _runRefresh(pending, m_service, m_session->refreshToken);
    }
    co_await awaitShared(std::shared_ptr<SharedOperation>(pending, &pending->operation));
    co_return Session(*pending->session);
}

QCoro::Task<> AccountProvider::_runRefresh(std::shared_ptr<PendingRefresh> pending,
                                           std::shared_ptr<AccountService> service, QString refreshToken)
{
    QPointer<AccountProvider> self(this);
    const quint64 epoch = m_sessionEpoch;
    std::exception_ptr failure;
    try {
        const Session renewed = co_await _refreshWithRecovery(service, refreshToken);
        if (!self || !_sameSession(epoch)) {
            // Signed out, or signed in anew, while the refresh ran: the renewed session is not
            // taken, so that a sign-out is never undone.
            throw AuthException(notLoggedIn, 401);
        }
        m_session = renewed;
        co_await _storeSession(renewed);
        if (self && !m_session) {
            // Signed out while the renewed session was being written.
            co_await _deleteStoredSession();
        }
        pending->session = renewed;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && m_refreshInFlight == pending) {
        m_refreshInFlight.reset();
    }
    pending->operation.finish(failure);
}

QCoro::Task<Session> AccountProvider::_refreshWithRecovery(std::shared_ptr<AccountService> service,
                                                           QString refreshToken)
{
    QPointer<AccountProvider> self(this);
    std::exception_ptr rejection;
    try {
        co_return co_await service->refresh(refreshToken);
    } catch (const AuthException &) {
        rejection = std::current_exception();
    }
    if (!self) {
        std::rethrow_exception(rejection);
    }
    // Another run of the client may have renewed the session and stored the new token.
    const std::optional<Session> stored = co_await _readStoredSession();
    if (stored && stored->refreshToken != refreshToken) {
        co_return co_await service->refresh(stored->refreshToken);
    }
    std::rethrow_exception(rejection);
}

bool AccountProvider::_authRejectionIsGenuine() const
{
    try {
        // While the tunnel re-establishes itself, requests fail for reasons that say nothing about
        // the session.
        return m_options.connectionState() != u"reconnecting";
    } catch (...) {
        return true;
    }
}

// ---- profile and configuration ------------------------------------------------------------------

QCoro::Task<> AccountProvider::_pullMe()
{
    QPointer<AccountProvider> self(this);
    if (!m_service || !m_session) {
        co_return;
    }
    const quint64 epoch = m_sessionEpoch;
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<MeResponse> call = [service](QString token) { return service->getMe(token); };
    std::optional<MeResponse> fetched;
    bool rejected = false;
    try {
        fetched = co_await withAccess(call);
    } catch (const AuthException &) {
        rejected = true;
    } catch (...) {
        log(QStringLiteral("profile fetch failed: ") + describeException(std::current_exception()));
    }
    if (!self || !_sameSession(epoch)) {
        co_return;
    }
    if (fetched) {
        m_me = fetched;
        const OrderedJsonObject cache { { QStringLiteral("account_id"), fetched->accountId },
                                        { QStringLiteral("email"), fetched->email },
                                        { QStringLiteral("plan"), fetched->plan },
                                        { QStringLiteral("email_verified"), fetched->emailVerified },
                                        { QStringLiteral("device_count"), fetched->deviceCount } };
        _setPreference(accountkeys::meCache, QString::fromUtf8(cache.toJson()));
        notify();
    } else if (rejected && _authRejectionIsGenuine()) {
        co_await _clearSessionLocal();
        if (self) {
            notify();
        }
    }
}

QCoro::Task<> AccountProvider::_resetConfigCache()
{
    QPointer<AccountProvider> self(this);
    m_config.reset();
    m_configEtag.reset();
    _removePreference(accountkeys::configEtag);
    try {
        co_await m_secureStore.remove(accountkeys::configCache);
    } catch (...) {
        accountLog(QStringLiteral("secure storage delete failed: ")
                   + describeException(std::current_exception()));
    }
}

void AccountProvider::_markConfigAttempted()
{
    if (!m_configAttempted) {
        m_configAttempted = true;
        notify();
    }
}

void AccountProvider::requestConfigRefresh()
{
    refreshConfig();
}

QCoro::Task<> AccountProvider::refreshConfig()
{
    QPointer<AccountProvider> self(this);
    if (!m_service || !m_session) {
        _markConfigAttempted();
        co_return;
    }
    const quint64 epoch = m_sessionEpoch;
    const std::shared_ptr<AccountService> service = m_service;
    ConfigRequest request;
    request.country = m_locationSelection.country;
    request.city = m_locationSelection.city;
    request.serverId = m_locationSelection.server;
    request.entryCountry = m_locationSelection.entryCountry;
    request.entryCity = m_locationSelection.entryCity;
    request.entryServerId = m_locationSelection.entryServer;
    request.etag = m_configEtag;
    const AccessCall<ClientConfigBlob> call
        = [service, request](QString token) { return service->getConfig(token, request); };

    std::optional<ClientConfigBlob> blob;
    bool rejected = false;
    try {
        blob = co_await withAccess(call);
    } catch (const AuthException &) {
        rejected = true;
    } catch (...) {
        log(QStringLiteral("configuration refresh failed: ") + describeException(std::current_exception()));
    }
    if (!self || !_sameSession(epoch)) {
        // Signed out (or in anew) meanwhile: this answer belongs to a session that is gone.
        co_return;
    }
    if (rejected) {
        if (_authRejectionIsGenuine()) {
            co_await _clearSessionLocal();
            if (self) {
                notify();
            }
        } else {
            _markConfigAttempted();
        }
        co_return;
    }
    if (!blob || !blob->json) {
        // Failed, or not modified: the configuration held stays.
        _markConfigAttempted();
        co_return;
    }

    m_config = blob->json;
    m_configEtag = blob->etag;
    _handOverPolicy(*m_config);
    if (blob->etag) {
        _setPreference(accountkeys::configEtag, *blob->etag);
    }
    try {
        co_await m_secureStore.write(accountkeys::configCache, compactJson(*blob->json));
    } catch (...) {
        accountLog(QStringLiteral("secure storage write failed: ")
                   + describeException(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    m_configAttempted = true;
    notify();
}

void AccountProvider::_handOverPolicy(const QJsonObject &config)
{
    const QJsonValue disabledValue = config.value(u"policy_disabled");
    const QJsonValue overlayValue = config.value(u"policy_overlay");
    const bool disabledPresent = !disabledValue.isUndefined() && !disabledValue.isNull();
    const bool overlayPresent = !overlayValue.isUndefined() && !overlayValue.isNull();
    if ((disabledPresent && !disabledValue.isBool()) || (overlayPresent && !overlayValue.isArray())) {
        log(QStringLiteral(
            "the configuration's policy members have the wrong type; the engine keeps its rules"));
        return;
    }
    try {
        m_options.policyOverlay(disabledValue.toBool(false), compactJson(overlayValue.toArray()));
    } catch (...) {
        log(QStringLiteral("policy overlay hand-off failed: ") + describeException(std::current_exception()));
    }
}

void AccountProvider::setLocationSelection(const LocationSelection &selection)
{
    m_locationSelection = selection;
    if (selection.isEmpty()) {
        _removePreference(accountkeys::locationSelection);
    } else {
        _setPreference(accountkeys::locationSelection, compactJson(selection.toJson()));
    }
    // The next fetch is for another location: it must not be answered "not modified".
    m_configEtag.reset();
    _removePreference(accountkeys::configEtag);
    notify();
    if (m_session) {
        refreshConfig();
    }
}

// ---- locations ----------------------------------------------------------------------------------

QCoro::Task<QList<LocationCountry>> AccountProvider::ensureLocations(bool force)
{
    if (!force && m_locations) {
        co_return QList<LocationCountry>(*m_locations);
    }
    if (!m_service) {
        co_return QList<LocationCountry>();
    }
    std::shared_ptr<PendingLocations> pending = m_locationsInFlight;
    if (!pending) {
        pending = std::make_shared<PendingLocations>();
        m_locationsInFlight = pending;
        _fetchLocations(pending, m_service);
    }
    co_await awaitShared(std::shared_ptr<SharedOperation>(pending, &pending->operation));
    co_return QList<LocationCountry>(pending->countries);
}

QCoro::Task<> AccountProvider::_fetchLocations(std::shared_ptr<PendingLocations> pending,
                                               std::shared_ptr<AccountService> service)
{
    QPointer<AccountProvider> self(this);
    std::exception_ptr failure;
    try {
        pending->countries = co_await service->getLocations();
    } catch (...) {
        failure = std::current_exception();
    }
    // A fetch that a sign-out forgot fills no cache.
    if (self && m_locationsInFlight == pending) {
        m_locationsInFlight.reset();
        if (!failure) {
            m_locations = pending->countries;
            notify();
        }
    }
    pending->operation.finish(failure);
}

std::optional<LocationPath> AccountProvider::lookupLocationPathByHost(const QString &host) const
{
    if (!m_locations) {
        return std::nullopt;
    }
    for (const LocationCountry &country : *m_locations) {
        for (const LocationCity &city : country.cities) {
            for (const LocationServer &server : city.servers) {
                if (server.host == host) {
                    return LocationPath { country, city, server };
                }
            }
        }
    }
    return std::nullopt;
}

QVariantMap AccountProvider::locationPathForHost(const QString &host) const
{
    const std::optional<LocationPath> path = lookupLocationPathByHost(host);
    if (!path) {
        return {};
    }
    return { { QStringLiteral("country"), path->country.code },
             { QStringLiteral("city"), path->city.name },
             { QStringLiteral("server"), path->server.id },
             { QStringLiteral("hostname"), path->server.hostname } };
}

// ---- server URL, policy, sign-out ---------------------------------------------------------------

QCoro::Task<> AccountProvider::setServerUrl()
{
    QPointer<AccountProvider> self(this);
    const QString url = m_defaultBaseUrl;
    if (m_serverUrl == url) {
        co_return;
    }
    co_await _clearSessionLocal();
    if (!self) {
        co_return;
    }
    m_serverUrl = url;
    m_service = url.isEmpty() ? nullptr : makeService(url);
    _setPreference(accountkeys::serverUrl, url);
    notify();
}

QCoro::Task<> AccountProvider::savePolicyOverlay(QJsonArray overlay)
{
    QPointer<AccountProvider> self(this);
    if (!m_service) {
        throw AccountStateError(serverUrlMissing);
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<QJsonObject> read = [service](QString token) { return service->getPolicy(token); };
    const QJsonObject policy = co_await withAccess(read);
    if (!self) {
        co_return;
    }
    const JsonFields fields(policy);
    const QString overrideProfile = fields.text(u"override_profile");
    const bool disabled = fields.boolean(u"disabled", false);
    const AccessCall<void> write = [service, disabled, overlay, overrideProfile](QString token) {
        return service->updatePolicy(token, disabled, overlay, overrideProfile);
    };
    co_await withAccess(write);
    if (!self) {
        co_return;
    }
    try {
        m_options.policyOverlay(disabled, compactJson(overlay));
    } catch (...) {
        log(QStringLiteral("policy overlay hand-off failed: ") + describeException(std::current_exception()));
    }
}

QCoro::Task<std::optional<QJsonObject>> AccountProvider::fetchPolicyPref()
{
    if (!m_service || !m_session) {
        co_return std::nullopt;
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<QJsonObject> read = [service](QString token) { return service->getPolicy(token); };
    std::optional<QJsonObject> policy = co_await withAccess(read);
    co_return policy;
}

QCoro::Task<> AccountProvider::logout()
{
    QPointer<AccountProvider> self(this);
    const std::optional<QString> refreshToken
        = m_session ? std::optional<QString>(m_session->refreshToken) : std::nullopt;
    const std::shared_ptr<AccountService> service = m_service;
    co_await _clearSessionLocal();
    if (!self) {
        co_return;
    }
    notify();
    if (service && refreshToken) {
        // Not awaited: signing out here never waits for the service. Its own client gives up
        // when no answer has begun within the logout limit.
        const auto logoutService = std::make_shared<AccountService>(
            service->baseUrl(), m_options.clientFactory(m_options.logoutTimeout), m_clock);
        _sendLogout(logoutService, *refreshToken);
    }
}

QCoro::Task<> AccountProvider::_sendLogout(std::shared_ptr<AccountService> service, QString refreshToken)
{
    // The service's logout swallows every failure; `service` lives as long as the request.
    co_await service->logout(refreshToken);
}

QCoro::Task<> AccountProvider::_clearSessionLocal()
{
    m_session.reset();
    ++m_sessionEpoch;
    m_me.reset();
    m_config.reset();
    m_configEtag.reset();
    m_configAttempted = false;
    m_locationSelection = {};
    m_locations.reset();
    m_locationsInFlight.reset();

    for (const QString &key :
         { accountkeys::meCache, accountkeys::configEtag, accountkeys::locationSelection }) {
        _removePreference(key);
    }
    _removeLegacyCopies();
    co_await _deleteStoredSession();
}

// ---- pass-through operations --------------------------------------------------------------------

QCoro::Task<> AccountProvider::attachEmail(QString email, QString password)
{
    QPointer<AccountProvider> self(this);
    if (!m_service) {
        throw AccountStateError(serverUrlMissing);
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<void> call
        = [service, email, password](QString token) { return service->attachEmail(token, email, password); };
    co_await withAccess(call);
    if (self) {
        co_await _pullMe();
    }
}

QCoro::Task<> AccountProvider::detachEmail()
{
    QPointer<AccountProvider> self(this);
    if (!m_service) {
        throw AccountStateError(serverUrlMissing);
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<void> call = [service](QString token) { return service->detachEmail(token); };
    co_await withAccess(call);
    if (self) {
        co_await _pullMe();
    }
}

QCoro::Task<QString> AccountProvider::attachPassphrase()
{
    QPointer<AccountProvider> self(this);
    if (!m_service) {
        throw AccountStateError(serverUrlMissing);
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<QString> call = [service](QString token) { return service->attachPassphrase(token); };
    QString passphrase = co_await withAccess(call);
    if (self) {
        co_await _pullMe();
    }
    co_return passphrase;
}

QCoro::Task<> AccountProvider::detachPassphrase()
{
    QPointer<AccountProvider> self(this);
    if (!m_service) {
        throw AccountStateError(serverUrlMissing);
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<void> call = [service](QString token) { return service->detachPassphrase(token); };
    co_await withAccess(call);
    if (self) {
        co_await _pullMe();
    }
}

QCoro::Task<QList<TunnelDevice>> AccountProvider::listDevices()
{
    if (!m_service || !m_session) {
        co_return QList<TunnelDevice>();
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<QList<TunnelDevice>> call
        = [service](QString token) { return service->listDevices(token); };
    QList<TunnelDevice> devices = co_await withAccess(call);
    co_return devices;
}

QCoro::Task<bool> AccountProvider::deleteDevice(QString deviceId)
{
    if (!m_service || !m_session) {
        co_return false;
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<void> call
        = [service, deviceId](QString token) { return service->deleteDevice(token, deviceId); };
    bool done = true;
    try {
        co_await withAccess(call);
    } catch (...) {
        done = false;
        log(QStringLiteral("device removal failed: ") + describeException(std::current_exception()));
    }
    co_return done;
}

QCoro::Task<QList<DeviceSession>> AccountProvider::listSessions()
{
    QList<DeviceSession> sessions;
    if (!m_service || !m_session) {
        co_return sessions;
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<QList<DeviceSession>> call
        = [service](QString token) { return service->listSessions(token); };
    try {
        sessions = co_await withAccess(call);
    } catch (...) {
        log(QStringLiteral("session list failed: ") + describeException(std::current_exception()));
    }
    co_return sessions;
}

QCoro::Task<bool> AccountProvider::revokeSession(QString sessionId)
{
    if (!m_service || !m_session) {
        co_return false;
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<void> call
        = [service, sessionId](QString token) { return service->revokeSession(token, sessionId); };
    bool done = true;
    try {
        co_await withAccess(call);
    } catch (...) {
        done = false;
        log(QStringLiteral("session revocation failed: ") + describeException(std::current_exception()));
    }
    co_return done;
}

QCoro::Task<bool> AccountProvider::approveQrLogin(QString approverDeviceLabel, QString nonce)
{
    if (!m_service || !m_session) {
        co_return false;
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<void> call = [service, approverDeviceLabel, nonce](QString token) {
        return service->qrApprove(token, approverDeviceLabel, nonce);
    };
    bool done = true;
    try {
        co_await withAccess(call);
    } catch (...) {
        done = false;
        log(QStringLiteral("QR sign-in approval failed: ") + describeException(std::current_exception()));
    }
    co_return done;
}

QCoro::Task<std::optional<ReferralsInfo>> AccountProvider::getReferrals()
{
    std::optional<ReferralsInfo> referrals;
    if (!m_service || !m_session) {
        co_return referrals;
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<ReferralsInfo> call = [service](QString token) { return service->getReferrals(token); };
    try {
        referrals = co_await withAccess(call);
    } catch (...) {
        log(QStringLiteral("referrals fetch failed: ") + describeException(std::current_exception()));
    }
    co_return referrals;
}

QCoro::Task<UsageReport> AccountProvider::getUsage(QString period)
{
    UsageReport report;
    report.period = period;
    report.totalBytes = 0;
    report.quotaRemaining = -1;
    report.plan = QString();
    if (!m_service || !m_session) {
        co_return report;
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<UsageReport> call
        = [service, period](QString token) { return service->getUsage(token, period); };
    try {
        report = co_await withAccess(call);
    } catch (...) {
        log(QStringLiteral("usage fetch failed: ") + describeException(std::current_exception()));
    }
    co_return report;
}

QCoro::Task<QList<UsageByNode>> AccountProvider::getUsageByNode(QString period)
{
    QList<UsageByNode> rows;
    if (!m_service || !m_session) {
        co_return rows;
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<QList<UsageByNode>> call
        = [service, period](QString token) { return service->getUsageByNode(token, period); };
    try {
        rows = co_await withAccess(call);
    } catch (...) {
        log(QStringLiteral("usage by node fetch failed: ") + describeException(std::current_exception()));
    }
    co_return rows;
}

QCoro::Task<QList<PaymentRecord>> AccountProvider::listPayments()
{
    QList<PaymentRecord> payments;
    if (!m_service || !m_session) {
        co_return payments;
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<QList<PaymentRecord>> call
        = [service](QString token) { return service->listPayments(token); };
    try {
        payments = co_await withAccess(call);
    } catch (...) {
        log(QStringLiteral("payments fetch failed: ") + describeException(std::current_exception()));
    }
    co_return payments;
}

QCoro::Task<std::optional<SubscriptionInfo>> AccountProvider::getSubscription()
{
    std::optional<SubscriptionInfo> subscription;
    if (!m_service || !m_session) {
        co_return subscription;
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<std::optional<SubscriptionInfo>> call
        = [service](QString token) { return service->getSubscription(token); };
    try {
        subscription = co_await withAccess(call);
    } catch (...) {
        subscription.reset();
        log(QStringLiteral("subscription fetch failed: ") + describeException(std::current_exception()));
    }
    co_return subscription;
}

QCoro::Task<WebHandoff> AccountProvider::createWebHandoff()
{
    if (!m_service || !m_session) {
        throw ApiException(QStringLiteral("not_authenticated"), 401);
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<WebHandoff> call = [service](QString token) { return service->createWebHandoff(token); };
    WebHandoff handoff = co_await withAccess(call);
    co_return handoff;
}

QCoro::Task<PromoRedemption> AccountProvider::redeemPromo(QString code)
{
    if (!m_service || !m_session) {
        throw ApiException(QStringLiteral("not_authenticated"), 401);
    }
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<PromoRedemption> call
        = [service, code](QString token) { return service->redeemPromo(token, code); };
    PromoRedemption redemption = co_await withAccess(call);
    co_return redemption;
}

// ---- QML-facing forms ---------------------------------------------------------------------------

QVariantMap AccountProvider::meMap() const
{
    if (!m_me) {
        return {};
    }
    return { { QStringLiteral("accountId"), m_me->accountId },
             { QStringLiteral("accountNumber"), m_me->accountNumber },
             { QStringLiteral("hasPassphrase"), m_me->hasPassphrase },
             { QStringLiteral("hasPassword"), m_me->hasPassword },
             { QStringLiteral("oauthProvider"), m_me->oauthProvider },
             { QStringLiteral("email"), m_me->email },
             { QStringLiteral("plan"), m_me->plan },
             { QStringLiteral("emailVerified"), m_me->emailVerified },
             { QStringLiteral("deviceCount"), m_me->deviceCount } };
}

QVariantList AccountProvider::locationsList() const
{
    QVariantList countries;
    if (!m_locations) {
        return countries;
    }
    for (const LocationCountry &country : *m_locations) {
        QVariantList cities;
        for (const LocationCity &city : country.cities) {
            QVariantList servers;
            for (const LocationServer &server : city.servers) {
                servers.append(serverMap(server));
            }
            cities.append(QVariantMap { { QStringLiteral("name"), city.name },
                                        { QStringLiteral("servers"), servers } });
        }
        countries.append(QVariantMap { { QStringLiteral("code"), country.code },
                                       { QStringLiteral("nodeCount"), country.nodeCount },
                                       { QStringLiteral("bestScore"), country.bestScore },
                                       { QStringLiteral("cities"), cities } });
    }
    return countries;
}

} // namespace quorvi
