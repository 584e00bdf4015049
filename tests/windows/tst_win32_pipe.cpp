// The per-user pipe of the local channel, run under Wine: the pipe is made for this user alone and
// only as the first of its name, and each end learns who is at the other before anything is read.
// Wine runs every process as one user, so the cases of another user replace the system's answer
// (PipePeerSources) with another SID; the same-user cases ask the system itself.
#include "check.h"
#include "platform/win32/win32.h"

#include <aclapi.h>
#include <sddl.h>
#include <string>
#include <vector>

using namespace quorvi;
using namespace quorvi::wintest;

namespace {

const std::wstring OtherUser = L"S-1-5-21-1111111111-2222222222-3333333333-1001";

std::string narrow(const std::wstring &text)
{
    return win32::toUtf8(text);
}

// A pipe name of this run alone.
std::wstring freshPipeName(const wchar_t *what)
{
    static int counter = 0;
    return L"\\\\.\\pipe\\quorvi-test-" + std::wstring(what) + L"-" + std::to_wstring(GetCurrentProcessId())
        + L"-" + std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++counter);
}

HANDLE connectClient(const std::wstring &name)
{
    return CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// A server end connected to a client end that has written `written`.
struct Connection
{
    HANDLE server = INVALID_HANDLE_VALUE;
    HANDLE client = INVALID_HANDLE_VALUE;
    ~Connection()
    {
        if (client != INVALID_HANDLE_VALUE)
            CloseHandle(client);
        if (server != INVALID_HANDLE_VALUE)
            CloseHandle(server);
    }
};

bool open(Connection &connection, const char *written)
{
    const std::wstring name = freshPipeName(L"peer");
    connection.server = win32::createUserPipe(name, win32::currentUser());
    if (connection.server == INVALID_HANDLE_VALUE)
        return false;
    connection.client = connectClient(name);
    if (connection.client == INVALID_HANDLE_VALUE)
        return false;
    DWORD count = 0;
    return WriteFile(connection.client, written, DWORD(strlen(written)), &count, nullptr) != 0;
}

long long unreadAt(HANDLE end)
{
    DWORD available = 0;
    if (!PeekNamedPipe(end, nullptr, 0, nullptr, &available, nullptr))
        return -1;
    return available;
}

void pipeForTheUserAlone()
{
    const std::wstring me = win32::currentUser();
    CHECK(me.rfind(L"S-1-", 0) == 0);
    const std::wstring name = freshPipeName(L"acl");
    DWORD error = 0;
    HANDLE pipe = win32::createUserPipe(name, me, &error);
    CHECK(pipe != INVALID_HANDLE_VALUE);
    CHECK_EQ((long long)error, (long long)ERROR_SUCCESS);
    if (pipe == INVALID_HANDLE_VALUE)
        return;
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    CHECK_EQ((long long)GetSecurityInfo(pipe, SE_KERNEL_OBJECT,
                                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                        nullptr, &dacl, nullptr, &descriptor),
             (long long)ERROR_SUCCESS);
    CHECK_EQ(narrow(win32::sidText(owner)), narrow(me));
    // One entry: everything allowed to this user; nobody else is named (no Everyone, no group).
    CHECK(dacl != nullptr);
    if (dacl) {
        CHECK_EQ((long long)dacl->AceCount, 1LL);
        void *ace = nullptr;
        if (GetAce(dacl, 0, &ace)) {
            auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(ace);
            CHECK_EQ((long long)allowed->Header.AceType, (long long)ACCESS_ALLOWED_ACE_TYPE);
            CHECK_EQ(narrow(win32::sidText(&allowed->SidStart)), narrow(me));
        }
    }
    LocalFree(descriptor);

    // A second pipe of that name, even by this user, is refused: the first one is ours alone.
    HANDLE again = win32::createUserPipe(name, me, &error);
    CHECK(again == INVALID_HANDLE_VALUE);
    CHECK_EQ((long long)error, (long long)ERROR_ACCESS_DENIED);
    if (again != INVALID_HANDLE_VALUE)
        CloseHandle(again);
    CloseHandle(pipe);

    // What could change the descriptor's meaning is not taken for a user.
    for (const std::wstring &bad :
         { std::wstring(), std::wstring(L"S-1-1-0)(A;;GA;;;WD"), std::wstring(L"WD") }) {
        Row row("user " + narrow(bad));
        HANDLE made = win32::createUserPipe(freshPipeName(L"bad"), bad, &error);
        CHECK(made == INVALID_HANDLE_VALUE);
        CHECK_EQ((long long)error, (long long)ERROR_INVALID_PARAMETER);
    }
}

// Someone else's pipe of the same name made first (open to everyone, so that the other account
// could have let us add an instance): ours is not made beside it, and a client of ours that reached
// it learns that the pipe is not its user's.
void pipeMadeFirstByAnother()
{
    const std::wstring name = freshPipeName(L"squat");
    PSECURITY_DESCRIPTOR open = nullptr;
    CHECK(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;GA;;;WD)", SDDL_REVISION_1, &open,
                                                               nullptr));
    SECURITY_ATTRIBUTES attributes { sizeof(attributes), open, FALSE };
    HANDLE squatter = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                       PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                                       PIPE_UNLIMITED_INSTANCES, 0, 0, 3000, &attributes);
    LocalFree(open);
    CHECK(squatter != INVALID_HANDLE_VALUE);
    DWORD error = 0;
    HANDLE ours = win32::createUserPipe(name, win32::currentUser(), &error);
    CHECK(ours == INVALID_HANDLE_VALUE);
    CHECK_EQ((long long)error, (long long)ERROR_ACCESS_DENIED);
    if (ours != INVALID_HANDLE_VALUE)
        CloseHandle(ours);

    HANDLE client = connectClient(name);
    CHECK(client != INVALID_HANDLE_VALUE);
    if (client != INVALID_HANDLE_VALUE) {
        // Its process is ours (Wine has one user), its owner another account's.
        win32::PipePeerSources sources = win32::systemPipePeerSources();
        sources.pipeOwner = [](HANDLE) { return OtherUser; };
        CHECK_EQ(narrow(win32::pipePeerUser(client, sources)), std::string());
        CloseHandle(client);
    }
    CloseHandle(squatter);
}

