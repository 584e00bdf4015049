#pragma once

#include "account/account_records.h"
#include "account/device_id.h"
#include "account/user_agent_client.h"
#include "core/clock.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <memory>
#include <optional>

namespace quorvi {

// The account's tunnel configuration: the object, or none when the service answered that nothing
// changed since the entity tag that was sent; and the entity tag of the answer.
struct ClientConfigBlob
{
    std::optional<QJsonObject> json;
    std::optional<QString> etag;
};

// What getConfig asks for: the location choice (each left out when none or empty) and the entity
// tag of the configuration held, sent as If-None-Match when given.
struct ConfigRequest
{
    std::optional<QString> country;
    std::optional<QString> city;
    std::optional<QString> serverId;
    std::optional<QString> entryCountry;
    std::optional<QString> entryCity;
    std::optional<QString> entryServerId;
    std::optional<QString> etag;
};

struct PassphraseSignupResult
{
    Session session;
    QString accountNumber;
    QString passphrase;
};

struct WebHandoff
{
    QUrl url;
};

enum class QrPollStatus { Pending, Approved, Expired, Rejected };

// "QrPollStatus.pending", ...
QString qrPollStatusText(QrPollStatus status);

struct QrLoginPoll
{
    QrPollStatus status = QrPollStatus::Pending;
    std::optional<Session> session; // for approved only

    static QrLoginPoll pending() { return { QrPollStatus::Pending, std::nullopt }; }
    static QrLoginPoll approved(Session session) { return { QrPollStatus::Approved, std::move(session) }; }
    static QrLoginPoll expired() { return { QrPollStatus::Expired, std::nullopt }; }
    static QrLoginPoll rejected() { return { QrPollStatus::Rejected, std::nullopt }; }
};

// The client of the account service's REST API: one request per operation, the statuses that
// callers tell apart mapped to failure codes (AuthException, ApiException), every other status
// outside 2xx an ApiException "HTTP <status>: <body>", replies decoded into the account records.
// Requests that get no HTTP answer throw TransportException; replies of the wrong shape throw
// FormatError. It keeps no state besides its base URL and its HTTP client: the access token of the
// authorised operations comes from the caller.
class AccountService
{
public:
    // baseUrl: the service's base URL, ending in "/api"; paths ("/v1/...") are appended to it.
    explicit AccountService(QString baseUrl, std::unique_ptr<UserAgentClient> client = {},
                            const Clock &clock = Clock::system());
    ~AccountService();
    AccountService(const AccountService &) = delete;
    AccountService &operator=(const AccountService &) = delete;

    const QString &baseUrl() const { return m_baseUrl; }
    UserAgentClient &client() { return *m_client; }

    // Sign-in and session (no Authorization header). `language` is the two-letter interface
    // language ("en", "ru", "zh", "fa") or "".
    QCoro::Task<Session> login(DeviceIdentity identity, QString email, QString language, QString password);
    QCoro::Task<Session> registerAccount(DeviceIdentity identity, QString email, QString language,
                                         QString password);
    QCoro::Task<Session> oauthGoogle(DeviceIdentity identity, QString idToken, QString language);
    QCoro::Task<PassphraseSignupResult> passphraseSignup(DeviceIdentity identity, QString language);
    QCoro::Task<Session> passphraseLogin(QString accountNumber, DeviceIdentity identity, QString language,
                                         QString passphrase);
    QCoro::Task<Session> refresh(QString refreshToken);
    // Never fails: every failure, transport errors included, is swallowed.
    QCoro::Task<> logout(QString refreshToken);
    QCoro::Task<QrLoginStart> qrStart();
    QCoro::Task<QrLoginPoll> qrPoll(QString nonce);

    // Authorised operations.
    QCoro::Task<MeResponse> getMe(QString accessToken);
    QCoro::Task<ClientConfigBlob> getConfig(QString accessToken, ConfigRequest request);
    QCoro::Task<> attachEmail(QString accessToken, QString email, QString password);
    QCoro::Task<> detachEmail(QString accessToken);
    // The new passphrase ("" when the reply has none).
    QCoro::Task<QString> attachPassphrase(QString accessToken);
    QCoro::Task<> detachPassphrase(QString accessToken);
    QCoro::Task<> qrApprove(QString accessToken, QString deviceLabel, QString nonce);
    QCoro::Task<WebHandoff> createWebHandoff(QString accessToken);
    QCoro::Task<QList<TunnelDevice>> listDevices(QString accessToken);
    QCoro::Task<> deleteDevice(QString accessToken, QString deviceId);
    QCoro::Task<QList<DeviceSession>> listSessions(QString accessToken);
    QCoro::Task<> revokeSession(QString accessToken, QString sessionId);
    QCoro::Task<ReferralsInfo> getReferrals(QString accessToken);
    // The policy document as the service holds it.
    QCoro::Task<QJsonObject> getPolicy(QString accessToken);
    QCoro::Task<> updatePolicy(QString accessToken, bool disabled, QJsonArray overlay,
                               QString overrideProfile);
    QCoro::Task<UsageReport> getUsage(QString accessToken, QString period);
    QCoro::Task<QList<UsageByNode>> getUsageByNode(QString accessToken, QString period);
    QCoro::Task<QList<PaymentRecord>> listPayments(QString accessToken);
    // The subscription that matters most (active before trialing, past due, cancelled, expired and
    // any other; the later start first), none when there is none.
    QCoro::Task<std::optional<SubscriptionInfo>> getSubscription(QString accessToken);
    QCoro::Task<PromoRedemption> redeemPromo(QString accessToken, QString code);

    // Public (no headers of its own).
    QCoro::Task<QList<LocationCountry>> getLocations();

private:
    enum class Headers { Json, None };

    QCoro::Task<HttpResponse> request(QByteArray method, QString pathAndQuery, QString accessToken = {},
                                      QByteArray body = {}, Headers headers = Headers::Json,
                                      QList<std::pair<QByteArray, QByteArray>> extraHeaders = {});
    QCoro::Task<Session> signIn(QString path, OrderedJsonObject body);

    QString m_baseUrl;
    std::unique_ptr<UserAgentClient> m_client;
    const Clock &m_clock;
};

} // namespace quorvi
