#include "platform/win32/win32.h"

#include <memory>

// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>

namespace quorvi::win32 {

namespace {

struct LocalFreeDeleter
{
    void operator()(void *memory) const { LocalFree(memory); }
};

std::wstring userOfProcess(DWORD processId)
{
    if (processId == 0) {
        return {};
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) {
        return {};
    }
    std::wstring user;
    HANDLE token = nullptr;
    if (OpenProcessToken(process, TOKEN_QUERY, &token)) {
        user = tokenUser(token);
        CloseHandle(token);
    }
    CloseHandle(process);
    return user;
}

// The connection's own identity: the token the client opened the pipe with, which may differ from
// its process's (a thread impersonating another user). Empty when the client allowed no
// impersonation or the system refuses it.
std::wstring impersonatedClientUser(HANDLE pipe)
{
    if (!ImpersonateNamedPipeClient(pipe)) {
        return {};
    }
    std::wstring user;
    HANDLE token = nullptr;
    // Opened as this process, so that the client's identity need not be allowed to open it.
    if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
        user = tokenUser(token);
        CloseHandle(token);
    }
    if (!RevertToSelf()) {
        // Running on as the client is worse than ending: nothing sensible can follow.
        std::terminate();
    }
    return user;
}

std::wstring systemClientUser(HANDLE pipe)
{
    std::wstring user = impersonatedClientUser(pipe);
    if (user.empty()) {
        ULONG processId = 0;
        if (GetNamedPipeClientProcessId(pipe, &processId)) {
            user = userOfProcess(processId);
        }
    }
    return user;
}

std::wstring systemServerUser(HANDLE pipe)
{
    ULONG processId = 0;
    return GetNamedPipeServerProcessId(pipe, &processId) ? userOfProcess(processId) : std::wstring();
}

std::wstring systemPipeOwner(HANDLE pipe)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor)
        != ERROR_SUCCESS) {
        return {};
    }
    const std::unique_ptr<void, LocalFreeDeleter> held(descriptor);
    return sidText(owner);
}

} // namespace

std::wstring sidText(PSID sid)
{
    LPWSTR text = nullptr;
    if (!sid || !ConvertSidToStringSidW(sid, &text)) {
        return {};
    }
    std::wstring result(text);
    LocalFree(text);
    return result;
}

std::wstring tokenUser(HANDLE token)
{
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) {
        return {};
    }
    auto buffer = std::make_unique<BYTE[]>(size);
    if (!GetTokenInformation(token, TokenUser, buffer.get(), size, &size)) {
        return {};
    }
    return sidText(reinterpret_cast<TOKEN_USER *>(buffer.get())->User.Sid);
}

std::wstring currentUser()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    std::wstring user = tokenUser(token);
    CloseHandle(token);
    return user;
}

HANDLE createUserPipe(const std::wstring &name, const std::wstring &user, DWORD *error)
{
    const auto failed = [error](DWORD code) {
        if (error) {
            *error = code;
        }
        return INVALID_HANDLE_VALUE;
    };
    // A SID is letters, digits and dashes; anything else would change the descriptor's meaning.
    if (user.empty() || user.find_first_not_of(L"S-0123456789") != std::wstring::npos) {
        return failed(ERROR_INVALID_PARAMETER);
    }
    // Owned by the user, everything allowed to the user, the list protected from inherited entries:
    // nobody else may connect or add an instance.
    const std::wstring sddl = L"O:" + user + L"D:P(A;;GA;;;" + user + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor,
                                                              nullptr)) {
        return failed(GetLastError());
    }
    const std::unique_ptr<void, LocalFreeDeleter> held(descriptor);
    // FILE_FLAG_FIRST_PIPE_INSTANCE makes the creation fail when the name is taken; a system that
    // does not honour it (Wine ignores it) is asked first whether any pipe answers to the name.
    if (WaitNamedPipeW(name.c_str(), 1) || GetLastError() != ERROR_FILE_NOT_FOUND) {
        return failed(ERROR_ACCESS_DENIED);
    }
    SECURITY_ATTRIBUTES attributes { sizeof(attributes), descriptor, FALSE };
    HANDLE pipe = CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        PIPE_UNLIMITED_INSTANCES, 4096, 4096, 3000, &attributes);
    if (pipe == INVALID_HANDLE_VALUE) {
        return failed(GetLastError());
    }
    if (error) {
        *error = ERROR_SUCCESS;
    }
    return pipe;
}

PipeEnd pipeEnd(HANDLE pipe)
{
    DWORD flags = 0;
    if (!GetNamedPipeInfo(pipe, &flags, nullptr, nullptr, nullptr)) {
        return PipeEnd::Unknown;
    }
    return (flags & PIPE_SERVER_END) ? PipeEnd::Server : PipeEnd::Client;
}

PipePeerSources systemPipePeerSources()
{
    return { systemClientUser, systemServerUser, systemPipeOwner };
}

std::wstring pipePeerUser(HANDLE pipe, const PipePeerSources &sources)
{
    switch (pipeEnd(pipe)) {
    case PipeEnd::Server:
        return sources.clientUser(pipe);
    case PipeEnd::Client: {
        const std::wstring server = sources.serverUser(pipe);
        if (server.empty() || sources.pipeOwner(pipe) != server) {
            return {};
        }
        return server;
    }
    case PipeEnd::Unknown:
        break;
    }
    return {};
}

} // namespace quorvi::win32
