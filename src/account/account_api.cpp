/*
 * Runs every account operation through one template, authorised, which takes a contract (log name,
 * what to do when signed out, what to do on failure, whether to refresh the profile) and a
 * callable that makes the service request. The public methods mostly just build that pair and
 * return the resulting task. Control passes from the signed-out guard to the provider's
 * withAccess, which supplies the token, and then to the contract's handling of success or failure.
 * The object holds no session state of its own, only a guarded pointer to the provider, so each
 * call looks up the service and the sign-in state afresh.
 */
#include "account/account_api.h"

#include "account/account_errors.h"
#include "account/account_provider.h"
#include "core/log.h"

namespace quorvi {

namespace {

const Log log(lcAccount, u"AccountApi: ");

// The header promises this exact text to callers of the ServiceRequired operations, so changing it
// changes their contract.
const QString serverUrlMissing = QStringLiteral("server_url_missing");

} // namespace

// The provider is not owned. The guarded pointer turns null when the provider is destroyed, and
// later calls then take the same path as having no service.
AccountApi::AccountApi(AccountProvider &account, QObject *parent)
    : QObject(parent)
    , m_account(&account)
{
}

AccountApi::~AccountApi() = default;

// Both parameters are taken by value because they must live in the coroutine frame across
// suspensions. Example: deleteDevice whose request throws gets "device removal failed: ..." in the
// log, its neutral false placed in the result, and returns false; listDevices in the same case
// logs and rethrows.
template <typename T> QCoro::Task<T> AccountApi::authorised(CallContract<T> contract, ServiceCall<T> call)
{
    // Either object may be destroyed while a request is pending, so both are watched here and
    // tested again after the await. The shared pointer keeps the service itself alive until the
    // request is over.
    QPointer<AccountApi> self(this);
    QPointer<AccountProvider> account = m_account;
    const std::shared_ptr<AccountService> service = account ? account->service() : nullptr;
    const bool signedIn = account && account->isSignedIn();
    // Past this switch the service is non-null, which implies a non-null account, and nothing
    // suspends before withAccess is called on it. Errors thrown here bypass the log line below.
    switch (contract.signedOut) {
    case WhenSignedOut::Neutral:
        if (!service || !signedIn) {
            if constexpr (std::is_void_v<T>) {
                co_return;
            } else {
                co_return std::move(contract.neutral);
            }
        }
        break;
    case WhenSignedOut::ServiceRequired:
        // The session is deliberately not tested: its absence surfaces from withAccess, inside the
        // try, and so is logged like a failed request.
        if (!service) {
            throw AccountStateError(serverUrlMissing);
        }
        break;
    case WhenSignedOut::NotAuthenticated:
        if (!service || !signedIn) {
            throw ApiException(QStringLiteral("not_authenticated"), 401);
        }
        break;
    }

    // withAccess may repeat the call with a renewed token, so the captures are copies that must
    // survive an invocation; only the token, new each time, is moved.
    const AccountSession::AccessCall<T> access
        = [service, call](QString token) { return call(*service, std::move(token)); };
    // For void operations this holds a monostate, which lets both kinds share the failure path. It
    // is filled on every path that reaches the end.
    std::optional<Neutral<T>> result;
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await account->withAccess<T>(access);
            result.emplace();
        } else {
            result.emplace(co_await account->withAccess<T>(access));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Logged before the contract is consulted, since for a Neutral operation this line is the
        // only trace that the request failed.
        logWarning(log, contract.name + QStringLiteral(" failed: ") + describeException(failure));
        if (contract.onFailure == OnFailure::PassOn) {
            std::rethrow_exception(failure);
        }
        result.emplace(std::move(contract.neutral));
    } else if (contract.refreshesProfile && self && account) {
        // Awaited before returning, so the caller sees success only once the refresh has finished.
        // It stands outside the try: an exception from it reaches the caller directly, without the
        // log line or the neutral value.
        co_await account->refreshProfile();
    }
    if constexpr (!std::is_void_v<T>) {
        co_return std::move(*result);
    }
}

