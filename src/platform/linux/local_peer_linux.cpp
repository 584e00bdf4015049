#include "core/log.h"
#include "platform/local_peer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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
    logWarning(log,
               QStringLiteral("no private folder for the local channel (") + folder + QStringLiteral(")"));
    return {};
}

std::unique_ptr<InstanceLock> InstanceLock::tryAcquire(const QString &channelName)
{
    if (channelName.isEmpty()) {
        return nullptr;
    }
    // Beside the socket, in the same private folder. flock() belongs to this open file: a second
    // open of it, in this process or another, cannot take it while this one lives, and the system
    // lets it go with the process. The file itself stays; only the lock on it counts.
    const QByteArray path = QFile::encodeName(channelName + QStringLiteral(".lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // Read before the line: the message is built later, after calls that may change errno.
        const int error = errno;
        logWarning(log,
                   QStringLiteral("cannot open the instance lock: ")
                       + QString::fromLocal8Bit(std::strerror(error)));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock()
{
    ::close(int(m_handle));
}

std::unique_ptr<ChannelClaim> claimInstanceChannel(const QString &)
{
    // The socket's folder is the user's own (instanceChannelName checks it): nothing to claim.
    return std::make_unique<ChannelClaim>();
}

} // namespace quorvi::desktop
