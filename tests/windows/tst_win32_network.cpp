// Which network the machine is on (network_identity.cpp), under Wine: the system's own readings as
// far as Wine gives them (its Network List Manager lists a network per adapter; its WLAN service
// has no interfaces), and the choice of the primary network and its identity from fabricated
// readings of every kind Windows gives.
#include "check.h"
#include "platform/win32/network_identity.h"

#include <ipifcons.h>
#include <string>
#include <vector>

using namespace quorvi;
using namespace quorvi::wintest;
using win32::AdapterReading;
using win32::ListedNetwork;
using win32::NetworkState;
using win32::PrimaryNetwork;
using win32::WlanReading;

namespace {

// Puts a whole state into one line, so that a row can expect it as a single literal. "unavailable"
// means the network list could not be read, "none" that it was read but offers no primary network.
std::string describe(const NetworkState &state)
{
    if (!state.available) {
        return "unavailable";
    }
    if (!state.primary) {
        return "none";
    }
    const PrimaryNetwork &p = *state.primary;
    const char *kind = p.kind == PrimaryNetwork::Kind::WiFi ? "wifi"
        : p.kind == PrimaryNetwork::Kind::Wired             ? "wired"
                                                            : "other";
    // The labels stay even when a field is empty, hence the expected texts that end in "ap=". The
    // word "settling" appears only when the flag is set, so a row without it also checks that the
    // state is settled.
    return std::string(kind) + " key=" + win32::toUtf8(p.key) + " name=" + win32::toUtf8(p.name)
        + " ap=" + win32::toUtf8(p.accessPoint) + (state.settling ? " settling" : "");
}

// Adapter ids as the three sources write them: IP Helper's AdapterName and the WLAN service's
// GUID in upper case, the Network List Manager's through StringFromGUID2 (upper case too on
// Windows, but nothing promises it): the lower-case and brace-less forms must match as well.
const std::wstring ethernetId = L"{1B2C3D4E-0000-4000-8000-00000000E001}";
const std::wstring wifiId = L"{1B2C3D4E-0000-4000-8000-00000000F002}";
const std::wstring tunnelId = L"{1B2C3D4E-0000-4000-8000-00000000A003}";
const std::wstring phoneId = L"{1B2C3D4E-0000-4000-8000-00000000B004}";

// Ids of networks, not of adapters: a network names its adapters separately. Their order matters
// to the row of equals, where officeId has to sort before cafeId.
const std::wstring officeId = L"{AAAA0001-0000-4000-8000-000000000001}";
const std::wstring cafeId = L"{AAAA0002-0000-4000-8000-000000000002}";
const std::wstring vpnId = L"{AAAA0003-0000-4000-8000-000000000003}";
const std::wstring phoneNetId = L"{AAAA0004-0000-4000-8000-000000000004}";

// The flag says whether the network has internet connectivity, which is the first thing the choice
// goes by. The adapters may be several or none.
ListedNetwork listed(std::wstring id, std::wstring name, bool internet, std::vector<std::wstring> adapters)
{
    return { std::move(id), std::move(name), internet, std::move(adapters) };
}

// Works on its own copy, so the id constants stay in upper case. In a GUID only the digits A to F
// change.
std::wstring lower(std::wstring text)
{
    for (wchar_t &c : text) {
        c = wchar_t(towlower(c));
    }
    return text;
}

// After the id and the interface type come whether the adapter has a default gateway and its route
// metric, where lower is better. A fifth field, left out here, is false for an adapter that is
// down. The metrics rank Ethernet (25) before Wi-Fi (35).
const AdapterReading ethernet { ethernetId, IF_TYPE_ETHERNET_CSMACD, true, 25 };
const AdapterReading wifi { wifiId, IF_TYPE_IEEE80211, true, 35 };
// With metric 5 this is the best route of all the shared adapters, so a row in which it loses
// shows that it was passed over for its type.
const AdapterReading tunnel { tunnelId, IF_TYPE_PROP_VIRTUAL, true, 5 };
// IF_TYPE_WWANPP of the Windows SDK's ipifcons.h (mobile broadband), which MinGW-w64's lacks.
constexpr DWORD mobileBroadband = 243;
const AdapterReading phone { phoneId, mobileBroadband, true, 45 };

// Belongs to the wifi adapter through the shared id, and its bytes read 0A:1B:C2:D3:E4:FF as text.
// A fourth field, left out here, is false while the interface is between states.
const WlanReading cafeAp { wifiId, "Cafe Central", { 0x0a, 0x1b, 0xc2, 0xd3, 0xe4, 0xff } };

struct Case
{
    const char *name;
    // No value stands for a manager that does not answer, an empty list for a machine that is
    // offline. The first two rows expect different results for them.
    std::optional<std::vector<ListedNetwork>> networks;
    std::vector<AdapterReading> adapters;
    // An entry counts only if its id is that of the primary network's adapter. Its SSID may be
    // empty, and then the network's own id and name are used.
    std::vector<WlanReading> wlan;
    const char *expected;
};

// Pins down the order of the choice. Tunnels, the loopback and adapters that are down are out
// first; then internet connectivity decides, then a default gateway, then the lower metric, and
// last the lowest network id. A Wi-Fi network with a known SSID takes it as key and name, any
// other network keeps its listed id and name.
void primaryChoice()
{
    // In each row on precedence the loser is better in what ranks lower. In "internet connectivity
    // before a gateway and a lower metric" Office has a gateway and metric 1 but no internet, and
    // loses to the Wi-Fi network with no gateway and metric 90. Among equals both have metric 10,
    // and Office wins through AAAA0001 although it is listed second. For a network with two
    // adapters the same ranking picks one: Wi-Fi at 35 beats Ethernet at 50, so the kind is wifi.
    const std::vector<Case> cases = {
        { "no network list manager", std::nullopt, { ethernet }, {}, "unavailable" },
        { "offline", std::vector<ListedNetwork> {}, { ethernet }, { cafeAp }, "none" },
        { "wired",
          std::vector { listed(officeId, L"Office", true, { lower(ethernetId) }) },
          { ethernet },
          {},
          "wired key={AAAA0001-0000-4000-8000-000000000001} name=Office ap=" },
        { "wi-fi: SSID and access point from the adapter's association, ids without braces",
          std::vector {
              listed(cafeId, L"Cafe Central 2", true, { L"1b2c3d4e-0000-4000-8000-00000000f002" }) },
          { wifi },
          { cafeAp },
          "wifi key=Cafe Central name=Cafe Central ap=0A:1B:C2:D3:E4:FF" },
        { "a UTF-8 SSID",
          std::vector { listed(cafeId, L"Caf", true, { wifiId }) },
          { wifi },
          { { wifiId, "Caf\xc3\xa9 \xe2\x98\x95", { 1, 2, 3, 4, 5, 6 } } },
          "wifi key=Caf\xc3\xa9 \xe2\x98\x95 name=Caf\xc3\xa9 \xe2\x98\x95 ap=01:02:03:04:05:06" },
        { "a hidden SSID and no access point told: the network's id",
          std::vector { listed(cafeId, L"Hidden", true, { wifiId }) },
          { wifi },
          { { wifiId, "", {} } },
          "wifi key={AAAA0002-0000-4000-8000-000000000002} name=Hidden ap=" },
        { "roaming: the interface between access points",
          std::vector { listed(cafeId, L"Cafe Central", true, { wifiId }) },
          { wifi },
          { { wifiId, "", {}, false } },
          "wifi key={AAAA0002-0000-4000-8000-000000000002} name=Cafe Central ap= settling" },
        { "another adapter's WLAN interface between states",
          std::vector { listed(cafeId, L"Cafe Central", true, { wifiId }),
                        listed(officeId, L"Office", true, { ethernetId }) },
          { { wifiId, IF_TYPE_IEEE80211, true, 50 }, ethernet },
          { { wifiId, "", {}, false } },
          "wired key={AAAA0001-0000-4000-8000-000000000001} name=Office ap=" },
        { "a wireless adapter the WLAN service does not tell of",
          std::vector { listed(cafeId, L"Cafe Central", true, { wifiId }) },
          { wifi },
          {},
          "wifi key={AAAA0002-0000-4000-8000-000000000002} name=Cafe Central ap=" },
        { "the Wi-Fi association of another adapter than the primary network's",
          std::vector { listed(cafeId, L"Cafe Central", false, { wifiId }),
                        listed(officeId, L"Office", true, { ethernetId }) },
          { wifi, ethernet },
          { cafeAp },
          "wired key={AAAA0001-0000-4000-8000-000000000001} name=Office ap=" },
        { "internet connectivity before a gateway and a lower metric",
          std::vector { listed(officeId, L"Office", false, { ethernetId }),
                        listed(cafeId, L"Cafe Central", true, { wifiId }) },
          { { ethernetId, IF_TYPE_ETHERNET_CSMACD, true, 1 }, { wifiId, IF_TYPE_IEEE80211, false, 90 } },
          { cafeAp },
          "wifi key=Cafe Central name=Cafe Central ap=0A:1B:C2:D3:E4:FF" },
        { "a default gateway before a lower metric",
          std::vector { listed(officeId, L"Office", true, { ethernetId }),
                        listed(cafeId, L"Cafe Central", true, { wifiId }) },
          { { ethernetId, IF_TYPE_ETHERNET_CSMACD, false, 1 }, wifi },
          { cafeAp },
          "wifi key=Cafe Central name=Cafe Central ap=0A:1B:C2:D3:E4:FF" },
        { "the lower metric, listed last",
          std::vector { listed(phoneNetId, L"Phone", true, { phoneId }),
                        listed(cafeId, L"Cafe", true, { wifiId }),
                        listed(officeId, L"Office", true, { ethernetId }) },
          { phone, wifi, ethernet },
          { cafeAp },
          "wired key={AAAA0001-0000-4000-8000-000000000001} name=Office ap=" },
        { "equals: the lowest id, whatever the order",
          std::vector { listed(cafeId, L"Second", true, { wifiId }),
                        listed(officeId, L"First", true, { ethernetId }) },
          { { ethernetId, IF_TYPE_ETHERNET_CSMACD, true, 10 },
            { wifiId, IF_TYPE_ETHERNET_CSMACD, true, 10 } },
          {},
          "wired key={AAAA0001-0000-4000-8000-000000000001} name=First ap=" },
        { "a tunnel is passed over however good its route",
          std::vector { listed(vpnId, L"Quorvi", true, { tunnelId }),
                        listed(cafeId, L"Cafe", false, { wifiId }) },
          { tunnel, wifi },
          { cafeAp },
          "wifi key=Cafe Central name=Cafe Central ap=0A:1B:C2:D3:E4:FF" },
        { "only a tunnel",
          std::vector { listed(vpnId, L"Quorvi", true, { tunnelId }) },
          { tunnel },
          {},
          "none" },
        { "a network whose adapter went down is going",
          std::vector { listed(officeId, L"Office", true, { ethernetId }),
                        listed(cafeId, L"Cafe Central", false, { wifiId }) },
          { { ethernetId, IF_TYPE_ETHERNET_CSMACD, true, 25, false }, wifi },
          { cafeAp },
          "wifi key=Cafe Central name=Cafe Central ap=0A:1B:C2:D3:E4:FF" },
        { "the only network going",
          std::vector { listed(officeId, L"Office", true, { ethernetId }) },
          { { ethernetId, IF_TYPE_ETHERNET_CSMACD, true, 25, false } },
          {},
          "none" },
        { "the loopback is no network",
          std::vector { listed(L"{AAAA0005-0000-4000-8000-000000000005}", L"", true,
                               { L"{00000001-0000-0000-0000-000000000001}" }),
                        listed(officeId, L"Office", false, { ethernetId }) },
          { { L"{00000001-0000-0000-0000-000000000001}", IF_TYPE_SOFTWARE_LOOPBACK, false, 0 }, ethernet },
          {},
          "wired key={AAAA0001-0000-4000-8000-000000000001} name=Office ap=" },
        { "a network over a tunnel and an adapter: the adapter's kind",
          std::vector { listed(officeId, L"Office", true, { tunnelId, ethernetId }) },
          { tunnel, ethernet },
          {},
          "wired key={AAAA0001-0000-4000-8000-000000000001} name=Office ap=" },
        { "the better of a network's two adapters gives the kind",
          std::vector { listed(officeId, L"Office", true, { ethernetId, wifiId }) },
          { { ethernetId, IF_TYPE_ETHERNET_CSMACD, true, 50 }, wifi },
          { cafeAp },
          "wifi key=Cafe Central name=Cafe Central ap=0A:1B:C2:D3:E4:FF" },
        { "mobile broadband",
          std::vector { listed(phoneNetId, L"Carrier", true, { phoneId }) },
          { phone },
          {},
          "other key={AAAA0004-0000-4000-8000-000000000004} name=Carrier ap=" },
        { "an adapter IP Helper does not list (yet)",
          std::vector { listed(officeId, L"Office", true, { ethernetId }) },
          {},
          {},
          "other key={AAAA0001-0000-4000-8000-000000000001} name=Office ap=" },
        { "a network without connections",
          std::vector { listed(officeId, L"Office", true, {}) },
          { ethernet },
          {},
          "other key={AAAA0001-0000-4000-8000-000000000001} name=Office ap=" },
    };
    for (const Case &c : cases) {
        Row row(c.name);
        // Through the sources, as the watcher reads: the WLAN service's answer counts only for the
        // primary network's adapter.
        const win32::NetworkSources sources { [&] { return c.networks; }, [&] { return c.adapters; },
                                              [&] { return c.wlan; } };
        // The sources refer to the row's own lists by reference, so the state has to be read
        // within this pass of the loop.
        CHECK_EQ(describe(win32::readNetworkState(sources)), std::string(c.expected));
    }
}

// Covers the text forms that the keys and the matching of adapters rest on: hardware addresses,
// GUIDs, and the comparison of GUIDs written in different ways.
void addressTexts()
{
    struct Address
    {
        std::array<std::uint8_t, 6> bytes;
        const char *text;
    };
    // Six zero bytes stand for no address and give an empty text, but a single byte other than
    // zero is enough for a full one. Each byte takes two upper-case digits, so 0x09 becomes "09"
    // and 0x0a "0A".
    const std::vector<Address> addresses = {
        { { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }, "" },
        { { 0x00, 0x00, 0x00, 0x00, 0x00, 0x01 }, "00:00:00:00:00:01" },
        { { 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff }, "AA:BB:CC:DD:EE:FF" },
        { { 0x09, 0x10, 0x7f, 0x80, 0xa0, 0x0a }, "09:10:7F:80:A0:0A" },
    };
    for (const Address &a : addresses) {
        Row row(a.text);
        CHECK_EQ(win32::toUtf8(win32::hardwareAddressText(a.bytes)), std::string(a.text));
    }
    // The fields have leading zeros or distinct bytes, so a lost zero or a wrong order would show:
    // 0x0a0b has to read 0A0B, and the eight last bytes split into two (8001) and six
    // (0203040506EF).
    const GUID guid = { 0x1b2c3d4e, 0x0a0b, 0x4c0d, { 0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xef } };
    CHECK_EQ(win32::toUtf8(win32::guidText(guid)), std::string("{1B2C3D4E-0A0B-4C0D-8001-0203040506EF}"));
    // Neither the braces nor the case of the digits may matter, since the sources need not write
    // an adapter's id alike.
    CHECK(
        win32::sameGuid(L"{1B2C3D4E-0A0B-4C0D-8001-0203040506EF}", L"1b2c3d4e-0a0b-4c0d-8001-0203040506ef"));
    // Only the last digit differs, F against 0, so a comparison that stops early would fail here.
    CHECK(!win32::sameGuid(L"{1B2C3D4E-0A0B-4C0D-8001-0203040506EF}",
                           L"{1B2C3D4E-0A0B-4C0D-8001-0203040506E0}"));
    // Without its braces the second text is as empty as the first, yet they must not match: an
    // adapter without an id would otherwise be taken for another one without an id.
    CHECK(!win32::sameGuid(L"", L"{}"));
}

// The system's own readings, as far as Wine has them. Wine's Network List Manager lists a network
// per adapter (the loopback and adapters that are down among them, each named by its adapter's
// GUID, without a name, each with every adapter's connection), and its WLAN service has no
// interface. What holds anyway: the manager answers, the GUIDs of IP Helper's adapters are those of
// the manager's connections, and the primary network is a listed one, one with internet
// connectivity when there is one (not a Wi-Fi network: no access point).
void systemReadings()
{
    // The three readings are kept because the same values are used twice: checked one by one, and
    // later given to primaryNetwork to repeat the choice.
    const auto networks = win32::readListedNetworks();
    const auto adapters = win32::readAdapters();
    const auto wlan = win32::readWlan();
    CHECK(networks.has_value());
    // Stands in as an empty list if the manager gave no answer, so the loops below can still run
    // after the failed check. The optional itself is kept for primaryNetwork, which has to see the
    // difference.
    const std::vector<ListedNetwork> listedNetworks = networks.value_or(std::vector<ListedNetwork> {});
    std::printf("  %d connected network(s), %d adapter(s), %d WLAN interface(s)\n",
                int(listedNetworks.size()), int(adapters.size()), int(wlan.size()));
    bool internet = false;
    for (const ListedNetwork &network : listedNetworks) {
        std::printf("  network %s \"%s\" internet=%d adapters=%d\n", win32::toUtf8(network.id).c_str(),
                    win32::toUtf8(network.name).c_str(), int(network.internet),
                    int(network.adapterIds.size()));
        // A GUID in braces has 32 digits, 4 hyphens and 2 braces, 38 characters in all.
        CHECK_EQ(network.id.size(), std::size_t(38));
        internet = internet || network.internet;
    }
    for (const AdapterReading &adapter : adapters) {
        Row row(win32::toUtf8(adapter.id));
        // One connection of any network is enough. The ids are compared with sameGuid, since the
        // two sources may differ in case.
        bool named = false;
        for (const ListedNetwork &network : listedNetworks) {
            for (const std::wstring &id : network.adapterIds) {
                named = named || win32::sameGuid(adapter.id, id);
            }
        }
        CHECK(named);
    }
    const NetworkState state = win32::readNetworkState();
    std::printf("  primary: %s\n", describe(state).c_str());
    CHECK(state.available);
    // readNetworkState reads the system again by itself, so this also relies on the network
    // staying as it was since the readings above.
    CHECK_EQ(describe(state), describe(win32::primaryNetwork(networks, adapters, wlan)));
    // Says that internet connectivity on some network implies a primary one. Without any, both
    // outcomes are accepted.
    CHECK(!internet || state.primary.has_value());
    if (state.primary) {
        bool listedKey = false;
        for (const ListedNetwork &network : listedNetworks) {
            // The key can be compared with the listed id because no Wi-Fi association replaces it
            // here. The second condition demands internet of the chosen network if some network
            // has it; if none has, it holds for each of them.
            listedKey = listedKey || (network.id == state.primary->key && network.internet == internet);
        }
        CHECK(listedKey);
        CHECK(state.primary->kind != PrimaryNetwork::Kind::WiFi);
        CHECK(state.primary->accessPoint.empty());
    }

    // The notifier registers and goes again without a call in between (nothing changes here).
    int calls = 0;
    {
        // The inner block ends the notifier's life before the count is checked, so a call made
        // while it unregisters would be counted too. The counter is declared outside because the
        // callback refers to it.
        win32::NetworkChangeNotifier notifier([&] { ++calls; });
        std::printf("  notifier: interfaces %d, WLAN %d\n", int(notifier.watchesInterfaces()),
                    int(notifier.watchesWlan()));
    }
    CHECK_EQ(calls, 0);
}

} // namespace

int main()
{
    run("primaryChoice", primaryChoice);
    run("addressTexts", addressTexts);
    run("systemReadings", systemReadings);
    std::printf("%s: %d failure(s)\n", "tst_win32_network", failures());
    // As the result for the caller any failure gives 1, however many there were; the number is in
    // the line printed before.
    return failures() == 0 ? 0 : 1;
}
