/*
 * Keeps the split-tunnel rules in memory and copies them to the preferences store. An edit of the
 * domain list changes memory first, then notifies, then writes the whole rule set. Because of
 * that, the stored rules have to be loaded before the first edit: an edit made earlier would write
 * the defaults over them.
 */
#include "tunnel/split_tunnel_provider.h"

#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"

namespace quorvi {

namespace {
const Log log(lcTunnel, u"SplitTunnelProvider: ");
}

SplitTunnelProvider::SplitTunnelProvider(Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
}

void SplitTunnelProvider::loadRules()
{
    SplitTunnelRules rules;
    rules.mode = m_preferences.getString(splitkeys::mode).value_or(SplitTunnelRules::kExcludeMode);
    rules.apps = m_preferences.getStringList(splitkeys::apps).value_or(QStringList());
    // Keeps the first of equal entries, so a, b, a becomes a, b.
    rules.apps.removeDuplicates();
    rules.excludedIPs = m_preferences.getStringList(splitkeys::excludedIps).value_or(QStringList());
    rules.excludedDomains = m_preferences.getStringList(splitkeys::excludedDomains).value_or(QStringList());
    // The finished set goes in before the first signal, so a slot reading another rule already
    // sees its new value.
    m_rules = std::move(rules);
    Q_EMIT modeChanged();
    Q_EMIT appsChanged();
    Q_EMIT excludedIPsChanged();
    Q_EMIT excludedDomainsChanged();
}

bool SplitTunnelProvider::saveRules()
{
    try {
        // The keys are written one after another; a throw skips those still to come.
        m_preferences.setString(splitkeys::mode, m_rules.mode);
        m_preferences.setStringList(splitkeys::apps, m_rules.apps);
        m_preferences.setStringList(splitkeys::excludedIps, m_rules.excludedIPs);
        m_preferences.setStringList(splitkeys::excludedDomains, m_rules.excludedDomains);
        return true;
    } catch (const StoreError &e) {
        logWarning(log, QStringLiteral("saving the rules failed: ") + e.message());
        return false;
    }
}

void SplitTunnelProvider::addExcludedDomain(const QString &domain)
{
    if (domain.isEmpty() || m_rules.excludedDomains.contains(domain)) {
        return;
    }
    m_rules.excludedDomains.append(domain);
    Q_EMIT excludedDomainsChanged();
    saveRules();
}

void SplitTunnelProvider::removeExcludedDomain(const QString &domain)
{
    m_rules.excludedDomains.removeOne(domain);
    Q_EMIT excludedDomainsChanged();
    saveRules();
}

} // namespace quorvi
