/*
 * Follows NetworkManager over D-Bus and keeps the identity of the network the machine is on. A
 * change signal or the service's arrival starts a timer whose timeout calls read(), which asks in
 * up to three asynchronous steps for the manager, its primary connection and, on Wi-Fi, the access
 * point. Each step runs in the reply handler of the one before, and the chain ends in apply(),
 * which stores the result and emits changed() if it differs. A generation counter shared by the
 * readings drops replies that belong to an older one.
 */
#include "core/log.h"
#include "platform/network_watcher.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>
#include <QVariantMap>

#include <functional>

namespace quorvi::platform {

namespace {
const Log log(lcPlatform, u"NetworkWatcher: ");

// The service name and the manager's interface have the same text but different roles: one is whom
// to call, the other is which properties to ask for.
const QString nmService = QStringLiteral("org.freedesktop.NetworkManager");
const QString nmPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString nmInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString activeInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString accessPointInterface = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Connection types that are not a network the machine joins: a tunnel over the network that is
// (ours among them). While one is primary, the network under it is still the one to go by.
bool isTunnelType(const QString &type)
{
    return type == u"vpn" || type == u"wireguard" || type == u"tun" || type == u"ip-tunnel";
}

// NetworkManager on the system bus: its primary connection, that connection's type and profile,
// and for Wi-Fi the access point it is associated with. Every change NetworkManager announces
// leads to a fresh reading a moment later (its announcements come in bursts); the newest reading
// wins.
class NetworkManagerWatcher final : public NetworkWatcher
{
    Q_OBJECT

public:
    explicit NetworkManagerWatcher(QObject *parent)
        : NetworkWatcher(parent)
        , m_bus(QDBusConnection::systemBus())
    {
        // Single shot: signals that arrive while the timer is pending restart it, so together they
        // cost one reading.
        m_debounce.setSingleShot(true);
        m_debounce.setInterval(50);
        connect(&m_debounce, &QTimer::timeout, this, &NetworkManagerWatcher::read);
        // Without a bus the timer is never started and m_services stays null, so the watcher keeps
        // its initial state: not available, no network.
        if (!m_bus.isConnected()) {
            logWarning(log, QStringLiteral("no system bus; which network this is stays unknown"));
            return;
        }
        // NetworkManager may start, stop or restart while the application runs. Its arrival needs
        // a new reading, its departure a reset without one.
        m_services = new QDBusServiceWatcher(
            nmService, m_bus,
            QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
        connect(m_services, &QDBusServiceWatcher::serviceRegistered, this, [this] { m_debounce.start(); });
        connect(m_services, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
            // Both steps are needed before the reset: the stopped timer can start no new reading,
            // and the raised generation makes replies still under way count as stale. Otherwise
            // one of them could bring back a network after the service has gone.
            m_debounce.stop();
            ++m_generation;
            apply(false, std::nullopt);
        });
        // Any property of any of its objects (the primary connection, an active connection's
        // access point); the older form on the manager's own interface too.
        m_bus.connect(nmService, QString(), propertiesInterface, QStringLiteral("PropertiesChanged"), this,
                      SLOT(onPropertiesChanged()));
        m_bus.connect(nmService, nmPath, nmInterface, QStringLiteral("PropertiesChanged"), this,
                      SLOT(onPropertiesChanged()));
        // The first reading also goes through the event loop, so the creator can connect to
        // changed() before a result arrives.
        m_debounce.start(0);
    }

    bool isAvailable() const override { return m_available; }
    std::optional<NetworkIdentity> current() const override { return m_current; }

private Q_SLOTS:
    // Takes none of the signal's arguments: what changed is not examined, since read() asks for
    // everything again.
    void onPropertiesChanged() { m_debounce.start(); }

private:
    using Done = std::function<void(bool ok, const QVariantMap &properties)>;

    // Reads all properties of one interface of one object without blocking. `done` gets ok false
    // and an empty map on an error, which includes no answer within 5000 ms.
    void getAll(const QString &path, const QString &interface, Done done)
    {
        QDBusMessage call
            = QDBusMessage::createMethodCall(nmService, path, propertiesInterface, QStringLiteral("GetAll"));
        call << interface;
        // The call watcher is a child of this object, which is also the context of the connection,
        // so destroying this object drops the pending reply and `done` never runs on a dead
        // `this`.
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
            // Deletion waits for the event loop, so the watcher is still valid when the reply is
            // read from it below.
            watcher->deleteLater();
            const QDBusPendingReply<QVariantMap> reply = *watcher;
            done(!reply.isError(), reply.isError() ? QVariantMap() : reply.value());
        });
    }