QCoro::Task<> AccountApi::attachEmail(QString email, QString password)
{
    // This method is not a coroutine, so its arguments end with the call; the lambda copies them
    // for the pending request.
    return authorised<void>({ QStringLiteral("e-mail sign-in attachment"), WhenSignedOut::ServiceRequired,
                              OnFailure::PassOn, true },
                            [email, password](AccountService &service, QString token) {
                                return service.attachEmail(token, email, password);
                            });
}

QCoro::Task<> AccountApi::detachEmail()
{
    return authorised<void>(
        { QStringLiteral("e-mail sign-in removal"), WhenSignedOut::ServiceRequired, OnFailure::PassOn, true },
        [](AccountService &service, QString token) { return service.detachEmail(token); });
}

QCoro::Task<QString> AccountApi::attachPassphrase()
{
    return authorised<QString>(
        { QStringLiteral("passphrase attachment"), WhenSignedOut::ServiceRequired, OnFailure::PassOn, true },
        [](AccountService &service, QString token) { return service.attachPassphrase(token); });
}

QCoro::Task<> AccountApi::detachPassphrase()
{
    return authorised<void>(
        { QStringLiteral("passphrase removal"), WhenSignedOut::ServiceRequired, OnFailure::PassOn, true },
        [](AccountService &service, QString token) { return service.detachPassphrase(token); });
}

QCoro::Task<QList<TunnelDevice>> AccountApi::listDevices()
{
    return authorised<QList<TunnelDevice>>(
        { QStringLiteral("device list"), WhenSignedOut::Neutral, OnFailure::PassOn },
        [](AccountService &service, QString token) { return service.listDevices(token); });
}

QCoro::Task<bool> AccountApi::deleteDevice(QString deviceId)
{
    // Success means only that the request did not throw. The last false is the neutral value, so a
    // caller cannot tell being signed out from a failure.
    return authorised<bool>(
        { QStringLiteral("device removal"), WhenSignedOut::Neutral, OnFailure::Neutral, false, false },
        [deviceId](AccountService &service, QString token) -> QCoro::Task<bool> {
            co_await service.deleteDevice(token, deviceId);
            co_return true;
        });
}

QCoro::Task<QList<DeviceSession>> AccountApi::listSessions()
{
    return authorised<QList<DeviceSession>>(
        { QStringLiteral("session list"), WhenSignedOut::Neutral, OnFailure::Neutral },
        [](AccountService &service, QString token) { return service.listSessions(token); });
}

QCoro::Task<bool> AccountApi::revokeSession(QString sessionId)
{
    return authorised<bool>(
        { QStringLiteral("session revocation"), WhenSignedOut::Neutral, OnFailure::Neutral, false, false },
        [sessionId](AccountService &service, QString token) -> QCoro::Task<bool> {
            co_await service.revokeSession(token, sessionId);
            co_return true;
        });
}

QCoro::Task<bool> AccountApi::approveQrLogin(QString approverDeviceLabel, QString nonce)
{
    // Needed because the signal is emitted after a suspension. If this object is gone by then, the
    // signal is skipped but the caller still gets the answer.
    QPointer<AccountApi> self(this);
    // Named, not temporaries in the awaited expression: the compiler mishandles the lifetime of
    // temporaries with destructors inside co_await.
    CallContract<bool> contract { QStringLiteral("QR sign-in approval"), WhenSignedOut::Neutral,
                                  OnFailure::Neutral, false, false };
    ServiceCall<bool> call
        = [approverDeviceLabel, nonce](AccountService &service, QString token) -> QCoro::Task<bool> {
        co_await service.qrApprove(token, approverDeviceLabel, nonce);
        co_return true;
    };
    QCoro::Task<bool> approval = authorised<bool>(std::move(contract), std::move(call));
    const bool approved = co_await std::move(approval);
    if (approved && self) {
        Q_EMIT qrLoginApproved();
    }
    co_return approved;
}

