#include "desktop/notifier.h"
#include "desktop/tray_icon.h"

namespace quorvi::desktop {

// Not built yet on Windows: a Shell_NotifyIcon icon (NIF_ICON | NIF_TIP, its menu a
// TrackPopupMenu on WM_CONTEXTMENU, re-added on the "TaskbarCreated" message) and toasts through
// the app's AppUserModelID (set by the installer's Start menu shortcut). Until then the window
// behaves as on a desktop without a tray: closing it quits, after asking while connected.
std::unique_ptr<TrayIcon> createTrayIcon()
{
    return nullptr;
}

std::unique_ptr<Notifier> createNotifier()
{
    return nullptr;
}

} // namespace quorvi::desktop
