#include "engine_log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvi::devkit {

namespace {

std::mutex &logMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string envFolder(const char *name)
{
    const char *value = std::getenv(name);
    // Relative folders in these variables are invalid and ignored, as the XDG rules say.
    if (value && value[0] == '/')
        return value;
    return {};
}

std::string timeStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis.count()));
    return buffer;
}

} // namespace

std::string homeFolder()
{
    if (const char *home = std::getenv("HOME"); home && home[0])
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_dir)
        return found->pw_dir;
    return {};
}

int makeFolders(const std::string &path, unsigned mode)
{
    if (path.empty())
        return ENOENT;
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        const std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

std::string logFilePath()
{
    std::string base;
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
    std::string line = timeStamp();
    line += ' ';
    for (const char c : message)
        line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
    line += '\n';

    std::lock_guard lock(logMutex());
    const std::string path = logFilePath();
    if (path.empty())
        return;
    const std::string folder = path.substr(0, path.rfind('/'));
    if (makeFolders(folder, 0700) != 0)
        return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // One write per line: O_APPEND keeps lines whole even with other writers.
    const ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
}

} // namespace quorvi::devkit
