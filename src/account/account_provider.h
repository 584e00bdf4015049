#pragma once

#include "account/account_errors.h"
#include "account/account_records.h"
#include "account/account_service.h"
#include "account/location_selection.h"
#include "core/errors.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace quorvi {

class Clock;
class DeviceIdService;
class Preferences;
class SecureStore;
class UserAgentClient;

// Where the account model keeps its state. The session and the cached tunnel configuration (it
// carries the tunnel's credentials) live in the secure store, the rest in the preferences store.
namespace accountkeys {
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

// An account operation that cannot run in the model's present state; the message is the failure
// code ("server_url_missing").
class AccountStateError : public Error
{
public:
    using Error::Error;
    void raise() const override { throw *this; }
    AccountStateError *clone() const override { return new AccountStateError(*this); }
};

// Where a server of the location catalogue sits.
struct LocationPath
{
    LocationCountry country;
    LocationCity city;
    LocationServer server;
};

// The app-wide account model: which account service to talk to, the signed-in session (kept fresh
// and stored in the secure store), sign-in and sign-out, the cached profile, the account's tunnel
// configuration with its entity tag, the location catalogue and the user's location choice, and
// every account operation the screens need. The application is signed in exactly when it holds a
// session. It announces every change a screen shows with changed().
//
// Session tokens and the tunnel configuration (with its credentials) are not properties: screens
// see `signedIn` and `hasConfig` only.
class AccountProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString serverUrl READ serverUrlText NOTIFY changed)
    Q_PROPERTY(QString webOrigin READ webOrigin NOTIFY changed)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY changed)
    Q_PROPERTY(bool hasMe READ hasMe NOTIFY changed)
    Q_PROPERTY(QVariantMap me READ meMap NOTIFY changed)
    Q_PROPERTY(bool hasConfig READ hasConfig NOTIFY changed)
    Q_PROPERTY(QString configEtag READ configEtagText NOTIFY changed)
    Q_PROPERTY(bool configAttempted READ configAttempted NOTIFY changed)
    Q_PROPERTY(quorvi::LocationSelection locationSelection READ locationSelection NOTIFY changed)
    Q_PROPERTY(bool hasLocations READ hasLocations NOTIFY changed)
    Q_PROPERTY(QVariantList locations READ locationsList NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString loginError READ loginErrorText NOTIFY changed)
    Q_PROPERTY(bool hasLoginError READ hasLoginError NOTIFY changed)

