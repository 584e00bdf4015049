#include "platform/win32/notify_icon.h"

#include <algorithm>

namespace quorvi::win32 {

namespace {

constexpr UINT IconId = 1;
constexpr const wchar_t *WindowClass = L"QuorviNotifyIcon";

ATOM registerWindowClass(WNDPROC procedure)
{
    static const ATOM atom = [procedure] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = WindowClass;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

UINT trackWithSystemMenu(HMENU menu, HWND owner, POINT at)
{
    // The menu closes when the user clicks elsewhere only while its owner is in the foreground, and
    // the message after it lets the next right click open it again (the notification area's rule).
    SetForegroundWindow(owner);
    const UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON
        | (GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    const UINT command = UINT(TrackPopupMenu(menu, flags, at.x, at.y, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    return command;
}

} // namespace

void copyField(wchar_t *field, std::size_t capacity, const std::wstring &text)
{
    if (capacity == 0) {
        return;
    }
    std::size_t length = std::min(text.size(), capacity - 1);
    // Not half a surrogate pair at the cut.
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) {
        --length;
    }
    std::copy_n(text.data(), length, field);
    field[length] = L'\0';
}

std::wstring menuText(const std::wstring &text)
{
    std::wstring shown;
    shown.reserve(text.size());
    for (const wchar_t c : text) {
        shown += c;
        if (c == L'&') {
            shown += L'&';
        }
    }
    return shown;
}

NotifyIcon::Shell NotifyIcon::systemShell()
{
    return { [](DWORD message, NOTIFYICONDATAW *data) { return Shell_NotifyIconW(message, data); },
             trackWithSystemMenu };
}

UINT NotifyIcon::taskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

HICON NotifyIcon::createIcon(const IconPixels &pixels)
{
    const int size = pixels.size;
    if (size <= 0 || pixels.argb.size() != std::size_t(size) * std::size_t(size)) {
        return nullptr;
    }
    BITMAPV5HEADER header {};
    header.bV5Size = sizeof(header);
    header.bV5Width = size;
    header.bV5Height = -size; // top down
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void *bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO *>(&header), DIB_RGB_COLORS, &bits,
                                      nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour) {
        return nullptr;
    }
    std::copy(pixels.argb.begin(), pixels.argb.end(), static_cast<std::uint32_t *>(bits));
    // The alpha channel decides what shows; the mask only has to exist.
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info {};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
    DeleteObject(colour);
    if (mask) {
        DeleteObject(mask);
    }
    return icon;
}

NotifyIcon::NotifyIcon(const std::array<IconPixels, 4> &pictures, Callbacks callbacks, Shell shell)
    : m_callbacks(std::move(callbacks))
    , m_shell(std::move(shell))
{
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        m_icons[i] = createIcon(pictures[i]);
    }
    registerWindowClass(&NotifyIcon::windowProc);
    // Hidden and never shown: it only owns the icon and its menu.
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW, WindowClass, L"Quorvi", WS_POPUP, 0, 0, 0, 0, nullptr,
                               nullptr, GetModuleHandleW(nullptr), this);
    if (m_window) {
        // An elevated client still hears Explorer, which runs without elevation.
        ChangeWindowMessageFilterEx(m_window, taskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
        ChangeWindowMessageFilterEx(m_window, CallbackMessage, MSGFLT_ALLOW, nullptr);
    }
    add();
}

NotifyIcon::~NotifyIcon()
{
    if (m_window) {
        NOTIFYICONDATAW data = baseData();
        m_shell.notify(NIM_DELETE, &data);
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    for (HICON icon : m_icons) {
        if (icon) {
            DestroyIcon(icon);
        }
    }
}

NOTIFYICONDATAW NotifyIcon::baseData() const
{
    NOTIFYICONDATAW data {};
    data.cbSize = sizeof(data);
    data.hWnd = m_window;
    data.uID = IconId;
    return data;
}

void NotifyIcon::add()
{
    if (!m_window) {
        return;
    }
    NOTIFYICONDATAW data = baseData();
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    data.uCallbackMessage = CallbackMessage;
    data.hIcon = m_icons[std::size_t(m_state)];
    copyField(data.szTip, std::size(data.szTip), m_toolTip.empty() ? std::wstring(L"Quorvi") : m_toolTip);
    bool added = m_shell.notify(NIM_ADD, &data);
    if (!added) {
        // Still there from before (a TaskbarCreated without an Explorer restart): bring it up to date.
        added = m_shell.notify(NIM_MODIFY, &data);
    }
    if (added) {
        // Version 4: the events as WM_CONTEXTMENU and NIN_SELECT, with the position in wParam.
        NOTIFYICONDATAW version = baseData();
        version.uVersion = NOTIFYICON_VERSION_4;
        m_shell.notify(NIM_SETVERSION, &version);
    }
    setAvailable(added);
}

void NotifyIcon::setState(TrayState state, const std::wstring &toolTip)
{
    m_state = state;
    m_toolTip = toolTip;
    if (!m_available) {
        // Shown as it is now when the shell takes the icon.
        return;
    }
    NOTIFYICONDATAW data = baseData();
    data.uFlags = NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    data.hIcon = m_icons[std::size_t(state)];
    copyField(data.szTip, std::size(data.szTip), toolTip);
    if (!m_shell.notify(NIM_MODIFY, &data)) {
        // Explorer went away; TaskbarCreated adds the icon again when it is back.
        setAvailable(false);
    }
}

bool NotifyIcon::showBalloon(const std::wstring &title, const std::wstring &text)
{
    if (!m_available) {
        return false;
    }
    NOTIFYICONDATAW data = baseData();
    data.uFlags = NIF_INFO;
    copyField(data.szInfoTitle, std::size(data.szInfoTitle), title);
    copyField(data.szInfo, std::size(data.szInfo), text);
    // The application's own picture (the state's), not a stock information sign; quiet while the
    // user is in a presentation or a full-screen game.
    data.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON | NIIF_RESPECT_QUIET_TIME;
    data.hBalloonIcon = m_icons[std::size_t(m_state)];
    return m_shell.notify(NIM_MODIFY, &data);
}

void NotifyIcon::setAvailable(bool available)
{
    if (available == m_available) {
        return;
    }
    m_available = available;
    if (m_callbacks.availableChanged) {
        m_callbacks.availableChanged();
    }
}

void NotifyIcon::showMenu(POINT at)
{
    // The menu as shown now: the state (and so the list) may change while it is open.
    const std::vector<MenuEntry> entries = m_entries;
    if (entries.empty()) {
        return;
    }
    HMENU menu = CreatePopupMenu();
    if (!menu) {
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry &entry = entries[i];
        // Commands are the entries' positions plus one (0 is "nothing chosen").
        const UINT_PTR command = i + 1;
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            break;
        case MenuEntry::Kind::Label:
            AppendMenuW(menu, MF_STRING | MF_GRAYED, command, menuText(entry.text).c_str());
            break;
        case MenuEntry::Kind::Action:
            AppendMenuW(menu, MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED), command,
                        menuText(entry.text).c_str());
            break;
        }
    }
    const UINT command = m_shell.trackMenu(menu, m_window, at);
    DestroyMenu(menu);
    // Only an entry that could be chosen counts (a label or a greyed entry never sends its command).
    if (command >= 1 && command <= entries.size()) {
        const MenuEntry &entry = entries[command - 1];
        if (entry.kind == MenuEntry::Kind::Action && entry.enabled && m_callbacks.menuChosen) {
            m_callbacks.menuChosen(entry.id);
        }
    }
}

LRESULT NotifyIcon::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == taskbarCreatedMessage()) {
        // Explorer restarted: its notification area starts empty.
        add();
        return 0;
    }
    if (message == CallbackMessage) {
        switch (LOWORD(lParam)) {
        case WM_CONTEXTMENU:
            // wParam: where the menu opens, in screen coordinates (also when opened from the
            // keyboard).
            showMenu(POINT { short(LOWORD(wParam)), short(HIWORD(wParam)) });
            break;
        case NIN_SELECT:
        case NIN_KEYSELECT:
            if (m_callbacks.activated) {
                m_callbacks.activated();
            }
            break;
        case NIN_BALLOONUSERCLICK:
            if (m_callbacks.balloonClicked) {
                m_callbacks.balloonClicked();
            }
            break;
        default:
            break;
        }
        return 0;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT CALLBACK NotifyIcon::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto *self = reinterpret_cast<NotifyIcon *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || self->m_window != window) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

} // namespace quorvi::win32
