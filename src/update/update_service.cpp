/*
 * Asks the update feed for the latest version of a platform and puts version texts in order.
 * fetchLatest() sends the request, checks the status before it parses the body, and leaves the
 * field checks to UpdateInfo::fromJson(); an answer without a usable update becomes an empty
 * optional, a malformed one a FormatError. The ordering works without the network:
 * compareVersions() decides by the three numbers from parts() and turns to the tags from
 * preRelease() when those are equal.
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
// Tells an absent key from one of the wrong type: absent gives an empty text, while a JSON null is
// present but no string, so `"url": null` throws like `"url": 7` does.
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
    // Called for the type check alone, the result is dropped: `"platform": 7` still makes the
    // whole entry fail.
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

QCoro::Task<std::optional<UpdateInfo>> UpdateService::fetchLatest(QString platform)
{
    // The platform is encoded on its own so that it stays one path segment: "a/b" becomes "a%2Fb"
    // instead of adding a level to the path.
    QNetworkRequest request(QUrl(m_baseUrl + QStringLiteral("/v1/public/updates/")
                                 + QString::fromLatin1(QUrl::toPercentEncoding(platform))));
    request.setRawHeader("Accept", "application/json");
    const HttpResponse response = co_await m_client->fetch(std::move(request));
    // Checked before the body is parsed, so an error page that is not JSON gives no update rather
    // than a FormatError.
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
        // A run of digits too long for 64 bits leaves `ok` false and counts as 0, like a piece
        // that is no number.
        bool ok = false;
        const quint64 value = digits ? piece.toULongLong(&ok, 10) : 0;
        result[size_t(i)] = ok ? value : 0;
    }
    return result;
}

QString UpdateService::preRelease(const QString &version)
{
    QString text = version.trimmed();
    // The "+" part has to go before the dash is looked for: "1.2.3+a-b" is a release, and
    // searching first would give it the tag "b".
    text = text.left(text.indexOf(u'+') < 0 ? text.size() : text.indexOf(u'+'));
    const qsizetype dash = text.indexOf(u'-');
    return dash < 0 ? QString() : text.mid(dash + 1);
}

namespace {
// An empty piece, as in "rc..1", is not a number and is therefore compared as a word.
bool isNumber(const QString &piece)
{
    if (piece.isEmpty()) {
        return false;
    }
    for (const QChar c : piece) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// The order of two pre-release tags ("rc1", "beta.2"), both not empty: piece by piece at ".",
// numbers by their value and below words, words as ASCII text; a tag that is the start of the other
// is the older one.
int comparePreRelease(const QString &a, const QString &b)
{
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    for (qsizetype i = 0; i < left.size() && i < right.size(); ++i) {
        const QString &l = left.at(i);
        const QString &r = right.at(i);
        const bool lNumber = isNumber(l);
        const bool rNumber = isNumber(r);
        if (lNumber && rNumber) {
            // Leading zeros aside, the longer number is the larger one (no overflow on long ones).
            QString lDigits = l;
            QString rDigits = r;
            while (lDigits.size() > 1 && lDigits.startsWith(u'0')) {
                lDigits.remove(0, 1);
            }
            while (rDigits.size() > 1 && rDigits.startsWith(u'0')) {
                rDigits.remove(0, 1);
            }
            // "010" against "9" is "10" against "9" by now: two digits against one, so the left is
            // larger. With equal lengths, text order is number order.
            if (lDigits.size() != rDigits.size()) {
                return lDigits.size() < rDigits.size() ? -1 : 1;
            }
            const int order = QString::compare(lDigits, rDigits);
            if (order != 0) {
                return order < 0 ? -1 : 1;
            }
        } else if (lNumber != rNumber) {
            return lNumber ? -1 : 1;
        } else {
            const int order = QString::compare(l, r, Qt::CaseSensitive);
            if (order != 0) {
                return order < 0 ? -1 : 1;
            }
        }
    }
    if (left.size() != right.size()) {
        return left.size() < right.size() ? -1 : 1;
    }
    return 0;
}
} // namespace

int UpdateService::compareVersions(const QString &a, const QString &b)
{
    const auto left = parts(a);
    const auto right = parts(b);
    // The first difference decides: "1.10.0" against "1.9.5" stops at 10 against 9 and gives 1,
    // whatever the patch numbers are.
    for (size_t i = 0; i < 3; ++i) {
        if (left[i] != right[i]) {
            return left[i] < right[i] ? -1 : 1;
        }
    }
    // The same release: a pre-release of it ("1.2.3-rc1") comes before the release itself.
    const QString leftTag = preRelease(a);
    const QString rightTag = preRelease(b);
    // With one tag empty, that side is the release and the newer one: "1.2.3" against "1.2.3-rc1"
    // gives 1. Both empty give 0. A bare trailing dash ("1.2.3-") has an empty tag and so ranks as
    // a release.
    if (leftTag.isEmpty() || rightTag.isEmpty()) {
        return leftTag.isEmpty() == rightTag.isEmpty() ? 0 : (leftTag.isEmpty() ? 1 : -1);
    }
    return comparePreRelease(leftTag, rightTag);
}

} // namespace quorvi
