#pragma once

// The Windows facilities of the client in plain C++ over the Windows API, without Qt: registry
// readings, the power and session message mapping, the title bar colour and the library search.
// The Qt adapters in ../windows/ turn these into the platform interfaces; the Windows tests
// (cross-built with MinGW and run under Wine) exercise this code directly.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
// windows.h without its min and max macros (they break std::min, std::max and Qt's headers).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace quorvi::win32 {

// ---- registry ----

// One registry reading: the value, or that it is absent (key or value missing), or that it could
// not be read (with the system's error code).
template <typename T> struct Reading
{
    enum class Status { Found, Absent, Failed };
    Status status = Status::Absent;
    T value {};
    LSTATUS error = ERROR_SUCCESS;
    // Found but of another type than asked for (a text where a number was expected, say).
    bool wrongType = false;

    bool found() const { return status == Status::Found; }
};

// A REG_SZ (or REG_EXPAND_SZ, not expanded) value, without its terminating nulls.
Reading<std::wstring> readString(HKEY root, const wchar_t *key, const wchar_t *name);
// A REG_DWORD value.
Reading<std::uint32_t> readDword(HKEY root, const wchar_t *key, const wchar_t *name);

// The machine's identifier as Windows keeps it: the value MachineId under
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\SQMClient (a GUID in braces), trimmed of blanks. An empty
// value counts as absent. The raw identifier is not meant to leave the machine: callers derive
// their own identifier from it.
Reading<std::string> readMachineId();

// What Windows says about the colour of applications, from the value AppsUseLightTheme under
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize: 0 is dark, 1 is
// light; any other number or a value of another type is Unknown. Nothing when the value is absent
// or cannot be read (the caller keeps what it knew).
enum class AppsTheme { Unknown, Light, Dark };
std::optional<AppsTheme> readAppsTheme();

// ---- power and session messages ----

// What the host reports from the system's messages.
enum class HostEvent { WillSleep, Wake, DidBecomeActive, SessionLocked };

// Turns WM_POWERBROADCAST and WM_WTSSESSION_CHANGE messages into host events. Windows sends the
// power broadcast to every top-level window, so one suspend or resume may arrive several times,
// and a resume comes twice anyway (PBT_APMRESUMEAUTOMATIC always, PBT_APMRESUMESUSPEND when a user
// is present): the tracker reports a change of state, not every message. One WillSleep per
// suspend, one Wake per resume whose suspend was seen (a resume without one is left to the
// heartbeat, which notices the long gap), one SessionLocked per lock of the session and one
// DidBecomeActive per unlock that follows a lock.
class HostEventTracker
{
public:
    std::optional<HostEvent> powerBroadcast(WPARAM event);
    std::optional<HostEvent> sessionChange(WPARAM change);
    // The message, whichever of the two it is; nothing for any other message.
    std::optional<HostEvent> message(UINT message, WPARAM wParam);

private:
    bool m_suspended = false;
    bool m_unlockSeen = true;
};

// ---- windows ----

// Asks the desktop window manager for a dark or light title bar on the window (the attribute of
// Windows 10 20H1 and later, then the one of the builds before it). False when neither was
// accepted; the title bar is cosmetic, so callers may ignore it.
bool setDarkTitleBar(HWND window, bool dark);

// ---- library search ----

struct SearchRestriction
{
    // The search is kept to the application's folder and System32 for every later load.
    bool restricted = false;
    // Not restricted: whether at least the working folder was taken out of the search.
    bool workingFolderRemoved = false;
    DWORD error = ERROR_SUCCESS;
};

// Before any library is loaded: keeps the system's library search (also for loads by bare name)
// to the application's folder and System32, never the working folder or PATH.
SearchRestriction restrictLibrarySearch();

// ---- the per-user pipe ----

// The text form of a SID (S-1-5-21-...); empty when it cannot be converted.
std::wstring sidText(PSID sid);
// The user a token runs as, as SID text; empty when it cannot be read.
std::wstring tokenUser(HANDLE token);
// The user this process runs as.
std::wstring currentUser();

// Creates the first instance of the pipe `name` (\\.\pipe\...) for `user` (SID text) alone: the
// user owns it, its access list lets that user in and nobody else, clients on other machines are
// refused, and the creation fails (ERROR_ACCESS_DENIED) when a pipe of that name exists already,
// whoever made it. Byte mode, duplex, overlapped, any number of instances: the form in which further
// instances (QLocalServer's) can be added to it; 4 KiB buffers each way. INVALID_HANDLE_VALUE and
// `error` on failure.
HANDLE createUserPipe(const std::wstring &name, const std::wstring &user, DWORD *error = nullptr);

// Which end of a pipe a handle is.
enum class PipeEnd { Server, Client, Unknown };
PipeEnd pipeEnd(HANDLE pipe);

// Where the answers about the far end of a connected pipe come from. The system's by default;
// tests replace them, since under Wine every process runs as the one same user.
struct PipePeerSources
{
    // At the server end: the user of the connection's client, from the client's own token
    // (impersonating it, then the client process's token where impersonation gives none). Reads
    // nothing from the pipe.
    std::function<std::wstring(HANDLE pipe)> clientUser;
    // At the client end: the user the server's process runs as.
    std::function<std::wstring(HANDLE pipe)> serverUser;
    // At the client end: the owner of the pipe, the user who created its first instance.
    std::function<std::wstring(HANDLE pipe)> pipeOwner;
};
PipePeerSources systemPipePeerSources();

// The user at the far end of a connected pipe, as SID text: at the server end the client's user;
// at the client end the server's user, and only when the pipe's owner is that same user (a pipe
// another account created first, even with our user's process serving it, answers empty). Empty
// when the system cannot tell, which callers count as another user.
std::wstring pipePeerUser(HANDLE pipe, const PipePeerSources &sources = systemPipePeerSources());

// UTF-8 and the UTF-16 of the Windows API.
std::string toUtf8(const std::wstring &text);
std::wstring fromUtf8(const std::string &text);

} // namespace quorvi::win32
