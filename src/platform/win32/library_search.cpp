#include "platform/win32/win32.h"

namespace quorvi::win32 {

SearchRestriction restrictLibrarySearch()
{
    SearchRestriction result;
    if (SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        result.restricted = true;
        return result;
    }
    // Not restricted: at least take the working folder out of the search.
    result.error = GetLastError();
    result.workingFolderRemoved = SetDllDirectoryW(L"") != 0;
    return result;
}

} // namespace quorvi::win32
