#include "tunnel/server_list.h"

#include "core/async.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "engine/engine_bridge.h"

#include <QPointer>

namespace quorvi {

namespace {
const Log log(lcTunnel, u"[tunnel_provider] ");

QStringList sortedList(const QSet<QString> &set)
{
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list;
}
} // namespace

ServerList::ServerList(Preferences &preferences, SecureStore &secureStore, EngineBridge &engine,
                       Timing timing, QObject *parent)
    : QAbstractListModel(parent)
    , m_preferences(preferences)
    , m_store(preferences, secureStore)
    , m_engine(engine)
    , m_timing(timing)
{
    m_firstPing.setSingleShot(true);
    connect(&m_firstPing, &QTimer::timeout, this, [this] { pingAllServers(); });
}

ServerList::~ServerList() = default;

int ServerList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_configs.size());
}

QVariant ServerList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const TunnelConfig &config = m_configs.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case ServerRole:
        return config.server;
    case LabelRole:
        return configLabel(config);
    case SniRole:
        return config.sni;
    case TransportRole:
        return config.transport;
    case LatencyRole: {
        const auto latency = latencyOf(config.server);
        return latency ? QVariant(*latency) : QVariant();
    }
    case FavoriteRole:
        return m_favorites.contains(config.server);
    case ManagedRole:
        return m_managedKeys.contains(config.server);
    case ActiveRole:
        return index.row() == m_activeIndex;
    default:
        break;
    }
    return {};
}

QHash<int, QByteArray> ServerList::roleNames() const
{
    return { { ServerRole, "server" },       { LabelRole, "label" },     { SniRole, "sni" },
             { TransportRole, "transport" }, { LatencyRole, "latency" }, { FavoriteRole, "favorite" },
             { ManagedRole, "managed" },     { ActiveRole, "active" } };
}

QString ServerList::activeServer() const
{
    return validIndex(m_activeIndex) ? m_configs.at(m_activeIndex).server : QString();
}

std::optional<TunnelConfig> ServerList::activeConfig() const
{
    if (!validIndex(m_activeIndex)) {
        return std::nullopt;
    }
    return m_configs.at(m_activeIndex);
}

std::optional<int> ServerList::latencyOf(const QString &server) const
{
    const auto it = m_latencies.constFind(server);
    return it == m_latencies.cend() ? std::nullopt : std::optional<int>(*it);
}

int ServerList::indexOf(const QString &server) const
{
    for (int i = 0; i < m_configs.size(); ++i) {
        if (m_configs.at(i).server == server) {
            return i;
        }
    }
    return -1;
}

int ServerList::indexOfSame(const QString &server) const
{
    for (int i = 0; i < m_configs.size(); ++i) {
        if (sameServer(m_configs.at(i).server, server)) {
            return i;
        }
    }
    return -1;
}

int ServerList::firstManagedRow() const
{
    for (int i = 0; i < m_configs.size(); ++i) {
        if (m_managedKeys.contains(m_configs.at(i).server)) {
            return i;
        }
    }
    return -1;
}

namespace {
// The host (without brackets, in lower case) and the port of a server address; a missing port is
// 443, the one a configuration link without a port gets.
std::pair<QString, int> hostAndPort(const QString &server)
{
    QString host = TunnelConfig::hostOf(server);
    int port = 443;
    if (host != server && !server.endsWith(u']')) {
        // "host:port" or "[v6]:port": the port follows the last colon.
        bool ok = false;
        port = QStringView(server).mid(server.lastIndexOf(u':') + 1).toInt(&ok);
        if (!ok) {
            port = -1;
        }
    }
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        host = host.mid(1, host.size() - 2);
    }
    return { host.toLower(), port };
}
} // namespace

bool ServerList::sameServer(const QString &a, const QString &b)
{
    return hostAndPort(a) == hostAndPort(b);
}

QString ServerList::configLabel(const TunnelConfig &config)
{
    return TunnelConfig::hostOf(config.server);
}

void ServerList::announce(int oldCount, int oldActive, const QString &oldServer)
{
    if (oldCount != count()) {
        Q_EMIT countChanged();
    }
    if (oldActive != m_activeIndex || oldServer != activeServer()) {
        if (!m_configs.isEmpty()) {
            Q_EMIT dataChanged(index(0), index(count() - 1), { ActiveRole });
        }
        Q_EMIT activeChanged();
    }
}

