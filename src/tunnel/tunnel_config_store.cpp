/*
 * Loads, migrates, saves and deletes the list of tunnel configurations, split between a secure
 * store for the list and a preferences store for the active index. The list is read first, since
 * that read settles the shared flag that decides whether persist may write; migrateLegacyServer
 * then works on the list it returned, and the index and DNS steps on the result. Each migration
 * writes the new form before it removes the old one, so an interrupted run can be repeated.
 * Coroutines copy what they need into locals before their first wait and use only those
 * afterwards.
 */
#include "tunnel/tunnel_config_store.h"

#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "core/secure_store.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quorvi {

namespace {
const Log log(lcTunnel, u"[tunnel_provider] ");
}

TunnelConfigStore::TunnelConfigStore(Preferences &preferences, SecureStore &secureStore)
    : m_preferences(preferences)
    , m_secureStore(secureStore)
{
}

// All or nothing: one bad element throws and the elements already decoded are discarded, so a
// caller never takes a partial list for the whole one and saves it back shorter.
QList<TunnelConfig> TunnelConfigStore::decodeList(const QString &text)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        throw FormatError(
            QStringLiteral("saved configs are not valid JSON: %1").arg(parseError.errorString()));
    }
    if (!doc.isArray()) {
        throw FormatError(QStringLiteral("saved configs are not a JSON array"));
    }
    QList<TunnelConfig> configs;
    const QJsonArray array = doc.array();
    configs.reserve(array.size());
    for (const QJsonValue &item : array) {
        if (!item.isObject()) {
            throw FormatError(QStringLiteral("saved configs hold an element that is not an object"));
        }
        configs.append(TunnelConfig::fromMap(item.toObject()));
    }
    return configs;
}

QByteArray TunnelConfigStore::encodeList(const QList<TunnelConfig> &configs)
{
    QList<OrderedJsonObject> maps;
    maps.reserve(configs.size());
    for (const TunnelConfig &c : configs) {
        maps.append(c.toMap());
    }
    return orderedJsonArray(maps);
}

QCoro::Task<QList<TunnelConfig>> TunnelConfigStore::readSavedConfigs()
{
    // What follows an await reaches only the stores and the shared flag, never this object, which
    // its owner may have deleted meanwhile (the stores outlive every model).
    Preferences &preferences = m_preferences;
    SecureStore &secureStore = m_secureStore;
    // Copying the shared_ptr keeps the flag alive even if the store object is destroyed during a
    // wait.
    const std::shared_ptr<bool> unreadable = m_listUnreadable;
    std::optional<QString> text;
    try {
        text = co_await secureStore.read(tunnelkeys::savedConfigs);
    } catch (const StoreError &e) {
        logWarning(log, QStringLiteral("reading saved configs from the secure store failed: ") + e.message());
        *unreadable = true;
        co_return QList<TunnelConfig> {};
    }
    *unreadable = false;
    if (text) {
        // C++ does not allow co_await inside a catch handler, so the handler only records the
        // damage and the copy is written after it.
        bool damaged = false;
        try {
            co_return decodeList(*text);
        } catch (const FormatError &e) {
            logWarning(log,
                       QStringLiteral("the saved configs are damaged and are kept aside: ") + e.message());
            damaged = true;
        }
        if (damaged) {
            try {
                co_await secureStore.write(tunnelkeys::damagedSavedConfigs, *text);
            } catch (const StoreError &e) {
                logWarning(log,
                           QStringLiteral("keeping the damaged saved configs aside failed: ") + e.message());
                *unreadable = true;
            }
            // Returns without looking at the older preferences copy. The damaged text also stays
            // under its own key until a later persist replaces it.
            co_return QList<TunnelConfig> {};
        }
    }

    const std::optional<QString> older = preferences.getString(tunnelkeys::savedConfigs);
    if (!older) {
        co_return QList<TunnelConfig> {};
    }
    // Decode first, so that a damaged older copy is left exactly where it was.
    QList<TunnelConfig> configs = decodeList(*older);
    // The removal runs only after the awaited write has returned. If the write fails, the
    // preferences copy stays, the decoded list is still used for this run, and the next read tries
    // the move again.
    try {
        co_await secureStore.write(tunnelkeys::savedConfigs, *older);
        preferences.remove(tunnelkeys::savedConfigs);
    } catch (const StoreError &e) {
        logWarning(log, QStringLiteral("moving saved configs into the secure store failed: ") + e.message());
    }
    co_return configs;
}

