#include "tunnel/tunnel_settings.h"

#include "core/errors.h"
#include "core/preferences.h"
#include "tunnel/dns_upstream.h"
#include "tunnel/tunnel_config_store.h"

namespace quorvi {

namespace {
// Sets `member` and announces it when the value really changed; true then.
template <typename T, typename Signal>
bool assign(TunnelSettings *self, T &member, const T &value, Signal signal)
{
    if (member == value) {
        return false;
    }
    // Assigned before the signal, so a directly connected slot that reads the setting back gets
    // the new value.
    member = value;
    Q_EMIT(self->*signal)();
    return true;
}
} // namespace

// The preferences are held by reference and must outlive this object. The DNS upstream starts at
// its default, so it is usable before load().
TunnelSettings::TunnelSettings(Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_dnsUpstream(kDefaultDnsUpstream.toString())
{
}

void TunnelSettings::load()
{
    assign(this, m_desktopVpnEnabled, m_preferences.getBool(tunnelkeys::desktopVpn).value_or(true),
           &TunnelSettings::desktopVpnEnabledChanged);
    assign(this, m_killSwitch, m_preferences.getBool(tunnelkeys::killSwitch).value_or(false),
           &TunnelSettings::killSwitchChanged);
    assign(this, m_tlsFingerprintOverride,
           m_preferences.getString(tunnelkeys::tlsFingerprintOverride).value_or(QString()),
           &TunnelSettings::tlsFingerprintOverrideChanged);
    assign(this, m_disableIpv6, m_preferences.getBool(tunnelkeys::disableIpv6).value_or(true),
           &TunnelSettings::disableIpv6Changed);
    assign(this, m_systemKillSwitch, m_preferences.getBool(tunnelkeys::systemKillSwitch).value_or(false),
           &TunnelSettings::systemKillSwitchChanged);
    const std::optional<QString> dns = m_preferences.getString(tunnelkeys::dnsUpstream);
    assign(this, m_dnsUpstream, dns && dnsupstream::isValid(*dns) ? *dns : kDefaultDnsUpstream.toString(),
           &TunnelSettings::dnsUpstreamChanged);
    assign(this, m_autostart, m_preferences.getBool(tunnelkeys::autostart).value_or(false),
           &TunnelSettings::autostartChanged);
    assign(this, m_autoConnect, m_preferences.getBool(tunnelkeys::autoConnect).value_or(false),
           &TunnelSettings::autoConnectChanged);
}

void TunnelSettings::setKillSwitch(bool value)
{
    assign(this, m_killSwitch, value, &TunnelSettings::killSwitchChanged);
    // Written last: if storing throws, the member already holds the new value and the change has
    // been announced.
    m_preferences.setBool(tunnelkeys::killSwitch, value);
}

void TunnelSettings::setAutoConnect(bool value)
{
    assign(this, m_autoConnect, value, &TunnelSettings::autoConnectChanged);
    m_preferences.setBool(tunnelkeys::autoConnect, value);
}

void TunnelSettings::setTlsFingerprintOverride(const QString &value)
{
    assign(this, m_tlsFingerprintOverride, value, &TunnelSettings::tlsFingerprintOverrideChanged);
    if (value.isEmpty()) {
        // Removing the key means "no override": the next load() finds nothing and falls back to an
        // empty string.
        m_preferences.remove(tunnelkeys::tlsFingerprintOverride);
    } else {
        m_preferences.setString(tunnelkeys::tlsFingerprintOverride, value);
    }
}

void TunnelSettings::setDisableIpv6(bool value)
{
    assign(this, m_disableIpv6, value, &TunnelSettings::disableIpv6Changed);
    // Written even when the member did not change. With no stored key load() yields true;
    // setDisableIpv6(true) then emits nothing but still stores an explicit true.
    m_preferences.setBool(tunnelkeys::disableIpv6, value);
}

void TunnelSettings::setSystemKillSwitch(bool value)
{
    assign(this, m_systemKillSwitch, value, &TunnelSettings::systemKillSwitchChanged);
    m_preferences.setBool(tunnelkeys::systemKillSwitch, value);
}

void TunnelSettings::setDnsUpstream(const QString &value)
{
    if (!dnsupstream::isValid(value)) {
        throw FormatError(QStringLiteral("not a DNS server address with a port: ") + value);
    }
    assign(this, m_dnsUpstream, value, &TunnelSettings::dnsUpstreamChanged);
    m_preferences.setString(tunnelkeys::dnsUpstream, value);
}

void TunnelSettings::setDesktopVpnEnabled(bool value)
{
    assign(this, m_desktopVpnEnabled, value, &TunnelSettings::desktopVpnEnabledChanged);
    m_preferences.setBool(tunnelkeys::desktopVpn, value);
}

// Changes only the shown value; without storeAutostart() the next load() returns to the stored
// one.
void TunnelSettings::showAutostart(bool value)
{
    assign(this, m_autostart, value, &TunnelSettings::autostartChanged);
}

// Writes without touching the member or signalling, so showAutostart() must be called as well for
// the new value to be visible.
void TunnelSettings::storeAutostart(bool value)
{
    m_preferences.setBool(tunnelkeys::autostart, value);
}

void TunnelSettings::adoptDnsUpstream(const QString &value)
{
    if (!dnsupstream::isValid(value)) {
        return;
    }
    assign(this, m_dnsUpstream, value, &TunnelSettings::dnsUpstreamChanged);
}

} // namespace quorvi