QCoro::Task<> ServerList::persist()
{
    if (m_store.isListUnreadable()) {
        // The stored list could not be read at start: read it again before anything overwrites
        // it, and keep its servers beside the ones this run added.
        QPointer<ServerList> self(this);
        const QList<TunnelConfig> stored = co_await m_store.readSavedConfigs();
        if (!self) {
            co_return;
        }
        if (m_store.isListUnreadable()) {
            throw StoreError(QStringLiteral("the saved configs could not be read; they are not overwritten"));
        }
        QList<TunnelConfig> missing;
        for (const TunnelConfig &c : stored) {
            if (indexOf(c.server) < 0) {
                missing.append(c);
            }
        }
        if (!missing.isEmpty()) {
            const int oldCount = count();
            const int oldActive = m_activeIndex;
            const QString oldServer = activeServer();
            beginInsertRows({}, count(), count() + int(missing.size()) - 1);
            m_configs.append(missing);
            endInsertRows();
            announce(oldCount, oldActive, oldServer);
            Q_EMIT configsChanged();
        }
    }
    co_await m_store.persist(m_configs, m_activeIndex);
}

QCoro::Task<> ServerList::load()
{
    QPointer<ServerList> self(this);
    QList<TunnelConfig> configs = co_await m_store.readSavedConfigs();
    if (!self) {
        co_return;
    }
    const QStringList favorites
        = m_preferences.getStringList(tunnelkeys::favoriteConfigs).value_or(QStringList());
    const QStringList managed
        = m_preferences.getStringList(tunnelkeys::managedConfigKeys).value_or(QStringList());
    QList<TunnelConfig> migrated = co_await m_store.migrateLegacyServer(std::move(configs));
    if (!self) {
        co_return;
    }
    const int oldCount = count();
    const int oldActive = m_activeIndex;
    const QString oldServer = activeServer();
    beginResetModel();
    m_favorites = QSet<QString>(favorites.cbegin(), favorites.cend());
    m_managedKeys = QSet<QString>(managed.cbegin(), managed.cend());
    m_configs = std::move(migrated);
    m_activeIndex = m_store.readActiveIndex(m_configs.size());
    m_latencies.clear();
    endResetModel();
    const bool moved = sortByFavorites();
    announce(oldCount, oldActive, oldServer);
    Q_EMIT configsChanged();
    m_firstPing.start(m_timing.firstPingDelay);
    if (moved) {
        // The stored index counts in the stored order: keep that order the one shown.
        co_await persist();
    }
}

QCoro::Task<> ServerList::selectConfig(int index)
{
    if (!validIndex(index)) {
        co_return;
    }
    const int oldActive = m_activeIndex;
    const QString oldServer = activeServer();
    m_activeIndex = index;
    m_preferences.setInt(tunnelkeys::activeConfigIndex, index);
    announce(count(), oldActive, oldServer);
}

QCoro::Task<bool> ServerList::addConfig(TunnelConfig config, Activation activation)
{
    if (indexOfSame(config.server) >= 0) {
        co_return false;
    }
    const int oldCount = count();
    const int oldActive = m_activeIndex;
    const QString oldServer = activeServer();
    beginInsertRows({}, count(), count());
    m_configs.append(std::move(config));
    endInsertRows();
    if (m_activeIndex < 0 && activation == Activation::WhenNoneActive) {
        m_activeIndex = int(m_configs.size()) - 1;
    }
    announce(oldCount, oldActive, oldServer);
    Q_EMIT configsChanged();
    co_await persist();
    co_return true;
}

QCoro::Task<> ServerList::syncManagedConfigs(QList<TunnelConfig> incoming)
{
    const int oldCount = count();
    const int oldActive = m_activeIndex;
    const QString oldServer = activeServer();
    const std::optional<QString> activeBefore
        = validIndex(m_activeIndex) ? std::optional(oldServer) : std::nullopt;

    QSet<QString> incomingKeys;
    for (const TunnelConfig &c : incoming) {
        incomingKeys.insert(c.server);
    }
    // Managed configurations the account no longer lists go; user-added ones stay.
    for (int i = int(m_configs.size()) - 1; i >= 0; --i) {
        const QString &server = m_configs.at(i).server;
        if (m_managedKeys.contains(server) && !incomingKeys.contains(server)) {
            beginRemoveRows({}, i, i);
            m_configs.removeAt(i);
            endRemoveRows();
            if (m_activeIndex > i) {
                --m_activeIndex;
            } else if (m_activeIndex == i) {
                m_activeIndex = -1;
            }
        }
    }
    // Incoming ones replace the first configuration with their server, or are appended.
    for (const TunnelConfig &c : incoming) {
        const int existing = indexOf(c.server);
        if (existing >= 0) {
            m_configs[existing] = c;
            Q_EMIT dataChanged(index(existing), index(existing));
        } else {
            beginInsertRows({}, count(), count());
            m_configs.append(c);
            endInsertRows();
        }
    }
    const bool managedChanged = m_managedKeys != incomingKeys;
    m_managedKeys = incomingKeys;
    if (managedChanged && !m_configs.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(count() - 1), { ManagedRole });
    }

    if (m_configs.isEmpty()) {
        m_activeIndex = -1;
    } else if (activeBefore) {
        const int found = indexOf(*activeBefore);
        m_activeIndex = found < 0 ? firstManagedRow() : found;
    } else if (m_activeIndex < 0) {
        // Not a server the user added without picking it (a link taken in while signed out).
        m_activeIndex = firstManagedRow();
    }
    // Latencies of servers that left the list are forgotten; the others stay with their servers.
    QSet<QString> present;
    for (const TunnelConfig &c : std::as_const(m_configs)) {
        present.insert(c.server);
    }
    m_latencies.removeIf([&](const QHash<QString, int>::iterator it) { return !present.contains(it.key()); });

    sortByFavorites();
    announce(oldCount, oldActive, oldServer);
    Q_EMIT configsChanged();

    m_preferences.setStringList(tunnelkeys::managedConfigKeys, sortedList(m_managedKeys));
    QPointer<ServerList> self(this);
    co_await persist();
    if (self) {
        pingAllServers();
    }
}

