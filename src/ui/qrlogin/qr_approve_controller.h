#pragma once

#include "account/account_api.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace quorvi {

// The signed-in device's side of QR sign-in: the scanned code (`payload`) gives the nonce, and
// `approve` (run once the local check passed) approves it with this device's session. `finished`
// carries the service's answer; a code that is no sign-in code cannot be approved.
class QrApproveController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString payload READ payload WRITE setPayload NOTIFY payloadChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY payloadChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    // With the app's models from the registry (as QML creates it).
    explicit QrApproveController(QObject *parent = nullptr);
    QrApproveController(AccountApi *api, QObject *parent = nullptr);

    QString payload() const { return m_payload; }
    void setPayload(const QString &payload);
    bool valid() const { return !m_nonce.isEmpty(); }
    bool busy() const { return m_busy; }

    // How this device names itself to the account when it approves: "Windows (via QR)" on Windows.
    static QString approverDeviceLabel();

    // Approves the nonce; ignored while an approval runs or without a valid code.
    Q_INVOKABLE void approve();

Q_SIGNALS:
    void payloadChanged();
    void busyChanged();
    void finished(bool approved);

private:
    QCoro::Task<> send();

    QPointer<AccountApi> m_api;
    QString m_payload;
    QString m_nonce;
    bool m_busy = false;
};

// The text of a QR sign-in code for a nonce, for pages that hand a nonce to the approval page.
class QrLoginCode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit QrLoginCode(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    Q_INVOKABLE static QString payloadFor(const QString &nonce);
};

} // namespace quorvi
