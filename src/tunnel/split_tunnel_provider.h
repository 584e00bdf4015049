#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace quorvi {

class Preferences;

// Storage keys of the split-tunnel rules (preferences store).
namespace splitkeys {
inline const QString mode = QStringLiteral("split_mode");
inline const QString apps = QStringLiteral("split_apps");
inline const QString excludedIps = QStringLiteral("split_excluded_ips");
inline const QString excludedDomains = QStringLiteral("split_excluded_domains");
} // namespace splitkeys

// Which traffic goes past the tunnel. In the "exclude" mode (the only one the client uses) the
// listed addresses and domains are routed outside the tunnel. The controller copies `mode`,
// `excludedIPs` and `excludedDomains` into the config it starts; `apps` is kept but not used here.
// The lists have initializers so that a designated initializer may leave them out without a warning.
struct SplitTunnelRules
{
    static inline const QString kExcludeMode = QStringLiteral("exclude");

    QString mode = kExcludeMode;
    // A set in insertion order: no text appears twice.
    QStringList apps = {};
    // Addresses or CIDR ranges, as the user typed them.
    QStringList excludedIPs = {};
    // Domain names; no duplicates when filled through SplitTunnelProvider::addExcludedDomain.
    QStringList excludedDomains = {};

    friend bool operator==(const SplitTunnelRules &, const SplitTunnelRules &) = default;
};

// The app-wide model of the split-tunnel rules. It starts with the default rules; `loadRules` (run
// once at start) replaces them with the stored ones. Every change is announced by the signal of
// the rule that changed (a load announces all four) and stored at once. A change takes effect at the next
// connect; a running tunnel is not told.
class SplitTunnelProvider final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QStringList apps READ apps NOTIFY appsChanged)
    Q_PROPERTY(QStringList excludedIPs READ excludedIPs NOTIFY excludedIPsChanged)
    Q_PROPERTY(QStringList excludedDomains READ excludedDomains NOTIFY excludedDomainsChanged)

public:
    explicit SplitTunnelProvider(Preferences &preferences, QObject *parent = nullptr);

    const SplitTunnelRules &rules() const { return m_rules; }
    QString mode() const { return m_rules.mode; }
    QStringList apps() const { return m_rules.apps; }
    QStringList excludedIPs() const { return m_rules.excludedIPs; }
    QStringList excludedDomains() const { return m_rules.excludedDomains; }

    // Replaces the rules with the stored ones (defaults for absent or unreadable keys) and notifies.
    void loadRules();

    // Writes the four keys. A failed write is logged and returns false; the rules in memory stay.
    bool saveRules();

    // Appends a domain that is not empty and not yet listed, notifies and stores the rules.
    // Anything else changes and stores nothing.
    Q_INVOKABLE void addExcludedDomain(const QString &domain);

    // Removes the first entry equal to `domain` (if there is one), notifies and stores the rules.
    Q_INVOKABLE void removeExcludedDomain(const QString &domain);

Q_SIGNALS:
    void modeChanged();
    void appsChanged();
    void excludedIPsChanged();
    void excludedDomainsChanged();

private:
    Preferences &m_preferences;
    SplitTunnelRules m_rules;
};

} // namespace quorvi
