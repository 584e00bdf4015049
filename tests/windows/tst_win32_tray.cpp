// The notification-area icon under Wine: what it asks of the shell when added, when the tunnel's
// state changes, when Explorer restarts, for a balloon and when it goes; which entry a menu choice
// names. The shell is replaced by a recorder (Wine has no notification area, and a real menu waits
// for a user); one case gives the real Shell_NotifyIconW a stand-in taskbar window to talk to.
#include "check.h"
#include "platform/win32/notify_icon.h"

#include <string>
#include <vector>

using namespace quorvi;
using namespace quorvi::wintest;

namespace {

std::string narrow(const std::wstring &text)
{
    return win32::toUtf8(text);
}

constexpr std::array<std::uint32_t, 4> StateColours = { 0xFF808080, 0xFFFFB000, 0xFF00A000, 0xFFD00000 };

std::array<win32::IconPixels, 4> solidPictures()
{
    std::array<win32::IconPixels, 4> pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].size = 16;
        pictures[i].argb.assign(16 * 16, StateColours[i]);
    }
    return pictures;
}

// The colour in the middle of an icon, read back from its bitmap.
std::uint32_t colourOf(HICON icon)
{
    ICONINFO info {};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAPINFO header {};
    header.bmiHeader.biSize = sizeof(header.bmiHeader);
    header.bmiHeader.biWidth = 16;
    header.bmiHeader.biHeight = -16;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(16 * 16);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, info.hbmColor, 0, 16, pixels.data(), &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return rows == 16 ? pixels[8 * 16 + 8] : 0;
}

struct Call
{
    DWORD message;
    NOTIFYICONDATAW data;
};

// The shell as the test plays it: every call kept, NIM_ADD refused while `refuseAdd`, and the menu
// "shown" by a function of the test.
struct Recorder
{
    std::vector<Call> calls;
    bool refuseAdd = false;
    bool refuseModify = false;
    std::function<UINT(HMENU)> chooser = [](HMENU) { return 0u; };

    win32::NotifyIcon::Shell shell()
    {
        return { [this](DWORD message, NOTIFYICONDATAW *data) {
                    calls.push_back({ message, *data });
                    if (message == NIM_ADD)
                        return refuseAdd ? FALSE : TRUE;
                    if (message == NIM_MODIFY)
                        return refuseModify ? FALSE : TRUE;
                    return TRUE;
                },
                 [this](HMENU menu, HWND, POINT) { return chooser(menu); } };
    }
    std::vector<Call> take()
    {
        std::vector<Call> taken;
        taken.swap(calls);
        return taken;
    }
};

struct Events
{
    int activated = 0;
    int balloonClicked = 0;
    int availableChanged = 0;
    std::vector<std::wstring> chosen;

    win32::NotifyIcon::Callbacks callbacks()
    {
        return { [this] { ++activated; }, [this](const std::wstring &id) { chosen.push_back(id); },
                 [this] { ++balloonClicked; }, [this] { ++availableChanged; } };
    }
};

LRESULT sendEvent(const win32::NotifyIcon &icon, UINT event, short x = 0, short y = 0)
{
    return SendMessageW(icon.window(), win32::NotifyIcon::CallbackMessage, MAKEWPARAM(x, y),
                        MAKELPARAM(event, 1));
}

void addedWithPictureAndTip()
{
    Recorder shell;
    Events events;
    {
        win32::NotifyIcon icon(solidPictures(), events.callbacks(), shell.shell());
        CHECK(icon.window() != nullptr);
        CHECK(icon.isAvailable());
        CHECK_EQ(events.availableChanged, 1);
        std::vector<Call> calls = shell.take();
        CHECK_EQ((long long)calls.size(), 2LL);
        if (calls.size() == 2) {
            const NOTIFYICONDATAW &add = calls[0].data;
            CHECK_EQ((long long)calls[0].message, (long long)NIM_ADD);
            CHECK(add.hWnd == icon.window());
            CHECK_EQ((long long)add.uFlags, (long long)(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP));
            CHECK_EQ((long long)add.uCallbackMessage, (long long)win32::NotifyIcon::CallbackMessage);
            CHECK_EQ((long long)colourOf(add.hIcon), (long long)StateColours[0]);
            CHECK_EQ(narrow(add.szTip), std::string("Quorvi"));
            CHECK_EQ((long long)calls[1].message, (long long)NIM_SETVERSION);
            CHECK_EQ((long long)calls[1].data.uVersion, (long long)NOTIFYICON_VERSION_4);
        }
    }
    // Gone with its owner.
    std::vector<Call> calls = shell.take();
    CHECK_EQ((long long)calls.size(), 1LL);
    CHECK(!calls.empty() && calls[0].message == NIM_DELETE);
}

