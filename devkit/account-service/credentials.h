#pragma once

#include <QByteArray>
#include <QString>

namespace quorvi::devkit::credentials {

// Iterations of PBKDF2-HMAC-SHA256 for new password and passphrase digests. Each stored digest
// carries its own count, so lowering it (tests) never invalidates digests made with another one.
inline constexpr int kDefaultPbkdf2Iterations = 100000;
inline constexpr int kMinPbkdf2Iterations = 1000;

// A random token: 32 bytes from the system's secure generator, base64url without padding.
QString newToken();

// How tokens and other bearer secrets are kept in the database: lower-case hex SHA-256.
QString tokenDigest(const QString &token);

// Salted PBKDF2-HMAC-SHA256 digest of a secret, as "pbkdf2-sha256$<iterations>$<salt>$<key>"
// (salt and key in base64). The salt is 16 random bytes per digest.
QString hashSecret(const QString &secret, int iterations);
// Checks a secret against a digest made by hashSecret; a malformed digest never matches.
bool verifySecret(const QString &secret, const QString &digest);
// Spends about the time of one verifySecret, so that a sign-in for an unknown account takes as
// long as one with a wrong password.
void burnVerification(const QString &secret, int iterations);

// Compares two byte strings in time that depends only on their lengths.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

// Anonymous account numbers: 8 characters of the RFC 4648 base-32 alphabet (A-Z, 2-7) shown as
// two groups of four joined by "-", e.g. "K7M3-XQYA". The client's sign-in field accepts exactly
// this form (it keeps 8 characters and inserts the hyphen after the fourth).
QString newAccountNumber();
// Upper-cases and drops everything outside the base-32 alphabet: "k7m3 xqya" -> "K7M3XQYA".
QString normalisedAccountNumber(const QString &typed);
// "K7M3XQYA" -> "K7M3-XQYA".
QString displayedAccountNumber(const QString &normalised);

// Five words of the built-in list, chosen with the secure generator, joined by "-".
QString newPassphrase();
// Lower-cases and splits on everything that is not a letter, then joins the words with "-", so
// that "Apple  River-stone " and "apple-river-stone" are the same passphrase.
QString normalisedPassphrase(const QString &typed);

// Referral codes: 8 base-32 characters.
QString newReferralCode();

// A random UUID (version 4) without braces.
QString newId();

} // namespace quorvi::devkit::credentials
