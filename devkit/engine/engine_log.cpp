/*
 * Appends time-stamped lines to a log file in the user's data folder, with separate Windows and
 * POSIX versions of the file work. logEvent() builds the line, then under one process-wide mutex
 * works out the path, creates missing folders, and opens, writes and closes the file. Nothing is
 * kept open between events, so a file deleted meanwhile is created anew. Failures are not
 * reported: the line is dropped and the caller carries on.
 */
#include "engine_log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorvi::devkit {

namespace {

// A static inside the function is created at first use, so logging also works during the
// initialisation of other static objects.
std::mutex &logMutex()
{
    static std::mutex mutex;
    return mutex;
}

#ifndef _WIN32
std::string envFolder(const char *name)
{
    const char *value = std::getenv(name);
    // Relative folders in these variables are invalid and ignored, as the XDG rules say.
    if (value && value[0] == '/')
        return value;
    return {};
}
#endif

std::string timeStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part below one second: 1234567 ms gives 567.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    // logLine runs before the log mutex is taken, so several threads may be here at once. The
    // variants below fill this local structure, unlike plain gmtime, which may share one buffer.
    // Their argument order differs between the platforms.
    std::tm utc {};
#ifdef _WIN32
    gmtime_s(&utc, &seconds);
#else
    gmtime_r(&seconds, &utc);
#endif
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis.count()));
    return buffer;
}

std::string logLine(std::string_view message)
{
    std::string line = timeStamp();
    line += ' ';
    // Control characters become spaces so that one event stays one line: "a\nb" is written as "a
    // b". The cast keeps UTF-8 bytes from 0x80 up, which could be negative as plain char and fall
    // below 0x20.
    for (const char c : message)
        line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
    line += '\n';
    return line;
}

} // namespace

#ifdef _WIN32

std::wstring widen(const std::string &text)
{
    // The conversion call treats a length of 0 as an error, so empty text is answered here. The
    // first call below measures and the second fills; with an explicit length no terminator is
    // counted.
    if (text.empty())
        return {};
    const int size
        = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// The reverse of widen, with the same measure-then-fill steps.
std::string narrow(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                          nullptr);
    return utf8;
}

namespace {

// An environment variable in UTF-8 (the narrow getenv would give the ANSI code page).
std::string environment(const wchar_t *name)
{
    // This size includes the terminator, but the second call returns the length without it: for
    // "C:\Users" they are 9 and 8. A length of size or more means the value grew between the
    // calls, and it is then treated as unset.
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
    if (length == 0 || length >= size)
        return {};
    value.resize(length);
    return narrow(value);
}

// Maps to errno values so that makeFolders reports failures in the same terms on both platforms.
// Codes not listed become EIO.
int fromWindowsError(DWORD code)
{
    switch (code) {
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return EEXIST;
    default:
        return EIO;
    }
}

} // namespace

std::string homeFolder()
{
    return environment(L"USERPROFILE");
}

// Creates each missing folder from the top down and returns 0 or an errno value. The mode is
// ignored here. For "C:\a\b" the prefixes are "C:", which is skipped, then "C:\a" and "C:\a\b".
int makeFolders(const std::string &path, unsigned)
{
    if (path.empty())
        return ENOENT;
    // Every prefix that ends before a separator, the drive ("C:") and UNC roots simply exist.
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '\\' && path[pos] != '/')
            continue;
        const std::string part = path.substr(0, pos);
        if (part.back() == ':' || part.find_first_not_of("\\/") == std::string::npos)
            continue;
        if (!::CreateDirectoryW(widen(part).c_str(), nullptr)) {
            // Access can be denied on a parent that already exists, so that is no reason to stop.
            // The check after the loop decides whether the full path is there.
            const DWORD error = ::GetLastError();
            if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED)
                return fromWindowsError(error);
        }
    }
    // Needed because a plain file with this name also counts as already existing above; it gives
    // ENOTDIR.
    const DWORD attributes = ::GetFileAttributesW(widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return fromWindowsError(::GetLastError());
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ENOTDIR;
}

std::string logFilePath()
{
    std::string base = environment(L"LOCALAPPDATA");
    if (base.empty()) {
        const std::string home = homeFolder();
        if (home.empty())
            return {};
        base = home + "\\AppData\\Local";
    }
    return base + "\\quorvi\\quorvi.log";
}

void logEvent(std::string_view message)
{
    const std::string line = logLine(message);
    std::lock_guard lock(logMutex());
    const std::string path = logFilePath();
    if (path.empty())
        return;
    if (makeFolders(path.substr(0, path.rfind('\\')), 0700) != 0)
        return;
    // Append-only access keeps lines whole with other writers; the log viewer may empty or delete
    // the file while the engine holds it.
    const HANDLE file = ::CreateFileW(widen(path).c_str(), FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::CloseHandle(file);
}

#else

std::string homeFolder()
{
    if (const char *home = std::getenv("HOME"); home && home[0])
        return home;
    // The strings of the entry live in this buffer, so the folder must be copied into the returned
    // text before the buffer goes away.
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd *found = nullptr;
    // The call can return 0 and still find no entry, in which case found is null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

int makeFolders(const std::string &path, unsigned mode)
{
    if (path.empty())
        return ENOENT;
    // Starts at 1 so that the leading slash does not yield an empty prefix: "/a/b" gives "/a" and
    // then "/a/b". The mode applies only to folders created here; existing ones keep theirs.
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        const std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return errno;
    }
    // EEXIST above does not say what exists, so the full path is checked here. stat follows links,
    // so a link to a folder is accepted.
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

std::string logFilePath()
{
    std::string base;
    // LOCALAPPDATA is honoured here too and comes before the XDG folder, without the check for an
    // absolute path. Without it the order is XDG_DATA_HOME, then the home folder, and "" when
    // neither is known.
    if (const char *local = std::getenv("LOCALAPPDATA"); local && local[0]) {
        base = local;
    } else {
        base = envFolder("XDG_DATA_HOME");
        if (base.empty()) {
            const std::string home = homeFolder();
            if (home.empty())
                return {};
            base = home + "/.local/share";
        }
    }
    return base + "/quorvi/quorvi.log";
}

void logEvent(std::string_view message)
{
    // Built before waiting for the mutex, so the time tells when the event was logged, not when
    // its turn to write came.
    const std::string line = logLine(message);

    std::lock_guard lock(logMutex());
    const std::string path = logFilePath();
    if (path.empty())
        return;
    const std::string folder = path.substr(0, path.rfind('/'));
    if (makeFolders(folder, 0700) != 0)
        return;
    // Access is limited to the user, 0600 for a new file and 0700 for new folders. O_CLOEXEC keeps
    // the descriptor out of programs started by another thread in the meantime.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // One write per line: O_APPEND keeps lines whole even with other writers.
    const ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
}

#endif

} // namespace quorvi::devkit