void stateChangesPicture()
{
    Recorder shell;
    Events events;
    win32::NotifyIcon icon(solidPictures(), events.callbacks(), shell.shell());
    shell.take();
    struct Case
    {
        const char *name;
        win32::TrayState state;
        std::uint32_t colour;
        std::wstring tip;
    };
    // Out of order, so that a picture taken by position in the calls would not match.
    const std::vector<Case> cases = {
        { "connecting", win32::TrayState::Connecting, StateColours[1], L"Quorvi: connecting" },
        { "connected", win32::TrayState::Connected, StateColours[2], L"Quorvi: connected" },
        { "error", win32::TrayState::Error, StateColours[3], L"Quorvi: connection failed" },
        { "disconnected", win32::TrayState::Disconnected, StateColours[0], L"Quorvi: not connected" },
        { "connected again", win32::TrayState::Connected, StateColours[2], L"Quorvi: connected" },
    };
    for (const Case &c : cases) {
        Row row(c.name);
        icon.setState(c.state, c.tip);
        std::vector<Call> calls = shell.take();
        CHECK_EQ((long long)calls.size(), 1LL);
        if (calls.size() != 1)
            continue;
        CHECK_EQ((long long)calls[0].message, (long long)NIM_MODIFY);
        CHECK((calls[0].data.uFlags & (NIF_ICON | NIF_TIP)) == (NIF_ICON | NIF_TIP));
        CHECK_EQ((long long)colourOf(calls[0].data.hIcon), (long long)c.colour);
        CHECK_EQ(narrow(calls[0].data.szTip), narrow(c.tip));
    }
    // A tool tip longer than the shell's field is cut, not overrun, and no surrogate pair is split.
    std::wstring longTip(125, L'x');
    longTip += L"\U0001F512tail";
    icon.setState(win32::TrayState::Connected, longTip);
    std::vector<Call> calls = shell.take();
    CHECK(!calls.empty() && std::wstring(calls[0].data.szTip) == std::wstring(125, L'x') + L"\xD83D\xDD12");
    std::wstring cutAtPair(126, L'y');
    cutAtPair += L"\U0001F512";
    icon.setState(win32::TrayState::Connected, cutAtPair);
    calls = shell.take();
    CHECK(!calls.empty() && std::wstring(calls[0].data.szTip) == std::wstring(126, L'y'));
}

void readdedAfterTaskbarCreated()
{
    Recorder shell;
    Events events;
    // Started before Explorer: the shell refuses the icon.
    shell.refuseAdd = true;
    shell.refuseModify = true;
    win32::NotifyIcon icon(solidPictures(), events.callbacks(), shell.shell());
    CHECK(!icon.isAvailable());
    CHECK_EQ(events.availableChanged, 0);
    // Meanwhile the state changed: nothing to modify, the new state waits.
    shell.take();
    icon.setState(win32::TrayState::Connected, L"Quorvi: connected");
    CHECK(shell.take().empty());
    CHECK(!icon.showBalloon(L"Connected", L"Frankfurt"));

    struct Step
    {
        const char *name;
        bool refuseAdd;
        bool available;
    };
    // Explorer starts; it restarts (the icon is gone, added again); a second broadcast while the
    // icon is still there is taken by modifying it.
    for (const Step &step :
         { Step { "explorer starts", false, true }, Step { "explorer restarts", false, true },
           Step { "icon still there", true, true } }) {
        Row row(step.name);
        shell.refuseAdd = step.refuseAdd;
        shell.refuseModify = false;
        SendMessageW(icon.window(), win32::NotifyIcon::taskbarCreatedMessage(), 0, 0);
        CHECK(icon.isAvailable() == step.available);
        std::vector<Call> calls = shell.take();
        CHECK(!calls.empty() && calls[0].message == NIM_ADD);
        // Whichever call took it, it shows the state and tip of now.
        const Call *taken = nullptr;
        for (const Call &call : calls)
            if (call.message == (step.refuseAdd ? NIM_MODIFY : NIM_ADD))
                taken = &call;
        CHECK(taken != nullptr);
        if (taken) {
            CHECK_EQ((long long)colourOf(taken->data.hIcon), (long long)StateColours[2]);
            CHECK_EQ(narrow(taken->data.szTip), std::string("Quorvi: connected"));
        }
        CHECK(!calls.empty() && calls.back().message == NIM_SETVERSION);
    }
    CHECK_EQ(events.availableChanged, 1);

    // Explorer gone: a change the shell refuses makes the icon unavailable until it is back.
    shell.refuseModify = true;
    icon.setState(win32::TrayState::Disconnected, L"Quorvi: not connected");
    CHECK(!icon.isAvailable());
    CHECK_EQ(events.availableChanged, 2);
}

