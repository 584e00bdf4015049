#pragma once

#include <QString>

#include <optional>

namespace quorvi {

// The QR sign-in code: a device that is not signed in shows "quorvi-login://?n=<nonce>" as a QR
// code, and a signed-in device scans it and approves the nonce.

// The text of the code for `nonce`: the nonce is encoded as a URI query component (a space becomes
// "+", a "+" and every other byte outside the unreserved set are percent-encoded), so that
// parseQrLoginNonce gives the nonce back unchanged.
QString qrLoginPayload(const QString &nonce);

// The nonce of a scanned text: the text must begin with "quorvi-login://", parse as a URI, and
// carry a non-empty query parameter "n" (its first occurrence counts); the value is decoded with
// "+" read as a space. Anything else gives none.
std::optional<QString> parseQrLoginNonce(const QString &text);

} // namespace quorvi
