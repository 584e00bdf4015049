#pragma once

#include "tunnel/tunnel_config.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace quorvi {

class Preferences;
class SecureStore;

// Storage keys of the tunnel controller. "saved_configs" lives in the secure store (its configs carry
// the tunnel credentials); every other key in the preferences store.
namespace tunnelkeys {
inline const QString savedConfigs = QStringLiteral("saved_configs");
// A stored list that could not be decoded, kept as it was found before anything replaced it.
inline const QString damagedSavedConfigs = QStringLiteral("saved_configs_damaged");
inline const QString activeConfigIndex = QStringLiteral("active_config_index");
inline const QString favoriteConfigs = QStringLiteral("favorite_configs");
inline const QString managedConfigKeys = QStringLiteral("managed_config_keys");
inline const QString killSwitch = QStringLiteral("kill_switch");
inline const QString tlsFingerprintOverride = QStringLiteral("tls_fingerprint_override");
inline const QString disableIpv6 = QStringLiteral("disable_ipv6");
inline const QString systemKillSwitch = QStringLiteral("system_kill_switch");
inline const QString dnsUpstream = QStringLiteral("dns_upstream");
inline const QString autostart = QStringLiteral("autostart");
inline const QString autoConnect = QStringLiteral("auto_connect");
inline const QString desktopVpn = QStringLiteral("desktop_vpn");
// The single-server keys of the oldest releases, read once to migrate them.
inline const QStringList legacyServerKeys = { QStringLiteral("server"),
                                              QStringLiteral("sni"),
                                              QStringLiteral("fingerprint"),
                                              QStringLiteral("user_id"),
                                              QStringLiteral("psk"),
                                              QStringLiteral("listen"),
                                              QStringLiteral("rotation_threshold_kb"),
                                              QStringLiteral("traffic_profile") };
} // namespace tunnelkeys

inline constexpr QStringView kDefaultDnsUpstream = u"1.1.1.1:53";

// Reads and writes the stored list of tunnel configurations, and migrates the older stored forms.
// The tunnel controller calls these steps in its start-up order.
class TunnelConfigStore
{
public:
    TunnelConfigStore(Preferences &preferences, SecureStore &secureStore);

    // The stored list. A copy left in the preferences store by older releases is moved into the
    // secure store (and removed from the preferences once that write succeeded). A text that is not
    // a JSON array of valid config objects throws FormatError and nothing is rewritten.
    // A secure store that cannot be read (a locked keyring, say) gives an empty list and marks the
    // stored list unreadable (see isListUnreadable) instead of taking it for an absent one; the
    // older copy in the preferences is then left alone too. A stored text that cannot be decoded
    // is copied aside (damagedSavedConfigs) and the list starts empty; when that copy cannot be
    // written, the list counts as unreadable, so the damaged text is never overwritten unkept.
    QCoro::Task<QList<TunnelConfig>> readSavedConfigs();
    // Whether the last read of the stored list failed: the list may hold servers this run does not
    // know, and must not be overwritten until a read succeeds.
    bool isListUnreadable() const { return *m_listUnreadable; }

    // With an empty list and the oldest single-server keys present: builds that one config, stores
    // the list with it active, and removes the single-server keys once the list is safely stored.
    // Returns the list to use (unchanged when nothing was migrated).
    QCoro::Task<QList<TunnelConfig>> migrateLegacyServer(QList<TunnelConfig> configs);

    // The stored active index, defaulted and clamped for a list of `count` configs.
    int readActiveIndex(qsizetype count) const;

    // Only when no DNS upstream is stored: a non-default DNS server of the active config (or of the
    // first, when the index is out of range) becomes the setting and is stored. Returns it then.
    std::optional<QString> migrateDnsUpstream(const QList<TunnelConfig> &configs, int activeIndex);

    // Writes the list to the secure store, then the active index to the preferences. A failed write
    // throws and leaves the previously stored list in place. While the stored list is unreadable
    // it throws StoreError and writes nothing.
    QCoro::Task<> persist(QList<TunnelConfig> configs, int activeIndex);

    // Removes the list (from both stores), the active index, favourites and managed keys.
    QCoro::Task<> removeAll();

    static QList<TunnelConfig> decodeList(const QString &text);
    static QByteArray encodeList(const QList<TunnelConfig> &configs);

private:
    Preferences &m_preferences;
    SecureStore &m_secureStore;
    // Shared with the steps under way, which may end after this object.
    std::shared_ptr<bool> m_listUnreadable = std::make_shared<bool>(false);
};

} // namespace quorvi
