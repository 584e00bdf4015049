// The Qt-free Windows part, run under Wine: the registry readers against values written into the
// registry here (and removed again), and the mapping of power and session messages to host events.
#include "check.h"
#include "platform/win32/win32.h"

#include <optional>
#include <string>
#include <vector>
#include <wtsapi32.h>

using namespace quorvi;
using namespace quorvi::wintest;

namespace {

// readAppsTheme takes no path, so the value has to be written exactly where it looks: a changed
// path here would leave every row reading whatever the registry already holds.
constexpr const wchar_t *PersonalizeKey
    = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t *SqmKey = L"SOFTWARE\\Microsoft\\SQMClient";
// readString and readDword are told the root, key and value name, so their cases can use a key of
// their own. Its parent is deleted as a whole at the end of readString.
constexpr const wchar_t *ScratchKey = L"Software\\QuorviTests\\Registry";

// What a case puts into the registry before reading.
struct Stored
{
    // Nothing removes the value and leaves the key as it was, while NoKey removes the key itself.
    // Text and ExpandText use only the text field, Number only the number field.
    enum Kind { Nothing, NoKey, Text, ExpandText, Number } kind = Nothing;
    std::wstring text;
    DWORD number = 0;
};

// Makes sure the value is not there. A value or key that is already missing counts as success, so
// the first row also passes on a registry that never had it.
bool deleteValue(HKEY root, const wchar_t *key, const wchar_t *name)
{
    const LSTATUS status = RegDeleteKeyValueW(root, key, name);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// Brings the registry to the state a row describes, whatever the row before left behind. False
// means the state could not be set up, so what is read next proves nothing about the reader.
bool store(HKEY root, const wchar_t *key, const wchar_t *name, const Stored &value)
{
    // Here the key goes with its other values and its subkeys, not just the named value. The
    // return keeps the code below from creating the key again.
    if (value.kind == Stored::NoKey) {
        const LSTATUS status = RegDeleteTreeW(root, key);
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    // The previous row's value goes first. For Nothing this is the whole job; for the other kinds
    // the write below then starts without an old value or type.
    if (!deleteValue(root, key, name)) {
        return false;
    }
    if (value.kind == Stored::Nothing) {
        return true;
    }
    HKEY handle = nullptr;
    // Opens the key or creates it with any missing parents. That is how a row can write again
    // after a NoKey row, as "dark again" does.
    if (RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr)
        != ERROR_SUCCESS) {
        return false;
    }
    LSTATUS status;
    if (value.kind == Stored::Number) {
        status = RegSetValueExW(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value.number),
                                sizeof(value.number));
    } else {
        // The size is in bytes and includes the terminating null: L"0" is stored as (1 + 1) * 2 =
        // 4 bytes, and an empty text still as 2 bytes.
        status = RegSetValueExW(handle, name, 0, value.kind == Stored::Text ? REG_SZ : REG_EXPAND_SZ,
                                reinterpret_cast<const BYTE *>(value.text.c_str()),
                                DWORD((value.text.size() + 1) * sizeof(wchar_t)));
    }
    // Closed before the status is judged, so a failed write leaves no open handle either.
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

Stored text(std::wstring value)
{
    return { Stored::Text, std::move(value), 0 };
}
Stored number(DWORD value)
{
    return { Stored::Number, {}, value };
}

// Keeps two results apart: "nothing" when the reader returned no theme at all, "unknown" when a
// value was there but means neither dark nor light.
std::string name(std::optional<win32::AppsTheme> theme)
{
    if (!theme) {
        return "nothing";
    }
    switch (*theme) {
    case win32::AppsTheme::Dark:
        return "dark";
    case win32::AppsTheme::Light:
        return "light";
    case win32::AppsTheme::Unknown:
        return "unknown";
    }
    // Reached only by a value outside the three enumerators. No row expects this text, so such a
    // value fails its check.
    return "?";
}

std::string name(win32::Reading<std::string>::Status status)
{
    using S = win32::Reading<std::string>::Status;
    return status == S::Found ? "found" : status == S::Absent ? "absent" : "failed";
}

// The rows run in order on one and the same value, and the order matters. "value absent" follows a
// row that wrote, so there the key exists without the value; "key absent" then removes the key as
// well; "dark again" has to create it anew.
void appsTheme()
{
    struct Case
    {
        const char *row;
        Stored stored;
        const char *expected;
    };
    const Case cases[] = {
        { "dark", number(0), "dark" },
        { "light", number(1), "light" },
        { "a number with no meaning", number(2), "unknown" },
        { "all bits set", number(0xFFFFFFFF), "unknown" },
        { "text instead of a number", text(L"0"), "unknown" },
        { "value absent", Stored {}, "nothing" },
        { "key absent", Stored { Stored::NoKey, {}, 0 }, "nothing" },
        // After a reading that found nothing, a value is found again.
        { "dark again", number(0), "dark" },
    };
    for (const Case &c : cases) {
        Row row(c.row);
        // The setup is checked on its own, so a registry that refuses the write is not mistaken
        // for a wrong reading.
        CHECK(store(HKEY_CURRENT_USER, PersonalizeKey, L"AppsUseLightTheme", c.stored));
        CHECK_EQ(name(win32::readAppsTheme()), std::string(c.expected));
    }
    CHECK(deleteValue(HKEY_CURRENT_USER, PersonalizeKey, L"AppsUseLightTheme"));
}

// Checks both the status and the text. Blanks at the ends are dropped, a text with nothing left
// counts as absent just like a missing value or key, and a value of another type is a failure
// rather than an absence. The value lies under HKEY_LOCAL_MACHINE, so the process needs the right
// to write there or store fails.
void machineId()
{
    struct Case
    {
        const char *row;
        Stored stored;
        const char *status;
        std::string value;
    };
    // In the row that is not ASCII, six wide characters become twelve bytes: U+043C, for example,
    // splits into the bits 10000 and 111100, which gives D0 BC.
    const Case cases[] = {
        { "GUID in braces", text(L"{8C1E2A55-93D4-4F0E-B5A1-0C2D3E4F5A6B}"), "found",
          "{8C1E2A55-93D4-4F0E-B5A1-0C2D3E4F5A6B}" },
        { "blanks around it", text(L" \t{1B2C3D4E-0000-4000-8000-000000000001}\r\n"), "found",
          "{1B2C3D4E-0000-4000-8000-000000000001}" },
        // Not a GUID: read as it is (the caller decides what it accepts), in UTF-8.
        { "not ASCII", text(L"\x043c\x0430\x0448\x0438\x043d\x0430"), "found",
          "\xd0\xbc\xd0\xb0\xd1\x88\xd0\xb8\xd0\xbd\xd0\xb0" },
        { "empty", text(L""), "absent", "" },
        { "blanks only", text(L"   "), "absent", "" },
        { "value absent", Stored {}, "absent", "" },
        { "key absent", Stored { Stored::NoKey, {}, 0 }, "absent", "" },
        { "a number instead of a text", number(7), "failed", "" },
    };
    for (const Case &c : cases) {
        Row row(c.row);
        CHECK(store(HKEY_LOCAL_MACHINE, SqmKey, L"MachineId", c.stored));
        const win32::Reading<std::string> r = win32::readMachineId();
        CHECK_EQ(name(r.status), std::string(c.status));
        // Compared for every status: a reading that is absent or failed must also leave the value
        // empty.
        CHECK_EQ(r.value, c.value);
    }
    CHECK(deleteValue(HKEY_LOCAL_MACHINE, SqmKey, L"MachineId"));
}

// Texts of every length around the buffer sizes, and expandable texts taken as written.
void readString()
{
    struct Case
    {
        const char *row;
        Stored stored;
        std::wstring expected;
    };
    // MAX_PATH is 260, so the path row stores 261 characters, one more than a path-sized buffer
    // holds. The long row takes 5001 * 2 = 10002 bytes with its terminator.
    const Case cases[] = {
        { "one character", text(L"x"), L"x" },
        { "long", text(std::wstring(5000, L'q')), std::wstring(5000, L'q') },
        { "longer than a path", text(std::wstring(MAX_PATH + 1, L'p')), std::wstring(MAX_PATH + 1, L'p') },
        { "expandable, not expanded", Stored { Stored::ExpandText, L"%SystemRoot%\\quorvi", 0 },
          L"%SystemRoot%\\quorvi" },
    };
    for (const Case &c : cases) {
        Row row(c.row);
        CHECK(store(HKEY_CURRENT_USER, ScratchKey, L"Value", c.stored));
        const win32::Reading<std::wstring> r = win32::readString(HKEY_CURRENT_USER, ScratchKey, L"Value");
        CHECK(r.found());
        // The length would show a terminating null taken into the text: L"x" has to come back with
        // size 1, not 2.
        CHECK_EQ(static_cast<long long>(r.value.size()), static_cast<long long>(c.expected.size()));
        CHECK(r.value == c.expected);
    }
    {
        // The text L"1" could be parsed as a number, but readDword must not convert it: nothing is
        // found, and wrongType tells this from a missing value.
        Row row("number asked, text stored");
        CHECK(store(HKEY_CURRENT_USER, ScratchKey, L"Value", text(L"1")));
        const win32::Reading<std::uint32_t> r = win32::readDword(HKEY_CURRENT_USER, ScratchKey, L"Value");
        CHECK(!r.found());
        CHECK(r.wrongType);
    }
    // Takes the scratch key along with its parent, so it has to stay behind the last read.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QuorviTests");
}

std::string eventName(win32::HostEvent event)
{
    switch (event) {
    case win32::HostEvent::WillSleep:
        return "willSleep";
    case win32::HostEvent::Wake:
        return "wake";
    case win32::HostEvent::DidBecomeActive:
        return "didBecomeActive";
    case win32::HostEvent::SessionLocked:
        return "sessionLocked";
    }
    return "?";
}

// Feeds each row's messages to a tracker and compares the events that come out, in order and
// number.
void hostEvents()
{
    struct Message
    {
        UINT message;
        WPARAM wParam;
    };
    const Message suspend { WM_POWERBROADCAST, PBT_APMSUSPEND };
    const Message resumeAuto { WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC };
    const Message resumeUser { WM_POWERBROADCAST, PBT_APMRESUMESUSPEND };
    const Message powerSource { WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE };
    const Message powerSetting { WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE };
    const Message lock { WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK };
    const Message unlock { WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK };
    const Message logon { WM_WTSSESSION_CHANGE, WTS_SESSION_LOGON };
    const Message activated { WM_ACTIVATEAPP, TRUE };
    const Message focus { WM_SETFOCUS, 0 };
    // A message that carries a resume's number but is no power broadcast.
    const Message notPower { WM_USER, PBT_APMRESUMEAUTOMATIC };

    struct Case
    {
        const char *row;
        std::vector<Message> messages;
        std::vector<std::string> events;
    };
    // Sleep and lock are followed separately, and each start or end is reported once. In "one
    // broadcast per window" the first suspend gives willSleep, the next two give nothing, the
    // first resume gives wake, and the other three resumes give nothing. A resume or an unlock
    // without its beginning gives nothing at all.
    const Case cases[] = {
        { "sleep and wake, both resume messages",
          { suspend, resumeAuto, resumeUser },
          { "willSleep", "wake" } },
        { "unattended wake", { suspend, resumeAuto }, { "willSleep", "wake" } },
        { "one broadcast per window",
          { suspend, suspend, suspend, resumeAuto, resumeAuto, resumeUser, resumeUser },
          { "willSleep", "wake" } },
        { "two nights",
          { suspend, resumeAuto, resumeUser, suspend, resumeAuto },
          { "willSleep", "wake", "willSleep", "wake" } },
        { "resume whose suspend was not seen", { resumeAuto, resumeUser }, {} },
        { "battery and power settings",
          { powerSource, powerSetting, suspend, powerSource, resumeAuto },
          { "willSleep", "wake" } },
        { "unlock after lock", { lock, unlock }, { "sessionLocked", "didBecomeActive" } },
        { "unlock without a lock", { unlock }, {} },
        { "one report per lock",
          { lock, unlock, unlock, lock, lock, unlock },
          { "sessionLocked", "didBecomeActive", "sessionLocked", "didBecomeActive" } },
        { "logon is no unlock", { lock, logon }, { "sessionLocked" } },
        { "window focus is no return", { activated, focus, lock, activated, focus }, { "sessionLocked" } },
        { "other messages with the same numbers",
          { notPower, { WM_USER, PBT_APMSUSPEND }, { WM_USER, WTS_SESSION_UNLOCK } },
          {} },
        { "sleep while locked",
          { lock, suspend, resumeAuto, resumeUser, unlock },
          { "sessionLocked", "willSleep", "wake", "didBecomeActive" } },
    };
    for (const Case &c : cases) {
        Row row(c.row);
        // A tracker remembers whether it saw a suspend or a lock, so each row needs a new one; a
        // lock left open by "logon is no unlock" would otherwise swallow the lock of the next row.
        win32::HostEventTracker tracker;
        std::vector<std::string> seen;
        for (const Message &m : c.messages) {
            if (const auto event = tracker.message(m.message, m.wParam)) {
                seen.push_back(eventName(*event));
            }
        }
        // Both lists are joined into one text each, such as "willSleep wake ", so one comparison
        // catches a missing, extra or misplaced event. Two empty texts mean that no event was
        // expected and none came.
        std::string got;
        std::string expected;
        for (const auto &e : seen) {
            got += e + " ";
        }
        for (const auto &e : c.events) {
            expected += e + " ";
        }
        CHECK_EQ(got, expected);
    }
}

void utf8RoundTrip()
{
    struct Case
    {
        const char *row;
        std::wstring wide;
        std::string utf8;
    };
    // The last row is a surrogate pair: D83D and DE00 together are 0x10000 + (0x3D << 10) + 0x200
    // = U+1F600, which takes four bytes in UTF-8. Converting the two units one by one could not
    // give that.
    const Case cases[] = {
        { "empty", L"", "" },
        { "ASCII", L"C:\\Users\\quorvi", "C:\\Users\\quorvi" },
        { "Cyrillic", L"\x041f\x0440\x0438\x0432\x0435\x0442",
          "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82" },
        { "beyond the BMP", L"\xd83d\xde00", "\xf0\x9f\x98\x80" },
    };
    for (const Case &c : cases) {
        Row row(c.row);
        CHECK_EQ(win32::toUtf8(c.wide), c.utf8);
        CHECK(win32::fromUtf8(c.utf8) == c.wide);
    }
}

} // namespace

int main()
{
    run("appsTheme", appsTheme);
    run("machineId", machineId);
    run("readString", readString);
    run("hostEvents", hostEvents);
    run("utf8RoundTrip", utf8RoundTrip);
    std::printf("%s: %d failure(s)\n", "tst_win32", failures());
    // The exit code is 1 for any number of failures; the count itself is only in the printed line.
    return failures() == 0 ? 0 : 1;
}
