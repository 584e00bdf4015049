/*
 * Decides when joining a network should start the tunnel, and keeps the stored list of networks
 * that hold this back. A network change compares the watcher's identity with the last one,
 * recomputes trust from the list and may set a pending flag. The flag is then tried from several
 * sides: the network change itself, sign-in, the lock and the active server. Whichever of them
 * removes the last obstacle makes the connect, and the flag is cleared so that one change of
 * network gives at most one attempt.
 */
#include "tunnel/trusted_networks.h"

#include "core/log.h"
#include "core/preferences.h"
#include "tunnel/tunnel_provider.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvi {

namespace {
const Log log(lcTunnel, u"[trusted_networks] ");

using Kind = platform::NetworkIdentity::Kind;

QList<TrustedNetwork> decode(const QString &text)
{
    QList<TrustedNetwork> out;
    // Absent, empty or malformed text, or JSON that is not an array, gives an empty array here and
    // so an empty list, without an error.
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        const std::optional<Kind> kind = TrustedNetworks::kindFromName(object.value(u"kind").toString());
        const QString key = object.value(u"key").toString();
        if (!kind || key.isEmpty()) {
            continue; // written by something else: skipped, the rest kept
        }
        TrustedNetwork network;
        network.kind = *kind;
        network.key = key;
        // An entry stored without a name is shown by its key.
        network.name = object.value(u"name").toString(key);
        for (const QJsonValue &point : object.value(u"access_points").toArray()) {
            if (!point.toString().isEmpty()) {
                network.accessPoints.append(point.toString());
            }
        }
        out.append(network);
    }
    return out;
}

