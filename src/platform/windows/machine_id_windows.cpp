#include "platform/machine_id.h"

#include <string>
#include <windows.h>

namespace quorvi::platform {

QString hostPlatformTag()
{
    return QStringLiteral("windows");
}

QString machineId()
{
    const wchar_t *const key = L"SOFTWARE\\Microsoft\\SQMClient";
    const wchar_t *const name = L"MachineId";
    // The client is a 64-bit process, so this is the machine's own (not the 32-bit) view of the key.
    const DWORD flags = RRF_RT_REG_SZ;
    DWORD size = 0;
    LSTATUS status = RegGetValueW(HKEY_LOCAL_MACHINE, key, name, flags, nullptr, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) {
        return {};
    }
    if (status != ERROR_SUCCESS) {
        throw Error(QStringLiteral("cannot read the machine id (registry error %1)").arg(status));
    }
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = DWORD(value.size() * sizeof(wchar_t));
    status = RegGetValueW(HKEY_LOCAL_MACHINE, key, name, flags, nullptr, value.data(), &size);
    if (status == ERROR_FILE_NOT_FOUND) {
        return {};
    }
    if (status != ERROR_SUCCESS) {
        throw Error(QStringLiteral("cannot read the machine id (registry error %1)").arg(status));
    }
    // The size counts the terminating null.
    value.resize(size / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') {
        value.pop_back();
    }
    // The raw identifier stays on the machine: only the application's digest of it is used.
    const QString raw = QString::fromStdWString(value).trimmed();
    if (raw.isEmpty()) {
        return {};
    }
    const QString derived = applicationSpecificId(raw.toLatin1());
    if (derived.isEmpty()) {
        throw Error(QStringLiteral("the machine id has an unexpected form"));
    }
    return derived;
}

} // namespace quorvi::platform