void menuSendsCommands()
{
    Recorder shell;
    Events events;
    win32::NotifyIcon icon(solidPictures(), events.callbacks(), shell.shell());
    using Kind = win32::MenuEntry::Kind;
    icon.setMenu({ { Kind::Label, L"location", L"Location: R&D lab", false },
                   { Kind::Action, L"connect", L"Connect", true },
                   { Kind::Separator, L"separator", L"", false },
                   { Kind::Action, L"show", L"Show window", true },
                   { Kind::Action, L"quit", L"Quit", true } });

    // The menu as the shell gets it.
    std::vector<std::wstring> texts;
    std::vector<bool> greyed;
    std::vector<bool> separators;
    shell.chooser = [&](HMENU menu) {
        texts.clear();
        greyed.clear();
        separators.clear();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[128] = {};
            GetMenuStringW(menu, UINT(i), text, 128, MF_BYPOSITION);
            texts.emplace_back(text);
            const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
            greyed.push_back((state & MF_GRAYED) != 0);
            separators.push_back((state & MF_SEPARATOR) != 0);
        }
        return 0u;
    };
    sendEvent(icon, WM_CONTEXTMENU, 100, 200);
    CHECK_EQ((long long)texts.size(), 5LL);
    if (texts.size() == 5) {
        // A location's '&' is shown, not taken for a mnemonic.
        CHECK_EQ(narrow(texts[0]), std::string("Location: R&&D lab"));
        CHECK_EQ(narrow(texts[1]), std::string("Connect"));
        CHECK_EQ(narrow(texts[3]), std::string("Show window"));
        CHECK_EQ(narrow(texts[4]), std::string("Quit"));
        CHECK(greyed[0] && !greyed[1] && !greyed[3] && !greyed[4]);
        CHECK(separators[2] && !separators[1]);
    }
    CHECK(events.chosen.empty());

    // Each entry chosen sends its own id; nothing chosen, a label, a separator or a command the
    // menu never had send nothing.
    struct Case
    {
        const char *name;
        UINT command;
        std::vector<std::wstring> expected;
    };
    const std::vector<Case> cases = {
        { "connect", 2, { L"connect" } }, { "show", 4, { L"show" } }, { "quit", 5, { L"quit" } },
        { "dismissed", 0, {} },           { "label", 1, {} },         { "separator", 3, {} },
        { "unknown command", 6, {} },
    };
    for (const Case &c : cases) {
        Row row(c.name);
        events.chosen.clear();
        shell.chooser = [&c](HMENU) { return c.command; };
        sendEvent(icon, WM_CONTEXTMENU, 10, 10);
        CHECK(events.chosen == c.expected);
    }

    // The tunnel's state changes while the menu is open, and the list with it ("Connect" becomes
    // "Cancel", and the entries move): the entry chosen is the one the user saw.
    events.chosen.clear();
    shell.chooser = [&icon](HMENU) {
        icon.setMenu({ { Kind::Action, L"disconnect", L"Cancel", true },
                       { Kind::Label, L"location", L"Location: Oslo", false },
                       { Kind::Action, L"quit", L"Quit", true } });
        return 2u;
    };
    sendEvent(icon, WM_CONTEXTMENU, 10, 10);
    CHECK(events.chosen == std::vector<std::wstring> { L"connect" });

    // While disconnecting the entry is greyed and sends nothing.
    icon.setMenu({ { Kind::Label, L"location", L"Location: Oslo", false },
                   { Kind::Action, L"disconnect", L"Disconnecting", false },
                   { Kind::Action, L"quit", L"Quit", true } });
    events.chosen.clear();
    shell.chooser = [](HMENU) { return 2u; };
    sendEvent(icon, WM_CONTEXTMENU, 10, 10);
    CHECK(events.chosen.empty());

    // A click and Enter on the icon activate it; a mouse move does not.
    sendEvent(icon, NIN_SELECT);
    sendEvent(icon, NIN_KEYSELECT);
    sendEvent(icon, WM_MOUSEMOVE);
    CHECK_EQ(events.activated, 2);
}

