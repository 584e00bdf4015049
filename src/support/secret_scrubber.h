#pragma once

#include <QString>
#include <QStringList>

namespace quorvi {

// Takes secrets out of texts that leave the machine (support tickets, error reports): every known
// secret value (session tokens, the tunnel's pre-shared keys, ...) wherever it appears, and, by
// their shape, the values of members named like secrets ("password", "passphrase", "pin", "psk",
// "token", "access_token", "secret", "authorization", ... in JSON, key=value and key: value forms),
// bearer credentials and the user-info part of URIs. Each one becomes "[redacted]".
class SecretScrubber
{
public:
    static const QString redacted;

    SecretScrubber() = default;
    // Values shorter than four characters are ignored (they would blank out ordinary text).
    explicit SecretScrubber(QStringList knownSecrets);

    void addKnownSecret(const QString &value);
    QString scrub(QString text) const;

private:
    QStringList m_known;
};

} // namespace quorvi