// The client's server (QLocalServer) adds its own instances to the claimed pipe, with its own
// parameters and an access list of its own making; the pipe keeps the claim's owner and list, also
// once the claim's instance is closed.
void laterInstancesJoinTheClaim()
{
    const std::wstring me = win32::currentUser();
    const std::wstring name = freshPipeName(L"claim");
    HANDLE claim = win32::createUserPipe(name, me);
    CHECK(claim != INVALID_HANDLE_VALUE);
    PSECURITY_DESCRIPTOR open = nullptr;
    CHECK(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;GA;;;WD)", SDDL_REVISION_1, &open,
                                                               nullptr));
    SECURITY_ATTRIBUTES attributes { sizeof(attributes), open, FALSE };
    // QLocalServer's parameters (Qt 6.4, qlocalserver_win.cpp).
    HANDLE later = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                    PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES,
                                    0, 0, 3000, &attributes);
    LocalFree(open);
    CHECK(later != INVALID_HANDLE_VALUE);
    CloseHandle(claim);
    if (later == INVALID_HANDLE_VALUE)
        return;
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    CHECK_EQ((long long)GetSecurityInfo(later, SE_KERNEL_OBJECT,
                                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                        nullptr, &dacl, nullptr, &descriptor),
             (long long)ERROR_SUCCESS);
    CHECK_EQ(narrow(win32::sidText(owner)), narrow(me));
    // The claim's one entry, this user's; not the later instance's "everyone".
    CHECK(dacl != nullptr && dacl->AceCount == 1);
    void *ace = nullptr;
    if (dacl && GetAce(dacl, 0, &ace))
        CHECK_EQ(narrow(win32::sidText(&static_cast<ACCESS_ALLOWED_ACE *>(ace)->SidStart)), narrow(me));
    LocalFree(descriptor);
    // A client reaches the later instance and sees this user's pipe.
    HANDLE client = connectClient(name);
    CHECK(client != INVALID_HANDLE_VALUE);
    if (client != INVALID_HANDLE_VALUE) {
        CHECK_EQ(narrow(win32::pipePeerUser(client)), narrow(me));
        CloseHandle(client);
    }
    CloseHandle(later);
}

void sameUserAccepted()
{
    Connection connection;
    CHECK(open(connection, "{\"command\":\"status\"}\n"));
    const std::wstring me = win32::currentUser();
    CHECK(win32::pipeEnd(connection.server) == win32::PipeEnd::Server);
    CHECK(win32::pipeEnd(connection.client) == win32::PipeEnd::Client);
    // The system's own answers, both ends.
    CHECK_EQ(narrow(win32::pipePeerUser(connection.server)), narrow(me));
    CHECK_EQ(narrow(win32::pipePeerUser(connection.client)), narrow(me));
    // Asking read nothing: the request is still waiting whole.
    CHECK_EQ(unreadAt(connection.server), 21LL);
}

void otherUserRefused()
{
    const std::wstring me = win32::currentUser();
    // At the server end: the connection's token is another user's.
    {
        Row row("server end, client of another user");
        Connection connection;
        CHECK(open(connection, "{\"command\":\"connect\"}\n"));
        win32::PipePeerSources sources = win32::systemPipePeerSources();
        sources.clientUser = [](HANDLE) { return OtherUser; };
        const std::wstring peer = win32::pipePeerUser(connection.server, sources);
        CHECK_EQ(narrow(peer), narrow(OtherUser));
        CHECK(peer != me);
        CHECK_EQ(unreadAt(connection.server), 22LL);
    }
    // At the client end: who serves the pipe and who owns it, every way they can disagree.
    struct Case
    {
        const char *name;
        std::wstring server;
        std::wstring owner;
        std::wstring expected;
    };
    const std::vector<Case> cases = {
        { "both ours", me, me, me },
        { "our process, another's pipe", me, OtherUser, L"" },
        { "another's process, our pipe", OtherUser, me, L"" },
        { "another's process and pipe", OtherUser, OtherUser, OtherUser },
        { "server unknown", L"", me, L"" },
        { "owner unknown", me, L"", L"" },
    };
    for (const Case &c : cases) {
        Row row(c.name);
        Connection connection;
        CHECK(open(connection, "x"));
        win32::PipePeerSources sources = win32::systemPipePeerSources();
        sources.serverUser = [&c](HANDLE) { return c.server; };
        sources.pipeOwner = [&c](HANDLE) { return c.owner; };
        CHECK_EQ(narrow(win32::pipePeerUser(connection.client, sources)), narrow(c.expected));
    }
    // Not a pipe at all.
    CHECK_EQ(narrow(win32::pipePeerUser(GetCurrentProcess())), std::string());
}

} // namespace

int main()
{
    run("pipeForTheUserAlone", pipeForTheUserAlone);
    run("pipeMadeFirstByAnother", pipeMadeFirstByAnother);
    run("laterInstancesJoinTheClaim", laterInstancesJoinTheClaim);
    run("sameUserAccepted", sameUserAccepted);
    run("otherUserRefused", otherUserRefused);
    return failures() == 0 ? 0 : 1;
}
