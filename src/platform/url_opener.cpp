/*
 * Puts one check in front of the desktop's browser: open() logs and refuses an address that fails
 * isOpenableWebUrl(), and passes the rest to the virtual openChecked(), which the system opener
 * hands to QDesktopServices.
 */
#include "platform/url_opener.h"

#include "core/log.h"

#include <QDesktopServices>
#include <QHostAddress>

namespace quorvi::platform {

namespace {
const Log log(lcPlatform, u"UrlOpener: ");

class DesktopUrlOpener final : public UrlOpener
{
protected:
    bool openChecked(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

bool isLoopbackHost(const QString &host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

bool isOpenableWebUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") {
        return true;
    }
    return scheme == u"http" && isLoopbackHost(url.host());
}

bool UrlOpener::open(const QUrl &url)
{
    if (!isOpenableWebUrl(url)) {
        // The query and user information can carry tokens or passwords, so they stay out of the
        // log.
        logWarning(log,
                   QStringLiteral("refused to open ")
                       + url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        return false;
    }
    return openChecked(url);
}

UrlOpener &UrlOpener::system()
{
    static DesktopUrlOpener opener;
    return opener;
}

} // namespace quorvi::platform
