#include "core/log.h"
#include "desktop/local_peer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace quorvi::desktop {

namespace {
const Log log(lcDesktop, u"[local_peer] ");

// A folder that only this user can enter: created with 0700 when missing, refused when it belongs
// to someone else or others may use it.
bool isPrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info
    {
    };
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    return info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}
} // namespace

QString peerUserOf(qintptr socketDescriptor)
{
    struct ucred credentials
    {
    };
    socklen_t size = sizeof(credentials);
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof(credentials)) {
        return {};
    }
    return QString::number(credentials.uid);
}

QString currentUser()
{
    return QString::number(::geteuid());
}

QString instanceChannelName()
{
    // The runtime folder is the user's own (0700, removed at logout).
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime)) {
        const QString folder = runtime + QStringLiteral("/quorvi");
        if (isPrivateFolder(folder)) {
            return folder + QStringLiteral("/instance");
        }
    }
    // Without one: a private folder of this user in the temporary folder. Another user who made it
    // first gets it refused, never used.
    const QString folder = QDir::tempPath() + QStringLiteral("/quorvi-") + currentUser();
    if (isPrivateFolder(folder)) {
        return folder + QStringLiteral("/instance");
    }
    log(QStringLiteral("no private folder for the local channel (") + folder + QStringLiteral(")"));
    return {};
}

std::unique_ptr<ChannelClaim> claimInstanceChannel(const QString &)
{
    // The socket's folder is the user's own (instanceChannelName checks it): nothing to claim.
    return std::make_unique<ChannelClaim>();
}

} // namespace quorvi::desktop
