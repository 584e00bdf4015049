/*
 * Fetches the newest version for a platform and compares version texts by number. fetchLatest()
 * sends one request, has fromJson() read the object and yields an update, nothing, or an
 * exception, so callers must handle all three. The comparison is static, needs no client and rests
 * on parts().
 */
#include "update/update_service.h"

#include "account/user_agent_client.h"
#include "core/errors.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkRequest>
#include <QUrl>

namespace quorvi {

namespace {
// Only an absent key gives the empty text; a JSON null is present and not a string, so it throws.
QString optionalText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        return {};
    }
    if (!value.isString()) {
        throw FormatError(QStringLiteral("update feed: \"%1\" is not a text").arg(key));
    }
    return value.toString();
}
} // namespace

UpdateInfo UpdateInfo::fromJson(const QJsonObject &object)
{
    UpdateInfo info;
    info.version = optionalText(object, QStringLiteral("version"));
    info.url = optionalText(object, QStringLiteral("url"));
    // The results are dropped: these two calls only make a wrong type throw.
    optionalText(object, QStringLiteral("platform"));
    optionalText(object, QStringLiteral("display_name"));
    return info;
}

UpdateService::UpdateService(QString baseUrl, std::unique_ptr<UserAgentClient> client)
    : m_baseUrl(std::move(baseUrl))
    , m_client(client ? std::move(client) : std::make_unique<UserAgentClient>())
{
}

UpdateService::~UpdateService() = default;

// Takes `platform` by value because the coroutine can outlive the caller's string. The service
// itself must stay alive until the await ends, as m_client is in use.
QCoro::Task<std::optional<UpdateInfo>> UpdateService::fetchLatest(QString platform)
{
    // Encoding keeps the platform a single path segment: "a/b" becomes "a%2Fb".
    QNetworkRequest request(QUrl(m_baseUrl + QStringLiteral("/v1/public/updates/")
                                 + QString::fromLatin1(QUrl::toPercentEncoding(platform))));
    request.setRawHeader("Accept", "application/json");
    const HttpResponse response = co_await m_client->fetch(std::move(request));
    if (response.status != 200) {
        co_return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        throw FormatError(QStringLiteral("update feed: ") + parseError.errorString());
    }
    if (!document.isObject()) {
        co_return std::nullopt;
    }
    UpdateInfo info = UpdateInfo::fromJson(document.object());
    if (info.version.isEmpty()) {
        co_return std::nullopt;
    }
    co_return info;
}

std::array<quint64, 3> UpdateService::parts(const QString &version)
{
    QString text = version.trimmed();
    // For "1.2.3+b-7" this cut already leaves "1.2.3"; for "1.2.3-rc+5" the next line removes
    // "-rc".
    text = text.left(text.indexOf(u'+') < 0 ? text.size() : text.indexOf(u'+'));
    text = text.left(text.indexOf(u'-') < 0 ? text.size() : text.indexOf(u'-'));
    const QStringList pieces = text.split(u'.');
    std::array<quint64, 3> result { 0, 0, 0 };
    for (qsizetype i = 0; i < 3 && i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        // Decimal digits only: no sign, blank or "0x" slips through toULongLong.
        bool digits = !piece.isEmpty();
        for (const QChar c : piece) {
            digits = digits && c >= u'0' && c <= u'9';
        }
        bool ok = false;
        // A number too large for 64 bits clears `ok` and counts as 0, so "99999999999999999999.1"
        // gives 0, 1, 0.
        const quint64 value = digits ? piece.toULongLong(&ok, 10) : 0;
        result[size_t(i)] = ok ? value : 0;
    }
    return result;
}

int UpdateService::compareVersions(const QString &a, const QString &b)
{
    const auto left = parts(a);
    const auto right = parts(b);
    // The first differing number decides: 1.10.0 against 1.9.9 gives 1, where comparing the texts
    // would put it lower.
    for (size_t i = 0; i < 3; ++i) {
        if (left[i] != right[i]) {
            return left[i] < right[i] ? -1 : 1;
        }
    }
    return 0;
}

} // namespace quorvi
