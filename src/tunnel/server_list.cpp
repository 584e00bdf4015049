#include "tunnel/server_list.h"

#include "core/async.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "engine/engine_bridge.h"

#include <QPointer>

#include <algorithm>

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
    : KeyedListModel(
        [](const ServerListRow &row) { return row.id; },
        { { Qt::DisplayRole, {}, [](const ServerListRow &row) { return row.config.server; } },
          { ServerRole, "server", [](const ServerListRow &row) { return row.config.server; } },
          { LabelRole, "label", [](const ServerListRow &row) { return configLabel(row.config); } },
          { SniRole, "sni", [](const ServerListRow &row) { return row.config.sni; } },
          { TransportRole, "transport", [](const ServerListRow &row) { return row.config.transport; } },
          { LatencyRole, "latency",
            [this](const ServerListRow &row) {
                const auto latency = latencyOf(row.config.server);
                return latency ? QVariant(*latency) : QVariant();
            } },
          { FavoriteRole, "favorite",
            [this](const ServerListRow &row) { return m_favorites.contains(row.config.server); } },
          { ManagedRole, "managed",
            [this](const ServerListRow &row) { return m_managedKeys.contains(row.config.server); } },
          { ActiveRole, "active", [this](const ServerListRow &row) { return row.id == m_activeId; } } },
        parent)
    , m_preferences(preferences)
    , m_store(preferences, secureStore)
    , m_engine(engine)
    , m_timing(timing)
{
    // A row announces only what changed in it; the roles kept beside the rows (latency, favourite,
    // managed, active) are announced where they change.
    quietUnchangedRows();
    m_firstPing.setSingleShot(true);
    connect(&m_firstPing, &QTimer::timeout, this, [this] { pingAllServers(); });
}

ServerList::~ServerList() = default;

QList<TunnelConfig> ServerList::configs() const
{
    QList<TunnelConfig> out;
    out.reserve(count());
    for (const ServerListRow &row : rows()) {
        out.append(row.config);
    }
    return out;
}

int ServerList::activeIndex() const
{
    return m_activeId == 0 ? -1 : rowOf(m_activeId);
}

void ServerList::setActiveRow(int row)
{
    m_activeId = validIndex(row) ? rows().at(row).id : 0;
}

QString ServerList::activeServer() const
{
    const int active = activeIndex();
    return validIndex(active) ? configAt(active).server : QString();
}

std::optional<TunnelConfig> ServerList::activeConfig() const
{
    const int active = activeIndex();
    if (!validIndex(active)) {
        return std::nullopt;
    }
    return configAt(active);
}

std::optional<int> ServerList::latencyOf(const QString &server) const
{
    const auto it = m_latencies.constFind(server);
    return it == m_latencies.cend() ? std::nullopt : std::optional<int>(*it);
}

int ServerList::indexOf(const QString &server) const
{
    for (int i = 0; i < count(); ++i) {
        if (configAt(i).server == server) {
            return i;
        }
    }
    return -1;
}

int ServerList::indexOfSame(const QString &server) const
{
    for (int i = 0; i < count(); ++i) {
        if (sameServer(configAt(i).server, server)) {
            return i;
        }
    }
    return -1;
}

