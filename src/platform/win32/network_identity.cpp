// winsock2.h first: before windows.h (win32.h), which may otherwise bring the older winsock.h, and
// before iphlpapi.h, whose adapter types need it.
// clang-format off
#include <winsock2.h>
#include <ws2ipdef.h>
// clang-format on

#include "platform/win32/network_identity.h"

#include <algorithm>
#include <cwctype>
#include <iphlpapi.h>
#include <l2cmn.h>
#include <netioapi.h>
#include <netlistmgr.h>
#include <objbase.h>
#include <oleauto.h>
#include <wlanapi.h>

namespace quorvi::win32 {

namespace {

// The WLAN service's media-specific notifications (wlanapi.h of the Windows SDK); MinGW-w64's
// header has the ACM ones only. The values are the SDK's.
enum WlanNotificationMsm : DWORD {
    wlan_notification_msm_connected = 4,
    wlan_notification_msm_roaming_end = 6,
    wlan_notification_msm_disconnected = 10,
};

// An interface pointer released when it goes.
template <typename T> class Com
{
public:
    Com() = default;
    ~Com()
    {
        if (m_p) {
            m_p->Release();
        }
    }
    // A copy would release the same reference twice.
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;
    T *operator->() const { return m_p; }
    // For calls that fill in an interface pointer. It does not release what is already held, so
    // use it once on an empty holder; the enumeration loops declare a fresh one per pass.
    T **out() { return &m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T *m_p = nullptr;
};

// COM on this thread for the length of a reading: joins the thread's apartment when it has one.
class ComScope
{
public:
    ComScope()
        : m_result(CoInitializeEx(nullptr, COINIT_MULTITHREADED))
    {
    }
    ~ComScope()
    {
        // Only a successful CoInitializeEx, S_FALSE included, may be balanced here. After
        // RPC_E_CHANGED_MODE nothing was added, and CoUninitialize would take away the apartment
        // of whoever set it up.
        if (SUCCEEDED(m_result)) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope &) = delete;
    ComScope &operator=(const ComScope &) = delete;
    // RPC_E_CHANGED_MODE: the thread is in a single-threaded apartment already, which serves too.
    bool ready() const { return SUCCEEDED(m_result) || m_result == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_result;
};

// The form in which GUID texts are compared and ordered: "{ab-1}" becomes "AB-1".
std::wstring normalGuid(const std::wstring &text)
{
    std::wstring bare;
    for (wchar_t c : text) {
        if (c != L'{' && c != L'}') {
            bare += wchar_t(std::towupper(c));
        }
    }
    return bare;
}

// Adapters that are no network the machine joins: a tunnel over another network (a VPN's adapter:
// Wintun and most others are "proprietary virtual"), a dial-up link's PPP, the loopback (which
// Wine's Network List Manager lists as a network).
bool isTunnelOrLoopback(DWORD ifType)
{
    return ifType == IF_TYPE_TUNNEL || ifType == IF_TYPE_PROP_VIRTUAL || ifType == IF_TYPE_PPP
        || ifType == IF_TYPE_SOFTWARE_LOOPBACK;
}

// Points into the vectors given to primaryNetwork(), so it must not outlive that call. The id is
// kept apart from the reading because a network can name an adapter that has none.
struct Candidate
{
    const ListedNetwork *network = nullptr;
    const AdapterReading *adapter = nullptr; // its best adapter; null when none is known
    std::wstring adapterId;
};

// The order of preference between two adapters of the same or of different networks.
bool betterAdapter(const AdapterReading *a, const AdapterReading *b)
{
    // A missing reading loses to a present one. A gateway outranks the metric: metric 50 with a
    // gateway beats metric 10 without. Equal adapters give false in both directions, which is how
    // primaryNetwork() recognises a tie.
    if (!a || !b) {
        return a && !b;
    }
    if (a->gateway != b->gateway) {
        return a->gateway;
    }
    return a->metric < b->metric;
}

} // namespace

std::wstring hardwareAddressText(const std::array<std::uint8_t, 6> &address)
{
    if (std::all_of(address.begin(), address.end(), [](std::uint8_t b) { return b == 0; })) {
        return {};
    }
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring text;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (i > 0) {
            text += L':';
        }
        // High half first: 0x3C gives "3C".
        text += digits[address[i] >> 4];
        text += digits[address[i] & 0xF];
    }
    return text;
}

std::wstring guidText(const GUID &guid)
{
    // The text takes 38 characters and a terminator, so the call returns 39 and the terminator is
    // cut off. A failure returns 0 and gives an empty string.
    wchar_t text[40] = {};
    const int length = StringFromGUID2(guid, text, 40);
    return length > 1 ? std::wstring(text, std::size_t(length - 1)) : std::wstring();
}

bool sameGuid(const std::wstring &a, const std::wstring &b)
{
    // Two empty ids do not match, so a network without a known adapter is never paired with a WLAN
    // reading that lacks an id.
    const std::wstring left = normalGuid(a);
    return !left.empty() && left == normalGuid(b);
}

NetworkState primaryNetwork(const std::optional<std::vector<ListedNetwork>> &networks,
                            const std::vector<AdapterReading> &adapters, const std::vector<WlanReading> &wlan)
{
    NetworkState state;
    // `available` stays false here, which tells "could not ask" from "offline", where it is true
    // and `primary` is empty.
    if (!networks) {
        return state;
    }
    state.available = true;

    // One pass: each network first settles on its best usable adapter, then is measured against
    // the best network so far.
    std::optional<Candidate> best;
    for (const ListedNetwork &network : *networks) {
        Candidate candidate { &network, nullptr, {} };
        // Stays true only when the network names adapters and all of them are ruled out below. A
        // network that names none starts with false and remains a candidate.
        bool nothingOfItsOwn = !network.adapterIds.empty();
        for (const std::wstring &id : network.adapterIds) {
            const auto found = std::find_if(adapters.begin(), adapters.end(),
                                            [&](const AdapterReading &a) { return sameGuid(a.id, id); });
            const AdapterReading *adapter = found == adapters.end() ? nullptr : &*found;
            // An adapter IP Helper does not list (yet) counts as a network's own.
            if (adapter && (isTunnelOrLoopback(adapter->ifType) || !adapter->up)) {
                // Only this adapter is passed over: a network with a tunnel and a working Ethernet
                // adapter is still kept, on the Ethernet one.
                continue;
            }
            nothingOfItsOwn = false;
            // The empty id lets the first usable adapter in, even without a reading. Later ones
            // must be strictly better, so the first listed wins a tie, and one with a reading
            // replaces one without.
            if (candidate.adapterId.empty() || betterAdapter(adapter, candidate.adapter)) {
                candidate.adapter = adapter;
                candidate.adapterId = id;
            }
        }
        if (nothingOfItsOwn) {
            continue;
        }
        if (!best) {
            best = candidate;
            continue;
        }
        const ListedNetwork &current = *best->network;
        bool better;
        // Internet connectivity comes before the adapters: a network with it at metric 50 beats
        // one without it at metric 5.
        if (network.internet != current.internet) {
            better = network.internet;
        } else if (betterAdapter(candidate.adapter, best->adapter)) {
            // The comparison is asked both ways round, because a single false could mean either
            // worse or equal.
            better = true;
        } else if (betterAdapter(best->adapter, candidate.adapter)) {
            better = false;
        } else {
            // A fixed order among equals keeps the answer from changing with the order in which
            // the networks are listed.
            better = normalGuid(network.id) < normalGuid(current.id);
        }
        if (better) {
            best = candidate;
        }
    }
    if (!best) {
        return state;
    }

    PrimaryNetwork primary;
    // The listed id and name are the defaults; only a known SSID replaces them below.
    primary.key = best->network->id;
    primary.name = best->network->name;
    // Looks only at the chosen adapter: a Wi-Fi association on another adapter does not affect a
    // wired primary network.
    const auto association = std::find_if(wlan.begin(), wlan.end(), [&](const WlanReading &reading) {
        return sameGuid(reading.interfaceId, best->adapterId);
    });
    // Tested before the SSID is used, since this reading has none. The listed id and name stand
    // in, and `settling` tells the caller to read again.
    if (association != wlan.end() && !association->associated) {
        primary.kind = PrimaryNetwork::Kind::WiFi;
        state.settling = true;
    } else if (association != wlan.end()) {
        primary.kind = PrimaryNetwork::Kind::WiFi;
        // Without an SSID the listed id stays the key, but the access point is still filled in.
        if (!association->ssid.empty()) {
            primary.key = fromUtf8(association->ssid);
            primary.name = primary.key;
        }
        primary.accessPoint = hardwareAddressText(association->bssid);
    } else if (best->adapter && best->adapter->ifType == IF_TYPE_IEEE80211) {
        primary.kind = PrimaryNetwork::Kind::WiFi; // the WLAN service does not say which
    } else if (best->adapter && best->adapter->ifType == IF_TYPE_ETHERNET_CSMACD) {
        primary.kind = PrimaryNetwork::Kind::Wired;
    }
    state.primary = std::move(primary);
    return state;
}

std::optional<std::vector<ListedNetwork>> readListedNetworks()
{
    // Must stay the first local: locals are destroyed in reverse order, so the interface pointers
    // below are released before COM is closed on this thread.
    ComScope com;
    if (!com.ready()) {
        return std::nullopt;
    }
    Com<INetworkListManager> manager;
    if (FAILED(CoCreateInstance(CLSID_NetworkListManager, nullptr, CLSCTX_ALL, IID_INetworkListManager,
                                reinterpret_cast<void **>(manager.out())))) {
        return std::nullopt;
    }
    Com<IEnumNetworks> list;
    if (FAILED(manager->GetNetworks(NLM_ENUM_NETWORK_CONNECTED, list.out())) || !list) {
        return std::nullopt;
    }
    std::vector<ListedNetwork> networks;
    for (;;) {
        Com<INetwork> network;
        ULONG fetched = 0;
        // The end of the list arrives as S_FALSE with nothing fetched; an error ends the loop the
        // same way, and the networks gathered so far are returned.
        if (list->Next(1, network.out(), &fetched) != S_OK || fetched != 1 || !network) {
            break;
        }
        ListedNetwork listed;
        GUID id {};
        // The id serves as key and tie-breaker, so a network without one is left out.
        if (FAILED(network->GetNetworkId(&id))) {
            continue;
        }
        listed.id = guidText(id);
        BSTR name = nullptr;
        if (SUCCEEDED(network->GetName(&name)) && name) {
            listed.name.assign(name, SysStringLen(name));
        }
        // Outside the condition on purpose: a null BSTR is accepted, so this covers the failed
        // call too.
        SysFreeString(name);
        NLM_CONNECTIVITY connectivity = NLM_CONNECTIVITY_DISCONNECTED;
        // On failure `internet` stays false, and the network ranks behind those known to have it.
        if (SUCCEEDED(network->GetConnectivity(&connectivity))) {
            listed.internet
                = (connectivity & (NLM_CONNECTIVITY_IPV4_INTERNET | NLM_CONNECTIVITY_IPV6_INTERNET)) != 0;
        }
        Com<IEnumNetworkConnections> connections;
        // If the connections cannot be listed, `adapterIds` stays empty and primaryNetwork() still
        // considers the network.
        if (SUCCEEDED(network->GetNetworkConnections(connections.out())) && connections) {
            for (;;) {
                Com<INetworkConnection> connection;
                ULONG got = 0;
                if (connections->Next(1, connection.out(), &got) != S_OK || got != 1 || !connection) {
                    break;
                }
                GUID adapter {};
                if (SUCCEEDED(connection->GetAdapterId(&adapter))) {
                    listed.adapterIds.push_back(guidText(adapter));
                }
            }
        }
        networks.push_back(std::move(listed));
    }
    return networks;
}

std::vector<AdapterReading> readAdapters()
{
    // Gateways are left out unless asked for, and without them `gateway` would be false for every
    // adapter. The skip flags drop parts that are not read below.
    const ULONG flags = GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST
        | GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_SKIP_FRIENDLY_NAME;
    std::vector<unsigned char> buffer(16 * 1024);
    ULONG size = ULONG(buffer.size());
    // Lets the loop start. A call that finds the buffer too small writes the needed size to
    // `size`, and the next pass grows to it: from 16384 to 20000 bytes, say.
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list may grow between the calls: a few tries.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        result = GetAdaptersAddresses(AF_UNSPEC, flags, nullptr,
                                      reinterpret_cast<IP_ADAPTER_ADDRESSES *>(buffer.data()), &size);
    }
    std::vector<AdapterReading> adapters;
    // An empty list is no dead end: primaryNetwork() then treats the adapters as unknown and still
    // picks by connectivity and id.
    if (result != NO_ERROR) {
        return adapters;
    }
    // The records are chained inside `buffer` and their strings lie there too, so what is needed
    // is copied out before it goes.
    for (auto *a = reinterpret_cast<const IP_ADAPTER_ADDRESSES *>(buffer.data()); a; a = a->Next) {
        if (!a->AdapterName) {
            continue;
        }
        AdapterReading adapter;
        adapter.up = a->OperStatus == IfOperStatusUp;
        adapter.id = fromUtf8(a->AdapterName);
        adapter.ifType = a->IfType;
        adapter.gateway = a->FirstGatewayAddress != nullptr;
        // The IPv6 metric counts only when IPv4 is off on the adapter.
        adapter.metric = a->Ipv4Enabled ? a->Ipv4Metric : a->Ipv6Metric;
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

std::vector<WlanReading> readWlan()
{
    std::vector<WlanReading> readings;
    DWORD version = 0;
    HANDLE client = nullptr;
    if (WlanOpenHandle(2, nullptr, &version, &client) != ERROR_SUCCESS) {
        return readings; // no WLAN service (a machine without Wi-Fi, a server)
    }
    WLAN_INTERFACE_INFO_LIST *interfaces = nullptr;
    if (WlanEnumInterfaces(client, nullptr, &interfaces) == ERROR_SUCCESS && interfaces) {
        for (DWORD i = 0; i < interfaces->dwNumberOfItems; ++i) {
            const WLAN_INTERFACE_INFO &info = interfaces->InterfaceInfo[i];
            // Reported as not associated rather than left out, because primaryNetwork() derives
            // `settling` from such an entry.
            if (info.isState != wlan_interface_state_connected) {
                WlanReading reading;
                reading.interfaceId = guidText(info.InterfaceGuid);
                reading.associated = false;
                readings.push_back(std::move(reading));
                continue;
            }
            DWORD size = 0;
            void *data = nullptr;
            // When the query fails the interface gets no entry, and primaryNetwork() falls back to
            // the adapter's type.
            if (WlanQueryInterface(client, &info.InterfaceGuid, wlan_intf_opcode_current_connection, nullptr,
                                   &size, &data, nullptr)
                    != ERROR_SUCCESS
                || !data) {
                continue;
            }
            // The size is checked before the cast, so a shorter answer is not read past its end.
            if (size >= sizeof(WLAN_CONNECTION_ATTRIBUTES)) {
                const auto *attributes = static_cast<const WLAN_CONNECTION_ATTRIBUTES *>(data);
                const DOT11_SSID &ssid = attributes->wlanAssociationAttributes.dot11Ssid;
                WlanReading reading;
                reading.interfaceId = guidText(info.InterfaceGuid);
                // An SSID is counted bytes without a terminator and may contain zeros, hence the
                // explicit length, capped at the array's 32 bytes.
                reading.ssid.assign(reinterpret_cast<const char *>(ssid.ucSSID),
                                    std::min<ULONG>(ssid.uSSIDLength, DOT11_SSID_MAX_LENGTH));
                std::copy_n(attributes->wlanAssociationAttributes.dot11Bssid, 6, reading.bssid.begin());
                readings.push_back(std::move(reading));
            }
            // Memory handed out by the WLAN service has to go back through its own function.
            WlanFreeMemory(data);
        }
    }
    if (interfaces) {
        WlanFreeMemory(interfaces);
    }
    WlanCloseHandle(client, nullptr);
    return readings;
}

NetworkSources systemNetworkSources()
{
    return { &readListedNetworks, &readAdapters, &readWlan };
}

NetworkState readNetworkState(const NetworkSources &sources)
{
    const std::optional<std::vector<ListedNetwork>> networks = sources.networks();
    // Without the networks there is nothing to pick from, so adapters and WLAN are not asked.
    if (!networks) {
        return {};
    }
    return primaryNetwork(networks, sources.adapters(), sources.wlan());
}

// ---- changes ----

namespace {

// `context` is the address of the notifier's m_changed, as in the two callbacks that follow. It
// runs on a system thread.
void CALLBACK interfaceChanged(PVOID context, PMIB_IPINTERFACE_ROW, MIB_NOTIFICATION_TYPE)
{
    (*static_cast<const std::function<void()> *>(context))();
}

void CALLBACK addressChanged(PVOID context, PMIB_UNICASTIPADDRESS_ROW, MIB_NOTIFICATION_TYPE)
{
    (*static_cast<const std::function<void()> *>(context))();
}

// Passes on only events that can change the reading; others, such as finished scans, would cause
// needless readings.
void WINAPI wlanChanged(PWLAN_NOTIFICATION_DATA data, PVOID context)
{
    if (!data) {
        return;
    }
    bool relevant = false;
    // Codes are numbered per source, so the source is checked first: 10 is a completed connection
    // for ACM but a disconnect for MSM.
    if (data->NotificationSource == L2_NOTIFICATION_SOURCE_WLAN_ACM) {
        switch (data->NotificationCode) {
        case wlan_notification_acm_connection_complete:
        case wlan_notification_acm_disconnected:
        case wlan_notification_acm_interface_arrival:
        case wlan_notification_acm_interface_removal:
            relevant = true;
            break;
        default:
            break;
        }
    } else if (data->NotificationSource == L2_NOTIFICATION_SOURCE_WLAN_MSM) {
        // Roaming to another access point of the same network changes no address.
        relevant = data->NotificationCode == wlan_notification_msm_connected
            || data->NotificationCode == wlan_notification_msm_roaming_end
            || data->NotificationCode == wlan_notification_msm_disconnected;
    }
    if (relevant) {
        (*static_cast<const std::function<void()> *>(context))();
    }
}

} // namespace

NetworkChangeNotifier::NetworkChangeNotifier(std::function<void()> changed)
    : m_changed(std::move(changed))
{
    // The system keeps this address until the registrations end, so the notifier must stay where
    // it is; that is why it cannot be copied.
    void *context = &m_changed;
    // FALSE asks for no initial call: `changed` reports changes only, and the first reading is up
    // to the caller. A failed registration leaves its flag false, and the other sources are still
    // tried.
    m_watchesInterfaces
        = NotifyIpInterfaceChange(AF_UNSPEC, &interfaceChanged, context, FALSE, &m_interfaces) == NO_ERROR;
    m_watchesAddresses
        = NotifyUnicastIpAddressChange(AF_UNSPEC, &addressChanged, context, FALSE, &m_addresses) == NO_ERROR;
    DWORD version = 0;
    HANDLE wlan = nullptr;
    if (WlanOpenHandle(2, nullptr, &version, &wlan) != ERROR_SUCCESS) {
        return; // no WLAN service
    }
    if (WlanRegisterNotification(wlan, L2_NOTIFICATION_SOURCE_WLAN_ACM | L2_NOTIFICATION_SOURCE_WLAN_MSM,
                                 TRUE, &wlanChanged, context, nullptr, nullptr)
        != ERROR_SUCCESS) {
        // m_wlan stays null, so watchesWlan() says false and the destructor does not close the
        // handle again.
        WlanCloseHandle(wlan, nullptr); // Wine: not implemented
        return;
    }
    m_wlan = wlan;
}

// Ends the registrations while m_changed still exists, since members are destroyed only after this
// body. Never destroy the notifier from within `changed`: the cancelling would wait for the very
// call it runs in.
NetworkChangeNotifier::~NetworkChangeNotifier()
{
    // Each waits for a call of ours in progress to return.
    if (m_watchesInterfaces) {
        CancelMibChangeNotify2(m_interfaces);
    }
    if (m_watchesAddresses) {
        CancelMibChangeNotify2(m_addresses);
    }
    // Closing the handle also ends the notification registered on it.
    if (m_wlan) {
        WlanCloseHandle(m_wlan, nullptr);
    }
}

} // namespace quorvi::win32