public:
    // Makes the HTTP client of an account service whose requests wait at most `headTimeout` for
    // the response head.
    using ClientFactory
        = std::function<std::unique_ptr<UserAgentClient>(std::chrono::milliseconds headTimeout)>;
    // The engine's connection state ("connected", "reconnecting", ...); may throw.
    using ConnectionStateReader = std::function<QString()>;
    // Hands the account's policy switch and personal rules (an overlay JSON array) to the engine.
    using PolicyOverlaySink = std::function<void(bool disabled, const QString &overlayJson)>;

    // Everything but the stores has a production default.
    struct Options
    {
        ClientFactory clientFactory; // null: a UserAgentClient over a fresh network access manager
        const Clock *clock = nullptr; // null: the system clock
        DeviceIdService *deviceIds = nullptr; // null: DeviceIdService::instance()
        std::optional<QString> defaultBaseUrl; // none: the build's defaultApiBaseUrl()
        // Where earlier installations kept "session.json"; none: the application's data folder.
        std::optional<QString> supportDirectory;
        ConnectionStateReader connectionState; // null: the engine bridge
        PolicyOverlaySink policyOverlay; // null: the engine bridge (a refusal is logged)
        std::chrono::milliseconds requestTimeout = std::chrono::seconds(15);
        std::chrono::milliseconds logoutTimeout = std::chrono::seconds(4);
    };

    static constexpr std::chrono::seconds refreshMargin { 60 };

    AccountProvider(Preferences &preferences, SecureStore &secureStore, QObject *parent = nullptr);
    AccountProvider(Preferences &preferences, SecureStore &secureStore, Options options,
                    QObject *parent = nullptr);
    ~AccountProvider() override;

    // ---- state ----------------------------------------------------------------------------------
    const std::optional<QString> &serverUrl() const { return m_serverUrl; }
    bool hasService() const { return bool(m_service); }
    const std::optional<Session> &session() const { return m_session; }
    bool isSignedIn() const { return m_session.has_value(); }
    const std::optional<MeResponse> &me() const { return m_me; }
    const std::optional<QJsonObject> &config() const { return m_config; }
    const std::optional<QString> &configEtag() const { return m_configEtag; }
    bool configAttempted() const { return m_configAttempted; }
    LocationSelection locationSelection() const { return m_locationSelection; }
    const std::optional<QList<LocationCountry>> &locations() const { return m_locations; }
    bool loaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    const std::optional<QString> &loginError() const { return m_loginError; }
    // The service's web pages: the base URL in use (or the built-in one) without a final "/api".
    QString webOrigin() const;

    // ---- operations -----------------------------------------------------------------------------
    // Reads the stored state (moving older plain copies of the session into the secure store),
    // then sets `loaded`. Never throws.
    QCoro::Task<> load();

    // Sign-in flows: true (or the new account) on success; otherwise `loginError` holds the failure
    // code. They never throw.
    QCoro::Task<bool> login(QString email, QString language, QString password);
    QCoro::Task<bool> registerAccount(QString email, QString language, QString password);
    QCoro::Task<bool> passphraseLogin(QString accountNumber, QString language, QString passphrase);
    QCoro::Task<std::optional<PassphraseSignupResult>> passphraseSignup(QString language);
    QCoro::Task<bool> oauthGoogleLogin(QString idToken, QString language);
    // Takes a session signed in elsewhere (QR sign-in). True.
    QCoro::Task<bool> adoptSession(Session session);
    // Signs out here at once; the service is told in the background, for at most logoutTimeout.
    QCoro::Task<> logout();
    Q_INVOKABLE void clearLoginError();

    // Fetches the account's tunnel configuration for the location choice. Never throws.
    QCoro::Task<> refreshConfig();
    // refreshConfig, not awaited.
    Q_INVOKABLE void requestConfigRefresh();
    // Stores the choice, forgets the entity tag and, when signed in, fetches the configuration.
    Q_INVOKABLE void setLocationSelection(const quorvi::LocationSelection &selection);
    // The location catalogue: the cached one unless `force`; one fetch at a time. Empty without a
    // service; a failed fetch throws.
    QCoro::Task<QList<LocationCountry>> ensureLocations(bool force = false);
    // The first server of the cached catalogue whose `host` is `host`.
    std::optional<LocationPath> lookupLocationPathByHost(const QString &host) const;
    // QML form: country, city, server (ids and names) and hostname; empty when none matches.
    Q_INVOKABLE QVariantMap locationPathForHost(const QString &host) const;
    // Switches to the built-in base URL, signing out when it differs from the one in use.
    QCoro::Task<> setServerUrl();

    // The account's personal traffic rules: stores a new overlay (keeping the policy document's
    // other members) and hands it to the engine. Throws AccountStateError "server_url_missing"
    // without a service; other failures are passed on.
    QCoro::Task<> savePolicyOverlay(QJsonArray overlay);
    // The policy document; none when signed out. Failures are passed on.
    QCoro::Task<std::optional<QJsonObject>> fetchPolicyPref();

    // Runs an authorised request with a valid access token: refreshes a token that expires within
    // refreshMargin first, and after a 401 reply refreshes once and repeats the request. Throws
    // AuthException "not_logged_in" when signed out and "refresh_rejected" when the session can no
    // longer be renewed; the request's own failures are passed on.
    template <typename T> using AccessCall = std::function<QCoro::Task<T>(QString accessToken)>;
    template <typename T> QCoro::Task<T> withAccess(AccessCall<T> operation);

    // ---- pass-through account operations ----------------------------------------------------------
    // Throw AccountStateError "server_url_missing" without a service; failures are passed on; the
    // profile is fetched again after a success.
    QCoro::Task<> attachEmail(QString email, QString password);
    QCoro::Task<> detachEmail();
    QCoro::Task<QString> attachPassphrase();
    QCoro::Task<> detachPassphrase();
    // Empty when signed out; failures are passed on.
    QCoro::Task<QList<TunnelDevice>> listDevices();
    // False when signed out or on failure.
    QCoro::Task<bool> deleteDevice(QString deviceId);
    // Empty when signed out or on failure.
    QCoro::Task<QList<DeviceSession>> listSessions();
    QCoro::Task<bool> revokeSession(QString sessionId);
    QCoro::Task<bool> approveQrLogin(QString approverDeviceLabel, QString nonce);
    // None when signed out or on failure.
    QCoro::Task<std::optional<ReferralsInfo>> getReferrals();
    // A report of the period asked with no traffic and no quota when signed out or on failure.
    QCoro::Task<UsageReport> getUsage(QString period);
    QCoro::Task<QList<UsageByNode>> getUsageByNode(QString period);
    QCoro::Task<QList<PaymentRecord>> listPayments();
    QCoro::Task<std::optional<SubscriptionInfo>> getSubscription();
    // ApiException "not_authenticated" (401) when signed out; failures are passed on.
    QCoro::Task<WebHandoff> createWebHandoff();
    QCoro::Task<PromoRedemption> redeemPromo(QString code);

    // ---- QML-facing forms ---------------------------------------------------------------------------
    QString serverUrlText() const { return m_serverUrl.value_or(QString()); }
    bool hasMe() const { return m_me.has_value(); }
    QVariantMap meMap() const;
    bool hasConfig() const { return m_config.has_value(); }
    QString configEtagText() const { return m_configEtag.value_or(QString()); }
    bool hasLocations() const { return m_locations.has_value(); }
    QVariantList locationsList() const;
    QString loginErrorText() const { return m_loginError.value_or(QString()); }
    bool hasLoginError() const { return m_loginError.has_value(); }

