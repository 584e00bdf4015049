#pragma once

#include "account/user_agent_client.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace quorvi {

// One entry of the update feed: the newest version for a platform and its download page ("" for
// the service's default download page).
struct UpdateInfo
{
    QString version;
    QString url;

    // From the feed's JSON object: "version" and "url" are texts (absent: ""); "platform" and
    // "display_name" may be there as texts and are not kept. Any of them of another JSON type throws
    // FormatError.
    static UpdateInfo fromJson(const QJsonObject &object);

    friend bool operator==(const UpdateInfo &, const UpdateInfo &) = default;
};

// The client of the account service's public update feed, and the comparison of version texts.
class UpdateService
{
public:
    // `baseUrl` ends in "/api"; a fresh HTTP client when `client` is null.
    explicit UpdateService(QString baseUrl, std::unique_ptr<UserAgentClient> client = {});
    ~UpdateService();
    UpdateService(const UpdateService &) = delete;
    UpdateService &operator=(const UpdateService &) = delete;

    const QString &baseUrl() const { return m_baseUrl; }

    // GET <base>/v1/public/updates/<platform>, unauthorised. Only status 200 with a JSON object
    // whose version is not empty gives an update; any other status, and a JSON body that is not an
    // object, give none. Throws TransportException when there is no answer, FormatError when the
    // body is not JSON or a field has the wrong type.
    QCoro::Task<std::optional<UpdateInfo>> fetchLatest(QString platform);

    // Negative, zero or positive as `a` is older than, equal to or newer than `b`: by parts(), then
    // a pre-release of a version is older than the version itself ("1.2.3-rc1" < "1.2.3"), and two
    // pre-releases of one version are ordered by their tags ("rc1" < "rc2", "beta.2" < "beta.10",
    // numbers before words, "rc" < "rc.1"). What follows a "+" never counts.
    static int compareVersions(const QString &a, const QString &b);
    static bool isNewer(const QString &a, const QString &b) { return compareVersions(a, b) > 0; }
    // Major, minor and patch of a version text: trimmed, cut at the first "+" and then at the first
    // "-", split at "."; a missing or unparsable piece counts as 0, pieces after the third are
    // ignored ("2.0.0-beta" and "2.0" both give 2, 0, 0; "v1.2.3" gives 0, 2, 3).
    static std::array<quint64, 3> parts(const QString &version);
    // The pre-release tag of a version text: what follows the first "-" before any "+" ("rc1" of
    // "1.2.3-rc1+7"); "" for a release.
    static QString preRelease(const QString &version);

private:
    QString m_baseUrl;
    std::unique_ptr<UserAgentClient> m_client;
};

} // namespace quorvi
