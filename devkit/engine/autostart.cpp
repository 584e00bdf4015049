/*
 * Manages the desktop entry that starts this program at login. install() finds the entry's path
 * and the running executable, escapes the latter for the Exec line and writes the file;
 * uninstall() and isInstalled() derive the same path again. That path depends on the environment
 * at each call, so a changed XDG_CONFIG_HOME makes them look elsewhere. Errors come back as text,
 * with an empty string for success.
 */
#include "autostart.h"

#include "engine_log.h"
#include "net.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvi::devkit::autostart {

namespace {

std::string configHome()
{
    // A relative value is ignored, as the XDG base directory rules demand, and the home folder is
    // used instead.
    if (const char *value = std::getenv("XDG_CONFIG_HOME"); value && value[0] == '/')
        return value;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

std::string runningExecutable()
{
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink() neither terminates the text nor reports truncation, so a completely filled buffer
    // is treated as a path that may have been cut off.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(n));
    return path;
}

bool writeFile(const std::string &path, const std::string &content, int *err)
{
    // The content goes to a temporary file in the same folder, then replaces the target by rename,
    // so a reader sees the old entry or the new one, never half of one. The process id keeps two
    // processes from sharing a temporary file.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *err = errno;
        return false;
    }
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *err = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Closing can still report a failed write, so the rename happens only after it succeeds.
    if (::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        *err = errno;
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string entryPath()
{
    const std::string base = configHome();
    return base.empty() ? std::string() : base + "/autostart/quorvi.desktop";
}

std::optional<std::string> execValue(std::string_view program)
{
    // The argument goes in double quotes, with ", `, $ and \ escaped by a backslash and % doubled
    // (it would start a field code). The value is a desktop-entry string, whose own escaping
    // doubles every backslash once more.
    std::string argument = "\"";
    for (const char c : program) {
        // The cast matters where char is signed: bytes of UTF-8 text would be negative and be
        // rejected as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            argument += '\\';
        if (c == '%')
            argument += '%';
        argument += c;
    }
    argument += '"';
    std::string value;
    // The second pass doubles the backslashes of the first: a $ in the path becomes \$ and then
    // \\$, and a single backslash ends up as four.
    for (const char c : argument) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    return value;
}

std::string install()
{
    const std::string path = entryPath();
    if (path.empty())
        return "cannot install autostart: no configuration folder (HOME is not set)";
    const std::string program = runningExecutable();
    if (program.empty())
        return "cannot install autostart: the running executable is unknown";
    const std::optional<std::string> exec = execValue(program);
    if (!exec)
        return "cannot install autostart: the executable path cannot be used in a desktop entry";
    const std::string folder = path.substr(0, path.rfind('/'));
    if (const int err = makeFolders(folder, 0755); err != 0)
        return "cannot create the autostart folder " + folder + ": " + net::errorText(err);
    const std::string content = "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Quorvi\n"
                                "Comment=Quorvi VPN client\n"
                                "Exec="
        + *exec
        + "\n"
          "Terminal=false\n"
          "X-GNOME-Autostart-enabled=true\n";
    int err = 0;
    if (!writeFile(path, content, &err))
        return "cannot write the autostart entry " + path + ": " + net::errorText(err);
    return {};
}

std::string uninstall()
{
    const std::string path = entryPath();
    if (path.empty())
        return {};
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        // Saved before the message is built, because the string operations may change errno.
        const int err = errno;
        return "cannot remove the autostart entry " + path + ": " + net::errorText(err);
    }
    return {};
}

bool isInstalled()
{
    const std::string path = entryPath();
    struct stat info = {};
    // Only checks for a regular file, following links; an entry that names another executable
    // counts as well.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace quorvi::devkit::autostart