Q_SIGNALS:
    void changed();

private:
    struct PendingRefresh;
    struct PendingLocations;
    template <typename R> using SignInCall = std::function<QCoro::Task<R>(DeviceIdentity identity)>;

    void notify() { Q_EMIT changed(); }
    std::shared_ptr<AccountService> makeService(const QString &baseUrl) const;
    QString legacySessionPath() const;

    template <typename R> QCoro::Task<std::optional<R>> _signInFlow(QString operation, SignInCall<R> call);
    QCoro::Task<> _takeSession(Session session);
    QString _classifyTransportError(std::exception_ptr failure, const QString &operation) const;

    // The access token to use now (renewed first when it is about to expire).
    QCoro::Task<QString> _accessToken();
    // The access token after a forced renewal.
    QCoro::Task<QString> _renewedAccessToken();
    QCoro::Task<Session> _refreshSession();
    QCoro::Task<> _runRefresh(std::shared_ptr<PendingRefresh> pending,
                              std::shared_ptr<AccountService> service, QString refreshToken);
    QCoro::Task<Session> _refreshWithRecovery(std::shared_ptr<AccountService> service, QString refreshToken);
    QCoro::Task<std::optional<Session>> _readStoredSession();
    QCoro::Task<bool> _storeSession(Session session);
    QCoro::Task<bool> _tryStoreSession(Session session) { return _storeSession(std::move(session)); }
    QCoro::Task<> _pullMe();
    bool _authRejectionIsGenuine() const;
    QCoro::Task<> _resetConfigCache();
    QCoro::Task<> _clearSessionLocal();
    QCoro::Task<> _deleteStoredSession();
    QCoro::Task<std::optional<Session>> _moveLegacyCopies();
    std::optional<Session> _legacySessionFromPreferences() const;
    std::optional<Session> _legacySessionFromFile() const;
    void _removeLegacyCopies();
    void _markConfigAttempted();
    void _startBackgroundLoads();
    QCoro::Task<> _sendLogout(std::shared_ptr<AccountService> service, QString refreshToken);
    QCoro::Task<> _fetchLocations(std::shared_ptr<PendingLocations> pending,
                                  std::shared_ptr<AccountService> service);
    void _handOverPolicy(const QJsonObject &config);
    void _removePreference(const QString &key);
    void _setPreference(const QString &key, const QString &value);
    // True when the model still holds the session it held when `epoch` was taken.
    bool _sameSession(quint64 epoch) const { return m_session && m_sessionEpoch == epoch; }

    Preferences &m_preferences;
    SecureStore &m_secureStore;
    Options m_options;
    const Clock &m_clock;
    DeviceIdService &m_deviceIds;
    QString m_defaultBaseUrl;

    std::optional<QString> m_serverUrl;
    std::shared_ptr<AccountService> m_service;
    std::optional<Session> m_session;
    // Changes whenever a session is taken or dropped, so that late answers for an earlier one are
    // not applied.
    quint64 m_sessionEpoch = 0;
    std::optional<MeResponse> m_me;
    std::optional<QJsonObject> m_config;
    std::optional<QString> m_configEtag;
    bool m_configAttempted = false;
    LocationSelection m_locationSelection;
    std::optional<QList<LocationCountry>> m_locations;
    bool m_loaded = false;
    bool m_busy = false;
    std::optional<QString> m_loginError;

    std::shared_ptr<PendingRefresh> m_refreshInFlight;
    std::shared_ptr<PendingLocations> m_locationsInFlight;
};

template <typename T> QCoro::Task<T> AccountProvider::withAccess(AccessCall<T> operation)
{
    QPointer<AccountProvider> self(this);
    const QString token = co_await _accessToken();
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
    const QString renewed = co_await _renewedAccessToken();
    if constexpr (std::is_void_v<T>) {
        co_await operation(renewed);
    } else {
        co_return co_await operation(renewed);
    }
}

} // namespace quorvi