// Must stay the mirror of decode: the same member names, and kind texts that kindFromName can read
// back, or the entry is dropped at the next start.
QString encode(const QList<TrustedNetwork> &networks)
{
    QJsonArray array;
    for (const TrustedNetwork &network : networks) {
        array.append(
            QJsonObject { { u"kind"_qs, TrustedNetworks::kindName(network.kind) },
                          { u"key"_qs, network.key },
                          { u"name"_qs, network.name },
                          { u"access_points"_qs, QJsonArray::fromStringList(network.accessPoints) } });
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
} // namespace

// ---- the list ------------------------------------------------------------------------------------

TrustedNetworkList::TrustedNetworkList(QObject *parent)
    : KeyedListModel(
        [](const TrustedNetwork &n) { return std::pair(int(n.kind), n.key); },
        { { KeyRole, "key", [](const TrustedNetwork &n) { return n.key; } },
          { Qt::DisplayRole, {}, [](const TrustedNetwork &n) { return n.name; } },
          { NameRole, "name", [](const TrustedNetwork &n) { return n.name; } },
          { KindRole, "kind", [](const TrustedNetwork &n) { return TrustedNetworks::kindName(n.kind); } },
          { AccessPointCountRole, "accessPoints",
            [](const TrustedNetwork &n) { return int(n.accessPoints.size()); } } },
        parent)
{
    quietUnchangedRows();
}

// ---- the rule ------------------------------------------------------------------------------------

TrustedNetworks::TrustedNetworks(Preferences &preferences, TunnelProvider &tunnel,
                                 platform::NetworkWatcher &watcher, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_tunnel(tunnel)
    , m_watcher(watcher)
{
    // The setting and the list are read before the first evaluation below, which depends on both.
    m_connectOnUntrusted = m_preferences.getBool(trustkeys::connectOnUntrusted).value_or(false);
    m_list.setNetworks(decode(m_preferences.getString(trustkeys::trustedNetworks).value_or(QString())));
    m_available = m_watcher.isAvailable();
    connect(&m_watcher, &platform::NetworkWatcher::changed, this, &TrustedNetworks::onNetworkChanged);
    // A connect held back until the account's servers are there.
    connect(&m_tunnel.servers(), &ServerList::activeChanged, this, &TrustedNetworks::tryConnect);
    // Treats the network present at start as newly joined. Sign-in is still false at this point,
    // so an untrusted one only sets the pending flag and the connect waits for setSignedIn.
    onNetworkChanged();
}

QString TrustedNetworks::kindName(Kind kind)
{
    switch (kind) {
    case Kind::WiFi:
        return QStringLiteral("wifi");
    case Kind::Wired:
        return QStringLiteral("wired");
    case Kind::Other:
        break;
    }
    return QStringLiteral("other");
}

std::optional<Kind> TrustedNetworks::kindFromName(const QString &name)
{
    if (name == u"wifi") {
        return Kind::WiFi;
    }
    if (name == u"wired") {
        return Kind::Wired;
    }
    if (name == u"other") {
        return Kind::Other;
    }
    return std::nullopt;
}

void TrustedNetworks::setConnectOnUntrusted(bool value)
{
    if (value == m_connectOnUntrusted) {
        return;
    }
    // The pending flag is left alone: switching off is enough to stop tryConnect, which checks the
    // setting again.
    m_connectOnUntrusted = value;
    m_preferences.setBool(trustkeys::connectOnUntrusted, value);
    Q_EMIT connectOnUntrustedChanged();
}

QString TrustedNetworks::currentName() const
{
    return m_current ? m_current->name : QString();
}

QString TrustedNetworks::currentKind() const
{
    return m_current ? kindName(m_current->kind) : QString();
}

int TrustedNetworks::indexOf(const platform::NetworkIdentity &network) const
{
    const QList<TrustedNetwork> &networks = m_list.networks();
    for (int i = 0; i < networks.size(); ++i) {
        // Kind and key must both match, so a wired profile whose key equals a Wi-Fi key is a
        // different network.
        if (networks.at(i).kind == network.kind && networks.at(i).key == network.key) {
            return i;
        }
    }
    return -1;
}

bool TrustedNetworks::trustedNow(const platform::NetworkIdentity &network) const
{
    const int index = indexOf(network);
    if (index < 0) {
        return false;
    }
    if (network.kind != Kind::WiFi) {
        return true;
    }
    // A Wi-Fi name anyone can give their own access point: only those seen when it was trusted.
    const QStringList &points = m_list.networks().at(index).accessPoints;
    // An access point the watcher could not name counts as not trusted, even when the network
    // itself is listed.
    return !network.accessPoint.isEmpty() && points.contains(network.accessPoint);
}

bool TrustedNetworks::isCurrentTrusted() const
{
    return m_current && trustedNow(*m_current);
}

bool TrustedNetworks::isCurrentNewAccessPoint() const
{
    return m_current && m_current->kind == Kind::WiFi && indexOf(*m_current) >= 0 && !trustedNow(*m_current);
}

void TrustedNetworks::store()
{
    m_preferences.setString(trustkeys::trustedNetworks, encode(m_list.networks()));
}

void TrustedNetworks::trustCurrent()
{
    if (!m_current || m_current->key.isEmpty()) {
        return;
    }
    // The list is edited as a copy and handed back through setNetworks, so the model can work out
    // which rows changed.
    QList<TrustedNetwork> networks = m_list.networks();
    const int index = indexOf(*m_current);
    if (index >= 0) {
        TrustedNetwork &known = networks[index];
        // Trusting a listed network again refreshes its name and adds the access point without a
        // second row: with A stored and B current, the entry then holds A and B.
        known.name = m_current->name;
        if (!m_current->accessPoint.isEmpty() && !known.accessPoints.contains(m_current->accessPoint)) {
            known.accessPoints.append(m_current->accessPoint);
        }
    } else {
        TrustedNetwork network;
        network.kind = m_current->kind;
        network.key = m_current->key;
        network.name = m_current->name;
        if (!m_current->accessPoint.isEmpty()) {
            network.accessPoints.append(m_current->accessPoint);
        }
        networks.append(network);
    }
    m_list.setNetworks(networks);
    store();
    // Trusting a network connects nothing and disconnects nothing.
    m_connectPending = false;
    // The network is the same, but its trust is computed from the list, so the properties that
    // depend on it must be read again.
    Q_EMIT currentChanged();
}

void TrustedNetworks::untrust(int row)
{
    QList<TrustedNetwork> networks = m_list.networks();
    if (row < 0 || row >= networks.size()) {
        return;
    }
    // Removing the current network's row sets no pending connect; it counts as untrusted from the
    // next change of network on.
    networks.removeAt(row);
    m_list.setNetworks(networks);
    store();
    Q_EMIT currentChanged();
}

void TrustedNetworks::setSignedIn(bool signedIn)
{
    m_signedIn = signedIn;
    tryConnect();
}

void TrustedNetworks::setLocked(bool locked)
{
    m_locked = locked;
    tryConnect();
}

void TrustedNetworks::onNetworkChanged()
{
    const std::optional<platform::NetworkIdentity> network = m_watcher.current();
    // Has to be taken before m_current is replaced, since isCurrentTrusted looks at m_current.
    const bool wasTrusted = isCurrentTrusted();
    const bool sameNetwork
        = network && m_current && network->kind == m_current->kind && network->key == m_current->key;
    // Compares the whole identity, while sameNetwork looks at kind and key only; a move to another
    // access point therefore updates the page even when it does not count as a change of network.
    const bool currentMoved = network != m_current;
    m_current = network;
    // m_available holds the last announced value and serves only to detect a change; the getter
    // asks the watcher directly.
    if (m_available != m_watcher.isAvailable()) {
        m_available = m_watcher.isAvailable();
        Q_EMIT availableChanged();
    }
    if (currentMoved) {
        Q_EMIT currentChanged();
    }
    if (!currentMoved) {
        return;
    }
    // Roaming between access points of one network is no change of network, unless it leaves the
    // access points that were trusted: a hand disconnect on that network is still respected.
    const bool changed = !sameNetwork || (wasTrusted && !isCurrentTrusted());
    // With A and B trusted, roaming from A to B stops here, while A to C goes on and may connect.
    // C to D also stops, because the network was already untrusted on C.
    if (!changed) {
        return;
    }
    // Held for the lock or the sign-in only: turning the setting on later connects nothing by itself.
    m_connectPending = m_connectOnUntrusted && network.has_value() && !isCurrentTrusted();
    if (network) {
        logDebug(log,
                 QStringLiteral("network changed: %1 (%2)")
                     .arg(kindName(network->kind),
                          isCurrentTrusted() ? QStringLiteral("trusted") : QStringLiteral("not trusted")));
    }
    tryConnect();
}

void TrustedNetworks::tryConnect()
{
    // These obstacles can pass, so the pending flag is kept and a later call tries again.
    if (!m_connectPending || !m_connectOnUntrusted || !m_signedIn || m_locked) {
        return;
    }
    // The reason to connect is gone, so the flag is dropped instead of kept.
    if (!m_current || isCurrentTrusted()) {
        m_connectPending = false;
        return;
    }
    if (!m_tunnel.servers().activeConfig()) {
        return; // once the account's servers are there
    }
    // Cleared before the state check, so a tunnel already up uses the attempt too. After a
    // disconnect by hand, unlocking the app on the same network then finds nothing pending and
    // does not reconnect.
    m_connectPending = false;
    const auto state = m_tunnel.state();
    if (state == TunnelProvider::State::Connected || state == TunnelProvider::State::Connecting) {
        return;
    }
    logDebug(log, QStringLiteral("on a network that is not trusted — connecting"));
    m_tunnel.connect();
}

} // namespace quorvi