QCoro::Task<> ServerList::setFavorite(QString server, bool favorite)
{
    if (m_favorites.contains(server) == favorite) {
        co_return;
    }
    const int oldActive = m_activeIndex;
    const QString oldServer = activeServer();
    if (favorite) {
        m_favorites.insert(server);
    } else {
        m_favorites.remove(server);
    }
    for (int i = 0; i < m_configs.size(); ++i) {
        if (m_configs.at(i).server == server) {
            Q_EMIT dataChanged(index(i), index(i), { FavoriteRole });
        }
    }
    m_preferences.setStringList(tunnelkeys::favoriteConfigs, sortedList(m_favorites));
    // Unmarking moves nothing: the stable partition keeps the others where they are.
    const bool moved = sortByFavorites();
    announce(count(), oldActive, oldServer);
    if (moved) {
        Q_EMIT configsChanged();
        co_await persist();
    }
}

bool ServerList::sortByFavorites()
{
    bool moved = false;
    int next = 0; // where the next favourite goes
    for (int i = 0; i < m_configs.size(); ++i) {
        if (!m_favorites.contains(m_configs.at(i).server)) {
            continue;
        }
        if (i != next) {
            // Rows next..i-1 are not favourites: moving row i before them keeps both groups' order.
            beginMoveRows({}, i, i, {}, next);
            m_configs.move(i, next);
            endMoveRows();
            if (m_activeIndex == i) {
                m_activeIndex = next;
            } else if (m_activeIndex >= next && m_activeIndex < i) {
                ++m_activeIndex;
            }
            moved = true;
        }
        ++next;
    }
    return moved;
}

void ServerList::setLatency(const QString &server, int latency)
{
    bool present = false;
    for (int i = 0; i < m_configs.size(); ++i) {
        if (m_configs.at(i).server == server) {
            present = true;
        }
    }
    if (!present) {
        return; // the server left the list while it was measured
    }
    m_latencies.insert(server, latency);
    for (int i = 0; i < m_configs.size(); ++i) {
        if (m_configs.at(i).server == server) {
            Q_EMIT dataChanged(index(i), index(i), { LatencyRole });
        }
    }
}

QCoro::Task<> ServerList::pingAllServers()
{
    QPointer<ServerList> self(this);
    QSet<QString> measured;
    while (self) {
        int position = -1;
        for (int i = 0; i < m_configs.size(); ++i) {
            if (!measured.contains(m_configs.at(i).server)) {
                position = i;
                break;
            }
        }
        if (position < 0) {
            break;
        }
        const TunnelConfig config = m_configs.at(position);
        measured.insert(config.server);
        int latency = -1;
        try {
            auto test = m_engine.testConnection(config.server, config.sni, config.fingerprint, config.psk,
                                                config.transport);
            const auto result = co_await awaitWithTimeout(std::move(test), m_timing.pingTimeout);
            if (result) {
                latency = result->error && !result->error->isEmpty() ? -1 : int(result->latencyMs);
            }
        } catch (...) {
            if (self) {
                logWarning(log,
                           QStringLiteral("ping server %1 failed: ").arg(position)
                               + describeException(std::current_exception()));
            }
        }
        if (!self) {
            co_return;
        }
        setLatency(config.server, latency);
    }
}

QCoro::Task<> ServerList::resetAccountState()
{
    const int oldCount = count();
    const int oldActive = m_activeIndex;
    const QString oldServer = activeServer();
    beginResetModel();
    m_configs.clear();
    m_favorites.clear();
    m_managedKeys.clear();
    m_latencies.clear();
    m_activeIndex = -1;
    endResetModel();
    announce(oldCount, oldActive, oldServer);
    Q_EMIT configsChanged();
    co_await m_store.removeAll();
}

} // namespace quorvi
