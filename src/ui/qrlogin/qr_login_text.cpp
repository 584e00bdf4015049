/*
 * Passes QML's calls on to the free functions, with an empty string for a missing nonce.
 */
#include "qr_login_text.h"

#include "account/qr_login.h"

namespace quorvi {

QString QrLogin::parseQrLoginNonce(const QString &text) const
{
    // The namespace is needed: unqualified, the name would find this member instead of the free
    // function.
    return quorvi::parseQrLoginNonce(text).value_or(QString());
}

QString QrLogin::qrLoginPayload(const QString &nonce) const
{
    return quorvi::qrLoginPayload(nonce);
}

} // namespace quorvi
