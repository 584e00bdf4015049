#include "desktop/local_peer.h"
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
    // server's UserAccessOption: this user alone) keeps others out.
    const QString user = currentUser();
    return user.isEmpty() ? QString() : QStringLiteral("quorvi-instance-") + user;
}

} // namespace quorvi::desktop
