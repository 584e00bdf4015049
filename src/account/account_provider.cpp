/*
 * Holds the account's session, profile and configuration, and runs sign-in, refresh and sign-out
 * against the account service. The sign-in calls pass a service call to signInFlow(), whose
 * session goes to takeSession(), which drops the earlier configuration, announces the sign-in and
 * fetches profile and configuration. pullMe() and syncConfig() send their requests through
 * m_session and discard an answer when the session's epoch has moved on; a rejection that counts
 * ends in clearSessionLocal(), as logout() does. load() belongs first: until a service exists,
 * sign-in reports a missing URL and the fetches send nothing. Coroutines hold a QPointer to the
 * provider, which can be destroyed while they wait.
 */
#include "account/account_provider.h"

#include "account/device_id.h"
#include "account/user_agent_client.h"
#include "core/build_version.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/preferences.h"
#include "core/secure_store.h"
#include "engine/engine_bridge.h"

#include <QHash>
#include <QStandardPaths>

namespace quorvi {

namespace {

const Log log(lcAccount, u"AccountProvider: ");
const Log accountLog(lcAccount, u"[account] ");

const QString serverUrlMissing = QStringLiteral("server_url_missing");

// These two overloads let signInFlow() get the session out of either result type.
const Session &sessionOf(const Session &session)
{
    return session;
}

const Session &sessionOf(const PassphraseSignupResult &result)
{
    return result.session;
}

} // namespace

AccountProvider::AccountProvider(Preferences &preferences, SecureStore &secureStore, QObject *parent)
    : AccountProvider(preferences, secureStore, Options {}, parent)
{
}

// Options left unset fall back to the shared clock, the shared device id service, the built-in
// base URL and the application data directory. The base URL is trimmed because load() and
// setServerUrl() compare it with the stored one character by character.
AccountProvider::AccountProvider(Preferences &preferences, SecureStore &secureStore, Options options,
                                 QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_secureStore(secureStore)
    , m_options(std::move(options))
    , m_clock(m_options.clock ? *m_options.clock : Clock::system())
    , m_deviceIds(m_options.deviceIds ? *m_options.deviceIds : DeviceIdService::instance())
    , m_defaultBaseUrl(m_options.defaultBaseUrl.value_or(defaultApiBaseUrl()).trimmed())
    , m_session(preferences, secureStore, m_clock,
                m_options.supportDirectory.value_or(
                    QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)))
{
    // Filled in once here, so makeService() and logout() can call the factory without checking it;
    // calling an empty std::function would throw.
    if (!m_options.clientFactory) {
        m_options.clientFactory = [](std::chrono::milliseconds headTimeout) {
            return std::make_unique<UserAgentClient>(nullptr, headTimeout);
        };
    }
}

AccountProvider::~AccountProvider() = default;

// Maps the codes of AuthException and of failureCodeOf() to the kinds the sign-in pages show. An
// empty code means no error, and a code missing from the table becomes Other, so a new code from
// the service needs an entry here to get its own kind.
AccountProvider::LoginError AccountProvider::loginErrorFor(const QString &code)
{
    static const QHash<QString, LoginError> kinds {
        { QStringLiteral("invalid_credentials"), LoginError::InvalidCredentials },
        { QStringLiteral("email_taken"), LoginError::EmailTaken },
        { QStringLiteral("weak_password"), LoginError::WeakPassword },
        { QStringLiteral("device_limit_reached"), LoginError::DeviceLimitReached },
        { QStringLiteral("network_error"), LoginError::NetworkError },
        { QStringLiteral("certificate_refused"), LoginError::CertificateRefused },
        { QStringLiteral("server_error"), LoginError::ServerError },
        { QStringLiteral("server_unreachable"), LoginError::ServerUnreachable },
        { QStringLiteral("refresh_rejected"), LoginError::SessionExpired },
        { QStringLiteral("unexpected_error"), LoginError::Unexpected },
        { QStringLiteral("server_url_missing"), LoginError::ServerUrlMissing },
        { QStringLiteral("too_many_attempts"), LoginError::TooManyAttempts },
    };
    if (code.isEmpty()) {
        return LoginError::None;
    }
    return kinds.value(code, LoginError::Other);
}

// Each service gets a client of its own. Shared ownership lets a running request keep its service
// after setServerUrl() has replaced m_service.
std::shared_ptr<AccountService> AccountProvider::makeService(const QString &baseUrl) const
{
    return std::make_shared<AccountService>(baseUrl, m_options.clientFactory(m_options.requestTimeout),
                                            m_clock);
}

QString AccountProvider::webOrigin() const
{
    QString origin = m_serverUrl.value_or(m_defaultBaseUrl);
    if (origin.endsWith(u"/api")) {
        // Removes the four characters of "/api". A URL ending in "/api/" does not match and stays
        // whole.
        origin.chop(4);
    }
    return origin;
}

// ---- load ---------------------------------------------------------------------------------------

QCoro::Task<> AccountProvider::load()
{
    QPointer<AccountProvider> self(this);

    const std::optional<QString> storedUrl = m_preferences.getString(accountkeys::serverUrl);
    m_serverUrl = storedUrl;
    // A non-empty default wins over the stored URL and overwrites it; the stored one is used only
    // when there is no default.
    if (!m_defaultBaseUrl.isEmpty() && m_serverUrl != m_defaultBaseUrl) {
        m_serverUrl = m_defaultBaseUrl;
        storePreference(m_preferences, accountkeys::serverUrl, m_defaultBaseUrl, log);
    }
    if (m_serverUrl && !m_serverUrl->isEmpty()) {
        m_service = makeService(*m_serverUrl);
    }
    m_session.setService(m_service);

    co_await m_session.load();
    if (!self) {
        co_return;
    }

    // The cached profile gives followers something to show before startBackgroundLoads() has
    // fetched a new one.
    if (const std::optional<QString> cached = m_preferences.getString(accountkeys::meCache)) {
        m_me = MeResponse::fromCacheText(*cached);
    }

    m_configEtag = m_preferences.getString(accountkeys::configEtag);
    std::optional<QString> cachedConfig;
    try {
        cachedConfig = co_await m_secureStore.read(accountkeys::configCache);
    } catch (...) {
        // A failed read counts as an empty cache: loading goes on, and the tag is dropped below.
        logWarning(log,
                   QStringLiteral("secure_storage read failed: ")
                       + describeException(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    if (cachedConfig) {
        m_config = AccountConfig::fromText(*cachedConfig);
    }
    // A tag without the configuration it names would make the service answer "not modified" to a
    // client that has nothing: the next fetch must be unconditional.
    if (!m_config) {
        m_configEtag.reset();
    }

    // The session, profile and configuration are all in place before the first signal, so a slot
    // that reacts to one can read the others. loadedChanged comes after the individual signals.
    m_loaded = true;
    if (m_serverUrl) {
        Q_EMIT serverUrlChanged();
    }
    if (m_session.isActive()) {
        Q_EMIT signedInChanged();
    }
    if (m_me) {
        Q_EMIT meChanged();
    }
    if (m_config || m_configEtag) {
        Q_EMIT configChanged();
    }
    Q_EMIT loadedChanged();
    startBackgroundLoads();
}

void AccountProvider::startBackgroundLoads()
{
    // Not awaited, so load() does not wait for the network; pullMe() logs a failed fetch itself.
    if (m_session.isActive() && m_service) {
        pullMe();
    }
}

void AccountProvider::setSignedOutReason(SignedOutReason reason)
{
    if (m_signedOutReason != reason) {
        m_signedOutReason = reason;
        Q_EMIT signedOutReasonChanged();
    }
}

void AccountProvider::setSessionNotRemembered(bool value)
{
    if (m_sessionNotRemembered != value) {
        m_sessionNotRemembered = value;
        Q_EMIT sessionNotRememberedChanged();
    }
}

// ---- sign-in ------------------------------------------------------------------------------------

void AccountProvider::setLoginError(LoginError kind, const QString &details)
{
    // The details are compared as well as the kind: a second TooManyAttempts with "20" after one
    // with "30" is announced, an identical repeat is not.
    if (m_loginError == kind && m_loginErrorDetails == details) {
        return;
    }
    m_loginError = kind;
    m_loginErrorDetails = details;
    Q_EMIT loginErrorChanged();
}

void AccountProvider::setBusy(bool busy)
{
    if (m_busy != busy) {
        m_busy = busy;
        Q_EMIT busyChanged();
    }
}

// Common course of the sign-ins: get the device identity, run the call with it, show the result to
// `created`, then take the session. On failure it records the login error and returns nullopt; it
// also returns nullopt when the provider is destroyed on the way. The caller resumes after the
// profile and configuration fetches, which is later than the moment busy ends.
template <typename R>
QCoro::Task<std::optional<R>> AccountProvider::signInFlow(QString operation, SignInCall<R> call,
                                                          std::function<void(const R &)> created)
{
    QPointer<AccountProvider> self(this);
    if (!m_service) {
        setLoginError(LoginError::ServerUrlMissing, serverUrlMissing);
        co_return std::nullopt;
    }
    setBusy(true);
    setLoginError(LoginError::None, QString());

    std::optional<R> result;
    std::optional<QString> rejection;
    QString rejectionDetails;
    std::exception_ptr failure;
    try {
        const DeviceIdentity identity = co_await m_deviceIds.get();
        result.emplace(co_await call(identity));
    } catch (const AuthException &e) {
        // A refusal by the service brings its own code and is not logged; other failures are kept
        // in `failure` and get their code from failureCodeOf().
        rejection = e.code();
        rejectionDetails = e.code();
        if (e.code() == u"too_many_attempts") {
            // For this code the details carry the waiting time instead of the code: 30 seconds
            // become "30", and the -1 of an unknown wait becomes an empty text.
            rejectionDetails
                = e.retryAfterSeconds() >= 0 ? QString::number(e.retryAfterSeconds()) : QString();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return std::nullopt;
    }
    if (!result) {
        if (!rejection) {
            logWarning(accountLog, operation + QStringLiteral(" failed: ") + describeException(failure));
        }
        const QString code = rejection ? *rejection : failureCodeOf(failure);
        // The error is set before busy ends, so a slot on busyChanged already reads the outcome.
        setLoginError(loginErrorFor(code), rejection ? rejectionDetails : code);
        setBusy(false);
        co_return std::nullopt;
    }

    if (created) {
        // Runs before the session is taken, so the caller has the result in hand before
        // signedInChanged can switch windows. The callback may destroy the provider, hence the
        // check after it.
        created(*result);
        if (!self) {
            co_return std::nullopt;
        }
    }
    // The sign-in is over once the session is taken: the fetches that follow (however slow) keep
    // no sign-in page busy, so a sign-out meanwhile finds the sign-in pages ready.
    // (Not cleared again at the end: a sign-in started after such a sign-out is busy by then.)
    co_await takeSession(sessionOf(*result), [this] { setBusy(false); });
    // A result says that the sign-in succeeded, not that the fetches after it did: their failures
    // are logged and leave it unchanged.
    co_return self ? result : std::nullopt;
}

QCoro::Task<bool> AccountProvider::login(QString email, QString language, QString password)
{
    // The lambda holds its own reference, so the call goes to the service that was current at the
    // start even if another is set while the device identity is awaited. It may hold null, but
    // signInFlow() returns before running the call in that case.
    const std::shared_ptr<AccountService> service = m_service;
    const SignInCall<Session> call = [service, email, language, password](DeviceIdentity identity) {
        return service->login(identity, email, language, password);
    };
    const std::optional<Session> session = co_await signInFlow(QStringLiteral("login"), call);
    co_return session.has_value();
}

// Works like login(): the service answers a registration with a session, so the new account is
// signed in at once.
QCoro::Task<bool> AccountProvider::registerAccount(QString email, QString language, QString password)
{
    const std::shared_ptr<AccountService> service = m_service;
    const SignInCall<Session> call = [service, email, language, password](DeviceIdentity identity) {
        return service->registerAccount(identity, email, language, password);
    };
    const std::optional<Session> session = co_await signInFlow(QStringLiteral("register"), call);
    co_return session.has_value();
}

QCoro::Task<bool> AccountProvider::passphraseLogin(QString accountNumber, QString language,
                                                   QString passphrase)
{
    const std::shared_ptr<AccountService> service = m_service;
    const SignInCall<Session> call = [service, accountNumber, language, passphrase](DeviceIdentity identity) {
        return service->passphraseLogin(accountNumber, identity, language, passphrase);
    };
    const std::optional<Session> session = co_await signInFlow(QStringLiteral("passphrase_login"), call);
    co_return session.has_value();
}

// Unlike the other sign-ins it returns the whole result, and `created` receives the same result
// earlier, before the session is taken.
QCoro::Task<std::optional<PassphraseSignupResult>> AccountProvider::passphraseSignup(QString language,
                                                                                     SignupCreated created)
{
    const std::shared_ptr<AccountService> service = m_service;
    const SignInCall<PassphraseSignupResult> call = [service, language](DeviceIdentity identity) {
        return service->passphraseSignup(identity, language);
    };
    std::optional<PassphraseSignupResult> result
        = co_await signInFlow(QStringLiteral("passphrase_signup"), call, std::move(created));
    co_return result;
}

// Takes a session obtained elsewhere, without touching the busy state or the login error. The
// answer is true even when the session could not be stored.
QCoro::Task<bool> AccountProvider::adoptSession(Session session)
{
    co_await takeSession(std::move(session));
    co_return true;
}

QCoro::Task<> AccountProvider::takeSession(Session session, std::function<void()> signedIn)
{
    QPointer<AccountProvider> self(this);
    // Read before the new session is taken. Signing in over an active session leaves the signed-in
    // state as it was, so signedInChanged is not raised then.
    const bool wasSignedIn = m_session.isActive();
    const bool stored = co_await m_session.take(std::move(session));
    if (!self) {
        co_return;
    }
    // A session that could not be stored is still used; the flag tells followers that it was not
    // saved.
    setSessionNotRemembered(!stored);
    setSignedOutReason(SignedOutReason::None);
    // The held configuration and its tag belong to the earlier session. Sent along with the new
    // one, that tag could bring a "not modified" for a configuration that is not this account's.
    co_await resetConfigCache();
    if (!self) {
        co_return;
    }
    // The gate switches to the main window here, with the configuration of the earlier session
    // gone; the profile and the configuration follow.
    if (!wasSignedIn) {
        Q_EMIT signedInChanged();
    }
    // signInFlow() ends its busy state through this callback, ahead of the two fetches.
    if (signedIn) {
        signedIn();
    }
    // If this fetch ends the session over a rejection, the refreshConfig() below finds it inactive
    // and sends no request.
    co_await pullMe();
    if (!self) {
        co_return;
    }
    co_await refreshConfig();
}

void AccountProvider::clearLoginError()
{
    setLoginError(LoginError::None, QString());
}

// Without a configured check each rejection counts as genuine.
bool AccountProvider::authRejectionIsGenuine() const
{
    return !m_options.rejectionHolds || m_options.rejectionHolds();
}

// The returned function keeps a reference to the engine, so the engine must outlive it and the
// provider that holds it.
AccountProvider::RejectionCheck AccountProvider::engineRejectionCheck(EngineBridge &engine)
{
    return [&engine] {
        try {
            // While the tunnel re-establishes itself, requests fail for reasons that say nothing
            // about the session.
            return engine.getConnectionState() != u"reconnecting";
        } catch (...) {
            // When the state cannot be read, the rejection is believed and the session ends.
            return true;
        }
    };
}

// ---- profile and configuration ------------------------------------------------------------------

QCoro::Task<> AccountProvider::refreshProfile()
{
    co_await pullMe();
}

// Fetches the profile and stores it. A failure other than a rejection is logged and leaves the
// earlier profile in place.
QCoro::Task<> AccountProvider::pullMe()
{
    QPointer<AccountProvider> self(this);
    if (!m_service || !m_session.isActive()) {
        co_return;
    }
    // Remembered before the request, to tell afterwards whether the answer still belongs to the
    // current session.
    const quint64 epoch = m_session.epoch();
    const std::shared_ptr<AccountService> service = m_service;
    const AccessCall<MeResponse> call = [service](QString token) { return service->getMe(token); };
    std::optional<MeResponse> fetched;
    bool rejected = false;
    try {
        fetched = co_await m_session.withAccess<MeResponse>(call);
    } catch (const AuthException &) {
        // Only noted here, because C++ does not allow co_await inside a catch handler and ending
        // the session needs one.
        rejected = true;
    } catch (...) {
        logWarning(log,
                   QStringLiteral("profile fetch failed: ") + describeException(std::current_exception()));
    }
    // After a sign-out or a new sign-in meanwhile, storing this profile would show one account's
    // data under another, and a late rejection would end the wrong session.
    if (!self || !m_session.isCurrent(epoch)) {
        co_return;
    }
    if (fetched) {
        m_me = fetched;
        storePreference(m_preferences, accountkeys::meCache, fetched->toCacheText(), log);
        Q_EMIT meChanged();
    } else if (rejected && authRejectionIsGenuine()) {
        co_await clearSessionLocal(SignedOutReason::SessionExpired);
    }
}

QCoro::Task<> AccountProvider::resetConfigCache()
{
    QPointer<AccountProvider> self(this);
    const bool had = m_config || m_configEtag;
    // Memory is cleared and announced before the awaited delete, so code running during the wait
    // does not find the old configuration. If the delete fails, that is logged and the caller
    // carries on.
    m_config.reset();
    m_configEtag.reset();
    removePreference(m_preferences, accountkeys::configEtag, log);
    if (had) {
        Q_EMIT configChanged();
    }
    try {
        co_await m_secureStore.remove(accountkeys::configCache);
    } catch (...) {
        logWarning(accountLog,
                   QStringLiteral("secure storage delete failed: ")
                       + describeException(std::current_exception()));
    }
}

void AccountProvider::markConfigAttempted()
{
    if (!m_configAttempted) {
        // Set before the signal. AccountConfigBinder answers configChanged without a configuration
        // by requesting another refresh, which can lead straight back here when there is no
        // session; the flag then ends the round instead of letting it repeat.
        m_configAttempted = true;
        Q_EMIT configChanged();
    }
}

// For callers that do not wait: the task is dropped, and the outcome shows through configChanged.
void AccountProvider::requestConfigRefresh()
{
    refreshConfig();
}

QCoro::Task<> AccountProvider::refreshConfig()
{
    co_await syncConfig();
}

// Fetches the configuration for the chosen location and, if there is a new one, keeps, stores and
// announces it. Returns true for a new configuration and for "not modified", false for a failure,
// a rejection, a missing session or an answer that came too late.
QCoro::Task<bool> AccountProvider::syncConfig()
{
    QPointer<AccountProvider> self(this);
    if (!m_service || !m_session.isActive()) {
        markConfigAttempted();
        co_return false;
    }
    const quint64 epoch = m_session.epoch();
    const std::shared_ptr<AccountService> service = m_service;
    // Asked anew for each fetch, so a changed location takes effect with the next request; without
    // a callback the selection stays at its defaults.
    const LocationSelection choice
        = m_options.locationChoice ? m_options.locationChoice() : LocationSelection {};
    ConfigRequest request;
    request.country = choice.country;
    request.city = choice.city;
    request.serverId = choice.server;
    request.entryCountry = choice.entryCountry;
    request.entryCity = choice.entryCity;
    request.entryServerId = choice.entryServer;
    // With a tag the service may answer "not modified"; without one it has to send the whole
    // configuration.
    request.etag = m_configEtag;
    const AccessCall<ClientConfigBlob> call
        = [service, request](QString token) { return service->getConfig(token, request); };

    std::optional<ClientConfigBlob> blob;
    std::optional<AccountConfig> fresh;
    bool rejected = false;
    try {
        blob = co_await m_session.withAccess<ClientConfigBlob>(call);
        // An answer without json stands for "not modified" and leaves `fresh` empty, as does json
        // that cannot be converted. The return value further down tells the two apart.
        if (blob->json) {
            fresh = AccountConfig::fromJson(*blob->json);
        }
    } catch (const AuthException &) {
        // Handled after the try block, since the handler itself cannot co_await the end of the
        // session.
        rejected = true;
    } catch (...) {
        blob.reset();
        logWarning(log,
                   QStringLiteral("configuration refresh failed: ")
                       + describeException(std::current_exception()));
    }
    if (!self || !m_session.isCurrent(epoch)) {
        // Signed out (or in anew) meanwhile: this answer belongs to a session that is gone.
        co_return false;
    }
    if (rejected) {
        // A rejection that does not count, for example while the tunnel reconnects under
        // engineRejectionCheck(), leaves the session and the held configuration alone but still
        // counts as an attempt.
        if (authRejectionIsGenuine()) {
            co_await clearSessionLocal(SignedOutReason::SessionExpired);
        } else {
            markConfigAttempted();
        }
        co_return false;
    }
    if (!fresh) {
        // Failed, not decodable, or not modified: the configuration held stays.
        markConfigAttempted();
        // True just for "not modified": a failed request leaves no blob, and a body that did not
        // decode has json.
        co_return blob.has_value() && !blob->json;
    }

    m_config = std::move(fresh);
    // Replaced together with the configuration it names. If the service sent no tag, the next
    // request is unconditional.
    m_configEtag = blob->etag;
    if (m_config->policy) {
        // Handed over before the write to secure storage, so the new rules do not wait for it.
        if (m_options.policyHandOver) {
            m_options.policyHandOver(*m_config->policy);
        }
    } else {
        logWarning(log,
                   QStringLiteral(
                       "the configuration's policy members have the wrong type; the engine keeps its rules"));
    }
    if (blob->etag) {
        storePreference(m_preferences, accountkeys::configEtag, *blob->etag, log);
    }
    // A failed write costs only the stored copy; the configuration in memory stays in use and is
    // announced below.
    try {
        co_await m_secureStore.write(accountkeys::configCache, m_config->toText());
    } catch (...) {
        logWarning(accountLog,
                   QStringLiteral("secure storage write failed: ")
                       + describeException(std::current_exception()));
    }
    if (!self || !m_session.isCurrent(epoch)) {
        // Signed out while the configuration was being stored: the sign-out has forgotten it (and
        // deletes the stored copy after this write), and announces that itself.
        co_return false;
    }
    // Set directly instead of through markConfigAttempted(), which stays silent after the first
    // attempt, whereas a new configuration has to be announced each time.
    m_configAttempted = true;
    Q_EMIT configChanged();
    co_return true;
}

// Forces a full answer by forgetting the tag, in memory and in the preferences, so that the
// service cannot reply "not modified". The configuration held stays usable until the new one
// arrives. When signed out, forgetting the tag is all that happens.
QCoro::Task<> AccountProvider::refetchConfig()
{
    const bool hadTag = m_configEtag.has_value();
    m_configEtag.reset();
    removePreference(m_preferences, accountkeys::configEtag, log);
    if (hadTag) {
        Q_EMIT configChanged();
    }
    if (m_session.isActive()) {
        co_await refreshConfig();
    }
}

// ---- server URL, sign-out ---------------------------------------------------------------

QCoro::Task<> AccountProvider::setServerUrl()
{
    QPointer<AccountProvider> self(this);
    // The target is the default base URL; a provider that already uses it keeps its session.
    const QString url = m_defaultBaseUrl;
    if (m_serverUrl == url) {
        co_return;
    }
    // The session was issued by the earlier service, so it ends before the new one is put in place
    // and its tokens are not sent there.
    co_await clearSessionLocal(SignedOutReason::ServiceChanged);
    if (!self) {
        co_return;
    }
    m_serverUrl = url;
    // An empty URL leaves the provider without a service: sign-in then reports ServerUrlMissing.
    m_service = url.isEmpty() ? nullptr : makeService(url);
    m_session.setService(m_service);
    storePreference(m_preferences, accountkeys::serverUrl, url, log);
    Q_EMIT serverUrlChanged();
}

QCoro::Task<> AccountProvider::logout()
{
    QPointer<AccountProvider> self(this);
    // Copied before the session is cleared, which forgets the token that the service has to be
    // told about.
    const std::optional<QString> refreshToken
        = session() ? std::optional<QString>(session()->refreshToken) : std::nullopt;
    const std::shared_ptr<AccountService> service = m_service;
    co_await clearSessionLocal(SignedOutReason::UserSignedOut);
    if (!self) {
        co_return;
    }
    // Without a service or a session there is nothing to revoke, and signing out is complete
    // already.
    if (service && refreshToken) {
        // Not awaited: signing out here never waits for the service. Its own client gives up
        // when no answer has begun within the logout limit.
        const auto logoutService = std::make_shared<AccountService>(
            service->baseUrl(), m_options.clientFactory(m_options.logoutTimeout), m_clock);
        sendLogout(logoutService, *refreshToken);
    }
}

QCoro::Task<> AccountProvider::sendLogout(std::shared_ptr<AccountService> service, QString refreshToken)
{
    // The service's logout swallows every failure; `service` lives as long as the request.
    co_await service->logout(refreshToken);
}

// Ends the session on this device without contacting the service, for a sign-out, a rejection that
// counts or a change of service. It empties the memory first, then waits for the stored session to
// go, and announces what changed at the end.
QCoro::Task<> AccountProvider::clearSessionLocal(SignedOutReason reason)
{
    QPointer<AccountProvider> self(this);
    // These three are noted before anything is reset, so that only what really changed is
    // announced.
    const bool wasSignedIn = m_session.isActive();
    const bool hadMe = m_me.has_value();
    const bool hadConfig = m_config || m_configEtag || m_configAttempted;

    m_me.reset();
    m_config.reset();
    m_configEtag.reset();
    // Lets the first attempt of the next session raise configChanged again, even if it brings
    // nothing.
    m_configAttempted = false;
    for (const QString &key : { accountkeys::meCache, accountkeys::configEtag }) {
        removePreference(m_preferences, key, log);
    }
    // Forgets the session at once, then deletes what is stored of it.
    co_await m_session.clear();
    if (!self) {
        co_return;
    }

    // The reason is known before the change is announced, so that whoever follows the sign-in
    // state reads why it ended.
    if (wasSignedIn) {
        // Without an active session this is skipped, so the reason for an earlier sign-out is not
        // overwritten, for instance when setServerUrl() runs while signed out.
        setSignedOutReason(reason);
        setSessionNotRemembered(false);
        Q_EMIT signedInChanged();
    }
    if (hadMe) {
        Q_EMIT meChanged();
    }
    if (hadConfig) {
        Q_EMIT configChanged();
    }
}

} // namespace quorvi
