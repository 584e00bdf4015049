#include "tunnel/dns_upstream.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace quorvi::dnsupstream {

namespace {
bool validPort(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch()) {
        return false;
    }
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

bool isIpv4(const QString &text)
{
    static const QRegularExpression quad(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"));
    QHostAddress address;
    return quad.match(text).hasMatch() && address.setAddress(text)
        && address.protocol() == QAbstractSocket::IPv4Protocol;
}

bool isIpv6(const QString &text)
{
    QHostAddress address;
    return !text.contains(QLatin1Char('%')) && text.contains(QLatin1Char(':')) && address.setAddress(text)
        && address.protocol() == QAbstractSocket::IPv6Protocol;
}
} // namespace

std::optional<QString> fromTyped(const QString &typed)
{
    const QString text = typed.trimmed();
    if (isIpv4(text)) {
        return text + QStringLiteral(":53");
    }
    if (isIpv6(text)) {
        return QLatin1Char('[') + text + QStringLiteral("]:53");
    }
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0 || !isIpv6(text.mid(1, close - 1))) {
            return std::nullopt;
        }
        const QString rest = text.mid(close + 1);
        if (rest.isEmpty()) {
            return text + QStringLiteral(":53");
        }
        if (rest.startsWith(QLatin1Char(':')) && validPort(rest.mid(1))) {
            return text;
        }
        return std::nullopt;
    }
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || !isIpv4(text.left(colon)) || !validPort(text.mid(colon + 1))) {
        return std::nullopt;
    }
    return text;
}

bool isValid(const QString &upstream)
{
    return fromTyped(upstream) == upstream;
}

} // namespace quorvi::dnsupstream
