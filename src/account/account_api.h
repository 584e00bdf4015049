#pragma once

#include "account/account_records.h"
#include "account/account_service.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <type_traits>
#include <variant>

namespace quorvi {

class AccountProvider;

// The account service's operations that the account pages run with the signed-in session: sign-in
// methods, devices, sessions, QR approval, referrals, usage, billing, promo codes and the policy
// document. Each runs
// with a valid access token of the account model's session (renewing it once when refused); the
// model's state is left alone, but for the profile, fetched again after an operation that changes
// it.
class AccountApi : public QObject
{
    Q_OBJECT

public:
    explicit AccountApi(AccountProvider &account, QObject *parent = nullptr);
    ~AccountApi() override;

    // Throw AccountStateError "server_url_missing" without a service (and AuthException
    // "not_logged_in" without a session); failures are passed on; the profile is fetched again
    // after a success.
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
    // `qrLoginApproved` follows a success.
    QCoro::Task<bool> approveQrLogin(QString approverDeviceLabel, QString nonce);
    // None when signed out or on failure.
    QCoro::Task<std::optional<ReferralsInfo>> getReferrals();
    // The traffic of a period, for a page that tells a failed fetch from an account without
    // traffic: a failure (and being signed out, as ApiException "not_authenticated") is passed on.
    QCoro::Task<UsageReport> fetchUsage(QString period);
    QCoro::Task<QList<UsageByNode>> fetchUsageByNode(QString period);
    QCoro::Task<QList<PaymentRecord>> listPayments();
    QCoro::Task<std::optional<SubscriptionInfo>> getSubscription();
    // ApiException "not_authenticated" (401) when signed out; failures are passed on.
    QCoro::Task<WebHandoff> createWebHandoff();
    QCoro::Task<PromoRedemption> redeemPromo(QString code);
    // The account's policy document; none when signed out. Failures are passed on.
    QCoro::Task<std::optional<QJsonObject>> fetchPolicy();
    // The same document, for a change that follows: AccountStateError "server_url_missing" without
    // a service; failures are passed on.
    QCoro::Task<QJsonObject> readPolicy();
    // Stores the policy document; as readPolicy when it cannot run or fails.
    QCoro::Task<> updatePolicy(bool disabled, QJsonArray overlay, QString overrideProfile);

Q_SIGNALS:
    // This device approved another one's QR sign-in; its session exists once that device polls.
    void qrLoginApproved();

private:
    // What an operation does when it cannot run, and when it fails.
    enum class WhenSignedOut {
        Neutral, // no service or no session: the neutral value
        ServiceRequired, // no service: AccountStateError "server_url_missing"; no session:
                         // withAccess's "not_logged_in"
        NotAuthenticated, // no service or no session: ApiException "not_authenticated" (401)
    };
    enum class OnFailure { PassOn, Neutral };
    template <typename T> using Neutral = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    template <typename T> struct CallContract
    {
        QString name; // names the operation in the log
        WhenSignedOut signedOut = WhenSignedOut::Neutral;
        OnFailure onFailure = OnFailure::PassOn;
        bool refreshesProfile = false; // fetch the profile again after a success
        Neutral<T> neutral {};
    };
    template <typename T>
    using ServiceCall = std::function<QCoro::Task<T>(AccountService &service, QString accessToken)>;
    // The one way the operations reach the service: guard, call through withAccess, then the
    // contract's answer to a failure, and the profile fetched again when asked for.
    template <typename T> QCoro::Task<T> authorised(CallContract<T> contract, ServiceCall<T> call);

    QPointer<AccountProvider> m_account;
};

} // namespace quorvi
