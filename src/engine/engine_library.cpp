/*
 * Opens the engine library from one exact file, looks up its exports and builds readable error
 * texts in UTF-8. open() checks the path, loads the file and keeps the handle with the path it
 * came from; resolve() then works on that handle. The helpers at the top convert paths and, on
 * Windows, system messages and module names. Nothing here unloads a library.
 */
#include "engine/engine_library.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace quorvi {

namespace {

std::string utf8(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32
// Yields the system's text plus the code, in the form "Some text. (error 126)", or just "(error
// 126)" when the system has no text for it.
std::string systemMessage(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring message = length && text ? std::wstring(text, length) : std::wstring();
    if (text) {
        LocalFree(text);
    }
    // FormatMessageW usually ends its texts with a line break, which would split the error line.
    while (!message.empty()
           && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
        message.pop_back();
    }
    return utf8(std::filesystem::path(message)) + (message.empty() ? "" : " ") + "(error "
        + std::to_string(code) + ")";
}

std::filesystem::path modulePath(HMODULE module)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), DWORD(path.size()));
        if (length == 0) {
            return {};
        }
        // A full buffer means a cut-off name, so the buffer doubles from 260 to 520, 1040 and so
        // on up to 33280, where a name that still does not fit gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768) {
            return {};
        }
        path.resize(path.size() * 2);
    }
}
#endif

} // namespace

std::optional<EngineLibrary> EngineLibrary::open(const std::filesystem::path &folder,
                                                 const std::filesystem::path &fileName, std::string *error)
{
    const std::filesystem::path full = folder / fileName;
    // An empty folder, which executableFolder() returns on failure, is not absolute and so is
    // refused here too.
    if (!folder.is_absolute() || fileName.has_parent_path() || fileName.empty()) {
        *error = "cannot load " + utf8(full) + ": not an absolute path to a file name";
        return std::nullopt;
    }
#ifdef _WIN32
    const HMODULE module = LoadLibraryExW(full.c_str(), nullptr,
                                          LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) {
        *error = "cannot load " + utf8(full) + ": " + systemMessage(GetLastError());
        return std::nullopt;
    }
    // When the loader gives no name, the requested path is kept instead, so path() is not left
    // empty.
    std::filesystem::path loaded = modulePath(module);
    return EngineLibrary(reinterpret_cast<void *>(module), loaded.empty() ? full : loaded);
#else
    void *handle = dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *reason = dlerror();
        *error = "cannot load " + utf8(full) + ": " + (reason ? reason : "unknown reason");
        return std::nullopt;
    }
    return EngineLibrary(handle, full);
#endif
}

std::filesystem::path EngineLibrary::executableFolder()
{
#ifdef _WIN32
    return modulePath(nullptr).parent_path();
#else
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : self.parent_path();
#endif
}

void *EngineLibrary::resolve(const char *name) const
{
#ifdef _WIN32
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
#else
    return dlsym(m_handle, name);
#endif
}

std::string EngineLibrary::fileName() const
{
    return utf8(m_path);
}

} // namespace quorvi
