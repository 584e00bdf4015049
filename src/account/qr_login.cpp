#include "qr_login.h"

#include <QUrl>

namespace quorvi {

namespace {
const QLatin1StringView kPrefix("quorvi-login://");
}

QString qrLoginPayload(const QString &nonce)
{
    // toPercentEncoding leaves only the unreserved characters as they are, so a "+" in the nonce
    // travels as "%2B" and cannot be mistaken for an encoded space.
    QByteArray encoded = QUrl::toPercentEncoding(nonce);
    encoded.replace("%20", "+");
    return kPrefix + QStringLiteral("?n=") + QString::fromLatin1(encoded);
}

std::optional<QString> parseQrLoginNonce(const QString &text)
{
    if (!text.startsWith(kPrefix)) {
        return std::nullopt;
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.hasQuery()) {
        return std::nullopt;
    }
    const auto decode = [](QStringView part) {
        QByteArray bytes = part.toUtf8();
        bytes.replace('+', ' ');
        return QUrl::fromPercentEncoding(bytes);
    };
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QStringView pair : QStringView(query).split(u'&')) {
        const qsizetype equals = pair.indexOf(u'=');
        const QStringView key = equals < 0 ? pair : pair.left(equals);
        if (decode(key) != u"n") {
            continue;
        }
        const QString value = equals < 0 ? QString() : decode(pair.mid(equals + 1));
        if (value.isEmpty()) {
            return std::nullopt;
        }
        return value;
    }
    return std::nullopt;
}

} // namespace quorvi
