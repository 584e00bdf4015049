#pragma once

// The Windows facilities of the client in plain C++ over the Windows API, without Qt: registry
// readings, the power and session message mapping, the title bar colour and the library search.
// The Qt adapters in ../windows/ turn these into the platform interfaces; the Windows tests
// (cross-built with MinGW and run under Wine) exercise this code directly.

#include <cstdint>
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

// UTF-8 and the UTF-16 of the Windows API.
std::string toUtf8(const std::wstring &text);
std::wstring fromUtf8(const std::string &text);

} // namespace quorvi::win32
