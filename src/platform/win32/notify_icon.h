#pragma once

// The client's icon in the Windows notification area, without Qt: a Shell_NotifyIcon icon owned by
// a hidden window of its own, its picture following the tunnel's state, a tool tip, a
// TrackPopupMenu menu, balloons (which Windows 10 and 11 show as toasts), and the icon added again
// when Explorer restarts ("TaskbarCreated"). The Qt adapter in src/platform/windows turns it into the
// tray and notifier interfaces; tests/windows exercises it under Wine.

#include "platform/win32/win32.h"

#include <array>
#include <cstdint>
#include <functional>
#include <shellapi.h>
#include <string>
#include <vector>

namespace quorvi::win32 {

// A square picture: `size` × `size` pixels of premultiplied ARGB (0xAARRGGBB), rows top down.
struct IconPixels
{
    int size = 0;
    std::vector<std::uint32_t> argb;
};

// The tunnel's state as the icon shows it.
enum class TrayState { Disconnected, Connecting, Connected, Error };

struct MenuEntry
{
    enum class Kind { Action, Label, Separator };
    Kind kind = Kind::Action;
    std::wstring id; // what `menuChosen` names
    std::wstring text;
    bool enabled = true;
};

class NotifyIcon
{
public:
    // What the icon asks of the shell; the system's by default, replaced in tests (a menu waits for
    // the user, and under Wine there is no notification area).
    struct Shell
    {
        // Shell_NotifyIconW.
        std::function<BOOL(DWORD message, NOTIFYICONDATAW *data)> notify;
        // Shows the menu at `at` and waits: the command chosen, 0 for none (TrackPopupMenu with
        // TPM_RETURNCMD).
        std::function<UINT(HMENU menu, HWND owner, POINT at)> trackMenu;
    };
    static Shell systemShell();

    struct Callbacks
    {
        std::function<void()> activated; // a click or Enter on the icon
        // The id of the entry chosen, from the menu as it was shown (it may have been replaced while
        // it was open).
        std::function<void(const std::wstring &id)> menuChosen;
        std::function<void()> balloonClicked;
        std::function<void()> availableChanged;
    };

    // The window's message that carries the icon's events.
    static constexpr UINT CallbackMessage = WM_APP + 0x51;

    // Adds the icon at once, showing `pictures[Disconnected]`.
    NotifyIcon(const std::array<IconPixels, 4> &pictures, Callbacks callbacks, Shell shell = systemShell());
    ~NotifyIcon();
    NotifyIcon(const NotifyIcon &) = delete;
    NotifyIcon &operator=(const NotifyIcon &) = delete;

    // Whether the shell shows the icon (it refused it, or there is no notification area yet).
    bool isAvailable() const { return m_available; }
    void setState(TrayState state, const std::wstring &toolTip);
    void setMenu(std::vector<MenuEntry> entries) { m_entries = std::move(entries); }
    // A balloon: title and text, cut to the shell's lengths.
    bool showBalloon(const std::wstring &title, const std::wstring &text);

    // The hidden top-level window that owns the icon (a message-only window would miss
    // "TaskbarCreated", which is broadcast to top-level windows only).
    HWND window() const { return m_window; }
    // The registered message Explorer broadcasts when its taskbar is (re)created.
    static UINT taskbarCreatedMessage();

    // The picture as an icon; null when it cannot be made. The caller destroys it.
    static HICON createIcon(const IconPixels &pixels);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    NOTIFYICONDATAW baseData() const;
    void add();
    void showMenu(POINT at);
    void setAvailable(bool available);

    Callbacks m_callbacks;
    Shell m_shell;
    HWND m_window = nullptr;
    std::array<HICON, 4> m_icons {};
    TrayState m_state = TrayState::Disconnected;
    std::wstring m_toolTip;
    std::vector<MenuEntry> m_entries;
    bool m_available = false;
};

// Copies `text` into a fixed field of `capacity` characters, the last one the terminating null,
// cut so that no surrogate pair is split.
void copyField(wchar_t *field, std::size_t capacity, const std::wstring &text);
// A menu entry's text as a menu shows it: '&' doubled, so that it is not taken for a mnemonic.
std::wstring menuText(const std::wstring &text);

} // namespace quorvi::win32
