#include "core/errors.h"
#include "platform/name_lookup.h"

#include <QUrl>

#include <winsock2.h>
#include <ws2tcpip.h>

namespace quorvi::platform {

namespace {
// Winsock for the length of one call (WSAStartup counts its callers, so this never ends Qt's own
// use of it).
class WinsockUse
{
public:
    WinsockUse()
    {
        WSADATA data;
        const int status = WSAStartup(MAKEWORD(2, 2), &data);
        if (status != 0) {
            throw Error(QStringLiteral("Winsock did not start (error %1)").arg(status));
        }
    }
    ~WinsockUse() { WSACleanup(); }
    WinsockUse(const WinsockUse &) = delete;
    WinsockUse &operator=(const WinsockUse &) = delete;
};
} // namespace

bool hostResolves(const QString &host)
{
    const QString name = QString::fromLatin1(QUrl::toAce(host));
    if (name.isEmpty()) {
        throw Error(QStringLiteral("not a host name: %1").arg(host));
    }
    WinsockUse winsock;
    ADDRINFOW hints {};
    hints.ai_family = AF_UNSPEC;
    // One entry per address rather than one per socket type.
    hints.ai_socktype = SOCK_STREAM;
    ADDRINFOW *result = nullptr;
    const int status
        = GetAddrInfoW(reinterpret_cast<const wchar_t *>(name.utf16()), nullptr, &hints, &result);
    if (status == 0) {
        const bool found = result != nullptr;
        FreeAddrInfoW(result);
        return found;
    }
    switch (status) {
    case WSA_NOT_ENOUGH_MEMORY:
    case WSAEINVAL:
    case WSAEAFNOSUPPORT:
    case WSAESOCKTNOSUPPORT:
    case WSATYPE_NOT_FOUND:
        throw Error(QStringLiteral("looking up %1 failed (error %2)").arg(host).arg(status));
    default:
        // WSAHOST_NOT_FOUND, WSATRY_AGAIN, WSANO_RECOVERY, WSANO_DATA, a network that is down: the
        // name did not resolve.
        return false;
    }
}

} // namespace quorvi::platform
