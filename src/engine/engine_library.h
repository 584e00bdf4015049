#pragma once

// The engine library as the operating system loads it: plain C++, no Qt, so that the very code the
// client runs is also what the Windows tests (built without Qt) exercise.

#include <filesystem>
#include <optional>
#include <string>

namespace quorvi {

// One loaded engine library. It is opened by its absolute path only, never by a search for its bare
// name, so that no other copy (in the working folder, on PATH or on the library path) can stand in
// for it:
//   Windows: LoadLibraryExW of the full path with LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
//            LOAD_LIBRARY_SEARCH_SYSTEM32, so that the libraries it needs in turn also come only
//            from its own folder and System32.
//   Linux:   dlopen of the full path (RTLD_NOW | RTLD_LOCAL).
// A library, once loaded, stays loaded for the rest of the process: a worker abandoned after a
// time-out may still be running inside it.
class EngineLibrary
{
public:
    // Opens `fileName` in `folder`; `folder` must be absolute (a relative one is refused: it would
    // depend on the working folder). On failure returns nothing and sets *error to a text that
    // names the path and the system's reason.
    static std::optional<EngineLibrary> open(const std::filesystem::path &folder,
                                             const std::filesystem::path &fileName, std::string *error);

    // Opens `fileName` beside the running executable: what the client does at start.
    static std::optional<EngineLibrary> openBesideExecutable(const std::filesystem::path &fileName,
                                                             std::string *error)
    {
        return open(executableFolder(), fileName, error);
    }

    // The folder of the running executable (empty when the system cannot tell).
    static std::filesystem::path executableFolder();

    // The address of an exported symbol, or null when the library has none of that name.
    void *resolve(const char *name) const;

    // The file the system actually loaded (on Windows as the loader reports it for the module).
    const std::filesystem::path &path() const { return m_path; }
    // The same as UTF-8 text, for messages.
    std::string fileName() const;

    void *handle() const { return m_handle; }

private:
    EngineLibrary(void *handle, std::filesystem::path path)
        : m_handle(handle)
        , m_path(std::move(path))
    {
    }

    void *m_handle = nullptr;
    std::filesystem::path m_path;
};

} // namespace quorvi
