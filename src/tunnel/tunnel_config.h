#pragma once

#include "core/ordered_json.h"

#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace quorvi {

// The TLS server name presented when a configuration names none: the host of a large public site
// that serves TLS. One constant for decoding, migration, QR import and the account's configurations.
inline constexpr QStringView kDefaultSniHost = u"www.microsoft.com";

// The local proxy address a configuration listens on when nothing chose another: the one the
// account's configurations and imported links carry.
inline constexpr QStringView kDefaultListen = u"127.0.0.1:10800";

// Fields that copyWith may replace; a field left empty keeps the config's own value.
struct TunnelConfigChanges
{
    std::optional<bool> disableIpv6;
    std::optional<QString> dnsUpstream;
    std::optional<bool> killSwitch;
    std::optional<QStringList> splitTunnelCidrs;
    std::optional<QStringList> splitTunnelDomains;
    std::optional<QString> splitTunnelMode;
    std::optional<bool> systemKillSwitch;
    std::optional<QString> tlsFingerprintOverride;
};

// Everything the tunnel engine needs to start one tunnel to one server. A value type; its identity
// in every list, set and map is `server`. Its JSON form is what the engine receives and what the
// stored configuration list holds.
struct TunnelConfig
{
    // The host of a "host:port" server address: "vpn.example" of "vpn.example:443",
    // "2001:db8::1" of "[2001:db8::1]:443"; a bare IPv6 address or a text without a port as it is.
    static QString hostOf(const QString &server);

    QString server;
    QString transport = QStringLiteral("tls");
    QString sni = kDefaultSniHost.toString();
    QString fingerprint = QStringLiteral("chrome");
    QString userId;
    QString psk;
    QString listen = kDefaultListen.toString();
    qint64 rotationThresholdKb = 12;
    QString trafficProfile = QStringLiteral("browsing");
    QString dnsUpstream = QStringLiteral("1.1.1.1:53");
    bool disableIpv6 = true;
    bool systemKillSwitch = false;
    QString dnsListen = QStringLiteral("127.0.0.1:53");
    QString splitTunnelMode = QStringLiteral("exclude");
    QStringList splitTunnelCidrs;
    QStringList splitTunnelDomains;
    bool killSwitch = false;
    QString tlsFingerprintOverride;

    // The JSON object with its keys in a fixed order; "tls_fingerprint_override" only when set,
    // then "skew_check_url" (always the service's default base URL) last.
    OrderedJsonObject toMap() const;
    // The JSON text of toMap: what the engine's start functions receive.
    QByteArray toJson() const;
    // Absent or null keys take their defaults, unknown keys are ignored; a present value of the
    // wrong type throws FormatError.
    static TunnelConfig fromMap(const QJsonObject &map);

    TunnelConfig copyWith(const TunnelConfigChanges &changes) const;

    bool operator==(const TunnelConfig &) const = default;
};

// The values the settings screen offers for the forced TLS fingerprint, in order ("" is none).
QStringList tlsFingerprintOverrideChoices();

} // namespace quorvi