QCoro::Task<std::optional<ReferralsInfo>> AccountApi::getReferrals()
{
    // The inner coroutine converts the service's answer to an optional, since a task of one type
    // does not turn into a task of another.
    return authorised<std::optional<ReferralsInfo>>(
        { QStringLiteral("referrals fetch"), WhenSignedOut::Neutral, OnFailure::Neutral },
        [](AccountService &service, QString token) -> QCoro::Task<std::optional<ReferralsInfo>> {
            co_return co_await service.getReferrals(token);
        });
}

QCoro::Task<UsageReport> AccountApi::fetchUsage(QString period)
{
    return authorised<UsageReport>(
        { QStringLiteral("usage fetch"), WhenSignedOut::NotAuthenticated, OnFailure::PassOn },
        [period](AccountService &service, QString token) { return service.getUsage(token, period); });
}

QCoro::Task<QList<UsageByNode>> AccountApi::fetchUsageByNode(QString period)
{
    return authorised<QList<UsageByNode>>(
        { QStringLiteral("usage by node fetch"), WhenSignedOut::NotAuthenticated, OnFailure::PassOn },
        [period](AccountService &service, QString token) { return service.getUsageByNode(token, period); });
}

QCoro::Task<QList<PaymentRecord>> AccountApi::listPayments()
{
    // An empty list can mean no payments, no session or a failed request.
    return authorised<QList<PaymentRecord>>(
        { QStringLiteral("payments fetch"), WhenSignedOut::Neutral, OnFailure::Neutral },
        [](AccountService &service, QString token) { return service.listPayments(token); });
}

QCoro::Task<std::optional<SubscriptionInfo>> AccountApi::getSubscription()
{
    return authorised<std::optional<SubscriptionInfo>>(
        { QStringLiteral("subscription fetch"), WhenSignedOut::Neutral, OnFailure::Neutral },
        [](AccountService &service, QString token) { return service.getSubscription(token); });
}

QCoro::Task<WebHandoff> AccountApi::createWebHandoff()
{
    return authorised<WebHandoff>(
        { QStringLiteral("web hand-off"), WhenSignedOut::NotAuthenticated, OnFailure::PassOn },
        [](AccountService &service, QString token) { return service.createWebHandoff(token); });
}

QCoro::Task<PromoRedemption> AccountApi::redeemPromo(QString code)
{
    return authorised<PromoRedemption>(
        // A code can change the plan: the profile (plan badge, paid locations) is fetched again
        // before the success is reported.
        { QStringLiteral("promo redemption"), WhenSignedOut::NotAuthenticated, OnFailure::PassOn, true },
        [code](AccountService &service, QString token) { return service.redeemPromo(token, code); });
}

QCoro::Task<std::optional<QJsonObject>> AccountApi::fetchPolicy()
{
    // The optional keeps being signed out (none) apart from an empty document.
    return authorised<std::optional<QJsonObject>>(
        { QStringLiteral("policy fetch"), WhenSignedOut::Neutral, OnFailure::PassOn },
        [](AccountService &service, QString token) -> QCoro::Task<std::optional<QJsonObject>> {
            co_return co_await service.getPolicy(token);
        });
}

QCoro::Task<QJsonObject> AccountApi::readPolicy()
{
    // Throws rather than giving a neutral value: an empty object would look like a real policy to
    // the change built on it. Failures pass on by the contract's default.
    return authorised<QJsonObject>(
        { QStringLiteral("policy fetch"), WhenSignedOut::ServiceRequired },
        [](AccountService &service, QString token) { return service.getPolicy(token); });
}

QCoro::Task<> AccountApi::updatePolicy(bool disabled, QJsonArray overlay, QString overrideProfile)
{
    return authorised<void>({ QStringLiteral("policy update"), WhenSignedOut::ServiceRequired },
                            [disabled, overlay, overrideProfile](AccountService &service, QString token) {
                                return service.updatePolicy(token, disabled, overlay, overrideProfile);
                            });
}

} // namespace quorvi
