#include "desktop/local_peer.h"

#include <QCoreApplication>

#include <memory>
#include <windows.h>

// After windows.h, which it needs.
#include <sddl.h>

namespace quorvi::desktop {

namespace {

// The SID text of a process's token user; empty when it cannot be read.
QString tokenUserOf(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    auto buffer = std::make_unique<BYTE[]>(size ? size : 1);
    QString sid;
    if (size && GetTokenInformation(token, TokenUser, buffer.get(), size, &size)) {
        LPWSTR text = nullptr;
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.get())->User.Sid, &text)) {
            sid = QString::fromWCharArray(text);
            LocalFree(text);
        }
    }
    CloseHandle(token);
    return sid;
}

} // namespace

QString peerUserOf(qintptr socketDescriptor)
{
    // The process at the pipe's other end (the client when this is the server, and the other way
    // round), then the user its token runs as.
    const auto pipe = reinterpret_cast<HANDLE>(socketDescriptor);
    ULONG client = 0;
    ULONG server = 0;
    GetNamedPipeClientProcessId(pipe, &client);
    GetNamedPipeServerProcessId(pipe, &server);
    const ULONG processId = client == GetCurrentProcessId() ? server : client;
    if (processId == 0) {
        return {};
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) {
        return {};
    }
    const QString user = tokenUserOf(process);
    CloseHandle(process);
    return user;
}

QString currentUser()
{
    return tokenUserOf(GetCurrentProcess());
}

QString instanceChannelName()
{
    // Pipe names are global: the user's SID keeps users apart, and the pipe's access list (the
    // server's UserAccessOption) keeps others out.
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

} // namespace quorvi::desktop
