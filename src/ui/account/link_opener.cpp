#include "link_opener.h"

#include "platform/url_opener.h"

namespace quorvi {

bool isOpenableLink(const QUrl &url)
{
    return platform::isOpenableWebUrl(url);
}

LinkOpener systemLinkOpener()
{
    // The platform's opener checks the address again and logs a refusal.
    return [](const QUrl &url) { return platform::UrlOpener::system().open(url); };
}

} // namespace quorvi
