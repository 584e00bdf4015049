#include "core/log.h"
#include "platform/network_watcher.h"
#include "platform/win32/network_identity.h"

#include <QMetaObject>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace quorvi::platform {

namespace {
const Log log(lcPlatform, u"NetworkWatcher: ");

// Windows has no one event for "the network changed": an address arriving is the start (the
// Network List Manager identifies and names the network some seconds later), and roaming between
// access points changes no address. So every change the system announces (IP Helper's interface
// and address changes, the WLAN service's connections and roaming) leads to a fresh reading a
// moment later and two more while the network is being identified, and a slow steady reading
// catches what comes without an announcement (a renamed network, an identification that took
// longer). The Network List Manager's own connection-point events were not taken: their sink
// runs in the apartment of the thread that subscribes (the UI thread's, or COM's own threads),
// Wine never fires them, and they would still not tell of roaming. Readings run on a thread of
// the watcher's own, one at a time; the newest wins.
class WindowsNetworkWatcher final : public NetworkWatcher
{
public:
    explicit WindowsNetworkWatcher(QObject *parent)
        : NetworkWatcher(parent)
    {
        m_pool.setMaxThreadCount(1);
        for (QTimer *timer : { &m_soon, &m_settled, &m_identified }) {
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, this, &WindowsNetworkWatcher::read);
        }
        m_settled.setInterval(3000);
        m_identified.setInterval(12000);
        m_steady.setInterval(30000);
        connect(&m_steady, &QTimer::timeout, this, &WindowsNetworkWatcher::read);
        m_steady.start();

        // Called on the system's threads; the notifier's destruction waits for a call in progress.
        m_notifier = std::make_unique<win32::NetworkChangeNotifier>([this] {
            QMetaObject::invokeMethod(this, &WindowsNetworkWatcher::systemChanged, Qt::QueuedConnection);
        });
        if (!m_notifier->watchesInterfaces()) {
            logWarning(log,
                       QStringLiteral("interface changes are not announced; the network is read every %1 s")
                           .arg(m_steady.interval() / 1000));
        }
        m_soon.start(0);
    }

    ~WindowsNetworkWatcher() override
    {
        // No announcement after this, and no reading left running; what they posted goes with the
        // object.
        m_notifier.reset();
        m_pool.waitForDone();
    }

    WindowsNetworkWatcher(const WindowsNetworkWatcher &) = delete;
    WindowsNetworkWatcher &operator=(const WindowsNetworkWatcher &) = delete;

    bool isAvailable() const override { return m_available; }
    std::optional<NetworkIdentity> current() const override { return m_current; }

private:
    void systemChanged()
    {
        m_soon.start(250);
        m_settled.start();
        m_identified.start();
    }

    void read()
    {
        const quint64 generation = ++m_generation;
        m_pool.start([this, generation] {
            const win32::NetworkState state = win32::readNetworkState();
            QMetaObject::invokeMethod(
                this,
                [this, generation, state] {
                    if (generation == m_generation) {
                        apply(state);
                    }
                },
                Qt::QueuedConnection);
        });
    }

    static NetworkIdentity identity(const win32::PrimaryNetwork &primary)
    {
        NetworkIdentity network;
        switch (primary.kind) {
        case win32::PrimaryNetwork::Kind::Wired:
            network.kind = NetworkIdentity::Kind::Wired;
            break;
        case win32::PrimaryNetwork::Kind::WiFi:
            network.kind = NetworkIdentity::Kind::WiFi;
            break;
        case win32::PrimaryNetwork::Kind::Other:
            network.kind = NetworkIdentity::Kind::Other;
            break;
        }
        network.key = QString::fromStdWString(primary.key);
        network.name = QString::fromStdWString(primary.name);
        network.accessPoint = QString::fromStdWString(primary.accessPoint);
        return network;
    }

    void apply(const win32::NetworkState &state)
    {
        // A Wi-Fi interface roaming between access points (or the network coming or going) tells
        // no SSID for a moment: the network it is on is the one it was on, unless that lasts.
        if (state.settling && m_settlingReadings < 3) {
            ++m_settlingReadings;
            m_soon.start(1000);
            return;
        }
        m_settlingReadings = 0;
        std::optional<NetworkIdentity> network;
        if (state.primary) {
            network = identity(*state.primary);
        }
        if (state.available != m_available) {
            logDebug(log,
                     state.available ? QStringLiteral("Network List Manager answers")
                                     : QStringLiteral("Network List Manager not reachable"));
        }
        if (state.available == m_available && network == m_current) {
            return;
        }
        m_available = state.available;
        m_current = std::move(network);
        Q_EMIT changed();
    }

    QThreadPool m_pool;
    QTimer m_soon;
    QTimer m_settled;
    QTimer m_identified;
    QTimer m_steady;
    std::unique_ptr<win32::NetworkChangeNotifier> m_notifier;
    quint64 m_generation = 0;
    int m_settlingReadings = 0;
    bool m_available = false;
    std::optional<NetworkIdentity> m_current;
};

} // namespace

std::unique_ptr<NetworkWatcher> createNetworkWatcher(QObject *parent)
{
    return std::make_unique<WindowsNetworkWatcher>(parent);
}

} // namespace quorvi::platform