QCoro::Task<QList<TunnelConfig>> TunnelConfigStore::migrateLegacyServer(QList<TunnelConfig> configs)
{
    Preferences &preferences = m_preferences;
    const QString server = preferences.getString(QStringLiteral("server")).value_or(QString());
    // A list that already has entries wins over the single-server keys, which are then left in
    // place.
    if (!configs.isEmpty() || server.isEmpty()) {
        co_return configs;
    }
    const auto text = [&preferences](const char *key, const QString &fallback) {
        return preferences.getString(QLatin1StringView(key)).value_or(fallback);
    };
    TunnelConfig c;
    c.server = server;
    c.transport = QStringLiteral("tls");
    c.sni = text("sni", kDefaultSniHost.toString());
    c.fingerprint = text("fingerprint", QStringLiteral("chrome"));
    c.userId = text("user_id", QString());
    c.psk = text("psk", QString());
    // The oldest releases listened on 1080 and rotated at 64 KB.
    c.listen = text("listen", QStringLiteral("127.0.0.1:1080"));
    // A number the stored list cannot hold as an integer (beyond 2^53) would make the migrated list
    // unreadable at the next start: it takes the old default instead.
    const qint64 threshold = preferences.getInt(QStringLiteral("rotation_threshold_kb")).value_or(64);
    constexpr qint64 largest = qint64(1) << 53;
    // Both limits are included: 9007199254740992 (2^53) is kept, while 9007199254740993 becomes
    // 64.
    c.rotationThresholdKb = threshold >= -largest && threshold <= largest ? threshold : 64;
    c.trafficProfile = text("traffic_profile", QStringLiteral("browsing"));
    configs.append(c);

    try {
        // The migrated server is the one the user had: it becomes the active one.
        co_await persist(configs, 0);
        // Reached only when persist did not throw. It also throws while the stored list is
        // unreadable, so an empty list that merely stands for a failed read does not cost the user
        // these keys.
        for (const QString &key : tunnelkeys::legacyServerKeys) {
            preferences.remove(key);
        }
    } catch (const Error &e) {
        // Keep the older keys, so the next start migrates again.
        logWarning(log, QStringLiteral("storing the migrated server failed: ") + e.message());
    }
    co_return configs;
}

// -1 means that no config is active. With three configs a stored 2 stays 2, a stored 5 becomes 0
// (the first, not the last) and a stored -4 becomes -1; with no configs the result is -1 whatever
// is stored.
int TunnelConfigStore::readActiveIndex(qsizetype count) const
{
    const int fallback = count == 0 ? -1 : 0;
    const std::optional<qint64> stored = m_preferences.getInt(tunnelkeys::activeConfigIndex);
    if (!stored) {
        return fallback;
    }
    if (*stored >= count) {
        return fallback;
    }
    // The cast comes after the check against count, so only an index inside the list is narrowed
    // to int.
    return *stored < 0 ? -1 : static_cast<int>(*stored);
}

std::optional<QString> TunnelConfigStore::migrateDnsUpstream(const QList<TunnelConfig> &configs,
                                                             int activeIndex)
{
    if (m_preferences.contains(tunnelkeys::dnsUpstream)) {
        return std::nullopt;
    }
    QString dns;
    if (activeIndex >= 0 && activeIndex < configs.size()) {
        dns = configs[activeIndex].dnsUpstream;
    } else if (!configs.isEmpty()) {
        dns = configs.first().dnsUpstream;
    }
    // The default is not stored, so the key stays absent and a later call looks at the configs
    // again. Once a value is stored, the check at the top ends every further call.
    if (dns.isEmpty() || dns == kDefaultDnsUpstream) {
        return std::nullopt;
    }
    m_preferences.setString(tunnelkeys::dnsUpstream, dns);
    return dns;
}

QCoro::Task<> TunnelConfigStore::persist(QList<TunnelConfig> configs, int activeIndex)
{
    Preferences &preferences = m_preferences;
    if (*m_listUnreadable) {
        throw StoreError(QStringLiteral("the saved configs could not be read; they are not overwritten"));
    }
    const QString text = QString::fromUtf8(encodeList(configs));
    co_await m_secureStore.write(tunnelkeys::savedConfigs, text);
    // Written second because the index is a position in the list just stored. If the run ends
    // between the two writes, the new list meets the old index, which readActiveIndex keeps within
    // bounds.
    preferences.setInt(tunnelkeys::activeConfigIndex, activeIndex);
}

QCoro::Task<> TunnelConfigStore::removeAll()
{
    Preferences &preferences = m_preferences;
    SecureStore &secureStore = m_secureStore;
    const std::shared_ptr<bool> unreadable = m_listUnreadable;
    // Unlike persist, this does not consult the unreadable flag, so a list that could not be read
    // can still be removed. If a removal throws, the flag and the preferences keys stay as they
    // were.
    co_await secureStore.remove(tunnelkeys::savedConfigs);
    co_await secureStore.remove(tunnelkeys::damagedSavedConfigs);
    // Removed on purpose: nothing unread is left to protect.
    *unreadable = false;
    // The older copy has to go as well: otherwise the next readSavedConfigs would find the secure
    // store empty and move this one back in.
    preferences.remove(tunnelkeys::savedConfigs);
    preferences.remove(tunnelkeys::activeConfigIndex);
    preferences.remove(tunnelkeys::favoriteConfigs);
    preferences.remove(tunnelkeys::managedConfigKeys);
}

} // namespace quorvi