    // A missing property, or one that is not an object path, gives an empty string.
    static QString pathOf(const QVariant &value) { return value.value<QDBusObjectPath>().path(); }

    void read()
    {
        // Each reading takes its own number and each reply handler compares it first. If reading 5
        // starts while reading 4 waits for its second reply, that reply finds m_generation at 5
        // and ends the chain without applying anything.
        const quint64 generation = ++m_generation;
        getAll(nmPath, nmInterface, [this, generation](bool ok, const QVariantMap &manager) {
            if (generation != m_generation) {
                return;
            }
            if (!ok) {
                apply(false, std::nullopt);
                return;
            }
            const QString primary = pathOf(manager.value(QStringLiteral("PrimaryConnection")));
            // D-Bus has no null object path, so "/" stands for no primary connection; empty means
            // the property was not in the reply. NetworkManager did answer, hence available
            // without a network.
            if (primary.isEmpty() || primary == u"/") {
                apply(true, std::nullopt);
                return;
            }
            getAll(primary, activeInterface, [this, generation](bool ok, const QVariantMap &active) {
                if (generation != m_generation) {
                    return;
                }
                // The connection can disappear between the two calls. That is a lost network, not
                // a lost NetworkManager.
                if (!ok) {
                    apply(true, std::nullopt);
                    return;
                }
                const QString type = active.value(QStringLiteral("Type")).toString();
                if (isTunnelType(type)) {
                    // If no network was known before the tunnel, it stays unknown until a reading
                    // finds another kind of primary connection.
                    apply(true, m_current); // the network under the tunnel has not changed
                    return;
                }
                NetworkIdentity network;
                // The profile's id and name serve for every kind of connection; Wi-Fi replaces
                // them below when the network name can be read.
                network.key = active.value(QStringLiteral("Uuid")).toString();
                network.name = active.value(QStringLiteral("Id")).toString();
                if (type == u"802-3-ethernet") {
                    network.kind = NetworkIdentity::Kind::Wired;
                } else if (type != u"802-11-wireless") {
                    network.kind = NetworkIdentity::Kind::Other;
                } else {
                    network.kind = NetworkIdentity::Kind::WiFi;
                    const QString accessPoint = pathOf(active.value(QStringLiteral("SpecificObject")));
                    // The handler carries its own copy of `network`, mutable so that it can fill
                    // in the access point's details after this function has returned.
                    getAll(accessPoint, accessPointInterface,
                           [this, generation, network](bool ok, const QVariantMap &point) mutable {
                               if (generation != m_generation) {
                                   return;
                               }
                               if (ok) {
                                   const QString ssid
                                       = QString::fromUtf8(point.value(QStringLiteral("Ssid")).toByteArray());
                                   // With no readable name the profile's values remain. Otherwise
                                   // the name becomes the key, so two profiles for the same Wi-Fi
                                   // name count as one network.
                                   if (!ssid.isEmpty()) {
                                       network.key = ssid;
                                       network.name = ssid;
                                   }
                                   // Upper case makes the comparison in apply() independent of how
                                   // the address is written: "aa:0b" and "AA:0B" are equal.
                                   network.accessPoint
                                       = point.value(QStringLiteral("HwAddress")).toString().toUpper();
                               }
                               apply(true, network);
                           });
                    // The Wi-Fi result is applied by the inner handler; going on would first
                    // announce it without its access point.
                    return;
                }
                apply(true, network);
            });
        });
    }

    void apply(bool available, std::optional<NetworkIdentity> network)
    {
        if (available != m_available) {
            logDebug(log,
                     available ? QStringLiteral("NetworkManager found")
                               : QStringLiteral("NetworkManager not reachable"));
        }
        // Readings often find nothing new, and listeners hear only of real differences. A failed
        // first reading is silent too, as it equals the initial state.
        if (available == m_available && network == m_current) {
            return;
        }
        // Both fields are set before the signal, so a slot that calls isAvailable() or current()
        // sees the new pair.
        m_available = available;
        m_current = std::move(network);
        Q_EMIT changed();
    }

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_services = nullptr;
    QTimer m_debounce;
    // Number of the newest reading; also raised when the service disappears, to cancel what is
    // under way.
    quint64 m_generation = 0;
    bool m_available = false;
    std::optional<NetworkIdentity> m_current;
};

} // namespace

std::unique_ptr<NetworkWatcher> createNetworkWatcher(QObject *parent)
{
    return std::make_unique<NetworkManagerWatcher>(parent);
}

} // namespace quorvi::platform

#include "network_watcher_linux.moc"
