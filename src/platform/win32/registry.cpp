/*
 * Reads values from the Windows registry and wraps each result in a Reading that tells found,
 * absent and failed apart. readMachineId() and readAppsTheme() build on the readers for text and
 * numbers, which turn an error status into a Reading through failed(). Text is handled as UTF-16
 * and converted to UTF-8 for the machine id.
 */
#include "platform/win32/win32.h"

namespace quorvi::win32 {

namespace {

constexpr const wchar_t *MachineIdKey = L"SOFTWARE\\Microsoft\\SQMClient";
constexpr const wchar_t *MachineIdName = L"MachineId";
constexpr const wchar_t *PersonalizeKey
    = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t *AppsUseLightTheme = L"AppsUseLightTheme";

// A missing key or value is an ordinary result and carries no error code; any other status is a
// failure that keeps its code. wrongType lets readAppsTheme() tell a value of another type from
// one that could not be read.
template <typename T> Reading<T> failed(LSTATUS status)
{
    Reading<T> r;
    if (status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND) {
        r.status = Reading<T>::Status::Absent;
    } else {
        r.status = Reading<T>::Status::Failed;
        r.error = status;
        r.wrongType = status == ERROR_UNSUPPORTED_TYPE;
    }
    return r;
}

bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

} // namespace

Reading<std::wstring> readString(HKEY root, const wchar_t *key, const wchar_t *name)
{
    // RRF_NOEXPAND: an expandable text is taken as written. The client is a 64-bit process, so
    // this is the machine's own view of the key, not the 32-bit one.
    const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    // The value may change between the size query and the read: try again a few times.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        LSTATUS status = RegGetValueW(root, key, name, flags, nullptr, nullptr, &size);
        if (status != ERROR_SUCCESS) {
            return failed<std::wstring>(status);
        }
        // RegGetValueW counts in bytes: 38 characters and their null are reported as 78, which
        // makes a buffer of 39 + 1 characters, so the read is offered 80 bytes.
        std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
        size = DWORD(value.size() * sizeof(wchar_t));
        status = RegGetValueW(root, key, name, flags, nullptr, value.data(), &size);
        // The value outgrew the buffer after it was measured, so the next round measures again.
        if (status == ERROR_MORE_DATA) {
            continue;
        }
        if (status != ERROR_SUCCESS) {
            return failed<std::wstring>(status);
        }
        // The size counts the terminating null (RegGetValueW adds one when the data lacks it).
        value.resize(size / sizeof(wchar_t));
        // Stored data can end in further nulls of its own. They have to go here, because isBlank()
        // does not count a null as blank.
        while (!value.empty() && value.back() == L'\0') {
            value.pop_back();
        }
        Reading<std::wstring> r;
        r.status = Reading<std::wstring>::Status::Found;
        r.value = std::move(value);
        return r;
    }
    // Reached only when the value outgrew the buffer on all four attempts; the caller gets Failed
    // with this code.
    return failed<std::wstring>(ERROR_MORE_DATA);
}

Reading<std::uint32_t> readDword(HKEY root, const wchar_t *key, const wchar_t *name)
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The type flag makes a value of another type fail with ERROR_UNSUPPORTED_TYPE, so the four
    // bytes of `value` are only ever filled from a DWORD.
    const LSTATUS status = RegGetValueW(root, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS) {
        return failed<std::uint32_t>(status);
    }
    Reading<std::uint32_t> r;
    r.status = Reading<std::uint32_t>::Status::Found;
    r.value = value;
    return r;
}

Reading<std::string> readMachineId()
{
    const Reading<std::wstring> raw = readString(HKEY_LOCAL_MACHINE, MachineIdKey, MachineIdName);
    Reading<std::string> r;
    // Status is a separate type for each Reading<T>, so it is translated case by case.
    r.status = raw.status == Reading<std::wstring>::Status::Found ? Reading<std::string>::Status::Found
        : raw.status == Reading<std::wstring>::Status::Absent     ? Reading<std::string>::Status::Absent
                                                                  : Reading<std::string>::Status::Failed;
    r.error = raw.error;
    r.wrongType = raw.wrongType;
    if (!raw.found()) {
        return r;
    }
    std::wstring text = raw.value;
    while (!text.empty() && isBlank(text.back())) {
        text.pop_back();
    }
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    text.erase(0, start);
    // Text made up only of blanks counts as absent, so a Found result is never blank.
    if (text.empty()) {
        r.status = Reading<std::string>::Status::Absent;
        return r;
    }
    r.value = toUtf8(text);
    return r;
}

std::optional<AppsTheme> readAppsTheme()
{
    const Reading<std::uint32_t> r = readDword(HKEY_CURRENT_USER, PersonalizeKey, AppsUseLightTheme);
    if (r.found()) {
        switch (r.value) {
        case 0:
            return AppsTheme::Dark;
        case 1:
            return AppsTheme::Light;
        default:
            return AppsTheme::Unknown;
        }
    }
    // Present, but not a number: a setting this client does not understand.
    if (r.wrongType) {
        return AppsTheme::Unknown;
    }
    // An absent value and a failed read both end here, unlike a value that was read but not
    // understood, which gives Unknown.
    return std::nullopt;
}

std::string toUtf8(const std::wstring &text)
{
    if (text.empty()) {
        return {};
    }
    // The first call only measures. The length is passed explicitly, so the result counts no
    // terminating null; a size of 0 means failure and yields an empty string.
    const int size
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr, nullptr);
    }
    return utf8;
}

std::wstring fromUtf8(const std::string &text)
{
    if (text.empty()) {
        return {};
    }
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(size > 0 ? size : 0), L'\0');
    if (size > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    }
    return wide;
}

} // namespace quorvi::win32