int ServerList::firstManagedRow() const
{
    for (int i = 0; i < count(); ++i) {
        if (m_managedKeys.contains(configAt(i).server)) {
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

void ServerList::announce(int oldActive, const QString &oldServer)
{
    if (oldActive != activeIndex() || oldServer != activeServer()) {
        if (count() > 0) {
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
        QList<ServerListRow> kept = rows();
        for (const TunnelConfig &c : stored) {
            if (indexOf(c.server) < 0) {
                kept.append(makeRow(c));
            }
        }
        if (kept.size() != count()) {
            const int oldActive = activeIndex();
            const QString oldServer = activeServer();
            setRows(kept);
            announce(oldActive, oldServer);
            Q_EMIT configsChanged();
        }
    }
    co_await m_store.persist(configs(), activeIndex());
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
    const int oldActive = activeIndex();
    const QString oldServer = activeServer();
    QList<ServerListRow> loaded;
    loaded.reserve(migrated.size());
    for (TunnelConfig &config : migrated) {
        loaded.append(makeRow(std::move(config)));
    }
    const int activeRow = m_store.readActiveIndex(loaded.size());
    m_activeId = activeRow >= 0 && activeRow < loaded.size() ? loaded.at(activeRow).id : 0;
    m_favorites = QSet<QString>(favorites.cbegin(), favorites.cend());
    m_managedKeys = QSet<QString>(managed.cbegin(), managed.cend());
    m_latencies.clear();
    resetRows(std::move(loaded));
    const bool moved = sortByFavorites();
    announce(oldActive, oldServer);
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
    const int oldActive = activeIndex();
    const QString oldServer = activeServer();
    setActiveRow(index);
    m_preferences.setInt(tunnelkeys::activeConfigIndex, index);
    announce(oldActive, oldServer);
}

QCoro::Task<bool> ServerList::addConfig(TunnelConfig config, Activation activation)
{
    if (indexOfSame(config.server) >= 0) {
        co_return false;
    }
    const int oldActive = activeIndex();
    const QString oldServer = activeServer();
    QList<ServerListRow> grown = rows();
    grown.append(makeRow(std::move(config)));
    setRows(grown);
    if (oldActive < 0 && activation == Activation::WhenNoneActive) {
        setActiveRow(count() - 1);
    }
    announce(oldActive, oldServer);
    Q_EMIT configsChanged();
    co_await persist();
    co_return true;
}

QCoro::Task<> ServerList::syncManagedConfigs(QList<TunnelConfig> incoming)
{
    const int oldActive = activeIndex();
    const QString oldServer = activeServer();
    const std::optional<QString> activeBefore
        = validIndex(oldActive) ? std::optional(oldServer) : std::nullopt;

    QSet<QString> incomingKeys;
    for (const TunnelConfig &c : incoming) {
        incomingKeys.insert(c.server);
    }
    // Managed configurations the account no longer lists go; user-added ones stay.
    QList<ServerListRow> merged;
    for (const ServerListRow &row : rows()) {
        const QString &server = row.config.server;
        if (!m_managedKeys.contains(server) || incomingKeys.contains(server)) {
            merged.append(row);
        }
    }
    // Incoming ones replace the first configuration with their server (keeping its row), or are
    // appended.
    for (const TunnelConfig &c : incoming) {
        const auto existing = std::find_if(merged.begin(), merged.end(), [&](const ServerListRow &row) {
            return row.config.server == c.server;
        });
        if (existing != merged.end()) {
            existing->config = c;
        } else {
            merged.append(makeRow(c));
        }
    }
    setRows(merged);
    const bool managedChanged = m_managedKeys != incomingKeys;
    m_managedKeys = incomingKeys;
    if (managedChanged && count() > 0) {
        Q_EMIT dataChanged(index(0), index(count() - 1), { ManagedRole });
    }

    if (count() == 0) {
        m_activeId = 0;
    } else if (activeBefore) {
        const int found = indexOf(*activeBefore);
        setActiveRow(found < 0 ? firstManagedRow() : found);
    } else if (activeIndex() < 0) {
        // Not a server the user added without picking it (a link taken in while signed out).
        setActiveRow(firstManagedRow());
    }
    // Latencies of servers that left the list are forgotten; the others stay with their servers.
    QSet<QString> present;
    for (const ServerListRow &row : rows()) {
        present.insert(row.config.server);
    }
    m_latencies.removeIf([&](const QHash<QString, int>::iterator it) { return !present.contains(it.key()); });

    sortByFavorites();
    announce(oldActive, oldServer);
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
    const int oldActive = activeIndex();
    const QString oldServer = activeServer();
    if (favorite) {
        m_favorites.insert(server);
    } else {
        m_favorites.remove(server);
    }
    for (int i = 0; i < count(); ++i) {
        if (configAt(i).server == server) {
            Q_EMIT dataChanged(index(i), index(i), { FavoriteRole });
        }
    }
    m_preferences.setStringList(tunnelkeys::favoriteConfigs, sortedList(m_favorites));
    // Unmarking moves nothing: the stable partition keeps the others where they are.
    const bool moved = sortByFavorites();
    announce(oldActive, oldServer);
    if (moved) {
        Q_EMIT configsChanged();
        co_await persist();
    }
}

bool ServerList::sortByFavorites()
{
    QList<ServerListRow> sorted = rows();
    std::stable_partition(sorted.begin(), sorted.end(), [this](const ServerListRow &row) {
        return m_favorites.contains(row.config.server);
    });
    if (sorted == rows()) {
        return false;
    }
    // Each favourite moves in front of the rows that are not (one row move each, so that views keep
    // their delegates); the active row keeps its id wherever it goes.
    setRows(sorted);
    return true;
}

void ServerList::setLatency(const QString &server, int latency)
{
    if (indexOf(server) < 0) {
        return; // the server left the list while it was measured
    }
    m_latencies.insert(server, latency);
    for (int i = 0; i < count(); ++i) {
        if (configAt(i).server == server) {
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
        for (int i = 0; i < count(); ++i) {
            if (!measured.contains(configAt(i).server)) {
                position = i;
                break;
            }
        }
        if (position < 0) {
            break;
        }
        const TunnelConfig config = configAt(position);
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
    const int oldActive = activeIndex();
    const QString oldServer = activeServer();
    m_favorites.clear();
    m_managedKeys.clear();
    m_latencies.clear();
    m_activeId = 0;
    resetRows({});
    announce(oldActive, oldServer);
    Q_EMIT configsChanged();
    co_await m_store.removeAll();
}

} // namespace quorvi
