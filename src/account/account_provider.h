#pragma once

#include "account/account_errors.h"
#include "account/account_records.h"
#include "account/account_service.h"
#include "account/account_session.h"
#include "account/location_selection.h"
#include "core/errors.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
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
class EngineBridge;
class Preferences;
class SecureStore;
class UserAgentClient;

// An account operation that cannot run in the model's present state; the message is the failure
// code ("server_url_missing").
class AccountStateError : public Error
{
public:
    using Error::Error;
    void raise() const override { throw *this; }
    AccountStateError *clone() const override { return new AccountStateError(*this); }
};

// The app-wide account model: which account service to talk to, the signed-in session (an
// AccountSession, kept fresh and stored in the secure store), sign-in and sign-out, the cached
// profile, and the account's tunnel configuration with its entity tag. The application is signed
// in exactly when it holds a session. The location catalogue (LocationCatalogue), the user's choice
// of location (LocationChoice) and the service operations of the pages (AccountApi) are types of
// their own that follow this model.
//
// Each property (or group of properties that always change together) has its own change signal.
// Session tokens and the tunnel configuration (with its credentials) are not properties: screens
// see `signedIn`, never what it holds.
class AccountProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString serverUrl READ serverUrlText NOTIFY serverUrlChanged)
    Q_PROPERTY(QString webOrigin READ webOrigin NOTIFY serverUrlChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY signedInChanged)
    Q_PROPERTY(bool configAttempted READ configAttempted NOTIFY configChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(LoginError loginError READ loginError NOTIFY loginErrorChanged)
    Q_PROPERTY(QString loginErrorDetails READ loginErrorDetails NOTIFY loginErrorChanged)
    Q_PROPERTY(SignedOutReason signedOutReason READ signedOutReason NOTIFY signedOutReasonChanged)
    // The secure store refused the session: the sign-in holds for this run only.
    Q_PROPERTY(bool sessionNotRemembered READ sessionNotRemembered NOTIFY sessionNotRememberedChanged)

public:
    // Why the last sign-in or sign-up failed. The details carry the failure code as the service or
    // the flow named it ("invalid_input", "google_signin_unavailable" for Other).
    enum class LoginError {
        None,
        InvalidCredentials, // "invalid_credentials"
        EmailTaken, // "email_taken"
        WeakPassword, // "weak_password"
        DeviceLimitReached, // "device_limit_reached"
        NetworkError, // "network_error": no answer (no connection, a failed handshake, time limit)
        CertificateRefused, // "certificate_refused": the server's certificate was refused
        ServerError, // "server_error": an unexpected status or a reply that is not the expected JSON
        ServerUnreachable, // "server_unreachable"
        SessionExpired, // "refresh_rejected"
        Unexpected, // "unexpected_error"
        ServerUrlMissing, // "server_url_missing": no account service to talk to
        TooManyAttempts, // "too_many_attempts": details are the seconds to wait, "" when unknown
        Other, // any other code, in the details
    };
    Q_ENUM(LoginError)

    // Why the application last went from signed in to signed out; None while signed in and
    // before any sign-out of this run.
    enum class SignedOutReason {
        None,
        UserSignedOut, // the user signed out
        SessionExpired, // the service no longer renews the session (expired or revoked)
        ServiceChanged, // the account service changed
    };
    Q_ENUM(SignedOutReason)

    // Makes the HTTP client of an account service whose requests wait at most `headTimeout` for
    // the response head.
    using ClientFactory
        = std::function<std::unique_ptr<UserAgentClient>(std::chrono::milliseconds headTimeout)>;

    // Asked when the service refuses the session: false when the refusal says nothing about the
    // session, which is then kept.
    using RejectionCheck = std::function<bool()>;
    // The check the application uses: a refusal while the tunnel re-establishes itself (the engine
    // says "reconnecting") is not believed; one the engine cannot be asked about is.
    static RejectionCheck engineRejectionCheck(EngineBridge &engine);

    // The location the configuration is fetched for (LocationChoice::reader).
    using LocationChoiceReader = std::function<LocationSelection()>;
    // Handed the policy of each configuration taken from the service, as it is taken
    // (PolicyProvider::engineHandOver passes it to the engine).
    using PolicyHandOver = std::function<void(const AccountConfig::Policy &policy)>;

    // Everything but the stores has a production default.
    struct Options
    {
        ClientFactory clientFactory; // null: a UserAgentClient over a fresh network access manager
        const Clock *clock = nullptr; // null: the system clock
        DeviceIdService *deviceIds = nullptr; // null: DeviceIdService::instance()
        std::optional<QString> defaultBaseUrl; // none: the build's defaultApiBaseUrl()
        // Where earlier installations kept "session.json"; none: the application's data folder.
        std::optional<QString> supportDirectory;
        // Null: the configuration is always fetched for "Auto" (the service chooses).
        LocationChoiceReader locationChoice;
        // Null: nobody hears the configuration's policy.
        PolicyHandOver policyHandOver;
        // Whether the service's refusal of the session is to be believed; null: always.
        RejectionCheck rejectionHolds;
        std::chrono::milliseconds requestTimeout = std::chrono::seconds(15);
        std::chrono::milliseconds logoutTimeout = std::chrono::seconds(4);
    };

    static constexpr std::chrono::seconds refreshMargin = AccountSession::refreshMargin;

    AccountProvider(Preferences &preferences, SecureStore &secureStore, QObject *parent = nullptr);
    AccountProvider(Preferences &preferences, SecureStore &secureStore, Options options,
                    QObject *parent = nullptr);
    ~AccountProvider() override;

    // The kind of a failure code.
    static LoginError loginErrorFor(const QString &code);

    // ---- state ----------------------------------------------------------------------------------
    bool hasService() const { return bool(m_service); }
    // The client of the account service in use; null without one. For the requests a device makes
    // before it has a session (QR sign-in start and poll).
    std::shared_ptr<AccountService> service() const { return m_service; }
    const std::optional<Session> &session() const { return m_session.current(); }
    bool isSignedIn() const { return m_session.isActive(); }
    const std::optional<MeResponse> &me() const { return m_me; }
    const std::optional<AccountConfig> &config() const { return m_config; }
    const std::optional<QString> &configEtag() const { return m_configEtag; }
    bool configAttempted() const { return m_configAttempted; }
    bool loaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    LoginError loginError() const { return m_loginError; }
    // The failure code of the last failed sign-in; "" when none.
    QString loginErrorDetails() const { return m_loginErrorDetails; }
    SignedOutReason signedOutReason() const { return m_signedOutReason; }
    bool sessionNotRemembered() const { return m_sessionNotRemembered; }
    // The service's web pages: the base URL in use (or the built-in one) without a final "/api".
    QString webOrigin() const;

    // ---- operations -----------------------------------------------------------------------------
    // Reads the stored state (moving older plain copies of the session into the secure store),
    // then sets `loaded`. Never throws.
    QCoro::Task<> load();

    // Sign-in flows: true (or the new account) on success; otherwise `loginError` tells why. They
    // never throw.
    QCoro::Task<bool> login(QString email, QString language, QString password);
    QCoro::Task<bool> registerAccount(QString email, QString language, QString password);
    QCoro::Task<bool> passphraseLogin(QString accountNumber, QString language, QString passphrase);
    // `created` gets the new account's credentials as soon as the service made it, before the
    // session is taken (and the gate shows the main window): the caller can put them on screen
    // before anything else is fetched or shown.
    using SignupCreated = std::function<void(const PassphraseSignupResult &)>;
    QCoro::Task<std::optional<PassphraseSignupResult>> passphraseSignup(QString language,
                                                                        SignupCreated created = {});
    // Takes a session signed in elsewhere (QR sign-in). True.
    QCoro::Task<bool> adoptSession(Session session);
    // Signs out here at once; the service is told in the background, for at most logoutTimeout.
    QCoro::Task<> logout();
    Q_INVOKABLE void clearLoginError();

    // Fetches the account's tunnel configuration for the location choice (Options::locationChoice).
    // Never throws; a reply that does not decode counts as a failed fetch.
    QCoro::Task<> refreshConfig();
    // refreshConfig, telling whether it got an answer: true when the configuration was fetched or
    // had not changed; false when the fetch failed, could not run or its answer was dropped.
    QCoro::Task<bool> syncConfig();
    // refreshConfig, not awaited.
    Q_INVOKABLE void requestConfigRefresh();
    // For a new location choice: forgets the entity tag (the answer for another location must not
    // be "not modified") and, when signed in, fetches the configuration.
    QCoro::Task<> refetchConfig();
    // Fetches the profile again (after an operation that changes it). Never throws.
    QCoro::Task<> refreshProfile();
    // Switches to the built-in base URL, signing out when it differs from the one in use.
    QCoro::Task<> setServerUrl();

    // Runs an authorised request with a valid access token (see AccountSession::withAccess).
    template <typename T> using AccessCall = AccountSession::AccessCall<T>;
    template <typename T> QCoro::Task<T> withAccess(AccessCall<T> operation)
    {
        if constexpr (std::is_void_v<T>) {
            co_await m_session.withAccess<T>(std::move(operation));
        } else {
            co_return co_await m_session.withAccess<T>(std::move(operation));
        }
    }

    // ---- QML-facing forms ---------------------------------------------------------------------------
    QString serverUrlText() const { return m_serverUrl.value_or(QString()); }

Q_SIGNALS:
    void serverUrlChanged(); // serverUrl, webOrigin
    void signedInChanged(); // a session was taken or dropped
    void meChanged();
    void configChanged(); // config, configEtag, configAttempted
    void loadedChanged();
    void busyChanged();
    void loginErrorChanged(); // loginError, loginErrorDetails
    void signedOutReasonChanged();
    void sessionNotRememberedChanged();

private:
    template <typename R> using SignInCall = std::function<QCoro::Task<R>(DeviceIdentity identity)>;

    std::shared_ptr<AccountService> makeService(const QString &baseUrl) const;

    // `created`, when given, sees the service's answer before the session is taken.
    template <typename R>
    QCoro::Task<std::optional<R>> signInFlow(QString operation, SignInCall<R> call,
                                             std::function<void(const R &)> created = {});
    // Stores the session and announces the sign-in, then fetches the profile and the
    // configuration; `signedIn` runs between the two.
    QCoro::Task<> takeSession(Session session, std::function<void()> signedIn = {});
    void setLoginError(LoginError kind, const QString &details);
    void setBusy(bool busy);

    QCoro::Task<> pullMe();
    bool authRejectionIsGenuine() const;
    QCoro::Task<> resetConfigCache();
    QCoro::Task<> clearSessionLocal(SignedOutReason reason);
    void setSignedOutReason(SignedOutReason reason);
    void setSessionNotRemembered(bool value);
    void markConfigAttempted();
    void startBackgroundLoads();
    QCoro::Task<> sendLogout(std::shared_ptr<AccountService> service, QString refreshToken);

    Preferences &m_preferences;
    SecureStore &m_secureStore;
    Options m_options;
    const Clock &m_clock;
    DeviceIdService &m_deviceIds;
    QString m_defaultBaseUrl;

    std::optional<QString> m_serverUrl;
    std::shared_ptr<AccountService> m_service;
    AccountSession m_session;
    std::optional<MeResponse> m_me;
    std::optional<AccountConfig> m_config;
    std::optional<QString> m_configEtag;
    bool m_configAttempted = false;
    bool m_loaded = false;
    bool m_busy = false;
    LoginError m_loginError = LoginError::None;
    QString m_loginErrorDetails;

    SignedOutReason m_signedOutReason = SignedOutReason::None;
    bool m_sessionNotRemembered = false;
};

} // namespace quorvi
