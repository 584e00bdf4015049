/*
 * Makes and checks the secrets and identifiers of the account service. Passwords and passphrases
 * are stretched with salted PBKDF2 and checked by deriving again with the salt and count stored in
 * the digest. Tokens get one unsalted SHA-256 instead, so the same token gives the same digest and
 * can be looked up by it. The normalising functions reduce typed input to one form, which has to
 * happen before that input is hashed or compared.
 */
#include "credentials.h"

#include "word_list.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <QUuid>

namespace quorvi::devkit::credentials {

namespace {

constexpr char kBase32Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
constexpr int kPassphraseWords = 5;
const QString kDigestScheme = QStringLiteral("pbkdf2-sha256");

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    auto *generator = QRandomGenerator::system();
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(generator->bounded(256));
    return bytes;
}

// Each character carries 5 bits, so 8 characters give 40. The bound of 32 is exclusive, which
// keeps the index off the terminating zero of the alphabet array.
QString randomBase32(int length)
{
    QString out;
    out.reserve(length);
    auto *generator = QRandomGenerator::system();
    for (int i = 0; i < length; ++i)
        out.append(QLatin1Char(kBase32Alphabet[generator->bounded(32)]));
    return out;
}

QByteArray derive(const QString &secret, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret.toUtf8(), salt, iterations,
                                              kKeyBytes);
}

} // namespace

QString newToken()
{
    return QString::fromLatin1(
        randomBytes(32).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString tokenDigest(const QString &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString hashSecret(const QString &secret, int iterations)
{
    // A fresh salt makes two digests of the same secret differ, so a secret can only be checked
    // through verifySecret, not by comparing digest strings.
    const QByteArray salt = randomBytes(kSaltBytes);
    const QByteArray key = derive(secret, salt, iterations);
    return QStringList { kDigestScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                         QString::fromLatin1(key.toBase64()) }
        .join(QLatin1Char('$'));
}

bool verifySecret(const QString &secret, const QString &digest)
{
    // Base64 has no "$", so a digest from hashSecret splits into exactly four parts.
    const QStringList parts = digest.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kDigestScheme)
        return false;
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    if (!numeric || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != kKeyBytes)
        return false;
    return constantTimeEquals(derive(secret, salt, iterations), expected);
}

void burnVerification(const QString &secret, int iterations)
{
    // Made once, on the first call, so later calls cost only the derivation. The times match only
    // if the iteration count equals that of the stored digests.
    static const QByteArray salt = randomBytes(kSaltBytes);
    const QByteArray key = derive(secret, salt, iterations);
    constantTimeEquals(key, key);
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Gathers the differing bits of all bytes instead of stopping at the first mismatch; it stays
    // 0 only when every byte agrees.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QString newAccountNumber()
{
    return displayedAccountNumber(randomBase32(8));
}

// The length is not checked: "K7M3-XQY1" loses the hyphen and the 1 and comes back as the 7
// characters "K7M3XQY".
QString normalisedAccountNumber(const QString &typed)
{
    QString out;
    for (const QChar c : typed.toUpper()) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('2') && c <= QLatin1Char('7')))
            out.append(c);
    }
    return out;
}

QString displayedAccountNumber(const QString &normalised)
{
    if (normalised.size() <= 4)
        return normalised;
    return normalised.left(4) + QLatin1Char('-') + normalised.mid(4);
}

QString newPassphrase()
{
    const QStringList &words = passphraseWords();
    QStringList chosen;
    auto *generator = QRandomGenerator::system();
    for (int i = 0; i < kPassphraseWords; ++i)
        chosen.append(words[generator->bounded(int(words.size()))]);
    return chosen.join(QLatin1Char('-'));
}

QString normalisedPassphrase(const QString &typed)
{
    QStringList words;
    QString current;
    // Digits separate words too: "river2stone" becomes "river-stone".
    for (const QChar c : typed.toLower()) {
        if (c.isLetter()) {
            current.append(c);
        } else if (!current.isEmpty()) {
            words.append(current);
            current.clear();
        }
    }
    // The loop stores a word only when a non-letter follows it, so a word that ends the input is
    // added here.
    if (!current.isEmpty())
        words.append(current);
    return words.join(QLatin1Char('-'));
}

QString newReferralCode()
{
    return randomBase32(8);
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace quorvi::devkit::credentials
