/*
 * Builds a statistics snapshot from the engine's JSON object and turns byte counts into short
 * texts.
 */
#include "engine/tunnel_stats.h"

#include "core/json_fields.h"

namespace quorvi {

TunnelStats TunnelStats::fromJson(const QJsonObject &object)
{
    const JsonFields f(object);
    TunnelStats s;
    s.bytesUp = f.integer(u"bytes_up", 0);
    s.bytesDown = f.integer(u"bytes_down", 0);
    s.activeStreams = f.integer(u"active_streams", 0);
    s.connectionCount = f.integer(u"connection_count", 0);
    s.connected = f.boolean(u"connected", false);
    // The initialiser in the struct serves as the fallback, so a missing state reads
    // "disconnected" and the default stays in one place.
    s.connState = f.text(u"conn_state", s.connState);
    s.killSwitch = f.boolean(u"kill_switch", false);
    s.uptimeSeconds = f.integer(u"uptime_seconds", 0);
    return s;
}

QString TunnelStats::formatBytes(qint64 n)
{
    // The divisors are doubles because an integer division would drop the fraction: 1536 / 1024.0
    // is 1.5 and prints "1.5 KB", where integers would give 1.
    constexpr double kb = 1024.0;
    constexpr double mb = 1024.0 * 1024.0;
    constexpr double gb = 1024.0 * 1024.0 * 1024.0;
    // QString::number always uses the C locale: a full stop, no grouping.
    if (n < 1024) {
        return QString::number(n) + QStringLiteral(" B");
    }
    if (n < 1048576) {
        return QString::number(n / kb, 'f', 1) + QStringLiteral(" KB");
    }
    if (n < 1073741824) {
        return QString::number(n / mb, 'f', 1) + QStringLiteral(" MB");
    }
    return QString::number(n / gb, 'f', 2) + QStringLiteral(" GB");
}

} // namespace quorvi
