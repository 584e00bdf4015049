#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The QR sign-in code for QML: QrLogin.parseQrLoginNonce(text) gives the nonce or "", and
// QrLogin.qrLoginPayload(nonce) the text to show as a code.
class QrLogin : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString parseQrLoginNonce(const QString &text) const;
    Q_INVOKABLE QString qrLoginPayload(const QString &nonce) const;
};

} // namespace quorvi
