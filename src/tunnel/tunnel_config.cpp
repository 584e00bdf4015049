/*
 * Turns a tunnel configuration into ordered JSON and back, derives changed copies of it, and picks
 * the host out of a server address. The key names in toMap and fromMap must stay paired: a key
 * renamed on one side only is ignored on reading and its member silently falls back to the
 * default. The conversions keep no state of their own, and toJson is only the serialised form of
 * toMap, so what the engine receives and what the stored list holds cannot drift apart.
 */
#include "tunnel/tunnel_config.h"

#include "core/build_version.h"
#include "core/json_fields.h"

#include <QJsonArray>

namespace quorvi {

OrderedJsonObject TunnelConfig::toMap() const
{
    OrderedJsonObject map {
        { QStringLiteral("server"), server },
        { QStringLiteral("transport"), transport },
        { QStringLiteral("sni"), sni },
        { QStringLiteral("fingerprint"), fingerprint },
        { QStringLiteral("user_id"), userId },
        { QStringLiteral("psk"), psk },
        { QStringLiteral("listen"), listen },
        { QStringLiteral("rotation_threshold_kb"), rotationThresholdKb },
        { QStringLiteral("traffic_profile"), trafficProfile },
        { QStringLiteral("dns_upstream"), dnsUpstream },
        { QStringLiteral("disable_ipv6"), disableIpv6 },
        { QStringLiteral("system_kill_switch"), systemKillSwitch },
        { QStringLiteral("dns_listen"), dnsListen },
        { QStringLiteral("split_tunnel_mode"), splitTunnelMode },
        { QStringLiteral("split_tunnel_cidrs"), QJsonArray::fromStringList(splitTunnelCidrs) },
        { QStringLiteral("split_tunnel_domains"), QJsonArray::fromStringList(splitTunnelDomains) },
        { QStringLiteral("kill_switch"), killSwitch },
    };
    // An empty override is left out instead of being written as "". fromMap then falls back to the
    // member's default, which is empty too, so a round trip keeps the value.
    if (!tlsFingerprintOverride.isEmpty()) {
        map.insert(QStringLiteral("tls_fingerprint_override"), tlsFingerprintOverride);
    }
    // Comes from a function, not from a member, so fromMap has nowhere to put it and drops it; it
    // is produced afresh on each encoding.
    map.insert(QStringLiteral("skew_check_url"), defaultApiBaseUrl());
    return map;
}

QByteArray TunnelConfig::toJson() const
{
    return toMap().toJson();
}

TunnelConfig TunnelConfig::fromMap(const QJsonObject &map)
{
    const JsonFields f(map);
    // The fresh config supplies the fallbacks, so the defaults live only in the struct's
    // initialisers. An object holding just "server" gives transport "tls", rotationThresholdKb 12
    // and disableIpv6 true.
    TunnelConfig c;
    c.server = f.text(u"server", c.server);
    c.transport = f.text(u"transport", c.transport);
    c.sni = f.text(u"sni", c.sni);
    c.fingerprint = f.text(u"fingerprint", c.fingerprint);
    c.userId = f.text(u"user_id", c.userId);
    c.psk = f.text(u"psk", c.psk);
    c.listen = f.text(u"listen", c.listen);
    c.rotationThresholdKb = f.integer(u"rotation_threshold_kb", c.rotationThresholdKb);
    c.trafficProfile = f.text(u"traffic_profile", c.trafficProfile);
    c.dnsUpstream = f.text(u"dns_upstream", c.dnsUpstream);
    c.disableIpv6 = f.boolean(u"disable_ipv6", c.disableIpv6);
    c.systemKillSwitch = f.boolean(u"system_kill_switch", c.systemKillSwitch);
    c.dnsListen = f.text(u"dns_listen", c.dnsListen);
    c.splitTunnelMode = f.text(u"split_tunnel_mode", c.splitTunnelMode);
    c.splitTunnelCidrs = f.textList(u"split_tunnel_cidrs");
    c.splitTunnelDomains = f.textList(u"split_tunnel_domains");
    c.killSwitch = f.boolean(u"kill_switch", c.killSwitch);
    c.tlsFingerprintOverride = f.text(u"tls_fingerprint_override", c.tlsFingerprintOverride);
    return c;
}

TunnelConfig TunnelConfig::copyWith(const TunnelConfigChanges &changes) const
{
    TunnelConfig c = *this;
    // value_or asks whether the optional is set, not what it holds: a set empty string, empty list
    // or false does replace the old value, which is how an override is cleared. Members without a
    // line here, such as server and psk, carry over from the copy.
    c.disableIpv6 = changes.disableIpv6.value_or(c.disableIpv6);
    c.dnsUpstream = changes.dnsUpstream.value_or(c.dnsUpstream);
    c.killSwitch = changes.killSwitch.value_or(c.killSwitch);
    c.splitTunnelCidrs = changes.splitTunnelCidrs.value_or(c.splitTunnelCidrs);
    c.splitTunnelDomains = changes.splitTunnelDomains.value_or(c.splitTunnelDomains);
    c.splitTunnelMode = changes.splitTunnelMode.value_or(c.splitTunnelMode);
    c.systemKillSwitch = changes.systemKillSwitch.value_or(c.systemKillSwitch);
    c.tlsFingerprintOverride = changes.tlsFingerprintOverride.value_or(c.tlsFingerprintOverride);
    return c;
}

QStringList tlsFingerprintOverrideChoices()
{
    return { QString(),
             QStringLiteral("chrome_auto"),
             QStringLiteral("chrome_120"),
             QStringLiteral("chrome_115"),
             QStringLiteral("chrome_102"),
             QStringLiteral("firefox_auto"),
             QStringLiteral("firefox_120"),
             QStringLiteral("firefox_105"),
             QStringLiteral("safari_auto"),
             QStringLiteral("safari_16"),
             QStringLiteral("ios_auto"),
             QStringLiteral("ios_14"),
             QStringLiteral("edge_auto"),
             QStringLiteral("edge_106") };
}

QString TunnelConfig::hostOf(const QString &server)
{
    // For "[2001:db8::1]:443" the closing bracket is at index 12, so 11 characters from index 1
    // are taken. Without a closing bracket the text comes back whole.
    if (server.startsWith(u'[')) {
        const qsizetype close = server.indexOf(u']');
        return close < 0 ? server : server.mid(1, close - 1);
    }
    const qsizetype colon = server.indexOf(u':');
    // More than one colon without brackets: an IPv6 address with no port.
    if (colon < 0 || server.indexOf(u':', colon + 1) >= 0) {
        return server;
    }
    // Exactly one colon is left here: in "vpn.example:443" it is at index 11, and the 11
    // characters before it are the host.
    return server.left(colon);
}

} // namespace quorvi
