#pragma once

#include "tunnel/tunnel_config.h"

// A configuration whose every field differs from its default and from every other field, so
// that a field written, read or sent under another's key, or not at all, shows.
inline quorvi::TunnelConfig distinctConfig()
{
    quorvi::TunnelConfig c;
    c.server = u"10.9.8.7:8443"_qs;
    c.transport = u"obfs"_qs;
    c.sni = u"cdn.front.example"_qs;
    c.fingerprint = u"firefox"_qs;
    c.userId = u"user-77"_qs;
    c.psk = u"psk-77-planted"_qs;
    c.listen = u"127.0.0.1:0"_qs;
    c.rotationThresholdKb = 48;
    c.trafficProfile = u"streaming"_qs;
    c.dnsUpstream = u"8.8.8.8:53"_qs;
    c.disableIpv6 = true;
    c.systemKillSwitch = true;
    c.dnsListen = u"127.0.0.2:5353"_qs;
    c.splitTunnelMode = u"exclude"_qs;
    c.splitTunnelCidrs = { u"192.168.0.0/16"_qs };
    c.splitTunnelDomains = { u"old.example"_qs };
    c.killSwitch = false;
    c.tlsFingerprintOverride = u"chrome_102"_qs;
    return c;
}
