#include "platform/local_peer.h"
#include "platform/win32/win32.h"

namespace quorvi::desktop {

// The checks themselves are the Win32 layer's (platform/win32/user_pipe.cpp, tested under Wine):
// at the server end the connection's token user, at the client end the server's user, accepted
// only when that user also owns the pipe.

QString peerUserOf(qintptr socketDescriptor)
{
    return QString::fromStdWString(win32::pipePeerUser(reinterpret_cast<HANDLE>(socketDescriptor)));
}

QString currentUser()
{
    return QString::fromStdWString(win32::currentUser());
}

QString instanceChannelName()
{
    // Pipe names are global: the user's SID keeps users apart, and the pipe's access list (the
    // claim and the server's UserAccessOption: this user alone) keeps others out.
    const QString user = currentUser();
    return user.isEmpty() ? QString() : QStringLiteral("quorvi-instance-") + user;
}

std::unique_ptr<InstanceLock> InstanceLock::tryAcquire(const QString &channelName)
{
    if (channelName.isEmpty()) {
        return nullptr;
    }
    // A mutex in the session's namespace named after the pipe (whose name holds the user's SID).
    // Creating it is atomic: whoever finds it already there lost; the system closes it with the
    // process.
    const QString name = QStringLiteral("Local\\") + QString(channelName).replace(u'\\', u'_');
    HANDLE mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(name.utf16()));
    if (!mutex) {
        return nullptr;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(reinterpret_cast<qintptr>(mutex)));
}

InstanceLock::~InstanceLock()
{
    CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

namespace {
class PipeClaim final : public ChannelClaim
{
public:
    explicit PipeClaim(HANDLE pipe)
        : m_pipe(pipe)
    {
    }
    ~PipeClaim() override { CloseHandle(m_pipe); }
    PipeClaim(const PipeClaim &) = delete;
    PipeClaim &operator=(const PipeClaim &) = delete;

private:
    HANDLE m_pipe;
};
} // namespace

std::unique_ptr<ChannelClaim> claimInstanceChannel(const QString &name)
{
    // QLocalServer's full name of the pipe.
    const QString prefix = QStringLiteral("\\\\.\\pipe\\");
    const QString full = name.startsWith(prefix) ? name : prefix + name;
    HANDLE pipe = win32::createUserPipe(full.toStdWString(), win32::currentUser());
    if (pipe == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    // QLocalServer adds its instances to this pipe (same modes), which keeps this owner and access
    // list; the claim's own instance goes once they exist.
    return std::make_unique<PipeClaim>(pipe);
}

} // namespace quorvi::desktop
