#pragma once

// Which network the machine is on, without Qt: the Network List Manager's connected networks and
// their adapters, the adapters' types and routes (IP Helper), and for Wi-Fi the SSID and the
// access point from the WLAN service; and a notifier of the moments worth a fresh look. The Qt
// adapter in ../windows/network_watcher_windows.cpp turns them into platform::NetworkWatcher.
//
// A reading is a few calls into system services (the Network List Manager is a COM object that
// asks its service): callers make it away from the UI thread.

#include "platform/win32/win32.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvi::win32 {

// ---- raw readings ----

// A connected network as the Network List Manager tells it.
struct ListedNetwork
{
    std::wstring id; // the network's GUID, "{...}"
    std::wstring name; // what Windows shows ("Office", "Network 2", the SSID for most Wi-Fi)
    bool internet = false; // IPv4 or IPv6 connectivity to the internet
    std::vector<std::wstring> adapterIds; // the GUIDs of the adapters its connections run over
};

// An adapter as IP Helper tells it.
struct AdapterReading
{
    std::wstring id; // the adapter's GUID, "{...}"
    DWORD ifType = 0; // IF_TYPE_ETHERNET_CSMACD, IF_TYPE_IEEE80211, IF_TYPE_TUNNEL, ...
    bool gateway = false; // has a default gateway
    ULONG metric = 0; // the interface metric (lower wins)
    bool up = true; // operational; a network over adapters that are down is going away
};

// A WLAN interface's current association.
struct WlanReading
{
    std::wstring interfaceId; // the same GUID as the adapter's, "{...}"
    std::string ssid; // the SSID's bytes as sent by the access point (mostly UTF-8)
    std::array<std::uint8_t, 6> bssid {}; // the access point's hardware address; zero when not told
    // False while the interface is between states (roaming to another access point, joining,
    // leaving, off): nothing is associated to tell of.
    bool associated = true;
};

// Where the readings come from: the system's by default; tests give fabricated ones (Wine's
// Network List Manager lists its adapters' networks, and its WLAN service has no interfaces).
struct NetworkSources
{
    // The connected networks; nothing when the Network List Manager cannot be asked.
    std::function<std::optional<std::vector<ListedNetwork>>()> networks;
    std::function<std::vector<AdapterReading>()> adapters;
    // The associated WLAN interfaces; none when the WLAN service is off or absent.
    std::function<std::vector<WlanReading>()> wlan;
};
NetworkSources systemNetworkSources();

std::optional<std::vector<ListedNetwork>> readListedNetworks();
std::vector<AdapterReading> readAdapters();
std::vector<WlanReading> readWlan();

// ---- the primary network ----

struct PrimaryNetwork
{
    enum class Kind { Wired, WiFi, Other };
    Kind kind = Kind::Other;
    // Wi-Fi: the SSID. Otherwise (and Wi-Fi whose SSID the WLAN service does not tell): the
    // network's id.
    std::wstring key;
    // Wi-Fi: the SSID; otherwise the name Windows gives the network.
    std::wstring name;
    // Wi-Fi: the access point, "AA:BB:CC:DD:EE:FF"; empty when not told.
    std::wstring accessPoint;

    bool operator==(const PrimaryNetwork &) const = default;
};

struct NetworkState
{
    // Whether the Network List Manager answered.
    bool available = false;
    // None while offline (or while only tunnels are connected).
    std::optional<PrimaryNetwork> primary;
    // The primary network's Wi-Fi interface is between states (roaming, or the network coming or
    // going before the Network List Manager notices): `primary` lacks its SSID for now, and a
    // reading a moment later is the one to go by.
    bool settling = false;

    bool operator==(const NetworkState &) const = default;
};

// The primary network of these readings: of the connected networks, leaving out those that run
// over tunnels only (a VPN's adapter, ours among them: the network under it is the one to go by),
// the loopback, and those whose adapters are down (the network is going), the one with internet connectivity,
// then with a default gateway, then with the lowest interface metric; the lowest id among equals. Its kind is
// its best adapter's: Wi-Fi when a WLAN interface is that adapter (or its type says so), wired for Ethernet,
// other for the rest.
NetworkState primaryNetwork(const std::optional<std::vector<ListedNetwork>> &networks,
                            const std::vector<AdapterReading> &adapters,
                            const std::vector<WlanReading> &wlan);
// Reads the sources and picks the primary network.
NetworkState readNetworkState(const NetworkSources &sources = systemNetworkSources());

// "AA:BB:CC:DD:EE:FF"; empty for an all-zero address.
std::wstring hardwareAddressText(const std::array<std::uint8_t, 6> &address);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::wstring guidText(const GUID &guid);
// Whether two GUID texts name the same thing: case and braces aside.
bool sameGuid(const std::wstring &a, const std::wstring &b);

// ---- changes ----

// Calls `changed` when the machine's networking may have changed: an interface or an address came
// or went (IP Helper), a WLAN interface connected, disconnected or roamed to another access point.
// The call comes on a system thread, possibly several in a burst; the receiver reads again (a
// moment later: the Network List Manager names a new network some seconds after its address
// arrives). Destroying the notifier waits for a call in progress.
class NetworkChangeNotifier
{
public:
    explicit NetworkChangeNotifier(std::function<void()> changed);
    ~NetworkChangeNotifier();
    NetworkChangeNotifier(const NetworkChangeNotifier &) = delete;
    NetworkChangeNotifier &operator=(const NetworkChangeNotifier &) = delete;

    // What is watched: interface and address changes; WLAN events (no WLAN service: false).
    bool watchesInterfaces() const { return m_watchesInterfaces && m_watchesAddresses; }
    bool watchesWlan() const { return m_wlan != nullptr; }

private:
    std::function<void()> m_changed;
    HANDLE m_interfaces = nullptr;
    HANDLE m_addresses = nullptr;
    bool m_watchesInterfaces = false;
    bool m_watchesAddresses = false;
    HANDLE m_wlan = nullptr;
};

} // namespace quorvi::win32
