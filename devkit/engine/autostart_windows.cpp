/*
 * Manages the per-user registry value that starts this program at login. install() quotes the
 * running executable's path and stores it under the Run key, replacing an earlier value;
 * uninstall() deletes that value and isInstalled() looks for it. No state is kept between calls,
 * and failures are returned as text.
 */
#include "autostart.h"
#include "engine_log.h"

#include <windows.h>

namespace quorvi::devkit::autostart {

namespace {

// entryPath() spells out this key and the value name again for messages, so a change here has to
// be made there too.
constexpr const wchar_t *RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t *ValueName = L"Quorvi";

std::wstring runningExecutable()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A result as long as the buffer means the path was cut off, so the buffer is doubled and
        // the call repeated: 260, 520 and so on up to 33280 characters, after which it gives up.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
}

std::string errorText(LSTATUS status)
{
    // The system allocates the message and stores its address here, which is why it is released
    // with LocalFree().
    wchar_t *text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring message = length && text ? std::wstring(text, length) : std::wstring();
    if (text)
        ::LocalFree(text);
    // System messages end in a full stop and a line break; without them the code can follow in
    // brackets, as in "Access is denied (error 5)".
    while (!message.empty()
           && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '
               || message.back() == L'.'))
        message.pop_back();
    const std::string code = "error " + std::to_string(status);
    return message.empty() ? code : narrow(message) + " (" + code + ")";
}

} // namespace

std::string entryPath()
{
    return "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Quorvi";
}

std::optional<std::wstring> runValue(std::wstring_view program)
{
    if (program.empty())
        return std::nullopt;
    for (const wchar_t c : program) {
        if (c < 0x20 || c == 0x7F || c == L'"')
            return std::nullopt;
    }
    // The quotes keep a path with spaces together as one program name.
    return L"\"" + std::wstring(program) + L"\"";
}

std::string install()
{
    const std::wstring program = runningExecutable();
    if (program.empty())
        return "cannot install autostart: the running executable is unknown";
    const std::optional<std::wstring> value = runValue(program);
    if (!value)
        return "cannot install autostart: the executable path cannot be used in the Run value";
    HKEY key = nullptr;
    LSTATUS status
        = ::RegCreateKeyExW(HKEY_CURRENT_USER, RunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return "cannot open the Run key: " + errorText(status);
    const auto *data = reinterpret_cast<const BYTE *>(value->c_str());
    // The size is in bytes and includes the terminating null: C:\a.exe is 10 characters with its
    // quotes, so 22 bytes.
    const DWORD size = static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t));
    status = ::RegSetValueExW(key, ValueName, 0, REG_SZ, data, size);
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return "cannot write the autostart value " + entryPath() + ": " + errorText(status);
    return {};
}

std::string uninstall()
{
    const LSTATUS status = ::RegDeleteKeyValueW(HKEY_CURRENT_USER, RunKey, ValueName);
    // A value that is already absent counts as removed.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return "cannot remove the autostart value " + entryPath() + ": " + errorText(status);
    return {};
}

bool isInstalled()
{
    DWORD size = 0;
    // Passes no data buffer, since only the presence of a string value matters; its content is not
    // compared with the running executable.
    return ::RegGetValueW(HKEY_CURRENT_USER, RunKey, ValueName,
                          RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, nullptr, &size)
        == ERROR_SUCCESS;
}

} // namespace quorvi::devkit::autostart
