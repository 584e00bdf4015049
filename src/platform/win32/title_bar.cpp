#include "platform/win32/win32.h"

// windows.h first: dwmapi.h relies on its types.
#include <dwmapi.h>

namespace quorvi::win32 {

namespace {
// DWMWA_USE_IMMERSIVE_DARK_MODE: 20 from Windows 10 20H1 on; the builds before it knew it as 19.
constexpr DWORD ImmersiveDarkMode = 20;
constexpr DWORD ImmersiveDarkModeBefore20H1 = 19;
} // namespace

bool setDarkTitleBar(HWND window, bool dark)
{
    if (!window) {
        return false;
    }
    const BOOL value = dark ? TRUE : FALSE;
    if (SUCCEEDED(DwmSetWindowAttribute(window, ImmersiveDarkMode, &value, sizeof(value)))) {
        return true;
    }
    return SUCCEEDED(DwmSetWindowAttribute(window, ImmersiveDarkModeBefore20H1, &value, sizeof(value)));
}

} // namespace quorvi::win32
