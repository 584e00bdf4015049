#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace quorvi::platform {

// The network the machine reaches the internet through, as the system names it.
struct NetworkIdentity
{
    enum class Kind { Wired, WiFi, Other };
    Kind kind = Kind::Other;
    // What identifies it: a Wi-Fi network's name (SSID); for a wired or other network, its
    // connection profile (the profile's UUID on Linux, the network's id on Windows).
    QString key;
    // What the user sees: the SSID, or the profile's name.
    QString name;
    // Wi-Fi only: the access point the machine is associated with (its hardware address, upper
    // case, "AA:BB:CC:DD:EE:FF"); empty when the system does not tell.
    QString accessPoint;

    bool operator==(const NetworkIdentity &) const = default;
};

// Which network the machine is on, and when that changes.
class NetworkWatcher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // False where the system cannot tell (on Linux: no system bus, or no NetworkManager on it).
    virtual bool isAvailable() const = 0;
    // The primary network; none while offline, while unavailable, or before the first reading.
    virtual std::optional<NetworkIdentity> current() const = 0;

Q_SIGNALS:
    // The primary network, its access point or the availability changed.
    void changed();
};

// The watcher of the platform the program runs on (NetworkManager on Linux; on Windows the Network
// List Manager with the WLAN service). Call it on the UI thread once a QCoreApplication exists.
// The first reading arrives a moment later, with `changed`.
std::unique_ptr<NetworkWatcher> createNetworkWatcher(QObject *parent = nullptr);

// A watcher whose network the caller sets: tests, and platforms without a watcher of their own
// (unavailable there).
class FixedNetworkWatcher final : public NetworkWatcher
{
    Q_OBJECT

public:
    explicit FixedNetworkWatcher(bool available = true, QObject *parent = nullptr)
        : NetworkWatcher(parent)
        , m_available(available)
    {
    }

    bool isAvailable() const override { return m_available; }
    std::optional<NetworkIdentity> current() const override { return m_current; }

    void set(std::optional<NetworkIdentity> network)
    {
        if (m_current != network) {
            m_current = std::move(network);
            Q_EMIT changed();
        }
    }
    void setAvailable(bool available)
    {
        if (m_available != available) {
            m_available = available;
            Q_EMIT changed();
        }
    }

private:
    bool m_available;
    std::optional<NetworkIdentity> m_current;
};

} // namespace quorvi::platform
