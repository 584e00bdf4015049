#include "tunnel/config_uri.h"

#include <QUrl>
#include <QUrlQuery>

namespace quorvi {

ConfigUriImport importConfigUri(const QString &text)
{
    ConfigUriImport result;
    const QString trimmed = text.trimmed();
    // The scheme must be exactly "quorvi" (QUrl would fold its case).
    if (trimmed.section(u':', 0, 0) != u"quorvi" || !trimmed.contains(u':')) {
        result.outcome = ConfigUriImport::Outcome::WrongScheme;
        return result;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid()) {
        result.error = url.errorString();
        return result;
    }
    const QString host = url.host(QUrl::FullyDecoded);
    if (host.isEmpty()) {
        result.error = QStringLiteral("the code names no server");
        return result;
    }

    const QUrlQuery query(url);
    const auto param = [&query](const QString &key, const QString &fallback) {
        return query.hasQueryItem(key) ? query.queryItemValue(key, QUrl::FullyDecoded) : fallback;
    };

    TunnelConfig c;
    const int port = url.port() < 1 ? 443 : url.port();
    // An IPv6 literal keeps its brackets, so that host and port stay separable.
    const QString serverHost = host.contains(u':') ? u'[' + host + u']' : host;
    c.server = serverHost + u':' + QString::number(port);
    c.transport = param(QStringLiteral("tr"), QStringLiteral("tls"));
    c.sni = param(QStringLiteral("sni"), kDefaultSniHost.toString());
    c.fingerprint = param(QStringLiteral("fp"), QStringLiteral("chrome"));
    // User-info "USER_ID:...:PSK": the user id up to the first colon, the key after the last one.
    c.userId = url.userName(QUrl::FullyDecoded);
    const QString password = url.password(QUrl::FullyDecoded);
    c.psk = password.mid(password.lastIndexOf(u':') + 1);
    c.trafficProfile = param(QStringLiteral("tp"), QStringLiteral("browsing"));
    c.dnsUpstream = param(QStringLiteral("dns"), QStringLiteral("1.1.1.1:53"));
    c.listen = QStringLiteral("127.0.0.1:10800");
    c.rotationThresholdKb = 12;

    result.outcome = ConfigUriImport::Outcome::Imported;
    result.config = c;
    return result;
}

} // namespace quorvi