void balloons()
{
    Recorder shell;
    Events events;
    win32::NotifyIcon icon(solidPictures(), events.callbacks(), shell.shell());
    icon.setState(win32::TrayState::Connected, L"Quorvi: connected");
    shell.take();
    CHECK(icon.showBalloon(L"Connected", L"Traffic goes through Frankfurt"));
    std::vector<Call> calls = shell.take();
    CHECK_EQ((long long)calls.size(), 1LL);
    if (calls.size() == 1) {
        const NOTIFYICONDATAW &data = calls[0].data;
        CHECK_EQ((long long)calls[0].message, (long long)NIM_MODIFY);
        CHECK_EQ((long long)data.uFlags, (long long)NIF_INFO);
        CHECK_EQ(narrow(data.szInfoTitle), std::string("Connected"));
        CHECK_EQ(narrow(data.szInfo), std::string("Traffic goes through Frankfurt"));
        CHECK((data.dwInfoFlags & NIIF_USER) != 0);
        CHECK_EQ((long long)colourOf(data.hBalloonIcon), (long long)StateColours[2]);
    }
    // Longer texts are cut to the fields.
    CHECK(icon.showBalloon(std::wstring(100, L't'), std::wstring(300, L'b')));
    calls = shell.take();
    CHECK(!calls.empty() && std::wstring(calls[0].data.szInfoTitle) == std::wstring(63, L't')
          && std::wstring(calls[0].data.szInfo) == std::wstring(255, L'b'));
    sendEvent(icon, NIN_BALLOONUSERCLICK);
    CHECK_EQ(events.balloonClicked, 1);
    CHECK_EQ(events.activated, 0);
}

// The production shell call: Wine's Shell_NotifyIconW sends what it is given to the window of class
// Shell_TrayWnd; a stand-in of that window shows that the icon's calls reach it, and that the icon
// is added when the "taskbar" appears.
int trayWindowMessages = 0;
LRESULT CALLBACK trayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        ++trayWindowMessages;
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void systemShellCall()
{
    Events events;
    {
        // No notification area yet.
        win32::NotifyIcon icon(solidPictures(), events.callbacks());
        CHECK(!icon.isAvailable());

        WNDCLASSW trayClass {};
        trayClass.lpfnWndProc = trayWindowProc;
        trayClass.hInstance = GetModuleHandleW(nullptr);
        trayClass.lpszClassName = L"Shell_TrayWnd";
        CHECK(RegisterClassW(&trayClass) != 0);
        HWND tray = CreateWindowExW(0, L"Shell_TrayWnd", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        CHECK(tray != nullptr);
        SendMessageW(icon.window(), win32::NotifyIcon::taskbarCreatedMessage(), 0, 0);
        CHECK(icon.isAvailable());
        CHECK(trayWindowMessages >= 1);
        const int before = trayWindowMessages;
        icon.setState(win32::TrayState::Error, L"Quorvi: connection failed");
        CHECK(icon.showBalloon(L"Connection lost", L"Oslo"));
        CHECK(trayWindowMessages >= before + 2);
        DestroyWindow(tray);
    }
    CHECK_EQ(events.availableChanged, 1);
}

} // namespace

int main()
{
    run("addedWithPictureAndTip", addedWithPictureAndTip);
    run("stateChangesPicture", stateChangesPicture);
    run("readdedAfterTaskbarCreated", readdedAfterTaskbarCreated);
    run("menuSendsCommands", menuSendsCommands);
    run("balloons", balloons);
    run("systemShellCall", systemShellCall);
    return failures() == 0 ? 0 : 1;
}
