/*
 * Approves another device's sign-in from a scanned QR code. setPayload() extracts the nonce,
 * approve() checks that one is there and that nothing is running, and the coroutine send() asks
 * the service and reports through finished().
 */
#include "qr_approve_controller.h"

#include "account/host_platform.h"
#include "account/qr_login.h"
#include "ui/model_registry.h"

namespace quorvi {

QrApproveController::QrApproveController(QObject *parent)
    : QrApproveController(ModelRegistry::instance().get<AccountApi>(), parent)
{
}

QrApproveController::QrApproveController(AccountApi *api, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
}

void QrApproveController::setPayload(const QString &payload)
{
    if (m_payload == payload) {
        return;
    }
    m_payload = payload;
    // A text that is no sign-in code leaves the nonce empty, which makes valid() false and
    // approve() do nothing.
    m_nonce = parseQrLoginNonce(payload).value_or(QString());
    Q_EMIT payloadChanged();
}

QString QrApproveController::approverDeviceLabel()
{
    return HostPlatform::instance().deviceLabel() + u" (via QR)"_qs;
}

void QrApproveController::approve()
{
    if (m_busy || !valid() || !m_api) {
        return;
    }
    send();
}

QCoro::Task<> QrApproveController::send()
{
    QPointer<QrApproveController> self(this);
    m_busy = true;
    Q_EMIT busyChanged();
    bool approved = false;
    // An exception counts as "not approved", so the busy state still ends and finished() still
    // fires.
    try {
        approved = co_await m_api->approveQrLogin(approverDeviceLabel(), m_nonce);
    } catch (const std::exception &) {
        approved = false;
    }
    // The page may have destroyed the controller during the request.
    if (!self) {
        co_return;
    }
    m_busy = false;
    Q_EMIT busyChanged();
    Q_EMIT finished(approved);
}

QString QrLoginCode::payloadFor(const QString &nonce)
{
    return qrLoginPayload(nonce);
}

} // namespace quorvi
