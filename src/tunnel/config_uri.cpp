#include "tunnel/config_uri.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace quorvi {

namespace {

// A fingerprint family or traffic profile name: "chrome", "firefox_120", "browsing".
bool isToken(const QString &text)
{
    // The first character must be a letter or digit, followed by up to 31 more; capitals are
    // refused.
    static const QRegularExpression token(QStringLiteral("^[a-z0-9][a-z0-9_-]{0,31}$"));
    return token.match(text).hasMatch();
}

// "1.1.1.1:53", "[2001:db8::1]:53", "dns.example:53".
bool isHostAndPort(const QString &text)
{
    // The last colon separates the port, so the colons of an IPv6 address stay in the host. A
    // colon at position 0 means that the host is empty.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0) {
        return false;
    }
    bool portOk = false;
    const int port = text.mid(colon + 1).toInt(&portOk);
    if (!portOk || port < 1 || port > 65535) {
        return false;
    }
    const QString host = text.left(colon);
    // IPv6 needs its brackets: "2001:db8::1:53" leaves "2001:db8::1" as host, which fails as a
    // name because of its colons.
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        return QHostAddress(host.mid(1, host.size() - 2)).protocol() == QAbstractSocket::IPv6Protocol;
    }
    // IPv4 addresses pass here as well, since a label may consist of digits only.
    return isHostName(host);
}

} // namespace

bool isHostName(const QString &text)
{
    if (text.isEmpty() || text.size() > 253) {
        return false;
    }
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    // One final dot, as in "example.com.", is allowed and removed before splitting. "a..b" and "."
    // leave an empty label, which the pattern refuses.
    const QStringList labels = text.endsWith(u'.') ? text.chopped(1).split(u'.') : text.split(u'.');
    for (const QString &part : labels) {
        if (!label.match(part).hasMatch()) {
            return false;
        }
    }
    return true;
}

ConfigUriImport importConfigUri(const QString &text)
{
    ConfigUriImport result;
    const QString trimmed = text.trimmed();
    // Schemes are case-insensitive (RFC 3986, 3.1): "QUORVI://" is the same link, as the command
    // line and the local channel take it too.
    if (trimmed.section(u':', 0, 0).compare(u"quorvi", Qt::CaseInsensitive) != 0 || !trimmed.contains(u':')) {
        result.outcome = ConfigUriImport::Outcome::WrongScheme;
        return result;
    }
    const auto refuse = [&result](ConfigUriImport::Problem problem, const QString &field = {}) {
        result.outcome = ConfigUriImport::Outcome::Invalid;
        result.problem = problem;
        result.field = field;
        return result;
    };
    // QUrl's own error text quotes the whole code, user info included: only its verdict is used.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid()) {
        return refuse(ConfigUriImport::Problem::Malformed);
    }
    const QString host = url.host(QUrl::FullyDecoded);
    if (host.isEmpty()) {
        return refuse(ConfigUriImport::Problem::NoServer);
    }
    if (!host.contains(u':') && !isHostName(url.host(QUrl::FullyEncoded))) {
        return refuse(ConfigUriImport::Problem::NoServer);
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
    if (c.transport != u"tls" && c.transport != u"obfs") {
        return refuse(ConfigUriImport::Problem::BadField, QStringLiteral("tr"));
    }
    c.sni = param(QStringLiteral("sni"), kDefaultSniHost.toString());
    if (!c.sni.isEmpty() && !isHostName(c.sni)) {
        return refuse(ConfigUriImport::Problem::BadField, QStringLiteral("sni"));
    }
    c.fingerprint = param(QStringLiteral("fp"), QStringLiteral("chrome"));
    if (!isToken(c.fingerprint)) {
        return refuse(ConfigUriImport::Problem::BadField, QStringLiteral("fp"));
    }
    // User-info "USER_ID:...:PSK": the user id up to the first colon, the key after the last one.
    c.userId = url.userName(QUrl::FullyDecoded);
    const QString password = url.password(QUrl::FullyDecoded);
    c.psk = password.mid(password.lastIndexOf(u':') + 1);
    c.trafficProfile = param(QStringLiteral("tp"), QStringLiteral("browsing"));
    if (!isToken(c.trafficProfile)) {
        return refuse(ConfigUriImport::Problem::BadField, QStringLiteral("tp"));
    }
    c.dnsUpstream = param(QStringLiteral("dns"), QStringLiteral("1.1.1.1:53"));
    if (!isHostAndPort(c.dnsUpstream)) {
        return refuse(ConfigUriImport::Problem::BadField, QStringLiteral("dns"));
    }
    c.listen = kDefaultListen.toString();
    c.rotationThresholdKb = 12;

    result.outcome = ConfigUriImport::Outcome::Imported;
    result.config = c;
    return result;
}

} // namespace quorvi
