#pragma once

#include "core/keyed_list_model.h"
#include "tunnel/tunnel_config.h"
#include "tunnel/tunnel_config_store.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <optional>

namespace quorvi {

class EngineBridge;
class Preferences;
class SecureStore;

// One row of the server list. The stored list may hold two configurations with the same server
// text (it is not de-duplicated when read), so that text cannot tell rows apart: each row gets an
// id of its own when it is made (read, added or merged in), which is never stored. A configuration
// replaced in place by the account's keeps its row's id, and the active server is the row with the
// active id, so it follows its row through every move.
struct ServerListRow
{
    quint64 id = 0;
    TunnelConfig config;

    bool operator==(const ServerListRow &) const = default;
};

// The configured servers in display order (favourites first), which one is active, which ones came
// from the account (managed) and must follow it, and the measured latency of each. A configuration
// is identified by its `server` text: favourites, managed keys and latencies are kept by server, so
// a measurement that ends after the list was re-sorted or merged still lands on its own server.
// The rows themselves are kept by an id of their own (see ServerListRow).
//
// Stored as before: the list in the secure store ("saved_configs", through TunnelConfigStore), the
// active configuration as its index in that stored list ("active_config_index"), favourites and
// managed keys as lists of servers. The stored list always has the display order.
//
// Roles: server, label (the host part), sni, transport, latency, favorite, managed, active.
// `latency` is undefined (an invalid QVariant) before the server was measured, -1 when the test
// failed or timed out, and the round trip in milliseconds otherwise.
class ServerList : public QUORVI_KEYED_LIST_MODEL(ServerListRow, quint64)
{
    Q_OBJECT
    // -1 when there is none; "" then for the server.
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY activeChanged)
    Q_PROPERTY(QString activeServer READ activeServer NOTIFY activeChanged)

public:
    enum Role {
        ServerRole = Qt::UserRole + 1,
        LabelRole,
        SniRole,
        TransportRole,
        LatencyRole,
        FavoriteRole,
        ManagedRole,
        ActiveRole,
    };
    Q_ENUM(Role)

    struct Timing
    {
        std::chrono::milliseconds firstPingDelay = std::chrono::seconds(3);
        std::chrono::milliseconds pingTimeout = std::chrono::seconds(15);
    };

    ServerList(Preferences &preferences, SecureStore &secureStore, EngineBridge &engine, Timing timing,
               QObject *parent = nullptr);
    ~ServerList() override;

    QList<TunnelConfig> configs() const;
    // The configuration of `row` (a valid row).
    const TunnelConfig &configAt(int row) const { return rows().at(row).config; }
    int activeIndex() const;
    QString activeServer() const;
    std::optional<TunnelConfig> activeConfig() const;
    bool isManaged(const QString &server) const { return m_managedKeys.contains(server); }
    bool isFavorite(const QString &server) const { return m_favorites.contains(server); }
    QSet<QString> favorites() const { return m_favorites; }
    QSet<QString> managedKeys() const { return m_managedKeys; }
    // None before the server was measured; -1 for a failed test.
    std::optional<int> latencyOf(const QString &server) const;
    // The first row holding `server`, or -1.
    int indexOf(const QString &server) const;
    // The first row whose server is the same as `server` (see sameServer), or -1.
    int indexOfSame(const QString &server) const;

    // Whether two server addresses name the same server: the same host (letters compared without
    // regard to case, as DNS does; an IPv6 address inside or outside brackets) and the same port.
    // The transport, the TLS name, the fingerprint and the credentials do not count: the list is
    // keyed by server, so two rows for one address would share a favourite mark and a latency.
    static bool sameServer(const QString &a, const QString &b);

    // The host part of a configuration's server (see TunnelConfig::hostOf).
    static QString configLabel(const TunnelConfig &config);

    // The start-up load: the stored list (with the migrations of older stored forms), favourites,
    // managed keys and the active index; favourites sorted first; the first latency run after
    // `firstPingDelay`. A damaged stored list throws FormatError and leaves the list empty.
    QCoro::Task<> load();

    // Makes the configuration at `index` active and stores the index; nothing when out of range.
    QCoro::Task<> selectConfig(int index);
    // Whether a configuration that joins the list may become the active one.
    enum class Activation {
        WhenNoneActive, // becomes active when no server is (the user's own scan)
        Never, // stays inactive until the user picks it (a link from outside)
    };
    // Appends a configuration and stores the list. False, with nothing changed, when the list
    // already holds the same server (sameServer).
    QCoro::Task<bool> addConfig(TunnelConfig config, Activation activation = Activation::WhenNoneActive);
    // Merges the account's configurations: managed ones the account dropped go, incoming ones replace
    // the configuration with their server in place or are appended, user-added ones stay; the active
    // server stays active, else the first of the account's becomes active (a server the user added
    // is never chosen for them). Stores, then starts a latency run.
    QCoro::Task<> syncManagedConfigs(QList<TunnelConfig> incoming);
    // Marks or unmarks a server as a favourite (stored), and sorts favourites first.
    QCoro::Task<> setFavorite(QString server, bool favorite);
    // Measures every server once, one after another, each with the per-server time-out; a failure or
    // time-out gives -1. Servers that join the list during the run are measured too.
    QCoro::Task<> pingAllServers();
    // Forgets everything that came from the account (the whole list, favourites, managed keys,
    // latencies, the active index) and removes their stored keys.
    QCoro::Task<> resetAccountState();

Q_SIGNALS:
    void activeChanged();
    // The configurations themselves (added, removed, replaced or reordered), for C++ watchers.
    void configsChanged();

private:
    bool validIndex(int index) const { return index >= 0 && index < count(); }
    ServerListRow makeRow(TunnelConfig config) { return { ++m_lastId, std::move(config) }; }
    // Makes the row at `row` the active one; none when out of range.
    void setActiveRow(int row);
    // The first row of a managed configuration, or -1.
    int firstManagedRow() const;
    // Stable partition, favourites first, as row moves; the active index follows its row. True when
    // anything moved.
    bool sortByFavorites();
    void setLatency(const QString &server, int latency);
    // Announces a change of the active row since (active index, active server) were as given. The
    // count announces itself when rows come or go.
    void announce(int oldActive, const QString &oldServer);
    QCoro::Task<> persist();

    Preferences &m_preferences;
    TunnelConfigStore m_store;
    EngineBridge &m_engine;
    Timing m_timing;

    quint64 m_lastId = 0; // ids start at 1
    quint64 m_activeId = 0; // 0: none active
    QSet<QString> m_favorites;
    QSet<QString> m_managedKeys;
    QHash<QString, int> m_latencies;
    QTimer m_firstPing;
};

} // namespace quorvi
