#include "core/errors.h"
#include "platform/name_lookup.h"

#include <QUrl>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/types.h>

namespace quorvi::platform {

bool hostResolves(const QString &host)
{
    const QByteArray name = QUrl::toAce(host);
    if (name.isEmpty()) {
        throw Error(QStringLiteral("not a host name: %1").arg(host));
    }
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    // One entry per address rather than one per socket type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *result = nullptr;
    const int status = getaddrinfo(name.constData(), nullptr, &hints, &result);
    if (status == 0) {
        const bool found = result != nullptr;
        freeaddrinfo(result);
        return found;
    }
    switch (status) {
    case EAI_MEMORY:
    case EAI_BADFLAGS:
    case EAI_FAMILY:
    case EAI_SOCKTYPE:
    case EAI_SERVICE:
        throw Error(QStringLiteral("looking up %1 failed: %2")
                        .arg(host, QString::fromLocal8Bit(gai_strerror(status))));
    default:
        // EAI_NONAME, EAI_AGAIN, EAI_FAIL, EAI_NODATA, EAI_SYSTEM (no route, no socket, ...): the
        // name did not resolve.
        return false;
    }
}

} // namespace quorvi::platform
